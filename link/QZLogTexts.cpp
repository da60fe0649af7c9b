// The link's texts: its language texts and the text helpers for the
// parameter image (start and stop modes and sources, memory use, bit
// patterns, the next file name of a read-out).
#include "link/QZLogTexts.h"

#include "link/QZLogCalls.h"

#include "link/FormUlvra.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace qzlink {

// The text helpers return these by value, so a text handed out before a reload keeps its old
// language.
QString msgTrials = QStringLiteral("Versuche");
QString msgDumpSurplus = QStringLiteral("%s Datensätze über die gemeldete Anzahl hinaus empfangen");
QString msgAddrReadError = QStringLiteral("Adress-Lesefehler");
QString msgModeManually = QStringLiteral("manuell");
QString msgModePcImediate = QStringLiteral("PC (sofort)");
QString msgModeByStartTimePreset = QStringLiteral("Startzeitvorgabe");
QString msgStopByManualRing = QStringLiteral("manuell (Ringspeicher)");
QString msgStopByMemoryFull = QStringLiteral("wenn Speicher voll");
QString msgStopByStopTimePreset = QStringLiteral("Stoppzeitvorgabe");
QString msgStopByPeriodPreset = QStringLiteral("Zeitdauer");
QString msgStopByRecordsPreset = QStringLiteral("Datensatzanzahl");
// Not read by LoadLanguageTexts, nor are msgModeByMemoryFull, msgModeByDump, msgModeByLowBatterie
// and msgModeByUnknown; they keep their German text until another loader sets them.
QString msgModeByTimePreset = QStringLiteral("Zeitvorgabe");
QString msgModeByKey = QStringLiteral("Taste");
QString msgModeByReed = QStringLiteral("Reed-Kontakt");
QString msgModeByPC = QStringLiteral("PC");
QString msgModeByMemoryFull = QStringLiteral("Speicher voll");
QString msgModeByDump = QStringLiteral("Download-Start");
QString msgModeByLowBatterie = QStringLiteral("Batterie schwach");
QString msgModeByUnknown = QStringLiteral("unbekannt");
QString msgNothing = QStringLiteral("-");

// --- Texts ---

void TQZLogCalls::LoadLanguageTexts()
{
    const QString section = QStringLiteral("UnitQZLogCalls");
    platform::LanguageScope scope;
    auto read = [&](const char *key) { return platform::ReadLanguageText(section, QString::fromLatin1(key)); };
    msgTrials = read("msgTrials");
    msgDumpSurplus = read("msgDumpSurplus");
    msgAddrReadError = read("msgAddrReadError");
    msgModeManually = read("msgModeManually");
    msgModePcImediate = read("msgModePcImediate");
    msgModeByStartTimePreset = read("msgModeByStartTimePreset");
    msgStopByManualRing = read("msgStopByManualRing");
    msgStopByMemoryFull = read("msgStopByMemoryFull");
    msgStopByStopTimePreset = read("msgStopByStopTimePreset");
    msgStopByPeriodPreset = read("msgStopByPeriodPreset");
    msgStopByRecordsPreset = read("msgStopByRecordsPreset");
    // The keys of these three lack the "Mode" of the variable names; the lookup goes by the key.
    msgModeByKey = read("msgByKey");
    msgModeByReed = read("msgByReed");
    msgModeByPC = read("msgByPC");
    msgNothing = read("msgNothing");
}

namespace {

// The sign is set after padding: -7 with four digits gives "-0007". digits is a minimum, so 12345
// stays whole.
QString zeroPaddedNumber(long long value, int digits)
{
    QString text = QString::number(value < 0 ? -value : value).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

// --- Text helpers ---

QString TQZLogCalls::SourceText(uint8_t code)
{
    switch (code) {
    case 0: return msgModeByTimePreset;
    case 1: return msgModeByKey;
    case 2: return msgModeByReed;
    case 3: return msgModeByPC;
    case 4: return msgModeByMemoryFull;
    case 5: return msgModeByDump;
    case 6: return msgModeByLowBatterie;
    case 255: return QStringLiteral("-");
    default: return msgModeByUnknown;
    }
}

QString TQZLogCalls::StartModeText() const
{
    // Slot 7 of StringS holds the modes as characters, start first and stop second, so the cases
    // compare with '0' and not 0: "12" reads as msgModePcImediate and msgStopByStopTimePreset.
    switch (ImageHolder()->ReadImage.StringS[7 * kStringSlotSize]) {
    case '0': return msgModeManually;
    case '1': return msgModePcImediate;
    case '2': return msgModeByStartTimePreset;
    default: return QStringLiteral("-");
    }
}

QString TQZLogCalls::StopModeText() const
{
    switch (ImageHolder()->ReadImage.StringS[7 * kStringSlotSize + 1]) {
    case '0': return msgStopByManualRing;
    case '1': return msgStopByMemoryFull;
    case '2': return msgStopByStopTimePreset;
    case '3': return msgStopByPeriodPreset;
    case '4': return msgStopByRecordsPreset;
    default: return msgNothing;
    }
}

namespace {
// PC stands last in the result, so the slashes need no trimming. With flags 5 (bits 0 and 2) the
// start call gives key/reed/PC, while the stop call, which tests bits 1 and 3, gives PC alone.
QString sourcesText(uint8_t flags, int keyBit, int reedBit)
{
    QString text;
    if (flags & (1u << keyBit))
        text += msgModeByKey + QLatin1Char('/');
    if (flags & (1u << reedBit))
        text += msgModeByReed + QLatin1Char('/');
    return text + msgModeByPC;
}
} // namespace

QString TQZLogCalls::StartSourcesText() const
{
    return sourcesText(ImageHolder()->ReadImage.ByteS[14], 0, 2);   // CANSTARTBTN, CANSTARTREED
}

QString TQZLogCalls::StopSourcesText() const
{
    return sourcesText(ImageHolder()->ReadImage.ByteS[14], 1, 3);   // CANSTOPBTN, CANSTOPREED
}

QString TQZLogCalls::MemoryUsageText() const
{
    const auto &longS = ImageHolder()->ReadImage.LongS;
    const uint32_t memory = ReadGroup(longS, 7 * 4);
    const uint32_t count = ReadGroup(longS, 10 * 4);
    // A logger that reports no memory size has no meaningful share to show.
    if (memory == 0)
        return msgNothing;
    // Worked out in long double, as integer division would drop the fraction: 1 of 3 gives 33.33,
    // and a count of 0 falls under "< 1%".
    const long double percent = static_cast<long double>(count) / memory * 100.0L;
    if (percent < 1.0L)
        return QStringLiteral("< 1%");
    return platform::FormatFloat(QStringLiteral("#0.00"), percent) + QLatin1Char('%');
}

QString TQZLogCalls::BitsToText(uint32_t value)
{
    // Bit 0 is the leftmost character, the reverse of a written binary number: 5 gives "101"
    // followed by 29 zeros. TextToBits reads the same order.
    QString text(32, QLatin1Char('0'));
    for (int i = 0; i < 32; ++i)
        if (value & (1u << i))
            text[i] = QLatin1Char('1');
    return text;
}

uint32_t TQZLogCalls::TextToBits(const QString &text)
{
    // A short text leaves the upper bits 0, characters past the 32nd are ignored and anything but
    // '1' counts as 0.
    uint32_t value = 0;
    for (int i = 0; i < 32 && i < text.size(); ++i)
        if (text[i] == QLatin1Char('1'))
            value |= 1u << i;
    return value;
}

// Fills the two words from the lowest bit up, pattern0 first: 20 seconds are 40 half seconds, so
// pattern0 gets all 32 bits and pattern1 the low 8 (0xFF). From 32 seconds on both are full; zero
// or a negative period clears both.
void TQZLogCalls::PeriodToBlinkPattern(const QString &periodSeconds, uint32_t &pattern0, uint32_t &pattern1)
{
    long double seconds = 0;
    if (!platform::TryStrToFloat(periodSeconds, seconds) || !std::isfinite(seconds)) {
        // Unreadable text falls back to a single set bit, the same as half a second.
        pattern0 = 1;
        pattern1 = 0;
        return;
    }
    // One bit per half second, rounded as the number format "#0" rounds (ties away from zero).
    const long double halves = std::clamp(seconds * 2.0L, -1.0e6L, 1.0e6L);
    // halves is bounded above, so the rounded value fits long long; the bound lies far past the 64
    // bits that can be set and changes no pattern.
    const long long n = std::llround(halves);
    auto lowBits = [](long long count) -> uint32_t {
        if (count <= 0)
            return 0;
        // Shifting a 32-bit value by 32 is undefined, so a full word is returned here.
        if (count >= 32)
            return 0xFFFFFFFFu;
        return (1u << count) - 1u;
    };
    if (n <= 32) {
        pattern0 = lowBits(n);
        pattern1 = 0;
    } else {
        pattern0 = 0xFFFFFFFFu;
        pattern1 = lowBits(n - 32);
    }
}

QString TQZLogCalls::NextFileName(const QString &folder, const QString &extension) const
{
    const auto &longS = ImageHolder()->ReadImage.LongS;
    const int32_t serial = static_cast<int32_t>(ReadGroup(longS, 0));
    const int32_t lot = static_cast<int32_t>(ReadGroup(longS, 4));
    // With lot 12 and serial 34 the prefix is "SN_00120034_".
    const QString prefix = QStringLiteral("SN_") + zeroPaddedNumber(lot, 4) + zeroPaddedNumber(serial, 4)
        + QLatin1Char('_');

    // The running numbers are compared as numbers: as six-digit texts a run
    // past 999999 would sort below it and the next name would be one in use.
    long long highest = 0;
    const QDir dir(folder);
    // Hidden and system files are listed too, since they also occupy a name. A missing folder
    // gives an empty list, so numbering starts at 1.
    const QStringList names = dir.entryList(QStringList{prefix + QLatin1Char('*') + extension},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QString stem = name;
        const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            stem.truncate(dot);
        const QString rest = stem.mid(prefix.size());
        // Eighteen digits fit long long, and so does highest + 1; nineteen might not.
        if (rest.isEmpty() || rest.size() > 18)
            continue;
        // toLongLong would also accept a sign, as in "-5", so the characters are checked first.
        bool digitsOnly = true;
        for (QChar ch : rest)
            digitsOnly = digitsOnly && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digitsOnly)
            continue;
        highest = std::max(highest, rest.toLongLong());
    }
    // The name comes without the folder, and the number without padding: after 000007 and 12 the
    // next is 13.
    return prefix + QString::number(highest + 1) + extension;
}

} // namespace qzlink
