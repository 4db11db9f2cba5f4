/*
 * Saves the front window and its tab pages as pictures, and keeps account of which windows were
 * shot and which are too large.
 */
#include "screens/camera.h"

#include "base/files.h"
#include "base/text.h"

#include <QTabWidget>

namespace merkana::screens {

namespace {
constexpr QSize largestWindow{1360, 690}; // what a title bar and a task bar leave of the screen
}

Camera::Camera(Station& station, QString folder)
    : Driver(station), station(station), db(station.db), folder_(std::move(folder)) {}

void Camera::shoot(const QString& variant) {
    const QString name = joinFilled({frontName(), variant}, "-");
    // Recorded without the variant, because missedWindows compares it with registered names.
    shot_ << frontName();
    // Clipping changes the size only if a side is too long: 1400 × 600 becomes 1360 × 600 and is
    // listed.
    if (front().size().boundedTo(largestWindow) != front().size())
        oversized << QString("%1 (%2 × %3)").arg(name).arg(front().width()).arg(front().height());
    expose(name + ".png");

    auto* pages = front().findChild<QTabWidget*>();
    // With three pages it shows the second, the third and then the first again; that last pass
    // only restores the page and takes no picture.
    for (int page = 1; pages && page <= pages->count(); ++page) {
        run([&] { pages->setCurrentIndex(page % pages->count()); });
        if (page < pages->count())
            expose(QString("%1-%2.png").arg(name).arg(page + 1));
    }
}

void Camera::expose(const QString& fileName) {
    front().grab().save(pathOf(fileName));
}

QString Camera::pathOf(const QString& fileName) const {
    return joinPath(folder_, fileName);
}

QStringList Camera::missedWindows() const {
    QStringList missed = desk.o_startform.registeredNames();
    missed.removeIf([this](const QString& name) { return shot_.contains(name); });
    return missed;
}

} // namespace merkana::screens
