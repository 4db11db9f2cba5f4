#pragma once

#include <functional>
#include <memory>

namespace merkana {

/// A second stack on the same thread. Its work runs during resume(), until it calls suspend() or ends.
class Fiber {
public:
    explicit Fiber(std::function<void()> work);
    ~Fiber();

    void resume();
    void suspend();
    bool isFinished() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace merkana
