#include "offscreen/offscreen.h"

#include <QTemporaryFile>

#include <iostream>

// Font and database libraries keep what they allocate at start until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpq\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace merkana {

void prepareOffscreen() {
    static QTemporaryFile screen;
    screen.open();
    screen.write(R"({"screens": [{"name": "laptop", "width": 1366, "height": 768, "logicalDpi": 96}]})");
    screen.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toUtf8());
    qputenv("QT_NO_GLIB", "1"); // only Qt's own dispatcher says truly when it is about to wait
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR"))
            std::cerr << text.toStdString() << '\n';
    });
    qputenv("LC_ALL", "C.UTF-8");
}

} // namespace merkana
