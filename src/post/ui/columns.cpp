/*
 * Builds the columns and search boxes that lists of post share, tying each column to the index
 * that orders it. A missing index shows up as soon as the column is built.
 */
#include "post/ui/columns.h"

#include "base/error.h"
#include "forms/criteria.h"
#include "forms/look.h"
#include "post/listing.h"

namespace merkana::post {

namespace {
constexpr int daysProposed = 10;
}

const Index& orderOf(const AnyField& field) {
    // Fields are compared by address, and an index over several fields does not count even if it
    // begins with this one. Finding none is a programming error and throws.
    for (const Index* index : field.table().indexes())
        if (index->fields().size() == 1 && &index->fields().front().get() == &field)
            return *index;
    throw Error(ErrorCode::internal, field.name() + " has no index of its own");
}

Column searchedColumn(const QString& header, const AnyField& field, const QString& box, int length, int characters) {
    Column column{header, field, orderOf(field), {box, length}, characters};
    // A text field keeps the default search; for other types the typed digits are trimmed and
    // sought as they are.
    if (field.type() != FieldType::text)
        column.seek.find = [](const Query& listed, const QString& digits) { return listed.seek(digits.trimmed()); };
    return column;
}

Column deadlineColumn(const Station& station, const Twin& twin, const QString& box) {
    Column column = searchedColumn("Termín", twin.termin, box, 12, 12);
    // Eight digits, as the box of a date expects them. This callback and the next hold the station
    // by reference, so it must outlive the column.
    column.seek.proposal = [&station] { return station.today().addDays(daysProposed).toString("yyyyMMdd"); };
    column.colours = [&station](const Row& item) {
        // The colour of a message that has gone wrong says more.
        const bool isTroubled = twinOf(item).isSent() && isProblemMessage(item);
        // The near deadline gives way on a sent message in trouble. An invalid QColor means that
        // this column sets no colour.
        const bool warns = !isTroubled && isDeadlineNear(item, station.today(), station.config.bbcpdpost);
        return Colours{.text = warns ? bar_lspopf : QColor()};
    };
    return column;
}

Seek pidSeek(const QString& box) {
    return {.name = box, .length = 8, .find = [](const Query& listed, const QString& text) {
                return listed.find(idFromDigits(text));
            }};
}

} // namespace merkana::post
