#pragma once
// The open and save dialogs: their file-type filters as the class library
// writes them, and one way to ask them that tests can answer instead.
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

namespace platform::gui {

// "text|pattern|text|pattern" (patterns separated by ";") as Qt's name
// filters: "Measure (.txt)|*.txt" gives "Measure (*.txt)". Qt reads the
// patterns from the last brackets, so a bracket of the text itself is left
// out; "*.*" is "*".
QStringList NameFilters(const QString &classLibraryFilter);

// Answers a prepared dialog in place of the user: the chosen file, or false
// for a cancelled dialog.
using FileDialogResponder = std::function<bool(QFileDialog &dialog, QString &chosen)>;
// Shows the dialog (or asks the responder when there is one); false when
// cancelled or nothing was chosen.
bool AskFileDialog(QFileDialog &dialog, const FileDialogResponder &responder, QString &chosen);

} // namespace platform::gui
