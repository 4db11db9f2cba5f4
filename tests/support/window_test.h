#pragma once

#include "driver/driver.h"
#include "support/test_office.h"

namespace merkana {

/// A test that works the windows of a new office. Its constructor registers those that it needs with
/// `desk.o_startform`. A message that the test has not looked at with messages() fails it.
class WindowTest : public testing::Test, public TestOffice, public Driver {
protected:
    explicit WindowTest(EngineKind engine = EngineKind::sqlite);
    void TearDown() override;

    /// The texts shown since the last call, without their padding; the error dialog as "error 109".
    QStringList messages() { return desktop.takeTexts(); }

    /// The answers to the next questions.
    void answer(std::initializer_list<Answer> answers) { desktop.answers.insert(desktop.answers.end(), answers); }

    /// The row on which the front window's grid stands; the test ends when there is none.
    Row currentRow(const QString& gridName = "TabHled") const;
};

} // namespace merkana
