#pragma once
// The measurement window's picture export without widgets: which picture a
// file name asks for, and the message for one that asks for none.
#include <QString>

namespace recordings {

enum class PictureFileType { Bitmap, Wmf, Emf, Jpeg, Refused };

// By the chosen file's extension alone, with its dot and in lower case (the
// filter entry the user chose plays no part); `extension` takes it.
PictureFileType PictureFileTypeOf(const QString &fileName, QString *extension = nullptr);

// msgFileExtNotValid1 + the extension + msgFileExtNotValid2.
QString FileExtNotValidText(const QString &extension);

// The JPEG quality of the export (libjpeg's scale, 0 to 100).
inline constexpr int kExportJpegQuality = 90;

} // namespace recordings
