#pragma once
// Tells a window each time it becomes the program's active window: when it is
// shown, and when the user comes back to it from another window of the
// program. Coming back from a box or folder browser that the window opened
// itself does not count (or a warning shown on activation would come back
// each time it is closed), nor does coming back from another program, nor the
// focus that the window manager gives a window just shown.
#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace shell {

class WindowActivation : public QObject {
public:
    WindowActivation(QWidget *window, std::function<void()> activated);

    // While one lives, a window that becomes active was opened by the
    // watched window itself (its message boxes, its folder browser).
    class OwnWindows {
    public:
        explicit OwnWindows(WindowActivation &watch) : m_watch(watch) { ++m_watch.m_ownDepth; }
        ~OwnWindows() { --m_watch.m_ownDepth; }
        OwnWindows(const OwnWindows &) = delete;
        OwnWindows &operator=(const OwnWindows &) = delete;

    private:
        WindowActivation &m_watch;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusWindowChanged(QWindow *focus);

    QWidget *m_window;
    std::function<void()> m_activated;
    int m_ownDepth = 0;
    // The program's last active window (or, from its showing on, this one):
    // the watched window itself, or one it opened. Neither while it is hidden.
    bool m_lastWasThis = false;
    bool m_lastWasOwn = false;
};

} // namespace shell
