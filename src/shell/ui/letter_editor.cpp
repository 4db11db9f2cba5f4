/*
 * Edits a letter's text directly in the caller's string, which is also the result. Konec reflows
 * the text and closes the window; Formátovat only reflows it.
 */
#include "forms/catalogue/shell.h"
#include "forms/window.h"
#include "shell/letter_text.h"
#include "shell/ui/windows.h"

namespace merkana::shell {

namespace {

class LetterEditor : public Window {
public:
    LetterEditor(Desk& desk, const QString& original, QString& text)
        : Window(desk, {.caption = "Text dopisu", .help = "pošta", .closeBox = false, .size = {620, 440}}) {
        text = original;
        const auto reflow = [&text] { text = reflowed(text); };
        layout(memo("", variable("bby_text", text), 10));
        addActions({button("ButFormat", "&Formátovat", reflow)});
        // Holds its own copy of the original and puts it back, undoing both typing and reflowing.
        addExits({button("ButStorno", "&Storno", [&text, original] { text = original; }),
                  button("ButKonec", "&Konec", [this, reflow] {
                      reflow();
                      dismiss();
                  })});
        offerDiary();
    }
};

} // namespace

void addLetterEditor(StartForm& forms) {
    forms.add<LetterEditor>(form::txt_edi);
}

} // namespace merkana::shell
