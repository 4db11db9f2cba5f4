/*
 * Reads the tax year from a client's row and leaves it to tax::isCalendarYear() to tell a business
 * year.
 */
#include "clients/tax_year.h"

#include "data/clients.h"
#include "tax/table_rows.h"

namespace merkana::clients {

TaxYear TaxYear::of(const Row& client) {
    return {client[bbf_danrok], client[bbf_darome]};
}

bool TaxYear::isBusinessYear() const {
    return !tax::isCalendarYear(first, months);
}

} // namespace merkana::clients
