/*
 * Lays out reports, writes them as PDF and reads the words back with the external pdftotext
 * program, so the checks see what stands on the page. A report comes either from a layout in the
 * source tree or from a short JSON text that a test writes into its scratch folder; its text is
 * then compared page by page, or its words by their position. Further tests cover value patterns,
 * the wording of faults, failing output and the preview widget. The macro stands before the
 * includes because a header sees only what is defined above it.
 */
#define DB_DEFINE_TABLES
#include "base/files.h"
#include "print/layout.h"
#include "print/output.h"
#include "print/pattern.h"
#include "print/preview.h"
#include "sample_post.h"
#include "store/declare.h"
#include "support/scratch_folder.h"

namespace merkana::print {

namespace fees {
// No database is opened for this table: the rows built from it stay in memory and serve to mix
// stored fields with a computed one.
const Schema schema;
DB_TABLE(fee, id_fee, .ids = Ids::given);
DB_TEXT(fee, fee_client, 10);
DB_MONEY(fee, fee_amount);
} // namespace fees

namespace {

using testing::AllOf;
using testing::Not;

// Works on QString, which the string matchers of the library do not take. With the empty
// description, a failure message is built from the matcher's name and its argument.
MATCHER_P(Has, text, "") {
    return arg.contains(text);
}

/// A word of a PDF, with its box in millimetres.
struct Word {
    QString text;
    QRectF box;
};

class Reports : public testing::Test {
protected:
    // Uses the layouts in the source tree, so an edit to one of them is tested at once. Needs no
    // scratch folder and is therefore static.
    static Report shipped(const QString& name, const ReportData& data) {
        return layOutReport(ProgramFolder(SOURCE_FOLDER), name, data);
    }

    // Each call overwrites the same own.json and lays it out immediately, so one test can try many
    // layouts in turn.
    Report own(const QByteArray& json, const ReportData& data) const {
        makeFolder(folder.reportFolder());
        writeFile(joinPath(folder.reportFolder(), "own.json"), json);
        return layOutReport(folder, "own", data);
    }

    // The mode decides whether plain text or words with boxes come back; "-" sends the result to
    // standard output. If the program cannot be started, the expectation fails and the text is
    // empty, so later checks fail as well.
    QString readBack(const Report& report, const QString& mode) const {
        writePdf(report, folder.inside("out.pdf"));
        QProcess reader;
        reader.start("pdftotext", {mode, folder.inside("out.pdf"), "-"});
        EXPECT_TRUE(reader.waitForFinished());
        return reader.readAllStandardOutput();
    }

    QStringList pagesOf(const Report& report) const {
        // A form feed ends each page, the last one too, which would leave an empty part at the
        // end. Skipping empty parts drops it, but a page without any text would also go uncounted.
        QStringList pages = readBack(report, "-layout").split('\f', Qt::SkipEmptyParts);
        // Gaps between columns and line ends shrink to single spaces, so an expected text may run
        // across columns and lines.
        for (QString& page : pages)
            page = page.simplified();
        return pages;
    }

    std::vector<Word> wordsOf(const Report& report) const {
        // The greedy groups cannot run from one word into the next, because a dot does not match a
        // line end and each word has its own line.
        static const QRegularExpression word(R"re(xMin="(.*)" yMin="(.*)" xMax="(.*)" yMax="(.*)">(.*)</word>)re");
        std::vector<Word> words;
        for (const QRegularExpressionMatch& match : word.globalMatch(readBack(report, "-bbox"))) {
            // PDF points become millimetres: 72 points are an inch, or 25.4 mm, so 595 points give
            // about 210 mm, the width of A4.
            const auto at = [&](int group) { return match.captured(group).toDouble() * 25.4 / 72; };
            words.push_back({match.captured(5), {QPointF(at(1), at(2)), QPointF(at(3), at(4))}});
        }
        return words;
    }

    ScratchFolder folder;
};

TEST_F(Reports, ListsOfPostHaveEveryLetterOnceAndHeadsOnEveryPage) {
    const QList<QStringList> cases{{"pp_sez", "Seznam přijaté pošty Období od 01.02.2026 do 28.02.2026"},
                                   {"po_sez", "Seznam odeslané pošty Období od 01.02.2026"},
                                   {"pp_kli", "Pošta klienta Klient: Šťastný a synové"},
                                   {"pp_dru", "Druh pošty: výzva"},
                                   {"pp_kau", "Kauza: KONTROLA25"},
                                   {"po_denik", "Podací deník Období"}};
    for (const QStringList& report : cases) {
        SCOPED_TRACE(report[0].toStdString());
        const QStringList pages = pagesOf(shipped(report[0], samplePost(50)));
        // With three pages or more, the heads are checked on a first, a middle and a last page.
        // The assertion ends the whole test, since the checks below mean little on fewer.
        ASSERT_GT(pages.size(), 2);
        for (int page = 0; page < pages.size(); ++page)
            EXPECT_THAT(pages[page],
                        AllOf(Has("Příhoda a Žáková"), Has(report[1]), Has("Číslo jednací"), Has("10.03.2026"),
                              Has(QString("strana %1 / %2").arg(page + 1).arg(pages.size()))));
        // The prefix and the slash delimit the number, so "DK-1/2026" is not counted inside
        // "DK-11/2026". A count of one rules out both a lost letter and one repeated at a page
        // break.
        for (int letter = 1; letter <= 50; ++letter)
            EXPECT_EQ(pages.join(' ').count(QString("DK-%1/2026").arg(letter)), 1);
        EXPECT_THAT(pages.last(), Has("Celkem zásilek: 50"));
    }
}

TEST_F(Reports, ARowTallerThanAPageLosesNothingAndStaysInItsColumn) {
    // A single word far wider than the 80 mm column, which has to be broken inside the word; the
    // 1500 short words after it make the row taller than a page.
    QString text = QString(300, u'Ž');
    for (int word = 0; word < 1500; ++word)
        text += QString(" slovo%1").arg(word);
    const Report report =
        own(R"({"title": "T", "columns": [{"text": "{vec}", "width": 80}]})", {.rows = {{{"vec", text}}}});
    EXPECT_GT(report.pages.size(), 3u);

    QString printed;
    // Leaves out the title and whatever else is printed around the row. A broken piece of the long
    // word still begins with "Ž", so it is kept.
    for (const Word& word : wordsOf(report))
        if (word.text.startsWith("slovo") || word.text.startsWith("Ž")) {
            printed += word.text;
            // The allowed area runs from 15 to 95 mm across, which is the left margin plus the
            // column, and from 15 to 276 mm down.
            EXPECT_TRUE(QRectF(15, 15, 80, 261).contains(word.box)) << word.text.toStdString();
        }
    // Spaces are removed because line and page breaks fall in their place; what remains must match
    // in content and order.
    EXPECT_EQ(printed, text.remove(' '));
}

TEST_F(Reports, HeadsAndTotalsStayWithARowWhereverThePageEnds) {
    ReportData data;
    // Groups have one to seven rows in turn, 234 rows in all, so that pages end at different
    // points within a group. The outer value changes after every 20 groups.
    for (int group = 0; group < 60; ++group)
        for (int row = 0; row <= group % 7; ++row)
            data.rows.push_back({{"outer", group / 20}, {"inner", group}});
    const QStringList pages = pagesOf(own(R"({"title": "T", "page": {"height": 120}, "columns": [{"text": "řádek"}],
        "groups": [{"by": "{outer}", "heading": "oddíl {outer}", "newPage": true},
                   {"by": "{inner}", "heading": "skupina", "total": "součet"}]})",
                                          data));

    // Describes a whole page: title, outer heading, then groups that each have a heading, at least
    // one row and perhaps a total, then the footer. A heading left alone at the foot, or a total
    // carried over without a row, breaks the match.
    const QRegularExpression wellBroken(R"(\AT oddíl \d( \(pokračování\))?)"
                                        R"(( skupina( \(pokračování\))?( řádek)+( součet)?)+ Vytištěno)");
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(wellBroken)) << page.toStdString();
    // Proves that some group really was split between pages; otherwise the pattern above could
    // pass without testing a continuation.
    EXPECT_THAT(pages.join(' '), Has("skupina (pokračování)"));
    EXPECT_EQ(pages.join(' ').count("řádek"), std::ssize(data.rows));
    EXPECT_EQ(pages.join(' ').count("součet"), 60);
}

TEST_F(Reports, SumsStoredAndComputedValuesByGroup) {
    using namespace fees;
    // The client and the amount are fields of a stored row, while "doba" is added to the record as
    // a plain number of seconds. 1010 hundredths print as 10,10 and 2700 seconds as 0:45.
    const auto row = [](const QString& client, int hundredths, int seconds) {
        const Row stored = Row(fee).set(fee_client, client).set(fee_amount, Money::hundredths(hundredths));
        return Record(stored).set("doba", seconds);
    };
    const Report report = own(R"({"title": "T", "total": "Celkem {count}",
        "columns": [{"text": "{number}."}, {"text": "{fee_amount}", "sum": true}, {"text": "{doba:hours}", "sum": true}],
        "groups": [{"by": "{fee_client}", "total": "Za {fee_client} {count}"}]})",
                              {.rows = {row("Říha", 1010, 2700), row("Říha", 20, 1800), row("Žák", -30, 90000)}});
    // The first group sums to 10,10 + 0,20 = 10,30 and 2700 + 1800 = 4500 seconds, or 1:15. Hours
    // do not wrap at a day, so 90000 seconds are 25:00. The row number runs on through the groups,
    // while the count starts again in each.
    EXPECT_THAT(pagesOf(report).join(' '), Has("1. 10,10 0:45 2. 0,20 0:30 Za Říha 2 10,30 1:15 "
                                               "3. -0,30 25:00 Za Žák 1 -0,30 25:00 Celkem 3 10,00 26:15"));
}

TEST_F(Reports, LabelsStartAtTheGivenPositionAndStayOnTheirLabel) {
    // The second value is the number of labels down the sheet; both sheets have three across.
    for (const auto& [name, down] : {std::pair{"LB_A437", 7}, {"LB_A438", 8}}) {
        ReportData data = samplePost(1);
        // The name is repeated until it needs several lines, to see that it neither leaves the
        // label nor pushes out the street and the town.
        data.rows[0].set("bby_adr", QString("Společenství vlastníků jednotek ").repeated(8));
        data.firstCell = 5;
        QStringList printed;
        for (const Word& word : wordsOf(shipped(name, data))) {
            printed += word.text;
            // Position 5, counted from 1 with three across, is the middle label of the second row:
            // it starts 70 mm from the left and one label height from the top.
            EXPECT_TRUE(QRectF(70, 297.0 / down, 70, 297.0 / down).contains(word.box));
        }
        EXPECT_THAT(printed.join(' '), Has("jednotek náměstí Svobody 98/4 602 00 Brno"));
        EXPECT_EQ(printed.count("jednotek"), 8);

        data = samplePost(4);
        // The last label of the sheet, 21 or 24. One address fits there and the other three go on
        // to a second sheet; a position one higher lies outside the sheet and is refused.
        data.firstCell = 3 * down;
        const QStringList pages = pagesOf(shipped(name, data));
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].count("602 00"), 1);
        EXPECT_EQ(pages[1].count("602 00"), 3);
        ++data.firstCell;
        EXPECT_EQ(failureOf([&] { shipped(name, data); }), ErrorCode::badReport);
    }
}

TEST_F(Reports, ThePostalSheetGoesOnAndAPrintedFormGetsOnlyTheValues) {
    const QStringList whole = pagesOf(shipped("pv_poa", samplePost(17)));
    const QStringList values = pagesOf(shipped("pv_poabr", samplePost(17)));
    for (const QStringList& pages : {whole, values}) {
        ASSERT_EQ(pages.size(), 2);
        // The address and the date come from the report's parameters, not from a letter, so
        // finding them on the second page shows that the head is repeated there.
        EXPECT_THAT(pages[1], AllOf(Has("Údolní 12"), Has("11.03.2026"), Has(" 16 ")));
        // Every sample letter has this street once, so 17 hits mean that none was lost or doubled
        // between the sheets.
        EXPECT_EQ(pages.join(' ').count("Svobody"), 17);
    }
    EXPECT_THAT(whole[1], AllOf(Has("Adresát"), Has("strana 2 / 2")));
    EXPECT_THAT(values[1], Not(Has("Adresát")));
}

TEST(Patterns, FormatValues) {
    // One value contains braces itself, to show that inserted text is not read as a pattern again.
    const Record record{{"none", ""},          {"braces", "{none}"}, {"abroad", "SW1A 1AA"},
                        {"outline", "  Mzdy"}, {"noDate", QDate()},  {"at", QDateTime({2026, 3, 5}, {8, 7})}};
    // A line whose fields are all empty disappears together with its line break. Bars separate
    // alternatives, of which the first that is not empty is used, and "=" gives the text for an
    // empty value. A foreign postcode and leading spaces stay as they are.
    const QList<QStringList> cases{{"{at}, {at:date}, {at:time}", "05.03.2026 08:07, 05.03.2026, 08:07"},
                                   {"a\n{none} {noDate}\nb", "a\nb"},
                                   {"{noDate|none|braces}", "{none}"},
                                   {"{abroad:postcode}", "SW1A 1AA"},
                                   {"{none:=nic} {abroad:=nic}", "nic SW1A 1AA"},
                                   {"{outline}", "  Mzdy"}};
    for (const QStringList& pattern : cases)
        EXPECT_EQ(Pattern(pattern[0]).text({record}), pattern[1]);
}

TEST_F(Reports, AFaultNamesTheFileAndWhatIsWrong) {
    // Gives an empty text both when nothing is thrown and when the error has another code, so
    // either case fails the comparison with the expected words.
    const auto faultOf = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& error) {
            return error.code() == ErrorCode::badReport ? error.detail() : QString();
        }
        return QString();
    };
    EXPECT_THAT(faultOf([&] { layOutReport(folder, "pp_sez", {}); }), Has("pp_sez.json: soubor sestavy chybí"));

    const QList<std::pair<QByteArray, QString>> cases{
        {"\n\n\"columns\": [}", "chybný zápis JSON na řádku 3"},
        {R"("columns": [])", "nemá žádné sloupce"},
        {R"("columns": [{"text": "a"}, {}])", "columns č. 2: chybí položka „text“"},
        {R"("columns": [{"text": "a", "widht": 9}])", "neznámá položka „widht“"},
        {R"("columns": [{"text": "a", "width": "9"}])", "„width“ má být číslo"},
        {R"("columns": [{"text": "a", "width": 181}])", "nevejdou na šířku"},
        {R"("columns": [{"text": "{vec"}])", "chybně zapsaný údaj"},
        {R"("columns": [{"text": "{vec:euro}"}])", "neznámý formát „euro“"},
        {R"("columns": [{"text": "{vecc}"}])", "neznámý údaj „vecc“"},
        {R"("total": "C", "columns": [{"text": "a"}, {"text": "{vec}", "sum": true}])", "„vec“ nelze sčítat"},
        {R"("page": {"height": 40}, "columns": [{"text": "a"}])", "nezbývá místo"},
        {R"("fields": [{"x": 200, "y": 0, "width": 20, "height": 5}])", "přesahuje okraj"},
        {R"("cells": {"x": 0, "y": 0, "width": 70, "height": 40, "across": 4})", "nevejdou na stránku"}};
    // Sample letters are passed along because an unknown field can be told only by comparing with
    // the names in the data.
    for (const auto& [json, what] : cases)
        EXPECT_THAT(faultOf([&] { own(R"({"title": "T", )" + json + "}", samplePost(2)); }),
                    AllOf(Has("own.json"), Has(what)));
}

TEST_F(Reports, OutputThatFailsSaysSo) {
    const Report report = shipped("pp_sez", samplePost(0));
    // The folder "missing" is never created, and writing does not create it either.
    EXPECT_EQ(failureOf([&] { writePdf(report, folder.inside("missing/out.pdf")); }), ErrorCode::cannotCreate);
    EXPECT_EQ(failureOf([&] { printReport(report, "no such printer"); }), ErrorCode::printer);
}

TEST(Previewing, KeysTurnPagesAndZoomKeepsThePage) {
    Report report{.pageSize = {210, 297}, .pages = std::vector<Page>(800)};
    // Only page 799 is shaded and the others are blank, so one pixel is enough to tell whether
    // that page is shown.
    report.pages[798].shades.push_back(QRectF({}, report.pageSize));
    Preview preview(report);
    int announced = 0;
    preview.onChange = [&] { announced = preview.currentPage(); };
    preview.resize(900, 600);
    preview.show();

    // The announced number keeps its last value when a key does not turn the page, as with Page
    // Down on page 800. The pixel in the middle of the 900 by 600 window must differ from white
    // exactly on page 799.
    const auto expectAfter = [&](Qt::Key key, int page) {
        QTest::keyClick(&preview, key);
        EXPECT_EQ(announced, page);
        EXPECT_EQ(preview.grab().toImage().pixelColor(450, 300) != Qt::white, page == 799);
    };
    expectAfter(Qt::Key_PageDown, 2);
    expectAfter(Qt::Key_End, 800);
    expectAfter(Qt::Key_PageDown, 800);
    expectAfter(Qt::Key_PageUp, 799);
    expectAfter(Qt::Key_Plus, 799);
    // A horizontal range appears only when the page is wider than the window, which proves that
    // the key enlarged it.
    EXPECT_GT(preview.horizontalScrollBar()->maximum(), 0);
    preview.fitPage();
    expectAfter(Qt::Key_Down, 799);
    EXPECT_EQ(preview.horizontalScrollBar()->maximum(), 0);
    expectAfter(Qt::Key_Home, 1);
}

} // namespace
} // namespace merkana::print
