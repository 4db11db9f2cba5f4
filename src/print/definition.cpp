/*
 * Reads a report's JSON file into a Definition, whose body is either a table of flowing rows or a
 * form of fixed fields. Each reader takes its entries out of a JsonNode, which refuses whatever is
 * left when the reader returns, so a new entry must be asked for here before a file may use it.
 * The page size is read before the body, because column widths, boxes and the grid are checked
 * against it. A failure travels up as a fault, and the lists, objects and the file it lies in each
 * put their place before it.
 */
#include "print/definition.h"

#include "base/files.h"
#include "print/json_node.h"

namespace merkana::print {

namespace {

constexpr double longest = 1000;
constexpr double narrowestColumn = 6;

Pattern optionalPattern(JsonNode& node, const QString& key) {
    // A missing entry and an empty text both give a pattern without parts, so isEmpty() cannot
    // tell them apart.
    return Pattern(node.text(key, ""));
}

double readFontSize(JsonNode& node, double otherwise) {
    return node.number("fontSize", 5, 72, otherwise);
}

Qt::Alignment readAlign(JsonNode& node) {
    constexpr std::array aligns{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return aligns[node.choice("align", {"left", "center", "right"})];
}

Qt::Alignment readVerticalAlign(JsonNode& node) {
    // Pairs by position with the words below, so both lists must change together. The first is the
    // default: a field without "valign" is centred vertically.
    constexpr std::array aligns{Qt::AlignVCenter, Qt::AlignTop, Qt::AlignBottom};
    return aligns[node.choice("valign", {"middle", "top", "bottom"})];
}

QRectF readBox(JsonNode& node) {
    return {node.number("x", 0, longest), node.number("y", 0, longest), node.number("width", 1, longest),
            node.number("height", 1, longest)};
}

bool reachesBeyond(const QRectF& box, QSizeF room) {
    // Fractions of a millimetre that do not add up exactly must not fail a box that ends at the
    // edge. On a width of 210, a right side at 210.005 passes and one at 210.02 does not.
    constexpr double rounding = 0.01;
    return box.right() > room.width() + rounding || box.bottom() > room.height() + rounding;
}

QSizeF readPageSize(JsonNode& page) {
    const QSizeF size{page.number("width", 20, longest, 210), page.number("height", 20, longest, 297)};
    // Landscape swaps whatever was read, written or default: 210 by 297 becomes 297 by 210.
    return page.flag("landscape") ? size.transposed() : size;
}

TableColumn readColumn(JsonNode& node) {
    // A column without a width gets 0, which number() returns without checking its range. A
    // written width is at least narrowestColumn, so 0 can only mean that shareWidth() has to fill
    // it in.
    return {.heading = optionalPattern(node, "heading"),
            .text = Pattern(node.text("text")),
            .width = node.number("width", narrowestColumn, longest, 0),
            .align = readAlign(node),
            .summed = node.flag("sum")};
}

TableGroup readGroup(JsonNode& node) {
    return {.by = Pattern(node.text("by")),
            .heading = optionalPattern(node, "heading"),
            .total = optionalPattern(node, "total"),
            .newPage = node.flag("newPage")};
}

/// The columns without a width share what the others leave.
void shareWidth(std::vector<TableColumn>& columns, double room) {
    // With a room of 180 and widths of 60, 30, 0 and 0, two columns share the remaining 90 and get
    // 45 each.
    const auto sharing = std::ranges::count(columns, 0.0, &TableColumn::width);
    for (const TableColumn& column : columns)
        room -= column.width;
    // Two sharing columns need at least 12. When none shares, the limit is 0, so the fixed widths
    // may fill the room but not exceed it, and what they leave stays blank.
    if (room < sharing * narrowestColumn)
        throw fault("sloupce se nevejdou na šířku stránky");
    for (TableColumn& column : columns)
        if (column.width == 0)
            column.width = room / sharing;
}

TableDefinition readTable(JsonNode& node, QSizeF pageSize) {
    const double margin = node.number("margin", 0, 50, 15);
    // The default margin of 15 turns a page of 210 by 297 into an area of 180 by 267.
    TableDefinition table{.area = QRectF({}, pageSize).adjusted(margin, margin, -margin, -margin),
                          .fontSize = readFontSize(node, 9),
                          .subtitle = optionalPattern(node, "subtitle"),
                          .columns = node.list("columns", readColumn),
                          .groups = node.list("groups", readGroup),
                          .total = optionalPattern(node, "total")};
    // The message names fields and cells too, because readReport() sends a file with none of the
    // three here.
    if (table.columns.empty())
        throw fault("sestava nemá žádné sloupce („columns“) ani pole („fields“, „cells“)");
    shareWidth(table.columns, table.area.width());
    return table;
}

// The room is the page or a single cell, and boxes are measured from its corner. The font size is
// the one a field takes when it gives none.
std::vector<PlacedField> readFields(JsonNode& parent, QSizeF room, double fontSize) {
    return parent.list("fields", [&](JsonNode& node) {
        const PlacedField field{.box = readBox(node),
                                .text = optionalPattern(node, "text"),
                                .style = {.size = readFontSize(node, fontSize), .bold = node.flag("bold")},
                                .align = readAlign(node) | readVerticalAlign(node),
                                .framed = node.flag("frame"),
                                .shaded = node.flag("shade")};
        if (reachesBeyond(field.box, room))
            throw fault("pole přesahuje okraj");
        return field;
    });
}

FormDefinition readCells(JsonNode& node, QSizeF pageSize, double fontSize) {
    const QRectF cell = readBox(node);
    const FormDefinition form{.firstCell = cell,
                              .across = node.count("across", 100),
                              .down = node.count("down", 100),
                              .cellFields = readFields(node, cell.size(), fontSize)};
    // Checks the whole grid and not just its first cell: three cells of 70 fill a page of 210 from
    // x = 0, but from x = 10 they reach 220 and fail.
    if (reachesBeyond({cell.x(), cell.y(), cell.width() * form.across, cell.height() * form.down}, pageSize))
        throw fault("buňky se nevejdou na stránku");
    return form;
}

FormDefinition readForm(JsonNode& node, QSizeF pageSize) {
    const double fontSize = readFontSize(node, 10);
    // Without "cells" the whole page is the only cell and has no fields of its own, so each row
    // takes a page.
    FormDefinition form{.firstCell = QRectF({}, pageSize)};
    // object() would read a missing entry as an empty one, and readBox() would then demand its
    // "x".
    if (node.has("cells"))
        form = node.object("cells", [&](JsonNode& cells) { return readCells(cells, pageSize, fontSize); });
    // Has to follow the assignment above, which replaces the whole form.
    form.fields = readFields(node, pageSize, fontSize);
    return form;
}

Definition readReport(JsonNode& node, const QString& file) {
    Definition definition{
        .file = file, .title = Pattern(node.text("title")), .pageSize = node.object("page", readPageSize)};
    // Either key makes the report a form. A "columns" entry beside it is then never taken, and so
    // is refused as unknown.
    if (node.has("fields") || node.has("cells"))
        definition.body = readForm(node, definition.pageSize);
    else
        definition.body = readTable(node, definition.pageSize);
    return definition;
}

QByteArray contentOf(const QString& file) {
    try {
        return readFile(file);
    } catch (const Error& error) {
        // Keeps a missing file apart from one that cannot be read; the caller adds the path.
        throw fault(error.code() == ErrorCode::fileMissing ? "soubor sestavy chybí" : "soubor sestavy nelze přečíst");
    }
}

} // namespace

Definition readDefinition(const ProgramFolder& folder, const QString& name) {
    const QString file = joinPath(folder.reportFolder(), name + ".json");
    return namingPlace(file, [&] {
        return JsonNode::read(JsonNode::parse(contentOf(file)), [&](JsonNode& node) { return readReport(node, file); });
    });
}

} // namespace merkana::print
