/*
 * Reads a definition, completes the parameters and has the body laid out as a table or a form.
 */
#include "print/layout.h"

#include "print/fault.h"
#include "print/form_layout.h"
#include "print/table_layout.h"

namespace merkana::print {

Report layOutReport(const ProgramFolder& folder, const QString& name, const ReportData& data) {
    const Definition definition = readDefinition(folder, name);
    ReportData all = data;
    // Replaces a caller's parameters of the same names, and comes before the title, which may use
    // them.
    all.parameters.set("office", data.office).set("today", data.today).set("count", int(data.rows.size()));

    // readDefinition() stays outside, because it names the file itself.
    return namingPlace(definition.file, [&] {
        const QString title = definition.title.text({all.parameters});
        const auto* table = std::get_if<TableDefinition>(&definition.body);
        return Report{title, definition.pageSize,
                      table ? layOutTable(*table, title, all)
                            : layOutForm(std::get<FormDefinition>(definition.body), all)};
    });
}

} // namespace merkana::print
