/*
 * Lets a window name a subject by a kind letter and a name. Leaving the name box runs settle,
 * which searches through resolve and has show write the result, or else the last chosen subject,
 * back into the boxes. A pick made in propose only fills proposed_ and the name box; chosen_
 * changes in show alone.
 */
#include "registers/ui/subject_chooser.h"

namespace merkana::registers {

namespace {

Choices kindChoices() {
    Choices choices;
    for (const SubjectKind& kind : subjectKinds())
        choices.push_back({kind.letter, kind.choice});
    return choices;
}

QString wordFor(const QString& letter) {
    return subjectKind(letter) ? subjectKind(letter)->word : QString();
}

// A blank kind passes, so the box may be left empty; an unknown letter does not.
QString kindProblem(const QString& letter) {
    return letter.trimmed().isEmpty() || subjectKind(letter) ? "" : " Vyberte jeden prvek ze seznamu     ";
}

} // namespace

SubjectChooser::SubjectChooser(Window& window, const QString& kindLabel, const Subject& subject)
    : window_(window), kindBox(window.codeBox(kindLabel, variable("Cob_volali", kind_, 1), kindChoices())),
      kindWord(window.display(
          {}, "lb_volnaz", [this] { return wordFor(kind_); }, 20)),
      nameBox(window.input("Subjekt (·)", variable("e_blivolfir", name_, 50))) {
    kindBox.upperCase().check([this] { return kindProblem(kind_); }, "!!!!!");
    nameBox.chooser([this] { propose(); }).onLeave([this] { settle(); });
    show(subject);
}

void SubjectChooser::show(const Subject& subject) {
    chosen_ = proposed_ = subject;
    kind_ = subject.kind;
    name_ = subject.name;
}

Picked SubjectChooser::pick() {
    const SubjectKind* kind = subjectKind(kind_);
    return kind ? window_.open(kind->pickList, {name_}, nameBox.widget()) : std::nullopt;
}

void SubjectChooser::propose() {
    if (const Picked picked = pick()) {
        proposed_ = asSubject(*picked);
        nameBox.enter(proposed_.name);
    }
}

Picked SubjectChooser::resolve() {
    // Tried first because names can repeat: of two subjects called Novák, the picked one is found
    // again by its row. Only then does the name search run, and last the pick list.
    Picked found = kind_ == proposed_.kind && name_ == proposed_.name ? rowOf(window_.db, proposed_) : std::nullopt;
    if (!found)
        found = findSubject(window_.db, kind_, name_);
    return found ? found : pick();
}

void SubjectChooser::settle() {
    // Must be read before show, which can overwrite kind_.
    const bool hasKind = subjectKind(kind_);
    const Picked found = resolve();
    show(found ? asSubject(*found) : subject());
    nameBox.mark(hasKind && !found);
    if (found)
        onChosen(*found);
    else if (hasKind && onNotChosen)
        onNotChosen();
}

} // namespace merkana::registers
