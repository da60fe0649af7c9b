#pragma once
// Windows-1252 on disk and on the wire; QString inside the program.
#include <QByteArray>
#include <QString>

namespace platform {
QString fromCp1252(const QByteArray &bytes);
QByteArray toCp1252(const QString &text);  // characters outside the code page become '?'
// The characters of text that the code page lacks, each once, in the order
// they first appear (empty when the whole text can be stored).
QString charactersOutsideCp1252(const QString &text);
}
