#include "platform/gui/NamedWidgets.h"

#include <QLabel>

namespace platform::gui {

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel *NamedStaticText(QWidget *parent, const char *name, int minimumWidth)
{
    QLabel *label = NamedLabel(parent, name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    return label;
}

} // namespace platform::gui
