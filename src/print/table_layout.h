/*
 * Offers the layout of a table's definition and data as pages.
 */
#pragma once

#include "print/definition.h"

namespace merkana::print {

std::vector<Page> layOutTable(const TableDefinition& table, const QString& title, const ReportData& data);

} // namespace merkana::print
