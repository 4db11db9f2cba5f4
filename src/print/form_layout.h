/*
 * Declares the layout of a form's rows and fields on pages.
 */
#pragma once

#include "print/definition.h"

namespace merkana::print {

std::vector<Page> layOutForm(const FormDefinition& form, const ReportData& data);

} // namespace merkana::print
