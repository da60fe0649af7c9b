// The parameter frame against the simulated logger: the image is read over
// the line as the program reads it, and every page's boxes show the logger's
// values with their texts and hints.
#include "tests/link/ModelFixture.h"

#include "link/dialogs/FrameUlvra.h"
#include "platform/Format.h"

#include <QLabel>
#include <QTabWidget>

using namespace qzlink;

namespace {

class FrameUlvraTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        frame.SetImageHolder(&image);
    }

    // The logger's image read over the line, as the internal-parameters window reads it.
    void readAll()
    {
        ASSERT_TRUE(link.ReadAreas(255));
        frame.ShowImagePages(true);
    }

    QLabel *box(const QString &name)
    {
        QLabel *label = frame.ValueBox(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        EXPECT_EQ(label, frame.findChild<QLabel *>(name)) << name.toStdString();
        return label;
    }

    TFrameUlvra frame;
};

} // namespace

TEST_F(FrameUlvraTest, EveryPageShowsTheLoggersValuesWithTextsAndHints)
{
    model.Reset(simlogger::Model::Corvik);
    model.SetElement("RTCMEASDISP", 255);
    model.SetElement("BLINKREDONERR", 200);
    model.SetFlag("ONLYONCE", true);
    model.SetFlag("HASDS", true);
    model.SetFlag("CANSTARTBTN", false);
    model.SetElement("ALARMLOW_TINT", -2);
    model.SetElement("TIOFS[0]", -1);
    model.SetElement("HUMOFS[2]", 77);
    model.SetElement("INMODE", 513);
    model.SetElement("TIMEAS[0]", 1234);
    model.SetElement("TDIOFS[1]", -5);
    model.SetElement("STARTTIME", 0);
    model.SetElement("STOPTIME", 43200);
    model.SetElement("ERRCNT", -1);
    model.SetElement("Te_R0", 258);
    model.SetElement("NOW_TINT", 2150);
    model.SetElement("DataS.CNT", 70000);
    model.SetElementText("StringS.COMPANY", QStringLiteral("ABCDEFGHIJKLMNOP"));   // fills its slot
    model.SetElementText("NAME", QStringLiteral("Kühlraum 3"));
    model.SetElementText("LOCATION", QStringLiteral("Halle"));
    model.SetElement("BlinkLedRdS.PATTERN[0]", 1);
    model.SetElement("BeepS.PATTERN[1]", 0x80000000LL);
    model.SetElement("BeepS.DEV", 3);
    readAll();

    const QString byteS = QString::number(model.AreaAddress(ImageArea::ByteS));
    const QString beepS = QString::number(model.AreaAddress(ImageArea::BlinkLedRdS) + 12);
    struct Case { const char *box; QString text; QString hint; };
    const Case cases[] = {
        // ByteS: unsigned bytes with the byte hint
        {"ByteS_01", "255", "255 (FF)"},
        {"ByteS_04", "200", "200 (C8)"},
        {"ByteS_08", "255", "255 (FF)"},            // STARTEDBY(R): none
        // flag bits, numbered through both pages
        {"BoolS1_02", "1", ""},                      // HASDS(R)
        {"BoolS1_01", "0", ""},                      // ISLOG(R)
        {"BoolS2_17", "0", ""},                      // CANSTARTBTN
        {"BoolS2_18", "1", ""},                      // CANSTOPBTN
        {"BoolS2_32", "1", ""},                      // ONLYONCE
        // WordS: signed words, the word hint on words 0 to 21 only
        {"WordS_01", "-2", "-2 (FF FE)"},
        {"WordS_08", "3000", "3000 (0B B8)"},        // VCC(R)
        {"WordS_10", "600", "600 (02 58)"},          // FIRMWARE
        {"WordS_12_1", "-1", "-1 (FF FF)"},          // TIOFS[0]
        {"WordS_14_3", "77", "77 (00 4D)"},          // HUMOFS[2]
        {"WordS_15", "513", "513 (02 01)"},          // INMODE
        {"WordS_17_1", "1234", ""},                  // TIMEAS[0]
        {"WordS_25_2", "-5", ""},                    // TDIOFS[1]
        // LongS: signed, logger times as dates, the long hint of the raw value
        {"LongS_01", "345", "345 (00 00 01 59)"},    // SERIAL
        {"LongS_04", "01.01.2008", "0 (00 00 00 00)"},
        {"LongS_05", "01.01.2008 12:00:00", "43200 (00 00 A8 C0)"},
        {"LongS_13", "-1", "-1 (FF FF FF FF)"},      // ERRCNT
        {"LongS_20", "258", "258 (00 00 01 02)"},    // Te_R0
        // DataS: signed, no hint
        {"DataS_01", "2150", ""},
        {"DataS_17", "70000", ""},
        // identification texts; the company also as its hint
        {"IDN_01", "QZ Messtechnik", "QZ Messtechnik"},
        {"IDN_02", "LOGGER", ""},
        {"IDN_05", "0600", ""},
        // StringS: COMPANY (slot 1) first, then NAME (slot 0); 16 characters without a 0 stay apart
        {"StringS_01", "ABCDEFGHIJKLMNOP", ""},
        {"StringS_02", "Kühlraum 3", ""},
        {"StringS_03", "Halle", ""},
        // blink and beep areas: bytes with the byte hint, patterns with their bits
        {"BlinkLedRdS_05", "1", QString(31, '0') + "1"},
        {"BeepS_01", "3", "3 (03)"},
        {"BeepS_06", "2147483648", "1" + QString(31, '0')},
        // addresses
        {"AddrS_Idx0", "", ""},
        {"AddrS_Idx3", byteS, ""},
        {"AddrS_Idx7", "0", ""},                     // ErrS is never filled
        {"AddrS_Idx10", beepS, ""},
    };
    for (const Case &c : cases) {
        QLabel *label = box(QString::fromLatin1(c.box));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text) << c.box;
        EXPECT_EQ(label->toolTip(), c.hint) << c.box;
    }
}

TEST_F(FrameUlvraTest, PagesRowsAndColoursComeFromTheElementMap)
{
    QStringList tabs;
    for (int i = 0; i < frame.PageControl1->count(); ++i)
        tabs << frame.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Addr", "ByteS", "BoolS1", "BoolS2", "WordS", "LongS", "DataS", "*IDN?", "StringS",
                                 "Dump", "BlinkBeepS"}));

    // Number and caption of a row, by page, section and row.
    struct Row { FramePage page; size_t section, row; const char *number, *caption; size_t boxes; };
    const Row rows[] = {
        {FramePage::AddrS, 0, 3, "Idx3", "ByteS (p)", 1},
        {FramePage::ByteS, 0, 11, "12", "OUTMODE", 1},
        {FramePage::BoolS1, 0, 15, "16", "RESETALARMONDROP", 1},
        {FramePage::BoolS2, 0, 0, "17", "CANSTARTBTN", 1},
        {FramePage::WordS, 0, 9, "10", "FIRMWARE", 1},
        {FramePage::WordS, 0, 11, "12", "TI/TE/HUMOFS[0]", 3},
        {FramePage::WordS, 0, 15, "16", "V", 1},
        {FramePage::WordS, 1, 2, "19", "TI/TE/HUMMEAS[2]", 3},
        {FramePage::WordS, 1, 8, "25", "TDIOFS[0/1/2]", 3},
        {FramePage::WordS, 1, 9, "26", "DUMMY", 1},
        {FramePage::WordS, 1, 15, "32", "not used", 0},
        {FramePage::LongS, 1, 3, "20", "Te_R0", 1},
        {FramePage::LongS, 1, 4, "21", "not used", 0},
        {FramePage::DataS, 0, 16, "17", "CNT", 1},
        {FramePage::Idn, 0, 6, "07", "USBBUFFER", 1},
        {FramePage::StringS, 0, 0, "01", "COMPANY", 1},
        {FramePage::StringS, 0, 9, "10", "DEVICENAME", 1},
        {FramePage::BlinkBeepS, 1, 5, "06", "PATTERN[1]", 1},
    };
    for (const Row &r : rows) {
        const FrameRow &row = FramePageLayoutOf(r.page).Sections.at(r.section).Rows.at(r.row);
        EXPECT_EQ(row.Number, r.number) << r.caption;
        EXPECT_EQ(row.Caption, r.caption) << r.number;
        EXPECT_EQ(row.Boxes.size(), r.boxes) << r.caption;
    }
    EXPECT_EQ(FramePageLayoutOf(FramePage::WordS).Sections[1].Caption, "17-32");
    EXPECT_EQ(FramePageLayoutOf(FramePage::BlinkBeepS).Sections[0].Caption, " BlinkLedRdS ");

    struct Colour { const char *box; QColor colour; };
    const Colour colours[] = {
        {"ByteS_01", QColor(0, 255, 0)},       {"BoolS1_01", QColor(192, 220, 192)},
        {"WordS_01", QColor(255, 255, 0)},     {"LongS_01", QColor(255, 155, 155)},
        {"DataS_13", QColor(255, 155, 155)},   {"StringS_01", QColor(166, 202, 240)},
        {"AddrS_Idx3", QColor(255, 0, 0)},     {"BeepS_05", QColor(255, 155, 155)},
    };
    for (const Colour &c : colours)
        EXPECT_EQ(box(QString::fromLatin1(c.box))->palette().color(QPalette::Window), c.colour) << c.box;
}

TEST_F(FrameUlvraTest, AFillRewritesOnlyItsPageAndTheAddressPageRefreshesWhenShown)
{
    readAll();
    EXPECT_EQ(box("ByteS_01")->text(), "10");
    model.SetElement("RTCMEASDISP", 99);
    model.SetElement("ALARMDELAY", 42);
    ASSERT_TRUE(link.ReadAreas(1 | 2));
    frame.ShowByteS();
    EXPECT_EQ(box("ByteS_01")->text(), "99");
    EXPECT_EQ(box("WordS_07")->text(), "60") << "WordS keeps what its last fill wrote";
    frame.ShowWordS();
    EXPECT_EQ(box("WordS_07")->text(), "42");

    // The address page fills itself each time it comes into view.
    image.AreaAddresses[int(ImageArea::DataS)] = 4711;
    frame.SetCurrentPage(FramePage::ByteS);
    frame.show();
    frame.SetCurrentPage(FramePage::AddrS);
    EXPECT_EQ(box("AddrS_Idx8")->text(), "4711");
}

TEST_F(FrameUlvraTest, AnImageNeverReadShowsZerosAndEmptyTexts)
{
    frame.ShowImagePages(true);
    EXPECT_EQ(box("LongS_01")->text(), "0");
    EXPECT_EQ(box("LongS_03")->text(), "01.01.2008");
    EXPECT_EQ(box("StringS_02")->text(), "");
    EXPECT_EQ(box("IDN_01")->toolTip(), "");
    EXPECT_EQ(box("AddrS_Idx3")->text(), "0");
}
