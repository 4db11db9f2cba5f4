#pragma once

#include "screens/camera.h"

#include <QSet>

namespace merkana {

/// Quotes and wildcards; a path; line breaks, a zero character, half a surrogate pair and emoji; 10,000 characters.
const QStringList& hostileTexts();

/// Pastes over the text of the control that has the focus.
void paste(Driver& driver, const QString& text);

/// What the vandal has done on his walks through one area.
struct Rampage {
    int stop = 0;       ///< the first stop of the tour that he is not done with
    int round = 0;      ///< how many of the texts he has tried there
    QSet<QString> seen; ///< the fields and columns that take text, as "window.field"
    QSet<QString> tried;
    QSet<QString> cardsSeen;
    QSet<QString> cardsSaved; ///< with hostile text in them
};

/// Goes on the tour of the windows, and where a picture would be taken puts hostile text into all that takes text.
///
/// The tour cannot go on from a window in that state. He leaves it by throwing `Left`, and the next vandal passes by
/// the stops that are done.
class Vandal : public screens::Camera {
public:
    struct Left {};

    Vandal(Station& station, Rampage& rampage);

    void shoot(const QString& variant) override;

private:
    /// A field, or a column of a grid, that takes text.
    struct Spot {
        QString key;
        QWidget* control;
        int column = 0;
    };

    bool passesBy() override;

    void attack(const QList<Spot>& spots, const QString& text);
    void attackHiddenSpots();
    void fillAndSave(const QList<Spot>& spots, const QString& text);
    const QWidget* enter(const Spot& spot);
    bool pasteAndLeave(const Spot& spot, const QString& text);
    void takeBack(const Spot& spot, const QString& former);
    bool save();
    bool pressButton(const QString& name);
    bool settle();

    QList<Spot> allSpots() const;
    bool isTried(const Spot& spot) const { return rampage_.tried.contains(spot.key); }
    bool isOpen() const { return window_ && !window_->isClosed(); }

    Rampage& rampage_;
    int stop_ = 0;
    QPointer<Window> window_;
    QString name_;
    std::vector<Window*> openAtStop_;
};

} // namespace merkana
