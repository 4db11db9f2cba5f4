/*
 * Gives a window test its program files when it is built, and checks for leftover messages and
 * ends the program when it is over.
 */
#include "support/window_test.h"

#include "base/files.h"
#include "driver/checkout.h"
#include "forms/grid.h"

namespace merkana {

WindowTest::WindowTest(EngineKind engine) : TestOffice(engine), Driver(station) {
    installProgramFiles(folder);
}

void WindowTest::TearDown() {
    const QByteArray log = QFile::exists(folder.errorLog()) ? readFile(folder.errorLog()) : QByteArray();
    // This check precedes HasFailure(), so an unexpected message also prints the error log.
    EXPECT_THAT(messages(), testing::IsEmpty()) << "messages that the test did not expect";
    if (HasFailure())
        std::cerr << log.constData();
    run([this] { desk.endProgram(); }); // while the members of the derived test still live
}

Row WindowTest::currentRow(const QString& gridName) const {
    return grid(gridName).current().value();
}

} // namespace merkana
