#include "shell/PictureLabel.h"

#include <QMouseEvent>

namespace shell {

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void PictureLabel::SetPicture(const QPixmap &picture)
{
    setPixmap(picture);
}

void PictureLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QLabel::mousePressEvent(event);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // The release is reported with the keys held at that moment, as the class
    // library's mouse-up event does.
    emit mouseUp(event->button(), event->modifiers());
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace shell
