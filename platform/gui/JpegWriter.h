#pragma once
// JPEG files through libjpeg, called directly: colour (three components),
// baseline, Huffman tables of the standard, the accurate integer DCT.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::gui {

inline constexpr int kJpegDefaultQuality = 90;

// The file's bytes, or nothing with *error set when libjpeg refused.
QByteArray JpegBytes(const QImage &image, int quality = kJpegDefaultQuality, QString *error = nullptr);

} // namespace platform::gui
