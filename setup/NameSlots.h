#pragma once
// The name texts of StringS: ten slots of 16 bytes, each a text in the ANSI
// code page followed by zero bytes (a text of 16 characters fills its slot
// with no zero byte). Slot 7 holds the setup dialogs' start and stop digits.
#include "link/ParameterImage.h"

#include <QString>
#include <QStringList>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

inline constexpr int kNameSlot = 0;       // NAME
inline constexpr int kCompanySlot = 1;
inline constexpr int kLocationSlot = 2;
inline constexpr int kOperatorSlot = 3;
inline constexpr int kHistory0Slot = 4;
inline constexpr int kHistory1Slot = 5;
inline constexpr int kModeSlot = 7;       // the start and stop digits
inline constexpr int kManufacturerSlot = 8;
inline constexpr int kDeviceNameSlot = 9;

// The characters up to the first zero byte, at most 16.
QString SlotText(const qzlink::LoggerEditImage &image, int slot);
// The text (cut to 16 bytes) and zero bytes up to the slot's end.
void SetSlotText(qzlink::LoggerEditImage &image, int slot, const QString &text);

// Whether every text can be stored in a slot: a slot holds only characters of
// the ANSI code page, so the others, which it would turn into "?", are told
// (msgCharactersNotStorable) and false is returned; nothing is changed.
bool NamesFitSlots(const QStringList &texts);

// StringS read from the logger under the main window's busy window into
// EditImage. The name and the mode digits are written again as texts (bytes
// after a slot's first zero become zero): those EditImage held before the
// read when keepEditNameAndModes, else the logger's. False when the read
// failed; EditImage is then as it was.
bool ReadStringSIntoEdit(qzlink::TQZLogCalls &link, qzlink::TFormUlvra &image, bool keepEditNameAndModes);

} // namespace setup
