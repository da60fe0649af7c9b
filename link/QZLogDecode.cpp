/*
 * Turns raw logger values into display texts and numbers, and times and values back into the
 * logger's form. A record word is first cut into sensor codes by one of two split methods, and
 * each code then goes to its text method. The caller chooses the split, while the temperature text
 * follows the global LoggerModelCode, so both must agree on the same kind of logger. The words for
 * special codes are replaceable globals read at each call, so a language change affects only texts
 * made afterwards.
 */
#include "link/QZLogDecode.h"

#include "link/Penta.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"

#include <algorithm>
#include <cmath>

namespace qzlink {

TLoggerModel LoggerModelCode = TLoggerModel::None;
int LoggerMemorySize = 20480;
unsigned char IsDisplayLogger = 0;
QString LoggerModelSuffix;

TQZLogDecode QZLogDecode;

namespace UnitQZLogDecode {
QString msgValueUnused = QStringLiteral("frei");
QString msgValueUnderrun = QStringLiteral("Unterlauf");
QString msgValueOverflow = QStringLiteral("Überlauf");
QString msgValueIsEmpty = QStringLiteral("kein Messwert");
QString msgValueError = QStringLiteral("Fehler");
QString msgValueUndecoded = QStringLiteral("undekodiert");
} // namespace UnitQZLogDecode

namespace {

const QString kSection = QStringLiteral("UnitQZLogDecode");

constexpr long double kSecondsPerDay = 86400.0L;

// 11-bit temperature codes
constexpr int kCodeUnused = 0;
constexpr int kCodeUnderrun = 1;
// Each Last is the inclusive end of a range that starts one above the previous end.
// TemperatureCodeToText tests them in ascending order and checks only the upper bound, so a
// changed limit also moves the start of the next range.
constexpr int kWholeLowLast = 72;       // 2..72: code - 122 (-120..-50 °C)
constexpr int kTenthsLast = 1572;       // 73..1572: tenths from -49.9 °C
constexpr int kFifthsLast = 1972;       // 1573..1972: fifths from 100.2 °C
constexpr int kWholeHighLast = 2045;    // 1973..2045: code - 1792 (181..253 °C)
constexpr int kCodeOverflow = 2046;
constexpr int kCodeEmpty = 2047;
// 13-bit temperature codes (Elvik kind)
constexpr int kLowTempOverflow = 8190;
constexpr int kLowTempEmpty = 8191;
// Code 2 therefore stands for -218.7 °C and code 8189 for 600.0 °C.
constexpr int kLowTempZero = 2189;      // the code of 0.0 °C, in tenths
// Humidity codes
constexpr int kHumError = 0;
// Codes 1001 to 1022 lie above the scale and read as overflow.
constexpr int kHumHighest = 1000;       // 100.0 %
constexpr int kHumEmpty = 1023;

const QString kOneDecimal = QStringLiteral("##0.0");

// A value in tenths, formatted with one decimal. Kept as whole tenths so that
// no rounding noise of the decimal steps reaches the text (no "-0.0").
QString tenthsText(int tenths, const QString &pattern)
{
    return platform::FormatFloat(pattern, static_cast<long double>(tenths) / 10.0L);
}

// Only the low byte counts, so callers may pass a shifted value unmasked; 5 gives "05".
QString hex2(unsigned value)
{
    return QStringLiteral("%1").arg(value & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QByteArray TQZLogDecode::EncodePenta(uint32_t value) const
{
    // The qualified name selects the free function; without it this member would call itself. The
    // same holds for the next three methods.
    return qzlink::EncodePenta(value);
}

uint32_t TQZLogDecode::DecodePenta(const QByteArray &text) const
{
    return qzlink::DecodePenta(text);
}

QByteArray TQZLogDecode::ReplyCheckText(const QByteArray &payload) const
{
    return qzlink::ReplyCheckText(payload);
}

QByteArray TQZLogDecode::DumpCheckText(const QByteArray &records) const
{
    return qzlink::DumpCheckText(records);
}

// The external code straddles two bytes: the low six bits of b2 become its bits 5-10 and the high
// five of b1 its bits 0-4. Humidity takes b3 and the top two bits of b2. Example: 0x7D18223C gives
// internal 572 (0.0 °C), external 768 | 4 = 772 (20.0 °C) and humidity 500 (50.0 %).
void TQZLogDecode::SplitRecord(uint32_t recordWord, uint16_t &internalCode, uint16_t &humidityCode,
                               uint16_t &externalCode) const
{
    const unsigned b0 = recordWord & 0xFF, b1 = (recordWord >> 8) & 0xFF;
    const unsigned b2 = (recordWord >> 16) & 0xFF, b3 = (recordWord >> 24) & 0xFF;
    internalCode = static_cast<uint16_t>((b1 * 256 + b0) & 0x7FF);
    externalCode = static_cast<uint16_t>(((b2 * 32) & 0x7FF) | (b1 >> 3));
    humidityCode = static_cast<uint16_t>(((b3 * 4) & 0x3FF) | (b2 >> 6));
}

void TQZLogDecode::SplitRecordLowTemp(uint32_t recordWord, uint16_t &internalCode, uint16_t &humidityCode,
                                      uint16_t &externalCode) const
{
    internalCode = static_cast<uint16_t>(recordWord & 0x1FFF);
    externalCode = static_cast<uint16_t>((recordWord >> 16) & 0x1FFF);
    // HumidityCodeToText would show this 0 as the error text, so it is no humidity reading.
    humidityCode = 0;
}

QString TQZLogDecode::TemperatureCodeToText(uint16_t code) const
{
    using namespace UnitQZLogDecode;
    const int c = code;
    // Codes 0 and 1 mean the same in both code widths, so they are handled before the model is
    // looked at.
    if (c == kCodeUnused)
        return msgValueUnused;
    if (c == kCodeUnderrun)
        return msgValueUnderrun;

    if (LoggerModelCode == TLoggerModel::Elvik) {
        if (c == kLowTempOverflow)
            return msgValueOverflow;
        if (c == kLowTempEmpty)
            return msgValueIsEmpty;
        return tenthsText(c - kLowTempZero, kOneDecimal);
    }

    if (c == kCodeOverflow)
        return msgValueOverflow;
    if (c == kCodeEmpty)
        return msgValueIsEmpty;
    if (c <= kWholeLowLast)
        return platform::IntToStr(c - 122);
    // Code 73 gives -499 tenths, -49.9; code 1572 gives 1000 tenths, 100.0.
    if (c <= kTenthsLast)
        return tenthsText(c - 73 - 499, kOneDecimal);                 // (code - 73) * 0.1 - 49.9
    // Each step is two tenths: code 1573 gives 100.2 and code 1972 gives 798 + 1002 = 1800 tenths,
    // 180.0.
    if (c <= kFifthsLast)
        return tenthsText((c - 1573) * 2 + 1002, QStringLiteral("000.0"));  // (code - 1573) * 0.2 + 100.2
    if (c <= kWholeHighLast)
        return platform::IntToStr(c - 1792);
    // Reached only by codes above 2047, which do not fit in 11 bits; 2189 gives its digits
    // directly followed by the undecoded text.
    return platform::IntToStr(c) + msgValueUndecoded;
}

QString TQZLogDecode::HumidityCodeToText(uint16_t code) const
{
    using namespace UnitQZLogDecode;
    if (code == kHumError)
        return msgValueError;
    // Must precede the range test, because 1023 is also above kHumHighest.
    if (code == kHumEmpty)
        return msgValueIsEmpty;
    if (code > kHumHighest)
        return msgValueOverflow;
    return tenthsText(code, kOneDecimal);
}

bool TQZLogDecode::DewPoint(double relativeHumidity, double celsius, double &dewPoint) const
{
    constexpr long double b = 17.5043L;
    constexpr long double c = 241.2L;
    const long double rh = relativeHumidity;
    const long double t = celsius;
    // Written as a negation so that a NaN humidity is refused too; the logarithm below needs a
    // positive argument. On false, dewPoint keeps its old value.
    if (!(rh > 0.99L))
        return false;
    const long double a = std::log(rh * 0.01L);
    const long double k = b * t / (c + t);
    const long double divisor = b - a - k;
    if (divisor == 0)
        return false;
    // 4222.03716 is b * c. At 100 % humidity a is 0 and the quotient reduces to t, so the dew
    // point equals the air temperature.
    dewPoint = static_cast<double>((c * a + 4222.03716L * t / (c + t)) / divisor);
    return true;
}

double TQZLogDecode::CelsiusToFahrenheit(double celsius) const
{
    return static_cast<double>(static_cast<long double>(celsius) * 9 * 0.2L + 32);
}

platform::TDateTime TQZLogDecode::LoggerSecondsToDateTime(int32_t loggerSeconds) const
{
    // Half a day, 43200 seconds, gives 39448.5.
    return static_cast<platform::TDateTime>(loggerSeconds / kSecondsPerDay + kLoggerEpoch);
}

int32_t TQZLogDecode::DateTimeToLoggerSeconds(platform::TDateTime dateTime) const
{
    // The added half makes the later truncation round: 10.6 seconds become 11.1 and then 11.
    const long double seconds = (static_cast<long double>(dateTime) - kLoggerEpoch) * kSecondsPerDay + 0.5L;
    // Truncation toward zero, then the low 32 bits, as a 32-bit integer
    // assignment keeps them; a date-time too far out for that gives 0.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 9.2e18L)
        return 0;
    const auto whole = static_cast<long long>(seconds);
    // Going through unsigned types keeps the value modulo 2^32, so 4294967297 seconds give 1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(whole)));
}

QString TQZLogDecode::StringFieldText(std::span<const uint8_t> field) const
{
    const auto limited = field.first(std::min<size_t>(field.size(), 16));
    // Without a 0 byte the search stops at the end of the limited span, so a full field needs no
    // terminator.
    const auto end = std::find(limited.begin(), limited.end(), uint8_t{0});
    return platform::fromCp1252(QByteArray(reinterpret_cast<const char *>(limited.data()),
                                           static_cast<qsizetype>(end - limited.begin())));
}

QString TQZLogDecode::ByteHintText(uint8_t value) const
{
    return QStringLiteral("%1 (%2)").arg(unsigned{value}).arg(hex2(value));
}

QString TQZLogDecode::WordHintText(int16_t value) const
{
    const auto u = static_cast<uint16_t>(value);
    return QStringLiteral("%1 (%2 %3)").arg(int{value}).arg(hex2(u >> 8), hex2(u));
}

QString TQZLogDecode::LongHintText(int32_t value) const
{
    // The bytes are shown highest first in two's complement: -2 gives FF FF FF FE.
    const auto u = static_cast<uint32_t>(value);
    return QStringLiteral("%1 (%2 %3 %4 %5)")
        .arg(int{value})
        .arg(hex2(u >> 24), hex2(u >> 16), hex2(u >> 8), hex2(u));
}

void TQZLogDecode::LoadLanguageTexts() const
{
    using namespace UnitQZLogDecode;
    // A text missing from this list would keep its German default in every language.
    platform::ReadLanguageTexts(kSection, {
        {"msgValueUnused", &msgValueUnused},
        {"msgValueUnderrun", &msgValueUnderrun},
        {"msgValueOverflow", &msgValueOverflow},
        {"msgValueIsEmpty", &msgValueIsEmpty},
        {"msgValueError", &msgValueError},
        {"msgValueUndecoded", &msgValueUndecoded},
    });
}

} // namespace qzlink
