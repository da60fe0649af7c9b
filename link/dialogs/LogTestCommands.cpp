/*
 * Turns what the console's fields hold into command lines for the logger and turns replies into
 * the text the console shows; nothing here sends or reads. A numbered command is first sorted by
 * the kind of value it takes, then its typed text is parsed, converted to the integer that goes
 * over the line and appended to the command. Input that cannot be converted comes back as an empty
 * result or false, so a caller has to test for that before it sends. The only state that changes
 * is the set of language texts, which hold German defaults until LoadMessageTexts has run.
 */
#include "link/dialogs/LogTestCommands.h"

#include "link/ElementMap.h"
#include "link/ParameterImage.h"
#include "link/Penta.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/LoggerClock.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qzlink {

namespace UnitQZ_LogMainTest {
// LoadMessageTexts writes to these through their addresses. The %s in some of them is still open
// here; the code that shows the message has to fill it, so a translation must keep it.
QString msgPortNotReady = QStringLiteral("Schnittstelle nicht bereit!");
QString msgTimeOut = QStringLiteral("TimeOut");
QString msgTransferDone = QStringLiteral("Übertragung abgeschlossen");
QString msgWait = QStringLiteral("... wait ...");
QString msgReadCount = QStringLiteral("gelesen: ");
QString msgErrorCount = QStringLiteral("Fehler: ");
QString msgRepeatCount = QStringLiteral("Wiederholungen: ");
QString msgIniWriteTitle = QStringLiteral(".ini-Datei schreiben ...");
QString msgIniWriteFailed = QStringLiteral("Die Einstellungen konnten nicht in %s geschrieben werden.");
QString msgCommandTooLong = QStringLiteral("Das Kommando ist länger als %s Zeichen und wird nicht gesendet.");
QString msgNotAnInteger = QStringLiteral("'%s' ist kein gültiger Integerwert");
QString msgSerialInvalid = QStringLiteral("Die Serien-Nr. muss eine ganze Zahl von 0 bis 9999 sein.");
QString msgChargeInvalid = QStringLiteral("Die Chargen-Nr. muss eine ganze Zahl von 0 bis 214747 sein.");

// Index 0 holds command 1, so the text of command n is at n - 1. The array is handed out by
// reference because LoadMessageTexts overwrites its entries.
std::array<QString, 29> &NumberedCommandTexts()
{
    static std::array<QString, 29> texts = {
        QStringLiteral("LOG:CMD 1 (Reset)"),
        QStringLiteral("LOG:CMD 2 (Dump-Mode: 0=Normal, 16=Textmodus)"),
        QStringLiteral("LOG:CMD 3 (Loggerbetrieb: 0=stoppen, 1=starten)"),
        QStringLiteral("LOG:CMD 4 (Werkseinstellungen durchführen)"),
        QStringLiteral("LOG:CMD 5 (LCD Anzeigemodus: 0=Anzeige \"PC\", 1=Werte)"),
        QStringLiteral("LOG:CMD 6 (Scharfschaltung simulieren: 0=Aus, 1=Ein)"),
        QStringLiteral("LOG:CMD 7 (Zustand \"konfiguriert\" simulieren: 0=Virgin, 1=konfiguriert)"),
        QStringLiteral("LOG:CMD 8 (Blinken beim Starten des Auslesens setzen)"),
        QStringLiteral("LOG:CMD 9 (Modus \"InMode\" festlegen)"),
        QStringLiteral("LOG:CMD 10 (Moduse \"OutMode\" festlegen)"),
        QStringLiteral("LOG:CMD 11 (Speicher löschen)"),
        QStringLiteral("LOG:CMD 12 <Wert> (Alarm Lo Tint, -300 = AUS)"),
        QStringLiteral("LOG:CMD 13 <Wert> (Alarm Lo Text, -300 = AUS)"),
        QStringLiteral("LOG:CMD 14 <Wert> (Alarm Lo Feuchte, -300 = AUS)"),
        QStringLiteral("LOG:CMD 15 <Wert> (Alarm Hi Tint, 300 = AUS)"),
        QStringLiteral("LOG:CMD 16 <Wert> (Alarm Hi Text, 300 = AUS)"),
        QStringLiteral("LOG:CMD 17 <Wert> (Alarm Hi Feuchte, 300 = AUS)"),
        QStringLiteral("LOG:CMD 18 <Wert> (Messtakt 1 ... 86400 sec)"),
        QStringLiteral("LOG:CMD 19 <Wert> (LCD An-Zeit, 0 = immer AN)"),
        QStringLiteral("LOG:CMD 20 <Wert> (Uhr stellen)"),
        QStringLiteral("LOG:CMD 21 (Uhr lesen)"),
        QStringLiteral("LOG:CMD 22 <Wert> (Startzeit stellen)"),
        QStringLiteral("LOG:CMD 23 <Wert> (Stoppzeit stellen)"),
        QStringLiteral("LOG:CMD 24 (Reed Relaisbetätigung simulieren)"),
        QStringLiteral("LOG:CMD 25 <0/1> (LEDs erlauben, 0=immer AUS)"),
        QStringLiteral("LOG:CMD 26 <0/1> (Piepser erlauben) 0=immer AUS)"),
        QStringLiteral("LOG:CMD 27 <Wert> (Zeitverzögerung bei Alarmwertüberschreitung)"),
        QStringLiteral("LOG:CMD 28 (Statusdump als Textmeldung)"),
        QStringLiteral("LOG:CMD 29 (Speichern der Parameter im Logger erzwingen)"),
    };
    return texts;
}

// The index is the item number that OutputFormatCommand takes, so the order here must match its
// list of format values.
std::array<QString, 5> &OutputFormatTexts()
{
    static std::array<QString, 5> texts = {
        QStringLiteral("PC-Programm Format (5x7 Penta) !!!Wichtig!!!"),
        QStringLiteral("Ganzzahlenwerte"),
        QStringLiteral("Hex-Werte"),
        QStringLiteral("Fließkommazahlen"),
        QStringLiteral("Messwerte als lesbare Anzeige"),
    };
    return texts;
}

void LoadMessageTexts()
{
    const QString section = QStringLiteral("UnitQZ_LogMainTest");
    // Lives until the function returns, so every read below happens inside it.
    platform::LanguageScope scope;
    platform::ReadLanguageTexts(section, {
        {"msgPortNotReady", &msgPortNotReady},
        {"msgTimeOut", &msgTimeOut},
        {"msgTransferDone", &msgTransferDone},
        {"msgWait", &msgWait},
        {"msgReadCount", &msgReadCount},
        {"msgErrorCount", &msgErrorCount},
        {"msgRepeatCount", &msgRepeatCount},
        {"msgIniWriteTitle", &msgIniWriteTitle},
        {"msgIniWriteFailed", &msgIniWriteFailed},
        {"msgCommandTooLong", &msgCommandTooLong},
        {"msgNotAnInteger", &msgNotAnInteger},
        {"msgSerialInvalid", &msgSerialInvalid},
        {"msgChargeInvalid", &msgChargeInvalid},
    });
    // The keys count from 1 as the commands do: "ComboBoxNewCommandsItem1" goes to index 0. The
    // assignment is unconditional, so whatever the read returns replaces the German default.
    for (int i = 0; i < kNumberedCommandCount; ++i)
        NumberedCommandTexts()[size_t(i)] =
            platform::ReadLanguageText(section, QStringLiteral("ComboBoxNewCommandsItem%1").arg(i + 1));
    // Here the keys count from 0, unlike those of the numbered commands: "RadioGroup1Item0" goes
    // to index 0.
    for (int i = 0; i < kOutputFormatCount; ++i)
        OutputFormatTexts()[size_t(i)] = platform::ReadLanguageText(section, QStringLiteral("RadioGroup1Item%1").arg(i));
}
} // namespace UnitQZ_LogMainTest

// --- Page "Primär" ---

QString PrimaryItemText(int item)
{
    // The order has to follow PrimaryItem, because PrimaryFieldsOf and PrimaryCommandText cast the
    // same item number to it.
    static const char *const kItems[kPrimaryItemCount] = {
        "*IDN?", "*TST?", "*RST", "LOG:GET <Addr>", "LOG:SET <Addr> <Value>", "LOG:CMD <Idx>",
        "LOG:CMD <Idx> <Value>", "LOG:ADDR <Idx>", "LOG:DUMP", "LOG:DUMP <Ofs>", "LOG:DUMP <Ofs> <Cnt>",
    };
    return item >= 0 && item < kPrimaryItemCount ? QString::fromLatin1(kItems[item]) : QString();
}

// Gives a bit mask of the input fields the item uses, so two fields are joined with |. Items that
// need no input, such as "*IDN?" or "LOG:DUMP", give 0.
unsigned PrimaryFieldsOf(int item)
{
    switch (PrimaryItem(item)) {
    case PrimaryItem::Get: return FieldAddr;
    case PrimaryItem::Set: return FieldAddr | FieldValueAddr;
    case PrimaryItem::Cmd:
    case PrimaryItem::Addr: return FieldIdx;
    case PrimaryItem::CmdValue: return FieldIdx | FieldValueIdx;
    case PrimaryItem::DumpOffset: return FieldOffset;
    case PrimaryItem::DumpOffsetCount: return FieldOffset | FieldCount;
    default: return 0;
    }
}

// A text that reads as an integer is taken as a number, so "12" is the value 12 and not two
// characters; "-1" becomes FFFFFFFF. Other text is packed as characters, unless integerOnly is
// set: then the result is false and value stays untouched.
bool SetValueOf(const QString &valueText, bool integerOnly, uint32_t &value)
{
    int number = 0;
    if (platform::TryStrToInt(valueText, number)) {
        value = static_cast<uint32_t>(number);
        return true;
    }
    if (integerOnly)
        return false;
    // Four characters fill the 32 bits, and cutting the text here keeps the shift below at 24 or
    // less. The first character lands in the lowest byte: "AB" gives 0x4241.
    const QByteArray bytes = platform::toCp1252(valueText.left(4));
    value = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return true;
}

// The field texts go into the line as typed, without a check. Only "LOG:SET" takes its value from
// setValue, which the caller has to work out beforehand, for example with SetValueOf.
QString PrimaryCommandText(int item, const PrimaryFieldTexts &f, uint32_t setValue)
{
    const QString index = QString::number(f.Idx);
    switch (PrimaryItem(item)) {
    case PrimaryItem::Idn: return QStringLiteral("*IDN?");
    case PrimaryItem::Tst: return QStringLiteral("*TST?");
    case PrimaryItem::Rst: return QStringLiteral("*RST");
    case PrimaryItem::Get: return QStringLiteral("LOG:GET ") + f.Addr;
    case PrimaryItem::Set:
        // The encoded value passes through Windows-1252 to become part of the string, so the
        // finished line must be turned back into bytes with the same code page.
        return QStringLiteral("LOG:SET ") + f.Addr + QLatin1Char(' ') + platform::fromCp1252(EncodePenta(setValue));
    case PrimaryItem::Cmd: return QStringLiteral("LOG:CMD ") + index;
    case PrimaryItem::CmdValue: return QStringLiteral("LOG:CMD ") + index + QLatin1Char(' ') + f.ValueIdx;
    case PrimaryItem::Addr: return QStringLiteral("LOG:ADDR ") + index;
    case PrimaryItem::Dump: return QStringLiteral("LOG:DUMP");
    case PrimaryItem::DumpOffset: return QStringLiteral("LOG:DUMP ") + f.Offset;
    case PrimaryItem::DumpOffsetCount: return QStringLiteral("LOG:DUMP ") + f.Offset + QLatin1Char(' ') + f.Count;
    }
    return {};
}

// Only the start of the command counts, after blanks are trimmed and letters raised, so " log:get
// 5" is a Value command. A command that matches none of the starts is treated like "*RST".
ReplyKind ReplyKindOf(const QByteArray &command)
{
    const QByteArray c = command.trimmed().toUpper();
    if (c.startsWith("*RST"))
        return ReplyKind::Pause;
    if (c.startsWith("*TST?") || c.startsWith("LOG:DUMP") || c.startsWith("LOG:ADDR"))
        return ReplyKind::Payload;
    if (c.startsWith("*IDN?"))
        return ReplyKind::Identification;
    if (c.startsWith("LOG:GET") || c.startsWith("LOG:SET"))
        return ReplyKind::Value;
    if (c.startsWith("LOG:CMD"))
        return ReplyKind::Nothing;
    return ReplyKind::Pause;
}

QString ReplyText(ReplyKind kind, const QByteArray &payload)
{
    switch (kind) {
    case ReplyKind::Payload:
    case ReplyKind::Identification: return platform::fromCp1252(payload);
    case ReplyKind::Value:
        // Shows the characters as received and then the decoded number, read as signed 32 bits.
        return platform::fromCp1252(payload) + QStringLiteral(" -> ")
            + QZLogDecode.LongHintText(static_cast<int32_t>(DecodePenta(payload)));
    case ReplyKind::Pause:
    case ReplyKind::Nothing: break;
    }
    return {};
}

// Compares the bytes as they stand: unlike ReplyKindOf, it neither trims nor ignores case.
bool IsDumpCommand(const QByteArray &command)
{
    return command.startsWith("LOG:DUMP");
}

// --- Numbered commands ---

ValueKind ValueKindOf(int number)
{
    if (number == 0)
        return ValueKind::Plain;   // a typed text that matches no item
    // Plain values are sent as typed; no number is parsed for them.
    if ((number >= 2 && number <= 7) || number == 9 || number == 10 || (number >= 25 && number <= 27))
        return ValueKind::Plain;
    if (number >= 12 && number <= 17)
        return ValueKind::Scaled;
    if (number == 18 || number == 19)
        return ValueKind::Integer;
    if (number == 20 || number == 22 || number == 23)
        return ValueKind::Date;
    // What is left goes out without a value, for example 1 (reset), 11 (clear memory) and 21 (read
    // the clock).
    return ValueKind::None;
}

// The system's number format is tried first and therefore wins where a text could be read both
// ways; the invariant format is the second chance.
bool ParseCommandNumber(const QString &text, long double &number)
{
    return platform::TryStrToFloat(text, number) || platform::TryStrToFloatInvariant(text, number);
}

// Gives the integer that follows the command number, or nothing when the value is not finite or
// its whole part does not fit 32 bits. Command 18 with 59.9 gives 59, command 12 with 21.456 gives
// 2146.
std::optional<int32_t> ConvertCommandValue(int number, long double value)
{
    constexpr long double kLow = std::numeric_limits<int32_t>::min();
    constexpr long double kHigh = std::numeric_limits<int32_t>::max();
    constexpr long double kScaledLimit = 30000;
    // A NaN would pass the range comparisons below, since each of them is false for it, and its
    // cast to an integer would be undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    const bool truncated = (number >= 2 && number <= 10) || number == 18 || number == 19 || (number >= 25 && number <= 27);
    if (truncated) {
        // The fraction is cut before the range check, so 2147483647.9 still passes as 2147483647.
        const long double whole = std::trunc(value);
        if (whole < kLow || whole > kHigh)
            return std::nullopt;
        return static_cast<int32_t>(whole);
    }
    if (number >= 12 && number <= 17) {
        // Hundredths, ties away from zero, then the alarm's range (±300 switches it off).
        const long double hundredths = std::clamp(std::round(value * 100), -kScaledLimit, kScaledLimit);
        // A value beyond the range is pinned, not refused: 450 becomes 30000, the same as 300.
        return static_cast<int32_t>(hundredths);
    }
    // A number outside both groups gives 0, not an empty result, so ValueCommandText would still
    // build a line for it.
    return 0;
}

namespace {
QString numberedCommand(int number)
{
    return QStringLiteral("LOG:CMD ") + QString::number(number);
}
} // namespace

// Empty when the text is no number or its value cannot be converted. Command 12 with 21.5 gives
// "LOG:CMD 12 2150".
QString ValueCommandText(int number, const QString &valueText)
{
    long double value = 0;
    if (!ParseCommandNumber(valueText, value))
        return {};
    const std::optional<int32_t> converted = ConvertCommandValue(number, value);
    if (!converted)
        return {};
    return numberedCommand(number) + QLatin1Char(' ') + QString::number(*converted);
}

namespace {
// The field is read at every key: only a date with its year in full and,
// when a time follows, hours, minutes and seconds count, so that "31.12.20"
// on the way to "31.12.2007 23:00:00" is not taken for 2020. A date alone
// is midnight, as the PC clock is shown then.
bool completeDateTime(const QString &text, platform::TDateTime &date)
{
    const platform::FormatSettings &format = platform::CurrentFormatSettings();
    return platform::TryParseDateTime(format.ShortDateFormat + QLatin1Char(' ') + format.LongTimeFormat, text, date, true)
        || platform::TryParseDateTime(format.ShortDateFormat, text, date, true);
}
}

// The checks run from left to right and stop at the first failure, so the conversion to seconds
// only sees a fully parsed date that is not before the logger clock's start.
std::optional<int32_t> DateLoggerSeconds(const QString &dateText)
{
    platform::TDateTime date = 0;
    int32_t seconds = 0;
    // Even a fraction of a second before the clock's start is refused here.
    if (!completeDateTime(dateText, date) || date < kLoggerEpoch || !ClockToLoggerSeconds(date, seconds))
        return std::nullopt;
    return seconds;
}

QString DateCommandText(int number, const QString &dateText)
{
    const std::optional<int32_t> seconds = DateLoggerSeconds(dateText);
    if (!seconds)
        return {};
    return numberedCommand(number) + QLatin1Char(' ') + QString::number(*seconds);
}

// A date command reads dateText and ignores valueText; the other kinds with a value do the
// reverse. A Plain command is built even when valueText is empty, while the converted kinds give
// an empty line for input they cannot use.
QString ChosenCommandText(int number, const QString &valueText, const QString &dateText)
{
    switch (ValueKindOf(number)) {
    case ValueKind::None: return numberedCommand(number);
    case ValueKind::Plain: return numberedCommand(number) + QLatin1Char(' ') + valueText;
    case ValueKind::Scaled:
    case ValueKind::Integer: return ValueCommandText(number, valueText);
    case ValueKind::Date: return DateCommandText(number, dateText);
    }
    return {};
}

// Gives nothing when the trimmed reply is not a decimal integer within int, which lets the caller
// show the reply as it came.
std::optional<QString> ClockReplyText(const QByteArray &payload)
{
    bool ok = false;
    const int seconds = payload.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return platform::DateTimeToStr(QZLogDecode.LoggerSecondsToDateTime(seconds));
}

// --- Output formats ---

QByteArray OutputFormatCommand(int item)
{
    // These are the values sent, not the item numbers: item 3 gives "LOG:CMD 2 8". An item outside
    // the list, -1 included, gives an empty command.
    static constexpr int kFormats[kOutputFormatCount] = {0, 2, 4, 8, 16};
    if (item < 0 || item >= kOutputFormatCount)
        return {};
    return "LOG:CMD 2 " + QByteArray::number(kFormats[item]);
}

// --- Lot and serial number ---

bool SerialCommand(const QString &serialText, const QString &chargeText, QByteArray &command, QString &error)
{
    // The serial number is checked first, so when both fields are wrong only its message is given.
    // command is written only on success and error only on failure.
    int serial = 0, charge = 0;
    if (!platform::TryStrToInt(serialText, serial) || serial < 0 || serial > kMaxSerial) {
        error = UnitQZ_LogMainTest::msgSerialInvalid;
        return false;
    }
    if (!platform::TryStrToInt(chargeText, charge) || charge < 0 || charge > kMaxCharge) {
        error = UnitQZ_LogMainTest::msgChargeInvalid;
        return false;
    }
    // Lot and serial number travel as one number, with the serial filling the last four digits:
    // lot 12 and serial 34 give 120034. Without the zeros, lot 123 with serial 4 would read the
    // same as lot 12 with serial 34. The highest pair the messages allow, 214747 and 9999, gives
    // 2147479999, which still fits a signed 32-bit integer.
    command = "LOG:CMD 38 " + QByteArray::number(charge) + QByteArray::number(serial).rightJustified(4, '0');
    return true;
}

// --- Image distances ---

ImageDistances ImageDistancesOfReadImage()
{
    // Only addresses inside this image are measured, never its contents, so one constant empty
    // image serves every call.
    static const LoggerParameterImage image{};
    ImageDistances d;
    const uint8_t *dataS = image.DataS.data();
    const uint8_t *tInt = dataS + ElementMap::get("DataS.T_INT").offset;
    const uint8_t *serial = image.LongS.data() + ElementMap::get("LongS.SERIAL").offset;
    // Both elements are located from the start of LongS, so their distance is one within that
    // area.
    const uint8_t *flcnt = image.LongS.data() + ElementMap::get("FLCNT").offset;
    d.DataSPosition = TQZLogCalls::OffsetOf(&image, dataS);
    d.TIntPosition = TQZLogCalls::OffsetOf(&image, tInt);
    d.TIntBytes = TQZLogCalls::OffsetOf(dataS, tInt);
    // Integer division: a remainder smaller than a group is dropped.
    d.TIntGroups = d.TIntBytes / kGroupSize;
    d.SerialToFlcntGroups = TQZLogCalls::OffsetOf(serial, flcnt) / kGroupSize;
    return d;
}

// --- Hand-typed commands ---

int MaxCommandLength()
{
    // Two bytes of the link's line limit stay reserved for the line end.
    return TQZLogCalls::kMaxCommandLine - 2;
}

// extraLineEnd counts the CR LF that a terminal command carries itself, on top of the reserved
// one. A command of exactly MaxCommandLength bytes fits without it and is refused with it.
bool CommandFits(const QByteArray &command, bool extraLineEnd)
{
    return command.size() + (extraLineEnd ? 2 : 0) <= MaxCommandLength();
}

} // namespace qzlink
