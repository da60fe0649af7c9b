/*
 * Checks the conversions between numbers and text by running tables of inputs and expected strings
 * through the platform functions. Where the locale matters, a LocaleScope sets German, English or
 * French for the length of a block, and the calls inside it must pick up that locale's separators.
 * The invariant variants run under German on purpose, since a slip into the locale's comma would
 * show there. Messages carry the pattern or input text, so a failing row can be found in its
 * table.
 */
#include "PlatformTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;
using platform_test::LocaleScope;

namespace {
struct FloatCase {
    const char *pattern;
    long double value;
    const char *german;
    const char *english;
};
} // namespace

TEST(FormatFloat, PatternsUnderGermanAndEnglishSettings)
{
    // Rounding comes before the choice of sign, section and grouping. 999.6 under "#,##0" first
    // becomes 1000 and only then gets its separator; -0.04 under "0.0" becomes 0.0 and loses its
    // minus; 0.001 under the three-section pattern rounds to zero and so takes the third section.
    // 0.125 is exact in binary and therefore a true tie, which goes up to 0.13.
    const FloatCase cases[] = {
        {"0", 2.5L, "3", "3"},                    // ties away from zero
        {"0", -2.5L, "-3", "-3"},
        {"0", 3.5L, "4", "4"},                    // not to even
        {"0", 0.4999L, "0", "0"},
        {"0", -0.4L, "0", "0"},                   // rounds to zero: no sign
        {"0.0", -0.04L, "0,0", "0.0"},
        {"0.00", 0.125L, "0,13", "0.13"},
        {"0.00", -0.125L, "-0,13", "-0.13"},
        {"#0.00", 1.005, "1,00", "1.00"},          // the double 1.005 lies below the tie
        {"#0.00", 1005.0L / 1000.0L, "1,01", "1.01"},   // as extended it reads as the tie
        {"#0.00%", 12.345, "12,35%", "12.35%"},
        {"#0.00", 2.675, "2,67", "2.67"},              // the double lies below the tie
        {"#0.0", 25.0L, "25,0", "25.0"},
        {"#0.0", 77.0L, "77,0", "77.0"},
        {"#0.00", -2001 * 0.01L, "-20,01", "-20.01"},
        {"#0.00", 5 * 0.01L, "0,05", "0.05"},
        {"##0.0", 0.96L, "1,0", "1.0"},
        {"000", 7.0L, "007", "007"},
        {"00", 123.0L, "123", "123"},              // more digits than places all show
        {"#", 0.0L, "", ""},
        {"#", 0.4L, "", ""},
        {"#0", 0.0L, "0", "0"},
        {"#.##", 0.5L, ",5", ".5"},
        {"0.0##", 1.5L, "1,5", "1.5"},
        {"0.0##", 1.23456L, "1,235", "1.235"},
        {"0.", 5.0L, "5", "5"},
        {"###0.000", 12.3L, "12,300", "12.300"},
        {"#0.000000000", 1.0L / 3.0L, "0,333333333", "0.333333333"},
        {"#,##0.00", 1234567.891L, "1.234.567,89", "1,234,567.89"},
        {"#,##0.00", -1234.5L, "-1.234,50", "-1,234.50"},
        {"#,##0", 999.6L, "1.000", "1,000"},
        {"#,##0", 12.0L, "12", "12"},
        {"0000000000", 4294967295.0L, "4294967295", "4294967295"},
        {"0", 1e17L, "100000000000000000", "100000000000000000"},
        {"'T=' 0.0 \"°C\"", 21.26L, "T= 21,3 °C", "T= 21.3 °C"},
        {"0.00;(0.00);'zero'", -1.5L, "(1,50)", "(1.50)"},
        {"0.00;(0.00);'zero'", 0.0L, "zero", "zero"},
        {"0.00;(0.00);'zero'", 0.001L, "zero", "zero"},   // zero after rounding
        {"0.00;(0.00);'zero'", 2.0L, "2,00", "2.00"},
        {"0;;'null'", -3.0L, "-3", "-3"},               // empty negative section: the first with '-'
        {"0;'neg'", 0.0L, "0", "0"},                    // no zero section: the first
        {"0.0", std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
        {"0.0", -std::numeric_limits<long double>::infinity(), "-INF", "-INF"},
        {"", 83.144L, "83,144", "83.144"},              // empty pattern: general format
    };
    for (const FloatCase &c : cases) {
        {
            // The inner block ends the German scope before the English one starts, so the two
            // settings are not nested.
            LocaleScope german(QStringLiteral("de_DE"));
            EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.german))
                << c.pattern << " " << double(c.value);
        }
        LocaleScope english(QStringLiteral("en_US"));
        // The value is narrowed to double for the failure message alone; the formatter gets the
        // full long double.
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.english))
            << c.pattern << " " << double(c.value);
    }
}

TEST(FormatFloat, InvariantFormUsesAPointAndNoGrouping)
{
    // Under German settings a formatter that followed the locale would give "1234,50", so these
    // checks can tell the invariant form from the ordinary one.
    LocaleScope german(QStringLiteral("de_DE"));
    EXPECT_EQ(FormatFloatInvariant("#0.00", 1234.5L), "1234.50");
    EXPECT_EQ(FormatFloatInvariant("#,##0.00", 1234.5L), "1234.50");
    // The tie at the third decimal goes away from zero, and the minus stays because the rounded
    // result is not zero.
    EXPECT_EQ(FormatFloatInvariant("0.000", -0.0005L), "-0.001");
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    struct Case {
        long double value;
        const char *german;
    };
    // The rows mark where the plain form ends. Fifteen digits before the point still print in
    // full, while the sixteen digits of 1234567890123456 are rounded to fifteen, giving
    // 1,23456789012346E15. On the small side 0.00001 stays plain and 0.0000015 turns to an
    // exponent, written without a plus sign or leading zeros.
    const Case cases[] = {
        {83.144L, "83,144"},
        {4.0L, "4"},
        {0.0L, "0"},
        {-2.5L, "-2,5"},
        {0.1, "0,1"},                                 // the double 0.1, not 0.1000000000000000055
        {1.0L / 3.0L, "0,333333333333333"},
        {2.0L / 3.0L, "0,666666666666667"},
        {0.00001L, "0,00001"},
        {0.0000015L, "1,5E-6"},
        {1e20L, "1E20"},
        {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {-1e-7L, "-1E-7"},
    };
    LocaleScope german(QStringLiteral("de_DE"));
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.german)) << double(c.value);
}

TEST(StrToFloat, ReadsWithTheLocaleDecimalSeparatorOnly)
{
    // The number beside a false flag is a filler and is not compared.
    struct Case {
        const char *text;
        bool germanOk;
        long double german;
        bool englishOk;
        long double english;
    };
    const Case cases[] = {
        {"1,5", true, 1.5L, false, 0},
        {"1.5", false, 0, true, 1.5L},
        {"  -2,25  ", true, -2.25L, false, 0},
        {"+3", true, 3, true, 3},
        {"1,5E3", true, 1500, false, 0},
        {"2e-2", true, 0.02L, true, 0.02L},
        {",5", true, 0.5L, false, 0},
        {"5,", true, 5, false, 0},
        {"1.234,5", false, 0, false, 0},             // no thousands separators
        {"1,234.5", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"  ", false, 0, false, 0},
        {",", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {"12abc", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {"1e99999", false, 0, false, 0},             // out of range
        {"INF", false, 0, false, 0},
    };
    for (const Case &c : cases) {
        // No row expects -99, so in the German pass a parser that reports success without storing
        // a result fails the comparison.
        long double v = -99;
        {
            LocaleScope german(QStringLiteral("de_DE"));
            EXPECT_EQ(TryStrToFloat(c.text, v), c.germanOk) << c.text;
            if (c.germanOk) {
                // The tolerance leaves room for a last-bit difference in the conversion: near 1500
                // neighbouring doubles lie about 2.3e-13 apart.
                EXPECT_NEAR(double(v), double(c.german), 1e-12) << c.text;
            }
            // The variant with a default must agree with the Try form: the same number on success,
            // and -7, which no row contains, on failure.
            EXPECT_EQ(double(StrToFloatDef(c.text, -7)), c.germanOk ? double(v) : -7.0) << c.text;
        }
        LocaleScope english(QStringLiteral("en_US"));
        EXPECT_EQ(TryStrToFloat(c.text, v), c.englishOk) << c.text;
        if (c.englishOk) {
            EXPECT_NEAR(double(v), double(c.english), 1e-12) << c.text;
        }
    }
    // The invariant reader must take the point and refuse the comma even while German is set. 20.5
    // is exact in binary, so it can be compared without a tolerance.
    LocaleScope german(QStringLiteral("de_DE"));
    long double v = 0;
    EXPECT_TRUE(TryStrToFloatInvariant("20.5", v));
    EXPECT_EQ(v, 20.5L);
    EXPECT_FALSE(TryStrToFloatInvariant("20,5", v));
}

TEST(StrToInt, DecimalAndHexWithTheClassLibraryLimits)
{
    struct Case {
        const char *text;
        bool ok;
        int value;
    };
    // Leading blanks are accepted and trailing ones refused. Hex digits fill the 32 bits as a
    // pattern, so $FFFFFFFF reads as -1 and the 33-bit $100000000 fails, whereas decimal text must
    // lie within the range of int. A sign may stand before the hex prefix: -0x10 is -16.
    const Case cases[] = {
        {"12", true, 12},
        {" 12", true, 12},
        {"12 ", false, 0},
        {"-12", true, -12},
        {"+7", true, 7},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"-0x10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"-2147483649", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"", false, 0},
        {"1e3", false, 0},
        {"1,0", false, 0},
        {"0012", true, 12},
    };
    for (const Case &c : cases) {
        int v = -99;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        // The default 5 is not the value of any row, so a fallback cannot be mistaken for a parsed
        // number.
        EXPECT_EQ(StrToIntDef(c.text, 5), c.ok ? c.value : 5) << c.text;
    }
    // The second argument is a minimum width: 255 is padded to four digits, but 0xABCDEF keeps its
    // six although only two are asked for.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
    // The number does not fit in 32 bits, so this fails if the conversion narrows its argument to
    // int.
    EXPECT_EQ(IntToStr(-9000000000LL), "-9000000000");
}

TEST(FormatSettings, LocalesGiveTheirSeparators)
{
    {
        LocaleScope german(QStringLiteral("de_DE"));
        const FormatSettings &fs = CurrentFormatSettings();
        EXPECT_EQ(fs.DecimalSeparator, ',');
        EXPECT_EQ(fs.ThousandSeparator, '.');
        EXPECT_EQ(fs.DateSeparator, '.');
        EXPECT_EQ(fs.TimeSeparator, ':');
        // The pattern has '/' although DateSeparator is '.', so the separator of a locale cannot
        // be read off ShortDateFormat.
        EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
    }
    {
        LocaleScope us(QStringLiteral("en_US"));
        const FormatSettings &fs = CurrentFormatSettings();
        EXPECT_EQ(fs.DecimalSeparator, '.');
        EXPECT_EQ(fs.ThousandSeparator, ',');
        EXPECT_EQ(fs.DateSeparator, '/');
        EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yyyy");
    }
    // The thousands separator is compared after conversion to Windows-1252, where byte A0 is the
    // ordinary no-break space. The check thus covers what ends up in code page text.
    LocaleScope french(QStringLiteral("fr_FR"));
    EXPECT_EQ(CurrentFormatSettings().DecimalSeparator, ',');
    // French groups with a narrow no-break space, which the code page lacks.
    EXPECT_EQ(toCp1252(QString(CurrentFormatSettings().ThousandSeparator)), QByteArray("\xA0"));
}

TEST(FormatText, TheFirstPercentSTakesTheText)
{
    struct Case {
        const char *pattern, *text, *expected;
    };
    // One call replaces one placeholder, so "%s und %s" keeps its second %s, and a pattern without
    // a placeholder drops the text.
    const Case cases[] = {
        {"Datei %s fehlt", "a.dbf", "Datei a.dbf fehlt"},
        {"ohne Platzhalter", "a.dbf", "ohne Platzhalter"},
        {"%s und %s", "x", "x und %s"},
        {"%s", "100%s", "100%s"},   // the text is not scanned again
        {"", "x", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST(FormatNumbers, EachPercentDTakesTheNextNumber)
{
    // An initializer_list does not own its numbers. Here they live as long as the local table,
    // because the rows are initialised in place; a row copied to somewhere that outlives the table
    // would refer to dead storage.
    struct Case {
        const char *pattern;
        std::initializer_list<long long> values;
        const char *expected;
    };
    // Numbers are used from left to right. When they run out, the remaining %d stays in the text,
    // as in "von 5 bis %d"; numbers left over are ignored.
    const Case cases[] = {
        {"Wert wird auf %d sec gesetzt", {32}, "Wert wird auf 32 sec gesetzt"},
        {"von %d bis %d", {-327, 327}, "von -327 bis 327"},
        {"von %d bis %d", {5}, "von 5 bis %d"},
        {"ohne Platzhalter", {1}, "ohne Platzhalter"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumbers(QString::fromUtf8(c.pattern), c.values), QString::fromUtf8(c.expected)) << c.pattern;
}
