#pragma once

#include "forms/error_report.h"

#include <QUrl>

#include <chrono>
#include <functional>

class QWidget;

namespace merkana {

enum class Icon { none, information, question, exclamation, stop };
enum class Buttons { ok, okCancel, yesNo, yesNoCancel };
enum class Answer { ok, yes, no, cancel };

struct Message {
    QString text;
    QString title = "Merkana";
    Icon icon = Icon::information;
    Buttons buttons = Buttons::ok;
    Answer preselected = Answer::yes;
};

struct FileChoice {
    enum Kind { folder, file, files, newFile };
    Kind kind = file;
    QString title;
    QString start;
    QString filter; ///< as "Certifikáty (*.pfx *.p12)"
};

/// Everything that stops to wait for the user or reaches outside the program's windows, so that a test can answer it.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual Answer messageBox(QWidget* parent, const Message& message) = 0;

    /// The message form `mer_hla`: the outcome of a longer routine, in several lines.
    virtual void showOutcome(QWidget* parent, const QString& heading, const QString& text) = 0;

    /// The error dialog `chybnik`. `mail` sends the log to the makers and says how that went; it may be empty.
    virtual void showError(QWidget* parent, const ErrorReport& report, const std::function<QString()>& mail) = 0;

    /// The chosen paths; none when the user cancelled.
    virtual QStringList choose(QWidget* parent, const FileChoice& choice) = 0;

    /// Hands a file or a web address to its program.
    virtual bool open(const QUrl& address) = 0;

    /// Waits with the windows painted. A key or a click ends the wait and does nothing else.
    virtual void pause(std::chrono::milliseconds duration) = 0;
    static constexpr std::chrono::milliseconds untilKey{-1};
};

class SystemDesktop : public Desktop {
public:
    Answer messageBox(QWidget* parent, const Message& message) override;
    void showOutcome(QWidget* parent, const QString& heading, const QString& text) override;
    void showError(QWidget* parent, const ErrorReport& report, const std::function<QString()>& mail) override;
    QStringList choose(QWidget* parent, const FileChoice& choice) override;
    bool open(const QUrl& address) override;
    void pause(std::chrono::milliseconds duration) override;
};

} // namespace merkana
