/*
 * Maps a picture file's name to its export format by the extension, and builds the message for an
 * extension that names no supported one.
 */
#include "recordings/GrafExport.h"
#include "recordings/GrafTab.h"

#include <QFileInfo>

namespace recordings {

PictureFileType PictureFileTypeOf(const QString &fileName, QString *extension)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // suffix() is what follows the last dot, so "a.b.JPG" gives ".jpg" and is a JPEG, while a name
    // ending in a dot gives "." and is refused, as is ".jpeg".
    const QString ext = suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.'))
                            ? QString()
                            : QLatin1Char('.') + suffix.toLower();
    if (extension)
        *extension = ext;
    if (ext == QLatin1String(".bmp"))
        return PictureFileType::Bitmap;
    if (ext == QLatin1String(".wmf"))
        return PictureFileType::Wmf;
    if (ext == QLatin1String(".emf"))
        return PictureFileType::Emf;
    if (ext == QLatin1String(".jpg"))
        return PictureFileType::Jpeg;
    return PictureFileType::Refused;
}

QString FileExtNotValidText(const QString &extension)
{
    return UnitGrafTab::msgFileExtNotValid1 + extension + UnitGrafTab::msgFileExtNotValid2;
}

} // namespace recordings
