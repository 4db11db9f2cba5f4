/*
 * Runs the built program as a separate process on a private X server and works it by keyboard from
 * the first start in an empty folder to the exit. Display starts the server and sends the keys;
 * each step waits for a window title before it types, since the two processes share no other
 * signal. When the program has ended, the test opens its database and checks what was left behind.
 */
#include "data/shell.h"
#include "driver/checkout.h"
#include "shell/start_up.h"
#include "support/test_office.h"

namespace merkana {
namespace {

/// An X server of its own, on which xdotool plays the user.
class Display {
public:
    Display() {
        // With -displayfd the server picks a free display number itself and writes it to standard
        // output, so parallel runs don't collide. The number arrives once the server accepts
        // connections, which makes reading it the wait for readiness too.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        server_.waitForReadyRead();
        environment.insert("DISPLAY", ':' + server_.readAll().trimmed());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0"); // the X and graphics libraries keep what they take
    }
    ~Display() {
        server_.terminate();
        server_.waitForFinished();
    }

    QString xdotool(const QStringList& arguments) const {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        // A search with --sync blocks until the window appears, so this limit is what ends the
        // wait for a window that never comes.
        EXPECT_TRUE(tool.waitForFinished(60'000)) << qPrintable(arguments.join(' '));
        return tool.readAll();
    }

    /// Waits for the window, and gives it the keyboard.
    void turnTo(const QString& title) const {
        xdotool({"search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync"});
    }

    /// Waits until the program itself has given the window the keyboard.
    bool handsKeyboardTo(const QString& title) const {
        return QTest::qWaitFor([&] { return xdotool({"getwindowfocus", "getwindowname"}).contains(title); }, 60'000);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    QProcess server_;
};

using Program = OnBothEngines;
ON_BOTH_ENGINES(Program);

TEST_P(Program, StartsInAnEmptyFolderIsWorkedByKeyboardAndLeavesCleanly) {
    const ScratchFolder folder(GetParam());
    installProgramFiles(folder);
    // Declared before the program so that it is destroyed after it; otherwise the program would
    // lose its screen while still running.
    const Display display;
    QProcess program;
    program.setProcessEnvironment(display.environment);
    program.setWorkingDirectory(folder.path());
    // Whatever the program writes to standard error shows up in the output of the test.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + "/merkana", {});

    // The program runs on the real clock, so whether the notice appears depends on the day of the
    // test run.
    if (!shell::upgradeNotice(QDate::currentDate(), {}).isEmpty()) {
        display.turnTo("upgrade");
        display.xdotool({"key", "Return"});
    }
    display.turnTo("Merkana - p");
    display.xdotool({"type", "spravce"});
    // The first Return leaves the user name, the second accepts the empty password.
    display.xdotool({"key", "Return", "Return"});
    display.turnTo("M e r k a n a");
    display.xdotool({"key", "alt+v"});
    display.turnTo("S p r");
    display.xdotool({"key", "alt+k"});
    display.turnTo("N a s t a v e n");
    display.xdotool({"type", "Kancelar"});
    display.xdotool({"key", "alt+u", "alt+k"});
    // Uses the waiting check because turnTo would set the focus itself and so hide that the
    // program had failed to return it.
    ASSERT_TRUE(display.handsKeyboardTo("S p r"));
    display.turnTo("M e r k a n a");
    display.xdotool({"key", "alt+c"});

    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(folder.errorLog()));
    const SystemClock clock;
    // Opened after the program has ended, so this reads what it saved. An empty bb_pers means that
    // it signed off.
    Database db(folder.location(), clock);
    EXPECT_EQ(db.get(bb_cfg, officeId)[bbc_v_naz], "Kancelar");
    EXPECT_EQ(db.from(bb_pers).count(), 0);
}

} // namespace
} // namespace merkana
