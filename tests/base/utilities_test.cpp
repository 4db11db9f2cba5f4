/*
 * Checks the helpers for working days, hexadecimal text, keyed text and final commas against fixed
 * results. The cases with files run in a temporary folder and depend on their order: a missing
 * file is tried first, then the same path is written and read.
 */
#include "base/files.h"
#include "base/hex.h"
#include "base/keyed_text.h"
#include "base/text.h"
#include "base/working_days.h"
#include "support/printers.h"

namespace merkana {
namespace {

TEST(WorkingDays, SkipWeekendsAndHolidays) {
    // Each pair is a date and the first working day on or after it. 24 December 2021 is a Friday
    // and the holidays last until Sunday, so the result is Monday the 27th.
    const std::pair<QDate, QDate> cases[] = {
        {{2026, 3, 10}, {2026, 3, 10}},   // a Tuesday
        {{2021, 12, 24}, {2021, 12, 27}}, // Christmas, and a weekend
        {{2026, 4, 3}, {2026, 4, 7}},     // Good Friday to Easter Monday
        {{2027, 3, 26}, {2027, 3, 30}},
        {{2022, 4, 15}, {2022, 4, 15}}, // a year without Good Friday
        {{}, {}},
    };
    for (const auto& [date, workingDay] : cases)
        EXPECT_EQ(data_svt(date), workingDay);
    // 25 April is the latest Easter there can be. In 2049 and 2076 the classic Easter formula
    // needs its exceptions, or the result would be a week late.
    for (const QDate easter : {QDate(2015, 4, 5),
                               {2016, 3, 27},
                               {2019, 4, 21},
                               {2024, 3, 31},
                               {2025, 4, 20},
                               {2038, 4, 25},
                               {2049, 4, 18},
                               {2076, 4, 19}})
        EXPECT_EQ(easterSunday(easter.year()), easter);
}

TEST(Hex, WritesNumbersAndFiles) {
    // The lowest bit is written first: bits 0, 1 and 7 are set, so the ones stand first, second
    // and last.
    EXPECT_EQ(BIIT(0b1000'0011), "11000001");
    // Without a width, 5 is padded to two digits but 256 keeps its three. A given width also cuts:
    // 0x1234 in two digits is 34.
    EXPECT_EQ(tohex(5) + ' ' + tohex(256) + ' ' + tohex(255, 4) + ' ' + tohex(0x1234, 2), "05 100 00FF 34");
    EXPECT_EQ(fromhex(" 1f "), 31);

    const QTemporaryDir folder;
    const QString text = folder.filePath("text"), digits = folder.filePath("digits");
    // The source isn't written yet, which gives -1. Below, the target would lie inside a plain
    // file, which gives -2.
    EXPECT_EQ(tobin(text, digits, HexDirection::toHex), -1);
    writeFile(text, "J\r\nK\r");
    EXPECT_EQ(tobin(text, text + "/inside", HexDirection::toHex), -2);
    EXPECT_EQ(tobin(text, digits, HexDirection::toHex), 0);
    // The lone CR at the end is completed to CR LF, so the way back in the next check returns one
    // character more than was written.
    EXPECT_EQ(readFile(digits), "4A0D0A4B0D0A\r\n");
    EXPECT_EQ(tobin(readFile(digits), HexDirection::fromHex), "J\r\nK\r\n");
}

TEST(KeyedText, FindsTheValueAfterAKey) {
    // The value ends before the next tag and is trimmed. An empty value and a missing key both
    // give an empty text, so the result can't tell them apart.
    EXPECT_EQ(fiwhap("<a></a><b> dva </b>", "<b> "), "dva");
    EXPECT_EQ(fiwhap("<a></a><b> dva </b>", "<a>"), "");
    EXPECT_EQ(fiwhap("text", "<c>"), "");

    const QTemporaryDir folder;
    const QString path = folder.filePath("file");
    EXPECT_EQ(ctisoub(path).problem, "Soubor nelze otevřít: Soubor nenalezen");
    // Spaces around the equals sign and double quotes inside single ones must not disturb the
    // search.
    writeFile(path, R"(<x a="1" name = 'say "hi"' b="2">)");
    EXPECT_EQ(fistri(path, "name").text, R"(say "hi")");
    EXPECT_EQ(fistri(path, "other").text, "");
}

TEST(Text, LosesOnlyItsFinalCommas) {
    // The spaces between and after the final commas go with them, the one before them stays.
    // Without a final comma even the trailing space stays.
    EXPECT_EQ(BPE_ORECAP("a , ,  "), "a ");
    EXPECT_EQ(BPE_ORECAP("a,b "), "a,b ");
}

} // namespace
} // namespace merkana
