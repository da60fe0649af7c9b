#include "shell/WindowActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace shell {

WindowActivation::WindowActivation(QWidget *window, std::function<void()> activated)
    : QObject(window), m_window(window), m_activated(std::move(activated))
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowActivation::focusWindowChanged);
    window->installEventFilter(this);
}

bool WindowActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        // Shown: the window counts as active from here on, whether or not the
        // window manager hands it the focus (and when it does, that is no
        // second activation).
        m_lastWasThis = true;
        m_lastWasOwn = false;
        if (m_activated)
            m_activated();
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        m_lastWasThis = false;
        m_lastWasOwn = false;
    }
    return QObject::eventFilter(watched, event);
}

void WindowActivation::focusWindowChanged(QWindow *focus)
{
    if (!focus)
        return;   // another program took over; the program's last window is kept
    if (focus == m_window->windowHandle()) {
        // The focus of a window that has gone again meanwhile.
        if (!m_window->isVisible())
            return;
        const bool counts = !m_lastWasThis && !m_lastWasOwn;
        m_lastWasThis = true;
        m_lastWasOwn = false;
        if (counts && m_activated)
            m_activated();
        return;
    }
    m_lastWasThis = false;
    m_lastWasOwn = m_ownDepth > 0;
}

} // namespace shell
