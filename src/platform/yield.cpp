/*
 * Holds the yield's shared state: the countdown that the inline yield decrements, a clock started
 * on first use, and a count of event rounds. Every 1024th call resets the countdown and checks the
 * clock; only once the set interval has passed are pending events other than user input served and
 * the round counted.
 */
#include "yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace platform {

namespace {
constexpr std::uint32_t CallsBetweenClockReads = 1024;
qint64 millisecondsBetweenEventRounds = DefaultMillisecondsBetweenEventRounds;
std::uint64_t eventRounds = 0;

QElapsedTimer &sinceLastRound() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer;
}
} // namespace

namespace detail {
std::uint32_t yieldCountdown = CallsBetweenClockReads;

void yieldSlowPath() {
    yieldCountdown = CallsBetweenClockReads;
    processEventsIfDue();
}
} // namespace detail

void processEventsIfDue() {
    QElapsedTimer &timer = sinceLastRound();
    if (timer.elapsed() < millisecondsBetweenEventRounds) return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The round is counted and the clock restarted even when there is no application instance to
    // serve events.
    ++eventRounds;
    timer.restart();
}

std::uint64_t backgroundEventRounds() {
    return eventRounds;
}

void setMillisecondsBetweenEventRounds(std::int64_t milliseconds) {
    millisecondsBetweenEventRounds = milliseconds;
}

} // namespace platform
