#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace platform::gui {

namespace {
// Arrow size: the long side of each arrow button, the short side half of it.
constexpr int kArrowLong = 16;
constexpr int kArrowShort = 9;
} // namespace

TUpDown::TUpDown(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_next(new QToolButton(this)), m_prev(new QToolButton(this))
{
    const bool vertical = orientation == Qt::Vertical;
    m_next->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    m_prev->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton *b : {m_next, m_prev}) {
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(vertical ? QSize(kArrowLong, kArrowShort) : QSize(kArrowShort, kArrowLong));
    }
    if (vertical) {
        setFixedSize(kArrowLong, 2 * kArrowShort);
        m_next->move(0, 0);
        m_prev->move(0, kArrowShort);
    } else {
        setFixedSize(2 * kArrowShort, kArrowLong);
        m_prev->move(0, 0);
        m_next->move(kArrowShort, 0);
    }
    connect(m_next, &QToolButton::clicked, this, [this]() { ClickButton(UDBtnType::btNext); });
    connect(m_prev, &QToolButton::clicked, this, [this]() { ClickButton(UDBtnType::btPrev); });
}

void TUpDown::SetRange(int min, int max)
{
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    SetPosition(m_position);
}

void TUpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    showPosition();
}

void TUpDown::SetAssociate(QLineEdit *edit)
{
    m_associate = edit;
    showPosition();
}

void TUpDown::showPosition()
{
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

void TUpDown::ClickButton(UDBtnType button)
{
    if (m_associate) {
        bool ok = false;
        const int typed = m_associate->text().trimmed().toInt(&ok);
        if (ok && typed >= m_min && typed <= m_max)
            m_position = typed;
    }
    const bool up = button == UDBtnType::btNext;
    const long long wanted = (long long)m_position + (up ? m_increment : -m_increment);
    const int next = int(std::clamp<long long>(wanted, m_min, m_max));
    bool allow = true;
    emit ChangingEx(allow, next, up ? UpDownDirection::updUp : UpDownDirection::updDown);
    if (!allow)
        return;
    m_position = next;
    showPosition();
    emit Click(button);
}

} // namespace platform::gui
