#pragma once
// Metafiles of a recorded picture, written with libUEMF: one logical unit per
// device pixel, 96 to the inch. Each returns the file's bytes, or nothing with
// *error set when the records could not be made or written.
#include "platform/gui/VectorPicture.h"

#include <QByteArray>
#include <QString>

namespace platform::gui {

// A placeable Windows metafile (16-bit records; the header says its size in inches).
QByteArray WmfBytes(const VectorPicture &picture, QString *error = nullptr);
// An enhanced metafile (32-bit records; a reference device of 96 dots per inch).
QByteArray EmfBytes(const VectorPicture &picture, QString *error = nullptr);

} // namespace platform::gui
