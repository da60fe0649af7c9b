/*
 * Steps an integer through a range, driven by two tool buttons or by the Up and Down keys of an
 * attached line edit. Both routes meet in step(), which reads Position(), asks ChangingEx, stores
 * the value through SetPosition() and then emits Click. While the edit holds an integer its text
 * outranks m_position, so the two can differ until the text is written again.
 */
#include "platform/gui/UpDown.h"

#include "platform/Format.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QBoxLayout>

#include <algorithm>

namespace platform::gui {

UpDown::UpDown(QWidget *parent, Qt::Orientation orientation) : QWidget(parent), m_orientation(orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    // Vertical: up above down; horizontal: down (left) before up (right).
    auto *layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton **arrow : {&m_up, &m_down}) {
        *arrow = new QToolButton(this);
        const bool up = arrow == &m_up;
        (*arrow)->setArrowType(vertical ? (up ? Qt::UpArrow : Qt::DownArrow) : (up ? Qt::RightArrow : Qt::LeftArrow));
        (*arrow)->setAutoRepeat(true);
        (*arrow)->setFocusPolicy(Qt::NoFocus);
        if (vertical) {
            (*arrow)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
            (*arrow)->setFixedWidth(17);
        } else {
            (*arrow)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
        layout->addWidget(*arrow);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(Button::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(Button::Down); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// As tall as an edit beside it.
QSize UpDown::sizeHint() const
{
    if (m_orientation == Qt::Horizontal)
        return QSize(34, 17);
    // Measured once on a throwaway edit, and not before the first vertical call, since a widget
    // needs the application object.
    static const int editHeight = QLineEdit().sizeHint().height();
    return QSize(17, m_associate ? m_associate->sizeHint().height() : editHeight);
}

void UpDown::SetRange(int min, int max)
{
    m_min = min;
    // A max below min collapses the range to min (5 to 2 becomes 5 to 5), because std::clamp needs
    // ordered bounds.
    m_max = std::max(min, max);
    const int clamped = std::clamp(m_position, m_min, m_max);
    if (clamped != m_position) {
        m_position = clamped;
        showPosition();
    }
}

void UpDown::SetAssociate(QLineEdit *edit)
{
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate) {
        m_associate->installEventFilter(this);
        showPosition();
    }
}

int UpDown::Position() const
{
    int typed = 0;
    // The text is parsed on each call and m_position stays as it was: with "250" typed in a range
    // of 0 to 100 the result is 100.
    if (m_associate && TryStrToInt(m_associate->text().trimmed(), typed))
        return std::clamp(typed, m_min, m_max);
    return m_position;
}

void UpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    // Written even when the position is unchanged, since the edit may show something else that was
    // typed.
    showPosition();
}

void UpDown::showPosition()
{
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

void UpDown::step(Button button)
{
    // The arrows start from what the associate shows, as typed.
    const long long moved = static_cast<long long>(Position()) + (button == Button::Up ? m_increment : -m_increment);
    // The sum is a long long, so adding near the int limits cannot overflow before the clamp. From
    // 98 in 0 to 100, an increment of 5 gives 100.
    const int next = static_cast<int>(std::clamp<long long>(moved, m_min, m_max));
    bool allow = true;
    // allow goes by reference, so a directly connected slot can clear it before emit returns.
    emit ChangingEx(allow, next, button == Button::Up);
    if (!allow)
        return;
    SetPosition(next);
    emit Click(button);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? Button::Up : Button::Down);
            // Returning true keeps the key from the edit; while this control is disabled the edit
            // gets it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform::gui
