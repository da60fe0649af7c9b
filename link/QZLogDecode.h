#pragma once
// The value codec: record words into sensor codes and display texts, dew
// point and Fahrenheit, the logger's time base, the Penta form of values and
// the check texts, and small text helpers for the parameter image. It has no
// state; one object, QZLogDecode, serves the whole program. (The columns of
// measurement tables are the measurement window's: recordings/MeasurementColumns.h.)
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace qzlink {

// The kind of the connected logger, decided from the device name of the
// identification record. Only compared inside the program.
enum class TLoggerModel : uint8_t {
    None,           // not identified yet
    CorvikDorvik,   // "LOGGER"
    Elvik,          // "Elvik": two temperature channels, 13-bit codes
    Bervik,         // "Bervik": temperature and humidity
    Alvik,          // any other device name
};
// The logger model values, set by the main window's status read whenever it
// identifies the logger, read by every layer: the kind (the temperature texts
// follow it), the memory size in records (20480 before the first
// identification), the display-logger flag and the suffix of captions
// (" Corvik/Dorvik", " ELVIK", " Bervik", " Alvik"; empty at first).
extern TLoggerModel LoggerModelCode;
extern int LoggerMemorySize;
extern unsigned char IsDisplayLogger;
extern QString LoggerModelSuffix;

// Texts of the codec (language section "UnitQZLogDecode"), German until
// TQZLogDecode::LoadLanguageTexts replaces them.
namespace UnitQZLogDecode {
extern QString msgValueUnused;
extern QString msgValueUnderrun;
extern QString msgValueOverflow;
extern QString msgValueIsEmpty;
extern QString msgValueError;
extern QString msgValueUndecoded;
} // namespace UnitQZLogDecode

// Logger time zero, 2008-01-01 00:00:00, as a date-time.
inline constexpr platform::TDateTime kLoggerEpoch = 39448.0;

class TQZLogDecode {
public:
    // Penta values and check texts.
    QByteArray EncodePenta(uint32_t value) const;
    // A text of fewer than five bytes gives 4294912170 (-55126).
    uint32_t DecodePenta(const QByteArray &text) const;
    QByteArray ReplyCheckText(const QByteArray &payload) const;
    QByteArray DumpCheckText(const QByteArray &records) const;

    // Record words of all kinds but Elvik: internal temperature bits 0-10,
    // external 11-21, humidity 22-31.
    void SplitRecord(uint32_t recordWord, uint16_t &internalCode, uint16_t &humidityCode,
                     uint16_t &externalCode) const;
    // Elvik kind: internal bits 0-12, external bits 16-28, no humidity (0).
    void SplitRecordLowTemp(uint32_t recordWord, uint16_t &internalCode, uint16_t &humidityCode,
                            uint16_t &externalCode) const;

    // Display text of a temperature code; the 13-bit rule exactly while
    // LoggerModelCode is the Elvik kind, else the 11-bit rule.
    QString TemperatureCodeToText(uint16_t code) const;
    QString HumidityCodeToText(uint16_t code) const;

    // Magnus dew point; false when there is none (humidity not above 0.99 %).
    bool DewPoint(double relativeHumidity, double celsius, double &dewPoint) const;
    double CelsiusToFahrenheit(double celsius) const;

    // Logger time: whole seconds since 2008-01-01 00:00:00 (date-time 39448.0).
    platform::TDateTime LoggerSecondsToDateTime(int32_t loggerSeconds) const;
    // Rounds non-negative times to the nearest second; wraps into 32 bits.
    int32_t DateTimeToLoggerSeconds(platform::TDateTime dateTime) const;

    // The characters of a 16-byte text field up to its first 0 byte, at most 16.
    QString StringFieldText(std::span<const uint8_t> field) const;

    // Hints of the parameter frame: "200 (C8)", "-2 (FF FE)", "258 (00 00 01 02)".
    QString ByteHintText(uint8_t value) const;
    QString WordHintText(int16_t value) const;
    QString LongHintText(int32_t value) const;

    // Replaces the texts above from the current language file.
    void LoadLanguageTexts() const;
};

extern TQZLogDecode QZLogDecode;

} // namespace qzlink
