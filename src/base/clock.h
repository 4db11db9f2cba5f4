#pragma once

#include <QDateTime>

namespace merkana {

/// The local time, to the second. Everything asks a clock, so that a test can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()); }
};

/// A clock that stands where it was set.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime time) : time_(std::move(time)) {}
    QDateTime now() const override { return time_; }
    void set(QDateTime time) { time_ = std::move(time); }

private:
    QDateTime time_;
};

} // namespace merkana
