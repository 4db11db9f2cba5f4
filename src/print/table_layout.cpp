/*
 * Turns a table's definition and data into finished pages. The Paginator's constructor sets the
 * headings and column heads on a first page and keeps a copy, with which each later page starts.
 * pages() then takes the bands block by block, turns the page where a block does not fit, and adds
 * the feet last, once the number of pages is known. Bands go on the last page at y_, which moves
 * down in millimetres towards bottom_.
 */
#include "print/table_layout.h"

#include "base/dates.h"
#include "print/bands.h"
#include "print/fault.h"

#include <span>

namespace merkana::print {

namespace {

constexpr TextStyle officeStyle{.size = 9, .muted = true};
constexpr TextStyle titleStyle{.size = 15, .bold = true};
constexpr TextStyle subtitleStyle{.size = 10};
constexpr TextStyle footStyle{.size = 8, .muted = true};
constexpr qsizetype mostHeadingLines = 4;
constexpr double footHeight = 7;
constexpr double bandPadding = 1;
constexpr double spaceAboveGroup = 2.5;
constexpr double roomToStartIn = 30; ///< for what no page holds whole

using Bands = std::span<const Band>;

double spaceAbove(const Band& band) {
    return band.kind == Band::groupHead ? spaceAboveGroup : 0;
}

// No lines take no room, just as draw() puts nothing down for them. One line of 10 points is about
// 4.3 mm high, so a group head with it takes 2.5 + 2 + 4.3 = 8.8 mm and a row 6.3 mm.
double heightOf(const Band& band, qsizetype lines) {
    return lines ? spaceAbove(band) + 2 * bandPadding + lines * lineHeight(band.style) : 0;
}

double heightOf(Bands bands) {
    double height = 0;
    for (const Band& band : bands)
        height += heightOf(band, band.lineCount());
    return height;
}

/// The bands that belong on one page: a row with the heads before it and the totals after it.
Bands leadingBlock(Bands bands) {
    // Of head, head, row, total, row this takes the first four, so that no head stays behind
    // without its first row.
    const auto row = std::ranges::find(bands, Band::row, &Band::kind);
    return {bands.begin(), std::find_if(row + 1, bands.end(), [](const Band& b) { return b.kind != Band::total; })};
}

/// Pours the bands into pages.
class Paginator {
public:
    Paginator(const TableDefinition& table, const QString& title, const ReportData& data)
        : table_(table), data_(data), bottom_(table.area.bottom() - footHeight) {
        pages_.emplace_back();
        y_ = table.area.top();
        addHeading(data.office, officeStyle, 1.5);
        addHeading(title, titleStyle, 0.8);
        addHeading(table.subtitle.text({data.parameters}), subtitleStyle, 0);
        y_ += 3;
        const Band heads = columnHeadsOf(table, data, typesetter_);
        draw(heads, 0, heads.lineCount());
        // Copied before the first band is drawn; a later copy would repeat rows on the following
        // pages.
        headed_ = pages_.back();
        top_ = y_;
    }

    std::vector<Page> pages() && {
        const std::vector<Band> bands = bandsOf(table_, data_, typesetter_);
        for (Bands rest = bands; !rest.empty();) {
            const Bands block = leadingBlock(rest);
            if (needsNewPage(block))
                turnPage(block.front().depth);
            for (const Band& band : block)
                add(band);
            rest = rest.subspan(block.size());
        }
        for (size_t page = 0; page < pages_.size(); ++page)
            addFoot(page);
        return std::move(pages_);
    }

private:
    void addHeading(const QString& text, const TextStyle& style, double spaceBelow) {
        const QStringList lines = typesetter_.wrap(text, style, table_.area.width(), mostHeadingLines);
        typesetter_.place(pages_.back(), lines, style, {table_.area.left(), y_, table_.area.width(), 0}, {});
        y_ += lines.size() * lineHeight(style) + spaceBelow;
    }

    void addFoot(size_t page) {
        const auto put = [&](const QString& text, Qt::Alignment side) {
            typesetter_.place(pages_[page], {text}, footStyle, table_.area, Qt::AlignBottom | side);
        };
        put("Vytištěno " + longDate(data_.today), Qt::AlignLeft);
        put(QString("strana %1 / %2").arg(page + 1).arg(pages_.size()), Qt::AlignRight);
    }

    bool needsNewPage(Bands block) const {
        if (block.front().startsPage)
            return true;
        // A block that fits on a fresh page moves there whole; a taller one starts here if 30 mm
        // are left, and add() splits it. With top_ at 40, bottom_ at 280 and no reminders, a block
        // of 50 at y_ = 235 turns the page, while one of 300 starts there. Testing y_ > top_
        // avoids leaving a page without bands.
        const double height = heightOf(block);
        const double freshRoom = bottom_ - top_ - heightOf(Bands(reminders_).first(block.front().depth));
        return y_ > top_ && y_ + (height <= freshRoom ? height : roomToStartIn) > bottom_;
    }

    /// Starts a page, and recalls the groups that go on there.
    void turnPage(size_t depth) {
        // Only the groups outside the next band are recalled: before a new head at depth 1 that is
        // group 0 alone, as the former group 1 has ended.
        pages_.push_back(headed_);
        y_ = top_;
        for (const Band& reminder : Bands(reminders_).first(depth))
            draw(reminder, 0, reminder.lineCount());
    }

    /// What does not fit goes on, line by line, on the following pages.
    void add(const Band& band) {
        for (qsizetype done = 0; done < band.lineCount();) {
            if (linesLeft(band) < 1)
                turnPage(band.depth);
            // A fresh page has all the room there is; without this test the loop would turn pages
            // for ever.
            if (linesLeft(band) < 1)
                throw fault("pod záhlavím stránky nezbývá místo na řádky");
            const qsizetype lines = qMin(band.lineCount() - done, linesLeft(band));
            draw(band, done, lines);
            done += lines;
        }
        if (band.kind == Band::groupHead)
            remember(band);
    }

    qsizetype linesLeft(const Band& band) const {
        // The first line is counted with the padding, the others by their height alone. With 20 mm
        // left, a row of 10 points gets floor(13.7 / 4.3) + 1 = 4 lines. Too little room for one
        // line gives 0 or less.
        return qFloor((bottom_ - y_ - heightOf(band, 1)) / lineHeight(band.style)) + 1;
    }

    void remember(Band head) {
        Band::Cell& cell = head.cells.front();
        if (!cell.lines.isEmpty())
            cell.lines = typesetter_.wrap(cell.lines.join(' ') + " (pokračování)", head.style, cell.width, 1);
        // Groups as deep as this head or deeper have ended. After heads at 0, 1 and 2, a new one
        // at 1 leaves two, so reminders_[d] is the open group at depth d.
        reminders_.resize(head.depth);
        reminders_.push_back(std::move(head));
    }

    void draw(const Band& band, qsizetype firstLine, qsizetype lines) {
        if (lines == 0)
            return;
        Page& page = pages_.back();
        const QRectF strip(table_.area.left(), y_, table_.area.width(), heightOf(band, lines));
        const double top = y_ + spaceAbove(band) + bandPadding;
        for (const Band::Cell& cell : band.cells)
            typesetter_.place(page, cell.lines.mid(firstLine, lines), band.style, {cell.left, top, cell.width, 0},
                              cell.align);
        if (band.kind == Band::columnHeads)
            page.shades.push_back(strip);
        if (band.kind == Band::total)
            page.rules.push_back({{strip.topLeft(), strip.topRight()}});
        else
            page.rules.push_back({{strip.bottomLeft(), strip.bottomRight()}, band.kind == Band::row});
        y_ = strip.bottom();
    }

    const TableDefinition& table_;
    const ReportData& data_;
    Typesetter typesetter_;
    std::vector<Page> pages_;
    Page headed_;                 ///< what every page starts as
    std::vector<Band> reminders_; ///< the heads of the open groups, as a following page repeats them
    double top_ = 0;
    double bottom_;
    double y_ = 0;
};

} // namespace

std::vector<Page> layOutTable(const TableDefinition& table, const QString& title, const ReportData& data) {
    return Paginator(table, title, data).pages();
}

} // namespace merkana::print
