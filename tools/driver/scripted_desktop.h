#pragma once

#include "forms/desktop.h"

#include <deque>

namespace merkana {

/// A desktop that never waits: it notes what it is shown and answers what it was told beforehand.
class ScriptedDesktop : public Desktop {
public:
    /// The next answers. A question for which there is none left gets "Ne" or "Storno", a file dialog is cancelled.
    std::deque<Answer> answers;
    std::deque<QStringList> paths;

    /// Every message box, outcome and error dialog so far. An error is titled with its number.
    std::vector<Message> shown;
    std::vector<QUrl> opened;

    /// Runs while a message box or a file dialog stands, or a pause lasts: the moment for another station to act.
    std::function<void()> meanwhile;

    /// The texts shown since the last call, without their padding; an error as "error 109".
    QStringList takeTexts();

    Answer messageBox(QWidget*, const Message& message) override;
    void showOutcome(QWidget*, const QString& heading, const QString& text) override;
    void showError(QWidget*, const ErrorReport& report, const std::function<QString()>&) override;
    QStringList choose(QWidget*, const FileChoice&) override;
    bool open(const QUrl& address) override;
    void pause(std::chrono::milliseconds) override;

private:
    void wait();
    QStringList texts_;
};

} // namespace merkana
