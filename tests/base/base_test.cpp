/*
 * Checks the base helpers against a reference or worked examples: Czech ordering against Qt's
 * collator, typed dates and money against fixed results, files and secrets in temporary folders.
 * The tests are independent of each other, and the date cases bring their own "today", so the day
 * of the run doesn't matter.
 */
#include "base/czech.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/secrets.h"
#include "support/printers.h"

namespace merkana {
namespace {

TEST(Czech, OrderAgreesWithTheCollator) {
    QCollator collator{QLocale(QLocale::Czech)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QString letters = "aáäbcčdďeéěhiílľĺňoóôöřrsštťuúůüyýzžCČHŘAÁłę -.,/&()+19";
    // A fixed seed repeats the same words in each run, so a failing pair can be reproduced.
    QRandomGenerator random(1);
    const auto word = [&] {
        QString text;
        for (int length = random.bounded(1, 4); length > 0; --length)
            text += random.bounded(6) ? QString(letters[random.bounded(letters.size())]) : "ch";
        // Trimming can leave an empty word, so empty texts are compared too.
        return text.trimmed();
    };
    for (int i = 0; i < 30000; ++i) {
        const QString a = word();
        const QString b = word();
        // An assertion, not an expectation, so one broken rule stops the loop instead of printing
        // thousands of pairs.
        ASSERT_EQ(czechLess(a, b), collator.compare(a, b) < 0) << qPrintable(a) << " | " << qPrintable(b);
    }
}

TEST(Dates, AreReadAsTyped) {
    const QDate today(2026, 3, 10);
    // An empty optional means unreadable input, while an invalid QDate is the accepted result for
    // a blank field. With today in 2026, the short year 46 is read as 2046 and 47 as 1947, and a
    // missing year is this year.
    const std::pair<QString, std::optional<QDate>> cases[] = {
        {"5.3.26", QDate(2026, 3, 5)}, {"05.03.1926", QDate(1926, 3, 5)}, {"050346", QDate(2046, 3, 5)},
        {"5.3.47", QDate(1947, 3, 5)}, {"5. 3.", QDate(2026, 3, 5)},      {" ", QDate()},
        {"29.2.26", std::nullopt},     {"5.3.026", std::nullopt},         {"zítra", std::nullopt}};
    for (const auto& [typed, date] : cases)
        EXPECT_EQ(parseDate(typed, today), date) << qPrintable(typed);
    EXPECT_EQ(parseDateTime("5.3.26 9:07", today), QDateTime({2026, 3, 5}, {9, 7}));
    EXPECT_EQ(parseDateTime("5.3.26 24:07", today), std::nullopt);
}

TEST(Money, IsExact) {
    // One decimal digit counts as tens of hundredths, so 1234,5 is 123450. A third decimal is
    // refused, not rounded.
    EXPECT_EQ(Money::fromText("-1 234,5"), Money::hundredths(-123450));
    EXPECT_EQ(Money::fromText("0.105"), std::nullopt);
    // The whole crowns are zero here, so the minus sign can't come from them.
    EXPECT_EQ(Money::hundredths(-5).text(), "-0,05");
    EXPECT_EQ(Money::fromText(Money::crowns(1234567).text()), Money::crowns(1234567));
}

TEST(Files, ANameFromOutsideStaysInItsFolder) {
    // A letter ř takes two bytes in UTF-8, so the long name is cut to 98 × 2 + 4 = 200 bytes and
    // keeps its extension. NUL is a device name on Windows even with an extension, hence the
    // prefix.
    const std::pair<QString, QString> cases[] = {{"../../etc/passwd", ".._.._etc_passwd"},
                                                 {"..", "_"},
                                                 {"", "_"},
                                                 {"c:\\a\nb.pdf", "c__a_b.pdf"},
                                                 {"NUL.txt", "_NUL.txt"},
                                                 {QString(300, u'ř') + ".pdf", QString(98, u'ř') + ".pdf"}};
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(name), safe);
}

TEST(Files, AFailedCopyLeavesTheTarget) {
    const QTemporaryDir folder;
    writeFile(folder.filePath("target"), "old");
    EXPECT_EQ(failureOf([&] { copyFile(folder.filePath("gone"), folder.filePath("target")); }), ErrorCode::fileMissing);
    // The folder "a" doesn't exist, so here it is the target that fails, not the source.
    EXPECT_EQ(failureOf([&] { copyFile(folder.filePath("target"), folder.filePath("a/b")); }), ErrorCode::cannotCreate);
    EXPECT_EQ(readFile(folder.filePath("target")), "old");
}

TEST(Secrets, AreReadableOnlyUnderTheirKey) {
    const QTemporaryDir folder;
    // The folder starts empty, so this works without a prepared key file. The next line opens the
    // same path anew and must find the same key there.
    const QString stored = Secrets(folder.filePath("key")).protect("Tajné heslo");
    EXPECT_EQ(Secrets(folder.filePath("key")).reveal(stored), "Tajné heslo");
    EXPECT_EQ(Secrets(folder.filePath("other")).reveal(stored), std::nullopt);
    EXPECT_EQ(Secrets(folder.filePath("key")).reveal("rubbish"), std::nullopt);
}

TEST(Secrets, PasswordsAreSaltedAndTrimmed) {
    const QString hash = hashPassword(" heslo ");
    // Both texts are the same password once trimmed, so only the salt can make the hashes differ.
    EXPECT_NE(hash, hashPassword("heslo"));
    EXPECT_TRUE(passwordMatches("heslo", hash));
    // An empty password matches only the hash of an empty one, and the reverse holds too.
    EXPECT_FALSE(passwordMatches("", hash));
    EXPECT_TRUE(passwordMatches("", hashPassword("")));
    EXPECT_FALSE(passwordMatches("heslo", hashPassword("")));
}

} // namespace
} // namespace merkana
