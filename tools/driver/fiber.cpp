/*
 * Runs a function on a stack of its own and switches between it and its caller with getcontext()
 * and setcontext(). The constructor only prepares the context; the first resume() enters start(),
 * and a later one continues behind the last suspend(). Once the work has ended, resume() must not
 * be called again, as no live frame is left to return to.
 */
#include "driver/fiber.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <ucontext.h>

namespace merkana {

namespace {

constexpr size_t stackSize = 32 << 20;

struct Stack {
    const void* bottom = nullptr;
    size_t size = 0;
};

// AddressSanitizer must be told of every change of stack.
#ifdef __SANITIZE_ADDRESS__
void leaving(void** saved, Stack to) {
    __sanitizer_start_switch_fiber(saved, to.bottom, to.size);
}
void arrived(void* saved, Stack& from) {
    __sanitizer_finish_switch_fiber(saved, &from.bottom, &from.size);
}
#else
void leaving(void**, Stack) {}
void arrived(void*, Stack&) {}
#endif

} // namespace

struct Fiber::State {
    std::function<void()> work;
    void* memory = mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    ucontext_t inside;
    ucontext_t outside;
    Stack caller;
    bool finished = false;

    /// Unlike swapcontext(), this is not intercepted by the sanitizer, which would forget the stack's red zones.
    static void jump(ucontext_t& from, const ucontext_t& to, Stack target, Stack& origin) {
        void* saved = nullptr;
        // getcontext() comes back a second time when the other side jumps here. The flag must live
        // in memory, since a register could be restored to its old value and the jump would
        // repeat.
        volatile bool isBack = false;
        getcontext(&from);
        if (!isBack) {
            isBack = true;
            leaving(&saved, target);
            setcontext(&to);
        }
        arrived(saved, origin);
    }

    static void start(State* state) {
        arrived(nullptr, state->caller);
        state->work();
        state->finished = true;
        // A null save slot tells the sanitizer that this stack is left for good.
        leaving(nullptr, state->caller);
        setcontext(&state->outside);
    }
};

Fiber::Fiber(std::function<void()> work) : state_(new State{std::move(work)}) {
    getcontext(&state_->inside);
    state_->inside.uc_stack = {.ss_sp = state_->memory, .ss_size = stackSize};
    makecontext(&state_->inside, reinterpret_cast<void (*)()>(&State::start), 1, state_.get());
}

Fiber::~Fiber() {
    // Frames still on the stack are not unwound, so their destructors do not run.
    munmap(state_->memory, stackSize);
}

void Fiber::resume() {
    Stack own;
    State::jump(state_->outside, state_->inside, {state_->memory, stackSize}, own);
}

void Fiber::suspend() {
    State::jump(state_->inside, state_->outside, state_->caller, state_->caller);
}

bool Fiber::isFinished() const {
    return state_->finished;
}

} // namespace merkana
