#pragma once

#include "station/user.h"

#include <QPointer>
#include <QTimer>

namespace merkana {

/// The main window's timer `TimSli`, for the windows that change what the watcher goes by. It is found as
/// `station.remembered<WatcherTimer>()`, and does nothing while there is no main window.
class WatcherTimer {
public:
    void attach(QTimer* timer) { timer_ = timer; }

    /// Counts the user's interval down anew, or stops when his watcher is off.
    void restart(const User& user) {
        if (timer_)
            user.dik_slidit ? timer_->start(std::chrono::minutes(qMax(1, user.dik_sliint))) : timer_->stop();
    }

private:
    QPointer<QTimer> timer_;
};

} // namespace merkana
