#pragma once
// Crafted measurement files (dBase III, written byte by byte here so that the
// tests do not lean on the writer under test) and settings-image files.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <vector>

namespace graf_fixtures {

struct Field {
    const char *name;
    char type;
    int length;
    int decimals;
};

// The field set of a read-out (temperature, humidity and dew point, external).
inline std::vector<Field> ReadOutFields(bool humidity, bool external, bool fahrenheit = false)
{
    std::vector<Field> f = {{"NUMBER", 'N', 10, 0}, {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 12, 0},
                            {"TIME", 'C', 12, 0}, {fahrenheit ? "TEMPFAHR" : "TEMPCELS", 'N', 8, 2}};
    if (humidity) {
        f.push_back({"HUMIDITY", 'N', 8, 2});
        f.push_back({fahrenheit ? "DEWFAHR" : "DEWCELS", 'N', 8, 2});
    }
    if (external)
        f.push_back({fahrenheit ? "TEXTFAHR" : "TEXTCELS", 'N', 8, 2});
    return f;
}

inline void PutLE(QByteArray &b, int at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Texts are put right-aligned into their fields; an over-long text is cut.
// deleted marks records with '*'. countOverride replaces the header count.
inline QByteArray MeasurementBytes(const std::vector<Field> &fields, const std::vector<QStringList> &rows,
                                   const std::vector<bool> &deleted = {}, long long countOverride = -1,
                                   bool endMark = true)
{
    const int headerLength = 32 * (int(fields.size()) + 1) + 1;
    int recordLength = 1;
    for (const Field &f : fields)
        recordLength += f.length;
    QByteArray b(32, '\0');
    b[0] = 3;
    b[1] = char(124);
    b[2] = 3;
    b[3] = 5;
    PutLE(b, 4, uint32_t(countOverride >= 0 ? countOverride : (long long)rows.size()), 4);
    PutLE(b, 8, uint32_t(headerLength), 2);
    PutLE(b, 10, uint32_t(recordLength), 2);
    for (const Field &f : fields) {
        QByteArray d(32, '\0');
        QByteArray name(f.name);
        for (int i = 0; i < name.size() && i < 10; ++i)
            d[i] = name[i];
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.type == 'N' ? f.decimals : 0);
        b += d;
    }
    b += char(0x0D);
    if (rows.empty()) {
        b += char(0x00);
        return b;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        QByteArray rec(recordLength, ' ');
        if (r < deleted.size() && deleted[r])
            rec[0] = '*';
        int at = 1;
        for (size_t i = 0; i < fields.size(); ++i) {
            QByteArray text = i < size_t(rows[r].size()) ? rows[r][int(i)].toLatin1() : QByteArray();
            if (text.size() > fields[i].length)
                text = text.left(fields[i].length);
            for (int k = 0; k < text.size(); ++k)
                rec[at + fields[i].length - int(text.size()) + k] = text[k];
            at += fields[i].length;
        }
        b += rec;
    }
    if (endMark)
        b += char(0x1A);
    return b;
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A date-time number with nine decimals, as the read-out writes it.
inline QString DateTimeText(double t) { return QString::number(t, 'f', 9); }
inline QString ValueText(double v) { return std::isnan(v) ? QString() : QString::number(v, 'f', 2); }

// One row of a read-out file: number, time, date and time texts, values
// (NaN leaves a field blank).
inline QStringList Row(int number, double t, const std::vector<double> &values)
{
    QStringList r{QString::number(number), DateTimeText(t), QStringLiteral("05.03.2024"), QStringLiteral(" 9: 5: 3")};
    for (double v : values)
        r << ValueText(v);
    return r;
}

// A settings image: ByteS, WordS (words 0-2 low limits, 3-5 high limits, raw),
// the flags (ISFAHR bit 4 of ByteS 12, alarm enables in ByteS 13) and the
// device name of the identification record; cut to `size` bytes.
struct SetImage {
    int16_t words[6] = {};
    uint8_t enables = 0;
    bool fahrenheit = false;
    QByteArray device = "LOGGER";
    int size = 462;
};

inline QByteArray SetBytes(const SetImage &s)
{
    QByteArray b(462, '\0');
    b.replace(0, 6, QByteArray("0612\r\n"));
    b[6 + 12] = char(s.fahrenheit ? 0x10 : 0);
    b[6 + 13] = char(s.enables);
    for (int i = 0; i < 6; ++i)
        PutLE(b, 22 + 2 * i, uint16_t(s.words[i]), 2);
    for (int i = 0; i < s.device.size() && i < 16; ++i)
        b[342 + 24 + i] = s.device[i];
    return b.left(s.size);
}

} // namespace graf_fixtures

namespace graf_fixtures {

// A whole display-logger memory: `count` records one minute apart from
// 1 March 2024, with daily temperature and humidity swings, dew point,
// external temperature and three sensor gaps; the .set beside it enables a
// high and a low limit of the internal temperature and a high humidity limit.
inline bool WriteLoggerRecording(const QString &dbfPath, int count = 60416, bool withSet = true)
{
    const double start = 45352.0;  // 2024-03-01 00:00
    const auto fields = ReadOutFields(true, true);
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    uint32_t seed = 12345;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFF) / 65535.0 - 0.5;
    };
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < count; ++i) {
        const double t = start + i / 1440.0;
        const double day = std::fmod(t, 1.0);
        const double drift = 1.5 * std::sin(2 * pi * (t - start) / 17.0);
        double temp = 20.0 + 3.5 * std::sin(2 * pi * (day - 0.3)) + drift + 0.3 * noise();
        double hum = 55.0 - 9.0 * std::sin(2 * pi * (day - 0.3)) + 3 * std::sin(2 * pi * (t - start) / 9.0) + 0.8 * noise();
        const double a = 17.62, bb = 243.12;
        const double g = std::log(hum / 100.0) + a * temp / (bb + temp);
        double dew = bb * g / (a - g);
        double ext = 11.0 + 6.0 * std::sin(2 * pi * (day - 0.35)) + 2 * drift + 0.4 * noise();
        if (i >= 20000 && i < 20300)
            temp = dew = NAN;
        if (i >= 40000 && i < 40500)
            hum = dew = NAN;
        if (i >= 10000 && i < 10150)
            ext = NAN;
        temp = std::round(temp * 10) / 10;
        hum = std::round(hum * 10) / 10;
        dew = std::round(dew * 100) / 100;
        ext = std::round(ext * 10) / 10;
        rows.push_back(Row(i + 1, std::round(t * 86400.0) / 86400.0, {temp, hum, dew, ext}));
    }
    if (!WriteFile(dbfPath, MeasurementBytes(fields, rows)))
        return false;
    if (!withSet)
        return true;
    SetImage s;
    s.words[0] = 1600;   // internal low 16.00 °C
    s.words[3] = 2400;   // internal high 24.00 °C
    s.words[5] = 7000;   // humidity high 70.00 %
    s.enables = 0x01 | 0x08 | 0x20;
    QString setPath = dbfPath;
    setPath.chop(4);
    return WriteFile(setPath + QStringLiteral(".set"), SetBytes(s));
}

} // namespace graf_fixtures
