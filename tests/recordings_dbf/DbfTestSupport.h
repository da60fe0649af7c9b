#pragma once
// Shared by the measurement-file tests: a scratch folder, file bytes, the
// pinned locale and clock, and the field set a read-out writes.
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "recordings/DBF.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace dbftest {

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

inline QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

inline QByteArray le16(int v)
{
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    return QByteArray(b, 2);
}
inline QByteArray le32(uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    return QByteArray(b, 4);
}

// A header block as stored, written out by hand.
inline QByteArray headerBlock(int yy, int mm, int dd, uint32_t count, int headerLength, int recordLength)
{
    QByteArray b;
    b += char(3);
    b += char(yy);
    b += char(mm);
    b += char(dd);
    b += le32(count);
    b += le16(headerLength);
    b += le16(recordLength);
    b += QByteArray(20, '\0');
    return b;
}

inline QByteArray descriptor(const char *name, char type, int length, int decimals)
{
    QByteArray b(name);
    b += QByteArray(11 - b.size(), '\0');
    b += type;
    b += QByteArray(4, '\0');
    b += char(length);
    b += char(decimals);
    b += QByteArray(14, '\0');
    return b;
}

struct FieldSpec {
    const char *name;
    char type;
    int length;
    int decimals;
};

// The read-out's field set of a logger with humidity in degrees Celsius.
inline const std::vector<FieldSpec> &humidityFieldSet()
{
    static const std::vector<FieldSpec> fields = {
        {"NUMBER", 'N', 10, 0}, {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 10, 0}, {"TIME", 'C', 12, 0},
        {"TEMPCELS", 'N', 8, 3}, {"HUMIDITY", 'N', 8, 3}, {"DEWCELS", 'N', 8, 3},
    };
    return fields;
}

// The widest set: humidity, dew point and the external sensor.
inline const std::vector<FieldSpec> &widestFieldSet()
{
    static const std::vector<FieldSpec> fields = {
        {"NUMBER", 'N', 10, 0}, {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 10, 0},    {"TIME", 'C', 12, 0},
        {"TEMPCELS", 'N', 8, 3}, {"HUMIDITY", 'N', 8, 3}, {"DEWCELS", 'N', 8, 3}, {"TEXTCELS", 'N', 8, 3},
    };
    return fields;
}

inline void createTable(const QString &path, const std::vector<FieldSpec> &fields)
{
    recordings::TDBFCreate create;
    create.Init();
    for (const FieldSpec &f : fields)
        ASSERT_TRUE(create.AddField(QString::fromLatin1(f.name), f.type, f.decimals, f.length));
    create.BuildHeader();
    ASSERT_GT(create.CreateFile(path), 0);
    create.Close();
}

// Pins the locale and the clock (5 March 2014) for one test.
class PinnedEnvironment {
public:
    explicit PinnedEnvironment(const QString &locale)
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

} // namespace dbftest
