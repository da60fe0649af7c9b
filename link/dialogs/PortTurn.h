#pragma once
// A window's actions on the port, each in its turn. Everything runs on one
// thread: while the refresh cycle owns the port, its tick lies below the
// handler on the stack (one of its queries let the click in), so no wait in
// the handler could ever see the port free. An action asked for then goes on
// from the event loop once the tick has returned, and looks again every
// kPortWaitMs. The same holds while another exchange with the logger is in
// progress (a query lets events in; its transfer state is set) and while
// another action of the same turn is still inside its exchange: the later one
// follows when the earlier has ended, so no two exchanges ever run into each
// other.
//
// The writes of a window take the turn with Start: a second press that comes
// in while the first write runs (or waits) does nothing. Closing the window
// takes it with Close, which lets a running write end first.
#include <QObject>

#include <deque>
#include <functional>
#include <memory>

namespace qzlink {

class TQZLogCalls;

class PortTurn {
public:
    // How long an action that waits lets the event loop run before it looks again.
    static constexpr int kPortWaitMs = 100;

    PortTurn();
    PortTurn(const PortTurn &) = delete;
    PortTurn &operator=(const PortTurn &) = delete;

    // Runs action at once when the port is free and no action of this turn
    // runs; otherwise queues it behind the ones that already wait.
    void Run(std::function<void()> action);
    // Run, but only while no action of this turn runs or waits; false when the
    // action was dropped.
    bool Start(std::function<void()> action);
    // Drops the actions that still wait and runs close: at once, or, while an
    // action runs, as soon as that one has ended.
    void Close(std::function<void()> close);
    // Drops the actions that still wait (closing the window ends them); one
    // that runs goes on to its end.
    void Cancel() { m_waiting.clear(); }
    bool Pending() const { return !m_waiting.empty(); }
    bool Running() const { return m_running; }
    bool Busy() const { return m_running || !m_waiting.empty(); }

    // The link whose flags are looked at; QZLogCalls unless a test puts in its own.
    void SetLink(TQZLogCalls *link) { m_link = link; }
    TQZLogCalls &Link() const;
    // Whether something else holds the port now; by default the link's refresh
    // flag or an exchange in progress (its transfer state).
    std::function<bool()> PortInUse;

    // Runs a call from the event loop after kPortWaitMs, never after the turn
    // has gone. Tests replace it.
    std::function<void(std::function<void()> call)> QueueCall;

private:
    bool portBusy() const;
    void runWaiting();

    TQZLogCalls *m_link = nullptr;
    std::deque<std::function<void()>> m_waiting;
    std::function<void()> m_closeAfterRunning;
    bool m_running = false;
    bool m_queued = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace qzlink
