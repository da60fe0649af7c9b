#pragma once
// The commands of the expert test console, without widgets: the hand-built
// commands of page "Primär" and what a reply shows, the numbered logger
// commands with their value kinds and conversions, the logger's output
// formats, the lot and serial-number command and the image distances of the
// transfer-test page. The console's texts (section "UnitQZ_LogMainTest") are
// German until its loader replaces them.
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace qzlink {

namespace UnitQZ_LogMainTest {
extern QString msgPortNotReady;
extern QString msgTimeOut;
extern QString msgTransferDone;
extern QString msgWait;
extern QString msgReadCount;
extern QString msgErrorCount;
extern QString msgRepeatCount;
extern QString msgIniWriteTitle;
extern QString msgIniWriteFailed;     // "%s": the file
extern QString msgCommandTooLong;     // "%s": the most characters the line takes
extern QString msgNotAnInteger;       // "%s": the text; the class library's conversion error
extern QString msgSerialInvalid;
extern QString msgChargeInvalid;
// The 29 items of ComboBoxNewCommands and the 5 of RadioGroup1.
std::array<QString, 29> &NumberedCommandTexts();
std::array<QString, 5> &OutputFormatTexts();
// The texts above from the current language file (the form reads its captions itself).
void LoadMessageTexts();
} // namespace UnitQZ_LogMainTest

// --- Page "Primär" ---

// RadioGroupCommands, item by item.
enum class PrimaryItem : int {
    Idn, Tst, Rst, Get, Set, Cmd, CmdValue, Addr, Dump, DumpOffset, DumpOffsetCount,
};
inline constexpr int kPrimaryItemCount = 11;
// "*IDN?", ..., "LOG:DUMP <Ofs> <Cnt>"
QString PrimaryItemText(int item);

// The parameter fields of the page.
enum PrimaryField : unsigned {
    FieldAddr = 1, FieldValueAddr = 2, FieldIdx = 4, FieldValueIdx = 8, FieldOffset = 16, FieldCount = 32,
};
// The fields an item shows and whose edits rebuild its command.
unsigned PrimaryFieldsOf(int item);

struct PrimaryFieldTexts {
    QString Addr = QStringLiteral("0");
    QString ValueAddr = QStringLiteral("0");
    int Idx = 0;   // the up-down control's position
    QString ValueIdx = QStringLiteral("0");
    QString Offset = QStringLiteral("0");
    QString Count = QStringLiteral("100");
};

// The value of "LOG:SET". Selected: the field's integer only (false when it
// is none). Edited: its integer, or else its first four characters as the
// value's bytes, the first the least significant.
bool SetValueOf(const QString &valueText, bool integerOnly, uint32_t &value);
// The command of an item; setValue is the value of "LOG:SET" (item 4 only).
QString PrimaryCommandText(int item, const PrimaryFieldTexts &fields, uint32_t setValue);

// What a successful reply shows, by the command's start (blanks trimmed, upper case).
enum class ReplyKind {
    Pause,            // "*RST" or no known start: a pause, nothing shown
    Payload,          // "*TST?", "LOG:DUMP", "LOG:ADDR"
    Identification,   // "*IDN?": the payload, stored into the identification record
    Value,            // "LOG:GET", "LOG:SET": the payload, " -> " and the long hint of its value
    Nothing,          // "LOG:CMD"
};
ReplyKind ReplyKindOf(const QByteArray &command);
// The reply box's text for a successful reply of that kind.
QString ReplyText(ReplyKind kind, const QByteArray &payload);
// Exactly "LOG:DUMP" at the start, letter case counting: the command reads a dump.
bool IsDumpCommand(const QByteArray &command);

// --- Numbered commands ---

enum class ValueKind { None, Plain, Scaled, Integer, Date };
inline constexpr int kNumberedCommandCount = 29;
inline constexpr int kReadClockCommand = 21;
// The kind of command n (1 to 29); a typed text that matches no item is
// number 0 and counts as plain.
ValueKind ValueKindOf(int number);

// A number typed with a point or with the system's decimal separator.
bool ParseCommandNumber(const QString &text, long double &number);
// The integer sent for a number: truncated toward zero for the plain and
// integer commands, in hundredths rounded half away from zero and limited to
// -30000 ... 30000 for the scaled ones, 0 for any other command. None when
// the integer would not fit the logger's 32-bit value.
std::optional<int32_t> ConvertCommandValue(int number, long double value);
// "LOG:CMD n v" with the converted value of the value text; empty when the
// text is no number. Used for the scaled and integer commands when one is
// chosen, and for every command when the value field is edited (a plain
// value then goes out truncated).
QString ValueCommandText(int number, const QString &valueText);
// The logger seconds of a date text in the system's format: none for a text
// that is no complete date (the year in full, a time with its seconds or
// none), a date before 2008-01-01 00:00:00 or one past the 32-bit seconds.
std::optional<int32_t> DateLoggerSeconds(const QString &dateText);
// "LOG:CMD n s" of a date command; empty when the date gives no value.
QString DateCommandText(int number, const QString &dateText);
// The command made when command n is chosen (step "choosing an item"): plain
// values as typed, scaled and integer ones converted, dates in logger seconds.
QString ChosenCommandText(int number, const QString &valueText, const QString &dateText);
// A clock reply in logger seconds as the system's date and time; none when it is no integer.
std::optional<QString> ClockReplyText(const QByteArray &payload);

// --- Output formats ("LOG:CMD 2 n") ---
inline constexpr int kOutputFormatCount = 5;
QByteArray OutputFormatCommand(int item);   // "LOG:CMD 2 0", "... 2", "... 4", "... 8", "... 16"

// --- Lot and serial number ---
inline constexpr int kMaxSerial = 9999;
// The logger takes lot and serial as one 32-bit number (lot × 10000 + serial).
inline constexpr int kMaxCharge = 214747;
// "LOG:CMD 38 " + lot + the serial with four digits; false with the message
// to show when either field is no integer in its range.
bool SerialCommand(const QString &serialText, const QString &chargeText, QByteArray &command, QString &error);

// --- Image distances of the transfer-test page ---
struct ImageDistances {
    int DataSPosition = 0;   // of DataS within the read image, bytes
    int TIntPosition = 0;    // of its element T_INT
    int TIntBytes = 0;       // 18
    int TIntGroups = 0;      // 4
    int SerialToFlcntGroups = 0;   // 10
};
ImageDistances ImageDistancesOfReadImage();

// --- Hand-typed commands ---
// The longest command the link sends (its line holds 63 bytes with CR LF).
int MaxCommandLength();
// The bytes sent for a typed text; false when they would not fit the line
// (extraLineEnd: the text goes out with a CR LF of its own before the link's).
bool CommandFits(const QByteArray &command, bool extraLineEnd = false);

} // namespace qzlink
