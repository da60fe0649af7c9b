#pragma once
// The class library's exit event of an edit: a handler runs when the focus
// leaves the edit for another control of the same window. A window that
// loses the focus as a whole, or a menu that opens over it, is no exit.
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

#include <functional>

namespace setup {

class EditExitFilter : public QObject {
public:
    // Owned by the edit.
    EditExitFilter(QLineEdit *edit, std::function<void()> handler) : QObject(edit), m_handler(std::move(handler))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_handler();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace setup
