/*
 * Encodes images in memory, puts finished bytes on disk and exchanges pictures with the clipboard.
 * Failure comes back as empty bytes, false or a null image, and without a clipboard the copy
 * functions do nothing.
 */
#include "platform/gui/PictureFiles.h"

#include "platform/WholeFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

namespace platform::gui {

QByteArray BmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // RGB32 has neither palette nor alpha, so indexed and translucent images reach the encoder in
    // one form. A failed write returns empty bytes, not the part already in the buffer.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return {};
    return bytes;
}

bool WritePictureFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (platform::WriteWholeFile(path, bytes, platform::InPlace::Refuse, &reason))
        return true;
    if (error)
        *error = CannotCreateFileText(path, reason);
    return false;
}

QString CannotCreateFileText(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason);
}

void CopyImageToClipboard(const QImage &image)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

void CopyMetafileToClipboard(const char *mimeType, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType), bytes);
    // setMimeData takes ownership of the data; with no clipboard to take it, it is deleted here.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data);
    else
        delete data;
}

QImage ClipboardImage()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->image() : QImage();
}

} // namespace platform::gui
