/*
 * Runs the actions of a window one after another, in the order they were asked for, while the port
 * is free. Run and Start lead to runWaiting, which empties the queue or, when the port is busy,
 * arms a timed call that enters it again. Close and Cancel drop what waits and leave a running
 * action to its end.
 */
#include "link/dialogs/PortTurn.h"

#include "link/QZLogCalls.h"
#include "platform/FlagScope.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace qzlink {

PortTurn::PortTurn()
{
    // The call holds a weak reference to m_alive, so one that fires after the turn is destroyed
    // finds it expired and does not touch the object.
    QueueCall = [alive = std::weak_ptr<int>(m_alive)](std::function<void()> call) {
        QTimer::singleShot(kPortWaitMs, QCoreApplication::instance(), [alive, call = std::move(call)] {
            if (!alive.expired())
                call();
        });
    };
}

TQZLogCalls &PortTurn::Link() const
{
    return m_link ? *m_link : *QZLogCalls;
}

bool PortTurn::portBusy() const
{
    if (m_running)
        return true;
    if (PortInUse)
        return PortInUse();
    const TQZLogCalls &link = Link();
    return link.RefreshOwnsPort || link.TransferState != 0;
}

void PortTurn::Run(std::function<void()> action)
{
    m_waiting.push_back(std::move(action));
    runWaiting();
}

bool PortTurn::Start(std::function<void()> action)
{
    if (Busy())
        return false;
    Run(std::move(action));
    return true;
}

void PortTurn::Close(std::function<void()> close)
{
    m_waiting.clear();
    if (m_running) {
        m_closeAfterRunning = std::move(close);
        return;
    }
    close();
}

void PortTurn::runWaiting()
{
    while (!m_waiting.empty()) {
        if (portBusy()) {
            if (!m_queued && QueueCall) {
                m_queued = true;
                QueueCall([this] {
                    m_queued = false;
                    runWaiting();
                });
            }
            return;
        }
        // Taken out of the queue before it runs, so that a Run, Close or Cancel from inside the
        // action cannot destroy it.
        const std::function<void()> action = std::move(m_waiting.front());
        m_waiting.pop_front();
        {
            platform::FlagScope running(m_running);
            action();
        }
        if (m_closeAfterRunning) {
            const std::function<void()> close = std::exchange(m_closeAfterRunning, {});
            m_waiting.clear();
            close();
        }
    }
}

} // namespace qzlink
