#pragma once
// Pictures to files and to the clipboard. A file is written under a temporary
// name beside it and renamed, so a failed write leaves no part of a picture
// under the chosen name (and an older file of that name as it was).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::gui {

// The clipboard's types of the two metafiles (the bytes of the files).
inline constexpr char kWmfMimeType[] = "image/x-wmf";
inline constexpr char kEmfMimeType[] = "image/x-emf";

// An uncompressed bitmap file of the image.
QByteArray BmpBytes(const QImage &image);

// False with the message to show (CannotCreateFileText).
bool WritePictureFile(const QString &path, const QByteArray &bytes, QString *error);
// "Cannot create file "<absolute path>". <reason>", as the class library says it.
QString CannotCreateFileText(const QString &path, const QString &reason);

// Each replaces what the clipboard held.
void CopyImageToClipboard(const QImage &image);
void CopyMetafileToClipboard(const char *mimeType, const QByteArray &bytes);
// The clipboard's image (null when it holds none).
QImage ClipboardImage();

} // namespace platform::gui
