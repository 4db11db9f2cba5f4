/*
 * Runs all tests under one QApplication; platform and time zone are set before it starts.
 */
#include "offscreen/offscreen.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    merkana::prepareOffscreen();
    qputenv("TZ", "Europe/Prague");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
