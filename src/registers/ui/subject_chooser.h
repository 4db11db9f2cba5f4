#pragma once

#include "forms/window.h"
#include "registers/subjects.h"

namespace merkana::registers {

/// A kind of subject and a name, by which a window of contacts is told whose they are. What is typed is only a
/// proposal: kind and id change together, when leaving the name finds a subject or the user picks one.
class SubjectChooser {
public:
    SubjectChooser(Window& window, const QString& kindLabel, const Subject& subject);
    SubjectChooser(const SubjectChooser&) = delete;

    /// The subject chosen last. Until there is one, it has only the kind that was typed.
    Subject subject() const { return chosen_.id ? chosen_ : Subject{.kind = kind_}; }

    /// Makes this the chosen subject, and forgets what was typed.
    void show(const Subject& subject);

    Item line() { return Across{kindBox, kindWord, nameBox}; }

    std::function<void(const Row&)> onChosen;
    Action onNotChosen;

private:
    Picked pick();
    Picked resolve();
    void propose();
    void settle();

    Window& window_;
    Subject chosen_;
    Subject proposed_; ///< what the boxes mean while they show its kind and name; subjects can share a name
    QString kind_;
    QString name_;

public:
    Input& kindBox;
    Input& kindWord;
    Input& nameBox;
};

} // namespace merkana::registers
