#include "shell/StringMessages.h"

#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace shell {

IdentificationTexts IdentificationOf(const qzlink::LoggerParameterImage &image)
{
    using qzlink::GetElementText;
    IdentificationTexts t;
    t.Company = GetElementText(image, "IDN.COMPANY");
    t.DeviceName = GetElementText(image, "IDN.DEVICENAME");
    t.Serial = GetElementText(image, "IDN.SERIAL");
    t.Lot = GetElementText(image, "IDN.LOT");
    t.Firmware = GetElementText(image, "IDN.FIRMWARE");
    t.Hardware = GetElementText(image, "IDN.HARDWARE");
    t.UsbBuffer = GetElementText(image, "IDN.USBBUFFER");
    return t;
}

QString StringSlotText(const qzlink::LoggerEditImage &image, int slot)
{
    return qzlink::QZLogDecode.StringFieldText(qzlink::StringSlot(image.StringS, slot));
}

void SetStringSlotText(qzlink::LoggerEditImage &image, int slot, const QString &text)
{
    const QByteArray bytes = platform::toCp1252(text.left(kStringSlotLength)).left(kStringSlotLength);
    const std::span<uint8_t> field = qzlink::StringSlot(std::span<uint8_t, qzlink::kStringSSize>(image.StringS), slot);
    std::fill(field.begin(), field.end(), uint8_t{0});
    std::copy(bytes.begin(), bytes.end(), field.begin());
}

} // namespace shell
