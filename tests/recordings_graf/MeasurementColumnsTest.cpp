// The columns of measurement tables: the kind table and its captions from the
// language files.
#include "recordings/MeasurementColumns.h"
#include "tests/common/LanguageLoadFixture.h"

#include <gtest/gtest.h>

using namespace recordings;

namespace {

// Column kinds: every key, and the catch-all for anything else.
TEST(MeasurementColumns, ColumnKinds)
{
    struct Case {
        const char *key;
        int kind;
        double scale;
        const char *format;
        const char *caption;
        const char *unit;
        int width;
    };
    // The kinds run from 0 to 10 in this order. The widths of DATE and TIME are not fixed like the
    // others: 61 and 47 are the values put into the two width variables below.
    const Case cases[] = {
        {"NUMBER", 0, 1, "#0", "Nr.", "#", 40},
        {"DATETIME", 1, 1e-9, "#0.000000000", "Datum/Zeit", "#t.h#", 56},
        {"DATE", 2, 0.01, "", "Datum", "tt.mm.jjjj", 61},
        {"TIME", 3, 0.01, "", "Uhrzeit", "hh:mm:ss", 47},
        {"TEMPCELS", 4, 0.1, "#0.0", "Ti/°C", "°C", 40},
        {"TEMPFAHR", 5, 0.01, "#0.00", "Ti/°F", "°F", 40},
        {"DEWCELS", 6, 0.01, "#0.00", "Td/°C", "°C", 40},
        {"DEWFAHR", 7, 0.01, "#0.00", "Td/°F", "°F", 40},
        {"TEXTCELS", 8, 0.1, "#0.0", "Te/°C", "°C", 40},
        {"TEXTFAHR", 9, 0.01, "#0.00", "Te/°F", "°F", 40},
        {"HUMIDITY", 10, 0.1, "#0.0", "rF/%r.F.", "%r.F.", 44},
    };
    // Both widths are variables shared by the whole program, so they are saved here and put back
    // after the loop. The EXPECT checks in between do not leave the function, so a failed one
    // still reaches the restore.
    const int savedDate = DateColumnWidth, savedTime = TimeColumnWidth;
    DateColumnWidth = 61;
    TimeColumnWidth = 47;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const int kind = ColumnKindOfKey(c.key);
        EXPECT_EQ(kind, c.kind);
        EXPECT_DOUBLE_EQ(ColumnScale(kind), c.scale);
        EXPECT_EQ(ColumnFormat(kind), c.format);
        EXPECT_EQ(ColumnFormat2(kind), c.format);
        EXPECT_EQ(ColumnCaption(kind), QString::fromUtf8(c.caption));
        EXPECT_EQ(ColumnUnitText(kind), QString::fromUtf8(c.unit));
        EXPECT_EQ(ColumnWidth(kind), c.width);
    }
    DateColumnWidth = savedDate;
    TimeColumnWidth = savedTime;

    // A key must match exactly: other case, a shortened key, a trailing blank or an empty key all
    // count as unknown. The result is then 0, the same as for NUMBER, so a caller cannot tell the
    // two apart by the kind.
    for (const char *unknown : {"humidity", "HUMID", "", "HUMIDITY ", "TEMP"})
        EXPECT_EQ(ColumnKindOfKey(unknown), 0) << unknown;
    // 11 is the first number past the last kind. Numbers outside the table get fallback values
    // instead of the entry of a neighbouring kind.
    for (int kind : {11, -1, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_DOUBLE_EQ(ColumnScale(kind), 0.01);
        EXPECT_EQ(ColumnFormat(kind), "");
        EXPECT_EQ(ColumnFormat2(kind), "");
        EXPECT_EQ(ColumnCaption(kind), "---");
        EXPECT_EQ(ColumnUnitText(kind), "---");
        EXPECT_EQ(ColumnWidth(kind), 10);
    }
}

// Holds copies of the texts, so a later load cannot change a snapshot already taken. The defaulted
// comparison covers every member, including ones added later, but take() must be extended by hand
// in the same order.
struct CaptionSnapshot {
    QString number, humidity, nothing;
    bool operator==(const CaptionSnapshot &) const = default;
    static CaptionSnapshot take() { return {msgTableCaptionNumber, msgTableCaptionHumidity, msgTableNothing}; }
};

// Loads the texts from a language file and restores the German texts afterwards.
class ColumnCaptionsTest : public test_common::LanguageLoadTest {
protected:
    ColumnCaptionsTest() : LanguageLoadTest([] { LoadColumnCaptions(); }) {}
};

// The German language file gives back exactly the built-in captions, and the
// English and French files leave no key untranslated.
TEST_F(ColumnCaptionsTest, ShippedFilesHoldEveryKey)
{
    // Must be taken before the first loadFrom, while the variables still hold the built-in texts.
    const CaptionSnapshot german = CaptionSnapshot::take();
    loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
    const CaptionSnapshot loaded = CaptionSnapshot::take();
    EXPECT_TRUE(loaded == german);
    // Repeats one member on its own, because a failure here prints both texts, while the check
    // above only reports false.
    EXPECT_EQ(loaded.humidity, german.humidity);
    EXPECT_EQ(ColumnCaption(ColumnTempCels), QStringLiteral("Ti/°C"));

    for (const char *file : {"/Language_EN.ini", "/Language_FR.ini"}) {
        loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR) + file);
        // A key absent from the file shows its own name as the text, so a caption equal to the key
        // name means that it was not translated.
        EXPECT_NE(msgTableCaptionNumber, "msgTableCaptionNumber") << file;
    }
    EXPECT_EQ(missingKeys(), "");
}

TEST_F(ColumnCaptionsTest, CaptionsFollowTheFileAndMissingKeysShowTheKey)
{
    // The file defines a single key, so the humidity caption has to fall back to its key name.
    loadFrom(writeLanguageFile(QStringLiteral("[UnitQZLogDecode]\r\nmsgTableCaptionNumber=No.\r\n")));
    EXPECT_EQ(ColumnCaption(ColumnNumber), "No.");
    EXPECT_EQ(ColumnCaption(ColumnHumidity), "msgTableCaptionHumidity");
    // The log holds one key per line, ended by CR LF. Looking for the line instead of comparing
    // the whole log leaves room for other missing keys.
    EXPECT_TRUE(missingKeys().contains("msgTableCaptionHumidity\r\n"));
}

} // namespace
