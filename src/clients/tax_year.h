#pragma once

#include "store/row.h"

namespace merkana::clients {

/// A client's current tax year: the calendar year (kind "K"), or a business year (kind "H").
struct TaxYear {
    QDate first;
    int months = 0;

    static TaxYear of(const Row& client);

    QDate last() const { return next().addDays(-1); }
    QDate next() const { return first.addMonths(months); }
    bool isBusinessYear() const;

    bool startsWithMonth() const { return first.day() == 1; }
    bool hasUsualLength() const { return months >= 1 && months <= 24; }

    /// The day after its end is still in time, because only then is the year rolled forward.
    bool hasEnded(QDate today) const { return next() < today; }

    friend bool operator==(const TaxYear&, const TaxYear&) = default;
};

} // namespace merkana::clients
