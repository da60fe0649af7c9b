#pragma once
// File-type filters of the open and save dialogs, written as the class
// library writes them ("text|pattern|text|pattern", patterns separated by
// ";"), as Qt's name filters ("text (pattern pattern)").
#include <QString>
#include <QStringList>

namespace platform::gui {

// "Measure (.txt)|*.txt" gives "Measure (*.txt)": Qt reads the patterns from
// the last brackets, so a bracket of the text itself is left out; "*.*" is "*".
QStringList NameFilters(const QString &classLibraryFilter);

} // namespace platform::gui
