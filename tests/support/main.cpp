#include <QApplication>
#include <gmock/gmock.h>

// Font and database libraries keep what they allocate at start until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpq\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Prague");
    qputenv("LC_ALL", "C.UTF-8");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
