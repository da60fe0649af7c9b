#pragma once
// Small widgets of the designed dialogs, each with its component name: a
// label, a static text (a sunken label that keeps its place when empty), an
// edit for a number with its up-down beside it, and the row of a dialog's
// accept and cancel buttons.
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace platform::gui {

class UpDown;

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text = QString());
QLabel *NamedStaticText(QWidget *parent, const char *name, int minimumWidth);
// The dialog's "ButtonAccept" (its default button) and "ButtonCancel" at the
// right of a row, in the order given.
QHBoxLayout *AcceptCancelRow(QWidget *parent, const QString &accept, const QString &cancel, bool cancelFirst,
                             QPushButton *&acceptButton, QPushButton *&cancelButton);
// The edit takes digits only (as wide as `digits` of them), the up-down its
// range; the layout holds both side by side.
QHBoxLayout *NamedUpDownEdit(QWidget *parent, const char *editName, const char *upDownName, int min, int max,
                             int digits, QLineEdit *&edit, UpDown *&upDown);

} // namespace platform::gui
