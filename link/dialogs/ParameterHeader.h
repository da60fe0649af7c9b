#pragma once
// The header of the windows that show the whole parameter image: a bold title,
// the program's picture and a line that says what the window shows.
class QLabel;
class QString;
class QWidget;

namespace qzlink {

// "Dieser Programmabschnitt zeigt alle intern im Logger verwendeten Parameter ..."
QString ParameterHeaderText();

struct ParameterHeader {
    QWidget *Panel = nullptr;
    QLabel *Title = nullptr;
    QLabel *Text = nullptr;
};
// The labels get the object names given (the windows name them differently).
ParameterHeader MakeParameterHeader(QWidget *parent, const char *titleName, const QString &title,
                                    const char *textName, const QString &text);

} // namespace qzlink
