#pragma once

#include "support/scratch_folder.h"

namespace merkana {

/// A child process that is let through an operation step by step, and killed where it stands when this object ends.
///
/// A step is a system call that changes something outside the process: it writes to a file or to the server, syncs,
/// renames or deletes. Between two steps there is nothing for a kill to tear, so the steps are all its moments, and
/// unlike points in time they do not depend on the machine's load.
class TracedProcess {
public:
    /// The work prepares whatever it needs, and hands the operation itself to `traced`.
    using Tracer = std::function<void(const std::function<void()>& operation)>;
    explicit TracedProcess(const std::function<void(const Tracer& traced)>& work);

    /// Returns the number of steps taken, which is less when the operation has ended first.
    int advance(int steps);

private:
    int awaitStop() const;
    bool beginsStep() const;

    ChildProcess child_;
};

} // namespace merkana
