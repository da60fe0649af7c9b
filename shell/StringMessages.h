#pragma once
// What the identity-strings dialog shows of the identification record of
// ReadImage, without its widgets (its ten text slots of StringS in EditImage
// are setup/NameSlots.h).
#include "link/ParameterImage.h"

#include <QString>

namespace shell {

// The seven texts of the identification record, each up to its zero byte.
struct IdentificationTexts {
    QString Company, DeviceName, Serial, Lot, Firmware, Hardware, UsbBuffer;
};
IdentificationTexts IdentificationOf(const qzlink::LoggerParameterImage &image);

} // namespace shell
