/*
 * Shows who entered a record and who changed it last, each with the date. The columns to read come
 * from the stamps of the record's own table, so one window serves different tables.
 */
#include "forms/catalogue/shell.h"
#include "forms/window.h"
#include "shell/ui/windows.h"

namespace merkana::shell {

namespace {

class History : public Window {
public:
    History(Desk& desk, const Row& record)
        : Window(desk, {.caption = " H i s t o r i e   z á z n a m u", .size = {560, 0}}) {
        const Stamps* stamps = record.table().stamps();
        // A table without stamps gives null here, and its boxes stay empty. The texts are copied,
        // so the displays do not need the record later.
        const auto line = [&](const QString& label, const QString& name, const Stamp* stamp) -> Items {
            const QString who = stamp ? record[stamp->jm] : QString();
            const QString when = stamp ? displayText(record[stamp->kdy]) : QString();
            return {display(label, name + "jm", [who] { return who; }),
                    display(
                        "Dne", name + "kdy", [when] { return when; }, 13)};
        };
        layout(Matrix{line("Zapsal/a", "zap", stamps ? &stamps->zap : nullptr),
                      line("Poslední změnu provedl/a", "zme", stamps ? &stamps->zme : nullptr)});
        addExits({button("ButOK", "&OK", [this] { dismiss(); }).role("primary")});
    }
};

} // namespace

void addHistory(StartForm& forms) {
    forms.add<History>(form::hiz);
}

} // namespace merkana::shell
