#include "traced_process.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace merkana {

namespace {

constexpr int atSystemCall = SIGTRAP | 0x80;

constexpr long changingCalls[] = {
    SYS_pwrite64, SYS_sendto,   SYS_ftruncate, SYS_fsync,    SYS_fdatasync,
    SYS_linkat,   SYS_unlinkat, SYS_mkdirat,   SYS_renameat, SYS_renameat2,
#ifdef SYS_unlink // newer architectures have only the calls above
    SYS_unlink,   SYS_mkdir,    SYS_rename,
#endif
};

long checked(long result) {
    if (result < 0)
        throw std::system_error(errno, std::system_category(), "tracing a child");
    return result;
}

/// The two stops mark the operation for the parent.
void runTraced(const std::function<void()>& operation) {
    checked(::ptrace(PTRACE_TRACEME));
    ::raise(SIGSTOP);
    operation();
    if (testing::Test::HasFailure())
        ::_exit(1);
    ::raise(SIGSTOP);
}

/// A child shares with its parent the channel that wakes the event loop, but not the note that a call is pending in it.
/// Unless the two agree at the fork, the child's loop is never woken.
ChildProcess forked(const std::function<void()>& work) {
    QAbstractEventDispatcher::instance()->wakeUp();
    QCoreApplication::processEvents();
    return ChildProcess([&](const auto&) { work(); });
}

} // namespace

TracedProcess::TracedProcess(const std::function<void(const Tracer&)>& work)
    : child_(forked([&] { work(runTraced); })) {
    awaitStop();
    checked(::ptrace(PTRACE_SETOPTIONS, child_.id(), nullptr, long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
}

int TracedProcess::advance(int steps) {
    int taken = 0;
    long signal = 0;
    for (bool inStep = false; taken < steps;) {
        checked(::ptrace(PTRACE_SYSCALL, child_.id(), nullptr, signal));
        const int stop = awaitStop();
        if (stop == SIGSTOP)
            break;
        signal = stop == atSystemCall ? 0 : stop;
        taken += inStep;
        inStep = stop == atSystemCall && beginsStep();
    }
    return taken;
}

/// The signal that has stopped the child. One that has ended is left for ChildProcess to collect.
int TracedProcess::awaitStop() const {
    siginfo_t event{};
    checked(::waitid(P_PID, child_.id(), &event, WEXITED | WSTOPPED | WNOWAIT));
    if (event.si_code != CLD_TRAPPED)
        throw std::runtime_error("the child has failed before it was killed");
    checked(::waitid(P_PID, child_.id(), &event, WSTOPPED));
    return event.si_status;
}

bool TracedProcess::beginsStep() const {
    __ptrace_syscall_info call{};
    checked(::ptrace(PTRACE_GET_SYSCALL_INFO, child_.id(), sizeof call, &call));
    if (call.op != PTRACE_SYSCALL_INFO_ENTRY)
        return false;
    if (call.entry.nr == SYS_write) // which also wakes the event loop
        return QFileInfo(QString("/proc/%1/fd/%2").arg(child_.id()).arg(call.entry.args[0])).isFile();
    return std::ranges::count(changingCalls, long(call.entry.nr)) > 0;
}

} // namespace merkana
