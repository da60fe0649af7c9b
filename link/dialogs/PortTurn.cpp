/*
 * Serialises a window's port actions: Run appends to a queue, and runWaiting works it off from the
 * front or books one later look while the port is busy.
 */
#include "link/dialogs/PortTurn.h"

#include "link/QZLogCalls.h"
#include "platform/FlagScope.h"

#include <QCoreApplication>
#include <QTimer>

namespace qzlink {

PortTurn::PortTurn()
{
    // The weak pointer expires with the turn, so a timer that fires afterwards does nothing.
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
    return m_running || Link().RefreshOwnsPort;
}

void PortTurn::Run(std::function<void()> action)
{
    m_waiting.push_back(std::move(action));
    runWaiting();
}

void PortTurn::runWaiting()
{
    while (!m_waiting.empty()) {
        if (portBusy()) {
            // One booked call is enough, as it drains the whole queue.
            if (!m_queued && QueueCall) {
                m_queued = true;
                QueueCall([this] {
                    m_queued = false;
                    runWaiting();
                });
            }
            return;
        }
        // Taken off the queue first, because the action may call Run or Cancel while it runs.
        const std::function<void()> action = std::move(m_waiting.front());
        m_waiting.pop_front();
        platform::FlagScope running(m_running);
        action();
    }
}

} // namespace qzlink
