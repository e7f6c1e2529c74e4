#pragma once
// The yield that every loop of the program calls once per pass. It is called hundreds of
// millions of times in a large run, so the common path is a counter test; only every few
// thousand calls does it look at the clock, and only every few tens of milliseconds does it let
// Qt repaint and serve timers and the network. Keyboard and mouse input stay queued until the
// work is done, so no click can start a second run inside a running one.

#include <cstdint>

namespace platform {

namespace detail {
extern std::uint32_t yieldCountdown;
void yieldSlowPath();
} // namespace detail

inline void RuntimeBackgroundTask() {
    if (--detail::yieldCountdown != 0) return;
    detail::yieldSlowPath();
}

// Lets Qt serve pending events if the last round was long enough ago; for work that advances in
// few, large steps, where the counter above would rarely reach the clock.
void processEventsIfDue();

// The number of times pending events were processed by the yield; lets tests see that a long
// run kept the program responsive without timing anything.
std::uint64_t backgroundEventRounds();

// The least time between two rounds of event processing. A test sets 0, so that every clock
// reading serves pending events: a timer that is due when a run starts then fires from inside
// the run, however fast the machine.
constexpr std::int64_t DefaultMillisecondsBetweenEventRounds = 30;
void setMillisecondsBetweenEventRounds(std::int64_t milliseconds);

} // namespace platform
