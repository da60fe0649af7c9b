#pragma once
// Small widgets of the designed dialogs, each with its component name: a
// label, and a static text (a sunken label that keeps its place when empty).
#include <QString>

class QLabel;
class QWidget;

namespace platform::gui {

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text = QString());
QLabel *NamedStaticText(QWidget *parent, const char *name, int minimumWidth);

} // namespace platform::gui
