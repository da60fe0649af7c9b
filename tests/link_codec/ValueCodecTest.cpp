/*
 * Checks the conversions of QZLogDecode against fixed tables: temperature and humidity codes to
 * text, record words to codes, logger seconds to date values and back, and byte, word and string
 * fields to text. How a temperature code decodes depends on the global LoggerModelCode, and its
 * decimal sign on the global format settings, so the tests of code texts set both before they call
 * the codec. The fixture saves these globals before a test and puts them back afterwards, which
 * keeps one test from changing the result of the next. Expected numbers are written with a point
 * and converted by localised() for a run with a comma.
 */
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace qzlink;

namespace {

// Runs under a pinned decimal separator and logger kind, restored afterwards.
class CodecTest : public ::testing::Test {
protected:
    // Held by value, because useDecimal() writes into the very object that CurrentFormatSettings()
    // refers to; a reference would change along with it and leave nothing to restore.
    platform::FormatSettings savedFormat;
    TLoggerModel savedModel = TLoggerModel::None;

    void SetUp() override
    {
        savedFormat = platform::CurrentFormatSettings();
        savedModel = LoggerModelCode;
    }
    void TearDown() override
    {
        platform::CurrentFormatSettings() = savedFormat;
        LoggerModelCode = savedModel;
    }
    static void useDecimal(QChar separator)
    {
        platform::CurrentFormatSettings().DecimalSeparator = separator;
        // The thousands separator takes the other sign so that the two never coincide: ',' as
        // decimal gives '.', and '.' gives ','.
        platform::CurrentFormatSettings().ThousandSeparator = separator == ',' ? '.' : ',';
    }
    // The expected text with the locale's decimal separator in place of '.'.
    static QString localised(const char *english, QChar separator)
    {
        QString s = QString::fromUtf8(english);
        // Replaces all points in the text, so an expected text may use a point as a decimal sign
        // and for nothing else: "100.2" becomes "100,2", while "frei" stays as it is.
        return separator == '.' ? s : s.replace('.', separator);
    }
};

struct TextCase {
    // An int so that out-of-range codes such as 2048 and 65535 can be listed plainly; the tests
    // cast it to uint16_t, so it must stay within 0 to 65535.
    int code;
    const char *text;   // numbers with '.'; special texts as they stand
};

// Every boundary of the 11-bit temperature code ranges, German and English decimals.
TEST_F(CodecTest, TemperatureCodes11Bit)
{
    // The scale has four steps. Codes 2 to 72 are whole degrees, code - 122, so 72 is -50. Codes
    // 73 to 1572 are tenths, (code - 572) / 10, so 73 is -49.9. Codes 1573 to 1972 are fifths, 100
    // + (code - 1572) / 5, so 1573 is 100.2. Codes 1973 to 2045 are whole degrees again, code -
    // 1792, so 2045 is 253. The pairs around 72, 1572 and 1972 catch a limit that is off by one.
    const TextCase cases[] = {
        {0, "frei"},       {1, "Unterlauf"},  {2, "-120"},   {71, "-51"},     {72, "-50"},
        {73, "-49.9"},     {74, "-49.8"},     {572, "0.0"},  {571, "-0.1"},   {573, "0.1"},
        {1072, "50.0"},    {1571, "99.9"},    {1572, "100.0"}, {1573, "100.2"}, {1574, "100.4"},
        {1971, "179.8"},   {1972, "180.0"},   {1973, "181"}, {2044, "252"},   {2045, "253"},
        {2046, "Überlauf"}, {2047, "kein Messwert"}, {2048, "2048undekodiert"}, {65535, "65535undekodiert"},
    };
    // These four kinds share the 11-bit scale, so the same table must hold for all of them; Elvik
    // has its own test.
    for (TLoggerModel model : {TLoggerModel::None, TLoggerModel::CorvikDorvik, TLoggerModel::Bervik, TLoggerModel::Alvik}) {
        LoggerModelCode = model;
        for (QChar sep : {QChar('.'), QChar(',')}) {
            useDecimal(sep);
            for (const TextCase &c : cases)
                EXPECT_EQ(QZLogDecode.TemperatureCodeToText(static_cast<uint16_t>(c.code)), localised(c.text, sep))
                    << "code " << c.code << " model " << int(model) << " sep " << sep.toLatin1();
        }
    }
}

TEST_F(CodecTest, TemperatureCodes13BitOfTheElvikKind)
{
    // One linear scale covers codes 2 to 8189: (code - 2189) / 10, so 2188 is -0.1 and 8189 is
    // 600.0. The special texts for overflow and no value move up to 8190 and 8191, which makes
    // 2046 and 2047 ordinary temperatures here, unlike on the 11-bit scale.
    const TextCase cases[] = {
        {0, "frei"},      {1, "Unterlauf"}, {2, "-218.7"}, {72, "-211.7"}, {2047, "-14.2"},
        {2188, "-0.1"},   {2189, "0.0"},    {2190, "0.1"}, {2046, "-14.3"}, {8189, "600.0"},
        {8190, "Überlauf"}, {8191, "kein Messwert"},
    };
    LoggerModelCode = TLoggerModel::Elvik;
    for (QChar sep : {QChar('.'), QChar(',')}) {
        useDecimal(sep);
        for (const TextCase &c : cases)
            EXPECT_EQ(QZLogDecode.TemperatureCodeToText(static_cast<uint16_t>(c.code)), localised(c.text, sep))
                << "code " << c.code;
    }
}

TEST_F(CodecTest, HumidityCodes)
{
    // Codes 1 to 1000 are tenths of a percent, so 555 is 55.5. Code 0 is an error text rather than
    // 0.0. Above 1000 the text is overflow, on both sides of the single exception 1023, which
    // means no value; 1024 no longer fits 10 bits and still yields overflow.
    const TextCase cases[] = {
        {0, "Fehler"},    {1, "0.1"},       {9, "0.9"},        {10, "1.0"},  {555, "55.5"},
        {999, "99.9"},    {1000, "100.0"},  {1001, "Überlauf"}, {1022, "Überlauf"},
        {1023, "kein Messwert"}, {1024, "Überlauf"},
    };
    // One kind with the 11-bit temperature scale and one with the 13-bit scale: the humidity text
    // must not depend on LoggerModelCode.
    for (TLoggerModel model : {TLoggerModel::Bervik, TLoggerModel::Elvik}) {
        LoggerModelCode = model;
        for (QChar sep : {QChar('.'), QChar(',')}) {
            useDecimal(sep);
            for (const TextCase &c : cases)
                EXPECT_EQ(QZLogDecode.HumidityCodeToText(static_cast<uint16_t>(c.code)), localised(c.text, sep))
                    << "code " << c.code;
        }
    }
}

uint32_t packRecord(unsigned internal, unsigned external, unsigned humidity)
{
    // Nothing is masked, so a code that is too wide would spill into its neighbour: internal and
    // external must stay below 2048 and humidity below 1024. For 572, 1573 and 555 the word is 572
    // + 1573 * 2048 + 555 * 4194304 = 2331060796.
    return internal | external << 11 | humidity << 22;
}

uint32_t packLowTempRecord(unsigned internal, unsigned external)
{
    // The second code starts at bit 16, not directly after the 13 bits of the first: 2189 and 2
    // give 2189 + 2 * 65536 = 133261.
    return internal | external << 16;
}

TEST_F(CodecTest, RecordWordSplitsIntoItsThreeCodes)
{
    struct Case {
        uint32_t word;
        uint16_t internal, external, humidity;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 2047, 2047, 1023},           // no value in all three
        {0x00000000u, 0, 0, 0},
        {0x000007FFu, 2047, 0, 0},                 // bit 10 is the internal code's top
        {0x00000800u, 0, 1, 0},                    // bit 11 is the external code's lowest
        {0x003FF800u, 0, 2047, 0},
        {0x00400000u, 0, 0, 1},                    // bit 22 is the humidity code's lowest
        {0xFFC00000u, 0, 0, 1023},
        {packRecord(572, 1573, 555), 572, 1573, 555},
        {packRecord(1, 2046, 1001), 1, 2046, 1001},
    };
    for (const Case &c : cases) {
        // 9999 fits none of the three fields, so an output that the call leaves unwritten shows up
        // as a mismatch.
        uint16_t internal = 9999, humidity = 9999, external = 9999;
        // The output arguments come in the order internal, humidity, external, which differs from
        // the order of the bits in the word. All three have the same type, so a swap would compile
        // without complaint.
        QZLogDecode.SplitRecord(c.word, internal, humidity, external);
        EXPECT_EQ(internal, c.internal) << std::hex << c.word;
        EXPECT_EQ(external, c.external) << std::hex << c.word;
        EXPECT_EQ(humidity, c.humidity) << std::hex << c.word;
    }
}

TEST_F(CodecTest, LowTempRecordWordHasTwo13BitCodes)
{
    struct Case {
        uint32_t word;
        uint16_t internal, external;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 8191, 8191},
        {0x0000E000u, 0, 0},                       // bits 13-15 belong to nothing
        {0xE0000000u, 0, 0},                       // nor do bits 29-31
        {0x00001FFFu, 8191, 0},
        {0x1FFF0000u, 0, 8191},
        {packLowTempRecord(2189, 2), 2189, 2},
    };
    for (const Case &c : cases) {
        uint16_t internal = 9999, humidity = 9999, external = 9999;
        QZLogDecode.SplitRecordLowTemp(c.word, internal, humidity, external);
        EXPECT_EQ(internal, c.internal) << std::hex << c.word;
        EXPECT_EQ(external, c.external) << std::hex << c.word;
        // The word has no humidity field, yet the output must be set to 0 and not keep its earlier
        // 9999.
        EXPECT_EQ(humidity, 0) << std::hex << c.word;
    }
}

TEST_F(CodecTest, DewPointAtItsLimits)
{
    // A recognisable start value, so that the comparison after the three refused humidities can
    // tell that dp was not written.
    double dp = 12345;
    EXPECT_FALSE(QZLogDecode.DewPoint(0.99, 20, dp));
    EXPECT_FALSE(QZLogDecode.DewPoint(0, 20, dp));
    EXPECT_FALSE(QZLogDecode.DewPoint(-5, 20, dp));
    EXPECT_EQ(dp, 12345);   // untouched without a dew point
    EXPECT_TRUE(QZLogDecode.DewPoint(1.0, 20, dp));
    EXPECT_LT(dp, -30);

    // saturated air: the dew point is the temperature itself
    for (double t : {-40.0, -0.1, 0.0, 25.0, 100.0}) {
        ASSERT_TRUE(QZLogDecode.DewPoint(100, t, dp)) << t;
        EXPECT_NEAR(dp, t, 1e-9) << t;
    }
    // a value of the Magnus form with these constants
    ASSERT_TRUE(QZLogDecode.DewPoint(50, 20, dp));
    // The tolerance is wider than for saturated air because 9.26 is itself rounded to two
    // decimals.
    EXPECT_NEAR(dp, 9.26, 0.01);
}

TEST_F(CodecTest, Fahrenheit)
{
    EXPECT_DOUBLE_EQ(QZLogDecode.CelsiusToFahrenheit(0), 32);
    EXPECT_DOUBLE_EQ(QZLogDecode.CelsiusToFahrenheit(100), 212);
    EXPECT_DOUBLE_EQ(QZLogDecode.CelsiusToFahrenheit(-40), -40);
    // 98.6 has no exact binary form, so this case allows a tiny absolute error.
    EXPECT_NEAR(QZLogDecode.CelsiusToFahrenheit(37), 98.6, 1e-12);
}

TEST_F(CodecTest, LoggerTimeToDateTime)
{
    struct Case {
        int32_t seconds;
        double dateTime;
    };
    // Date values count days, with 39448.0 for the start of 2008, and a logger second is 1/86400
    // of a day: 43200 seconds add 0.5. Negative seconds lead to dates before the epoch, and the
    // two int32_t limits must be computed in floating point without wrapping.
    const Case cases[] = {
        {0, 39448.0},
        {43200, 39448.5},
        {86400, 39449.0},
        {-86400, 39447.0},
        {std::numeric_limits<int32_t>::max(), 39448.0 + 2147483647.0 / 86400.0},
        {std::numeric_limits<int32_t>::min(), 39448.0 - 2147483648.0 / 86400.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(QZLogDecode.LoggerSecondsToDateTime(c.seconds), c.dateTime) << c.seconds;
    EXPECT_DOUBLE_EQ(QZLogDecode.LoggerSecondsToDateTime(0), platform::EncodeDateTime(2008, 1, 1));
}

TEST_F(CodecTest, DateTimeToLoggerTimeRoundsToTheSecond)
{
    const double noon = platform::EncodeDateTime(2008, 1, 1, 12, 0, 0);
    const double second = 1.0 / 86400;
    struct Case {
        double dateTime;
        int32_t seconds;
    };
    // The seconds since the epoch get 0.5 added and are then cut to a whole number: noon + 0.6 s
    // gives 43200.6 + 0.5 = 43201.1, hence 43201. The 2026 case is 6755 whole days plus 86399
    // seconds, 583718399 in all.
    const Case cases[] = {
        {noon, 43200},
        {noon - 0.4 * second, 43200},
        {noon + 0.4 * second, 43200},
        {noon + 0.6 * second, 43201},
        {noon - 0.6 * second, 43199},
        {39448.0, 0},
        {platform::EncodeDateTime(2026, 6, 30, 23, 59, 59), 583718399},
        // before the epoch the sum is truncated toward zero, not rounded down
        {39448.0 - 0.4 * second, 0},
        {39448.0 - 1.0 * second, 0},
        {39448.0 - 2.0 * second, -1},
        // beyond 32 bits the low 32 bits remain
        {39448.0 + 2147483648.0 / 86400, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZLogDecode.DateTimeToLoggerSeconds(c.dateTime), c.seconds) << std::setprecision(17) << c.dateTime;

    // whole seconds survive the way there and back
    for (int32_t s : {0, 1, 59, 43200, 86399, 100000007, std::numeric_limits<int32_t>::max()})
        EXPECT_EQ(QZLogDecode.DateTimeToLoggerSeconds(QZLogDecode.LoggerSecondsToDateTime(s)), s);
}

TEST_F(CodecTest, HintTexts)
{
    // The case types are named in the loop lists because a braced list in a range-based for needs
    // elements of one known type.
    struct ByteCase { uint8_t v; const char *text; };
    for (const ByteCase &c : {ByteCase{200, "200 (C8)"}, ByteCase{0, "0 (00)"}, ByteCase{10, "10 (0A)"},
                              ByteCase{255, "255 (FF)"}})
        EXPECT_EQ(QZLogDecode.ByteHintText(c.v), c.text);

    // The hexadecimal part shows the two's complement bytes, high byte first, whatever the sign of
    // the decimal part: -2 is FF FE, and 0x1A2B is 6699 with 1A 2B.
    struct WordCase { int16_t v; const char *text; };
    for (const WordCase &c : {WordCase{-2, "-2 (FF FE)"}, WordCase{-1, "-1 (FF FF)"}, WordCase{0, "0 (00 00)"},
                              WordCase{0x1A2B, "6699 (1A 2B)"}, WordCase{32767, "32767 (7F FF)"},
                              WordCase{-32768, "-32768 (80 00)"}})
        EXPECT_EQ(QZLogDecode.WordHintText(c.v), c.text);

    struct LongCase { int32_t v; const char *text; };
    for (const LongCase &c : {LongCase{258, "258 (00 00 01 02)"}, LongCase{-1, "-1 (FF FF FF FF)"},
                              LongCase{0x12AB34CD, "313210061 (12 AB 34 CD)"},
                              LongCase{std::numeric_limits<int32_t>::min(), "-2147483648 (80 00 00 00)"}})
        EXPECT_EQ(QZLogDecode.LongHintText(c.v), c.text);
}

TEST_F(CodecTest, StringFieldText)
{
    // The length is passed separately because the fields contain zero bytes, at which a plain C
    // string would end. It may count the literal's own closing zero, as with the second field,
    // whose 15 written characters make 16 bytes.
    auto field = [](const char *bytes, size_t n) {
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t *>(bytes), reinterpret_cast<const uint8_t *>(bytes) + n);
    };
    EXPECT_EQ(QZLogDecode.StringFieldText(field("ABC\0junk\0\0\0\0\0\0\0\0", 16)), "ABC");
    EXPECT_EQ(QZLogDecode.StringFieldText(field("\0BCDEFGHIJKLMNO", 16)), "");
    // 16 characters without a zero: all of them and nothing of what follows
    EXPECT_EQ(QZLogDecode.StringFieldText(field("0123456789ABCDEFnext", 20)), "0123456789ABCDEF");
    // The byte FC stands for ü in a single-byte encoding, so the field must not be read as UTF-8.
    // The escape ends before the h, which is no hexadecimal digit.
    EXPECT_EQ(QZLogDecode.StringFieldText(field("K\xFChlraum", 8)), QStringLiteral("Kühlraum"));
    EXPECT_EQ(QZLogDecode.StringFieldText({}), "");
}

} // namespace
