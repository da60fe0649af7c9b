/*
 * Builds small dialog widgets and gives each an object name, by which QObject::findChild can look
 * it up. The widgets belong to the parent passed in, while the two row builders return layouts
 * without a parent, which the caller must add to a layout or set on a widget. Buttons, edit and
 * up-down come back through reference parameters, overwritten without being read.
 */
#include "platform/gui/NamedWidgets.h"
#include "platform/gui/UpDown.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

QHBoxLayout *AcceptCancelRow(QWidget *parent, const QString &accept, const QString &cancel, bool cancelFirst,
                             QPushButton *&acceptButton, QPushButton *&cancelButton)
{
    acceptButton = new QPushButton(accept, parent);
    acceptButton->setObjectName(QStringLiteral("ButtonAccept"));
    acceptButton->setDefault(true);
    cancelButton = new QPushButton(cancel, parent);
    cancelButton->setObjectName(QStringLiteral("ButtonCancel"));
    // In a QDialog a focused auto-default button takes over Enter; with this off, accept stays the
    // default.
    cancelButton->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancelFirst ? cancelButton : acceptButton);
    row->addWidget(cancelFirst ? acceptButton : cancelButton);
    return row;
}

QHBoxLayout *NamedUpDownEdit(QWidget *parent, const char *editName, const char *upDownName, int min, int max,
                             int digits, QLineEdit *&edit, UpDown *&upDown)
{
    edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setMaxLength(digits);
    // The validator is at least as wide as 0 to 9999, so typing is not held to min and max: for 1
    // to 50 with two digits, 99 can still be typed.
    edit->setValidator(new QIntValidator(std::min(min, 0), std::max(max, 9999), edit));
    // One digit more than the maximum, plus 12 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);
    edit->setAlignment(Qt::AlignRight);
    upDown = new UpDown(parent, Qt::Vertical);
    upDown->setObjectName(QString::fromLatin1(upDownName));
    upDown->SetRange(min, max);
    upDown->SetAssociate(edit);
    auto *box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(edit);
    box->addWidget(upDown);
    return box;
}

} // namespace platform::gui
