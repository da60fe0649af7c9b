/*
 * Builds the identification texts by looking up each element by name in the parameter image passed
 * in; nothing is cached, so a changed image needs another call.
 */
#include "shell/StringMessages.h"

#include "link/QZLogDecode.h"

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

} // namespace shell
