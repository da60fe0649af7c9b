#pragma once
// Shared by the read-out tests: a parameter image with the flags and times a
// read-out uses, record words made from sensor codes, file bytes, the pinned
// locale and clock, and the dbfread peer.
#include "link/ParameterImage.h"
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

using namespace qzlink;

// Texts in failure messages and traces.
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace readouttest {

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Logger seconds of a local date and time (the logger counts from 2008-01-01).
inline int32_t loggerSeconds(int year, int month, int day, int hour, int minute, int second)
{
    const double days = platform::EncodeDateTime(year, month, day, hour, minute, second) - 39448.0;
    return int32_t(std::llround(days * 86400.0));
}

// The record word of the 11-bit kinds from its three codes.
inline uint32_t recordWord(uint32_t internal, uint32_t external, uint32_t humidity)
{
    return (internal & 0x7FF) | ((external & 0x7FF) << 11) | ((humidity & 0x3FF) << 22);
}
// The Elvik kind: two 13-bit temperature codes.
inline uint32_t lowTempWord(uint32_t internal, uint32_t external)
{
    return (internal & 0x1FFF) | ((external & 0x1FFF) << 16);
}

// Temperature codes of the 11-bit rule for tenths of a degree (-49.9 to 100.0 °C).
inline uint32_t tempCode(double celsius)
{
    return uint32_t(std::lround((celsius + 49.9) * 10.0)) + 73;
}
inline uint32_t lowTempCode(double celsius)
{
    return uint32_t(std::lround(celsius * 10.0)) + 2189;
}

inline QByteArray pentaOf(const std::vector<uint32_t> &words)
{
    QByteArray bytes;
    for (uint32_t w : words)
        bytes += QZLogDecode.EncodePenta(w);
    return bytes;
}

struct ImageSpec {
    bool fahrenheit = false;
    bool humidity = false;
    bool external = false;
    bool ring = false;
    int32_t logStart = 0;
    int32_t logStop = 0;
    int32_t interval = 60;
    int32_t flcnt = 0;
};

inline LoggerParameterImage makeImage(const ImageSpec &wanted)
{
    LoggerParameterImage image;
    SetFlag(image, "ISFAHR", wanted.fahrenheit);
    SetFlag(image, "HASDS", wanted.humidity);
    SetFlag(image, "USETE", wanted.external);
    SetFlag(image, "ISRING", wanted.ring);
    SetElement(image, "LOGSTART", wanted.logStart);
    SetElement(image, "LOGSTOP", wanted.logStop);
    SetElement(image, "RTCMEAS", wanted.interval);
    SetElement(image, "FLCNT", wanted.flcnt);
    SetElement(image, "LongS.SERIAL", 345);
    SetElement(image, "LongS.LOT", 12);
    SetElement(image, "WordS.FIRMWARE", 612);
    SetElementText(image, "NAME", QStringLiteral("Kühlraum 3"));
    for (size_t i = 0; i < image.IDN.size(); ++i)
        image.IDN[i] = uint8_t(i * 7 + 1);
    return image;
}

// Pins the locale and the clock (5 March 2014) for one test.
class PinnedEnvironment {
public:
    explicit PinnedEnvironment(const QString &locale = QStringLiteral("de_DE"))
    {
        platform::SetFormatLocale(locale);
        platform::SetClockOverride([] { return platform::EncodeDateTime(2014, 3, 5, 10, 30, 0); });
    }
    ~PinnedEnvironment()
    {
        platform::SetClockOverride({});
        platform::SetFormatLocale(QStringLiteral("de_DE"));
    }
};

// Debian's dbfread (of Debian's own interpreter) reads a file and says what it found.
inline QJsonObject dbfreadDump(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(QUORVEL_SOURCE_DIR "/tests/peers/dbfread_dump.py"), file});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "dbfread failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

inline QStringList fieldNames(const QJsonObject &dump)
{
    QStringList names;
    for (const QJsonValue &f : dump.value(QStringLiteral("fields")).toArray())
        names << f.toObject().value(QStringLiteral("name")).toString();
    return names;
}

} // namespace readouttest
