/*
 * Plays the user's part from queues that are filled beforehand. A message box is recorded first,
 * then runs the pending callback, and only then takes its answer, so the callback can still see
 * the message and queue the answer to it.
 */
#include "driver/scripted_desktop.h"

namespace merkana {

namespace {

template <class T>
T nextOf(std::deque<T>& queue, T otherwise) {
    if (queue.empty())
        return otherwise;
    T next = queue.front();
    queue.pop_front();
    return next;
}

} // namespace

QStringList ScriptedDesktop::takeTexts() {
    return std::exchange(texts_, {});
}

void ScriptedDesktop::wait() {
    // The callback is emptied before it runs: it serves one wait only, and a dialog that it opens
    // itself does not start it again.
    if (meanwhile)
        std::exchange(meanwhile, {})();
}

Answer ScriptedDesktop::messageBox(QWidget*, const Message& message) {
    shown.push_back(message);
    texts_ << message.text.simplified();
    wait();
    // A box with only OK leaves the queued answers for later questions.
    if (message.buttons == Buttons::ok)
        return Answer::ok;
    return nextOf(answers, message.buttons == Buttons::yesNo ? Answer::no : Answer::cancel);
}

void ScriptedDesktop::showOutcome(QWidget* parent, const QString& heading, const QString& text) {
    messageBox(parent, {text, heading});
}

void ScriptedDesktop::showError(QWidget*, const ErrorReport& report, const std::function<QString()>&) {
    const QString number = QString::number(int(report.code));
    shown.push_back({report.message, number});
    texts_ << "error " + number;
}

QStringList ScriptedDesktop::choose(QWidget*, const FileChoice&) {
    wait();
    return nextOf(paths, {});
}

bool ScriptedDesktop::open(const QUrl& address) {
    opened.push_back(address);
    return true;
}

void ScriptedDesktop::pause(std::chrono::milliseconds) {
    wait();
}

} // namespace merkana
