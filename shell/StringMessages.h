#pragma once
// What the identity-strings dialog shows and changes, without its widgets:
// the identification record of ReadImage and the ten text slots of StringS
// in EditImage.
#include "link/ParameterImage.h"

#include <QString>

namespace shell {

// The seven texts of the identification record, each up to its zero byte.
struct IdentificationTexts {
    QString Company, DeviceName, Serial, Lot, Firmware, Hardware, UsbBuffer;
};
IdentificationTexts IdentificationOf(const qzlink::LoggerParameterImage &image);

inline constexpr int kStringSlotLength = 16;
// Slot 0..9 of StringS as text of at most 16 characters.
QString StringSlotText(const qzlink::LoggerEditImage &image, int slot);
// Writes a text into slot 0..9 of StringS: at most 16 characters, the rest of
// the slot filled with zero bytes.
void SetStringSlotText(qzlink::LoggerEditImage &image, int slot, const QString &text);

} // namespace shell
