#pragma once

#include "post/twin.h"
#include "print/data.h"
#include "station/station.h"

namespace merkana::post {

/// The senders of all letters whose way of delivery belongs on the sheet, in the order of their names.
QStringList sheetSenders(Database& db);

/// The postal submission sheet (podací arch): the paper letters that are handed over at the post office together.
/// Putting letters on it and taking them off stores nothing.
class PostalSheet {
public:
    /// Starts with the unsent letters of a worker and a sender, either of which may be anyone.
    PostalSheet(Station& station, const std::optional<QString>& worker, const std::optional<QString>& sender);

    /// The letters on the sheet (PA_VYB), by addressee.
    const Rows& letters() const { return letters_; }

    /// Those beside it (PA_NEVYB), at first all that were sent within a day of today; the latest first.
    const Rows& others() const { return others_; }

    void putOn(Id item);
    void takeOff(Id item);

    /// Stores the day as the date and time sent of all the letters, or of none; an empty one takes them back. A data
    /// message keeps its own time, and a letter that is gone is passed over.
    void setPosted(Database& db, QDate day);

    /// For the sheet's reports and those of the labels.
    print::ReportData reportData(const Configuration& config, QDate posted) const;

private:
    void move(Id item, Rows& from, Rows& to);
    void sort();

    Rows letters_;
    Rows others_;
};

} // namespace merkana::post
