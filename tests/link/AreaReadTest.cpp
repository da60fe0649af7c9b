/*
 * Drives the link against the simulated logger to check how addresses, memory areas,
 * identification and clock reach the image, then checks the text, bit-pattern and file-name
 * helpers on plain objects. In the device tests the model holds the values, the simulator answers
 * from them and keeps a transcript of the commands, and the link stores what it decodes in
 * image.ReadImage. The address table has to come first, because area reads build their LOG:GET
 * commands from it. Injected faults are used up by the commands they hit, so a later call in the
 * same test is answered normally. The helper tests open no port and fill ReadImage by hand.
 */
#include "ModelFixture.h"

#include "link/Penta.h"
#include "link/QZLogTexts.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

using namespace qzlink;

using simlogger::FaultKind;
using simlogger::Model;

namespace {
// The seven commands of a complete table read, index 3 to 9 in this order. Tests put the mode
// probe in front of them.
QStringList addressReads()
{
    QStringList lines;
    for (int i = 3; i <= 9; ++i)
        lines << QStringLiteral("LOG:ADDR %1").arg(i);
    return lines;
}
} // namespace

// A logger left in a decimal output format is switched to Penta before its
// addresses are read; a decimal reply of five digits does not pass for Penta.
TEST_F(ModelTest, DecimalModeIsSwitchedBeforeTheAddresses)
{
    // Group 0 is what the probe "LOG:GET 0" reads. In decimal format it answers 12345, five
    // characters and so just as long as a Penta group; length alone cannot tell the two formats
    // apart.
    sim.SetOutputFormat(1);
    sim.SetGroup(0, 12345);
    ASSERT_TRUE(link.ReadAccessAddresses());
    EXPECT_EQ(sim.TranscriptText(), QStringList({"LOG:GET 0", "LOG:CMD 2 0"}) + addressReads());
    EXPECT_EQ(sim.OutputFormat(), simlogger::kPentaFormat);
    // Entry i of AddrS belongs to logger index i + 3, so the last entry, 6, holds index 9.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(image.AddrS[static_cast<size_t>(i)], model.Address(i + 3)) << i;
    EXPECT_EQ(image.AreaAddresses[5], model.Address(8));
    EXPECT_EQ(image.AreaAddresses[4], 0);   // ErrS is not widened
    // BeepS follows BlinkLedRdS, whatever the logger's own index 10 holds.
    EXPECT_EQ(image.AreaAddresses[7], model.Address(9) + 12);
    EXPECT_NE(image.AreaAddresses[7], model.Address(10));
    EXPECT_FALSE(link.AppOwnsPort);

    // Once per connection: the second call only probes the mode.
    sim.ClearTranscript();
    ASSERT_TRUE(link.ReadAccessAddresses());
    EXPECT_EQ(sim.TranscriptText(), QStringList{"LOG:GET 0"});
}

// An address that is refused or is no number stops the table read with its
// message; the table does not count as read, so the next call reads it again.
TEST_F(ModelTest, AnAddressNotTakenStopsTheTableRead)
{
    // The field sends is how often "LOG:ADDR 5" must go out. A refusal is tried three times in
    // all, while a reply that arrives but is no number ends the read after one.
    struct Case {
        const char *name;
        simlogger::Fault fault;
        int sends;
    };
    const Case cases[] = {
        {"refused", fault(FaultKind::Refuse, 3, "LOG:ADDR 5"), 3},
        {"not a number", fault(FaultKind::Garbage, 1, "LOG:ADDR 5", 0, simlogger::FrameReply("0x1B0")), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image makes each case start with an unread table; otherwise the addresses taken
        // at the end of the case before would leave nothing to read.
        image = TFormUlvra();
        sim.ClearTranscript();
        host.reports.clear();
        sim.AddFault(c.fault);
        EXPECT_FALSE(link.ReadAccessAddresses());
        ASSERT_EQ(host.reports.size(), 1);
        EXPECT_EQ(host.reports[0], msgAddrReadError);
        const QStringList sent = sim.TranscriptText();
        EXPECT_FALSE(sent.contains("LOG:ADDR 6"));
        EXPECT_EQ(sent.count("LOG:ADDR 5"), c.sends);
        // Index 3 was answered, yet entry 0 ends as -1: this marks the table as unread, while
        // entry 1 keeps its address. The failing index 5 belongs to entry 2.
        EXPECT_EQ(image.AddrS[0], -1);
        EXPECT_EQ(image.AddrS[1], model.Address(4));   // read before the failure
        EXPECT_EQ(image.AddrS[2], 0);                  // the refusal is not stored
        EXPECT_EQ(image.AreaAddresses[0], 0);          // not widened

        // Without addresses no area is read from a guessed address.
        sim.AddFault(fault(FaultKind::Refuse, 3, "LOG:ADDR 3"));
        sim.ClearTranscript();
        // ReadAreas first tries to load the missing table itself. Three refusals use up the
        // attempts for its first address, so it has to give up; the only LOG:GET allowed in the
        // transcript is the mode probe.
        EXPECT_FALSE(link.ReadAreas(1));
        for (const QString &line : sim.TranscriptText())
            EXPECT_FALSE(line.startsWith("LOG:GET ") && line != "LOG:GET 0") << line.toStdString();

        // Both faults are spent by now, so the table is read from the start and entry 2 gets the
        // address it missed.
        EXPECT_TRUE(link.ReadAccessAddresses());
        EXPECT_EQ(image.AddrS[2], model.Address(5));
    }
}

// ReadAreas(255) sends the group reads of all eight areas and "*IDN?" in the
// area order, and EditImage takes the areas only when every read succeeded.
TEST_F(ModelTest, ReadAreasReadsEveryAreaAndCopiesOnlyACleanRead)
{
    model.GenerateRecords(42);
    // The umlaut lies outside ASCII, so the name also checks that the text survives the way
    // through the logger's bytes.
    model.SetElementText("NAME", "Kühlraum 3");
    ASSERT_TRUE(link.ReadAccessAddresses());

    QStringList expected;
    // Sizes in bytes. Each LOG:GET fetches a group of 4, so ByteS takes four commands at offsets
    // 0, 4, 8 and 12, and all areas together take 404 / 4 = 101. IDN has size 0 here because one
    // "*IDN?" replaces its group reads.
    const struct { ImageArea area; int bytes; } areas[] = {
        {ImageArea::ByteS, 16}, {ImageArea::WordS, 80}, {ImageArea::LongS, 80}, {ImageArea::StringS, 160},
        {ImageArea::DataS, 44}, {ImageArea::IDN, 0}, {ImageArea::BlinkLedRdS, 12}, {ImageArea::BeepS, 12}};
    for (const auto &a : areas) {
        if (a.area == ImageArea::IDN)
            expected << "*IDN?";
        for (int offset = 0; offset < a.bytes; offset += 4)
            expected << QStringLiteral("LOG:GET %1").arg(model.AreaAddress(a.area) + offset);
    }

    sim.ClearTranscript();
    host.lamps.clear();
    link.RefreshOwnsPort = true;   // the area reader waits for the refresh cycle first
    ASSERT_TRUE(link.ReadAreas(255));
    // The host's wait clears RefreshOwnsPort. One wait shows that the reader asked once and then
    // went on.
    EXPECT_EQ(host.waits, 1);
    EXPECT_EQ(sim.TranscriptText(), QStringList{"LOG:GET 0"} + expected);
    // The identification counts with 120 bytes although no group is read for it, which makes 404 +
    // 120 = 524.
    EXPECT_EQ(link.ProgressBytes, 16 + 80 + 80 + 160 + 44 + 120 + 12 + 12);
    // The lamp is lit before anything else and put out last, so it covers the whole read.
    EXPECT_EQ(host.lamps.front(), std::make_pair(Lamp::AppCom, true));
    EXPECT_EQ(host.lamps.back(), std::make_pair(Lamp::AppCom, false));
    EXPECT_FALSE(link.AppOwnsPort);
    for (const auto &a : areas) {
        if (a.area == ImageArea::IDN)
            continue;
        EXPECT_EQ(areaBytes(image.ReadImage.area(a.area)), model.AreaBytes(a.area)) << AreaName(a.area);
    }
    EXPECT_EQ(GetElement(image.ReadImage, "FLCNT"), 42);
    EXPECT_EQ(GetElementText(image.ReadImage, "NAME"), QString("Kühlraum 3"));
    EXPECT_FALSE(image.IsModified());

    // A refused first group: every other read still goes out, nothing more of
    // ByteS is stored, and EditImage keeps what the dialog had.
    model.SetElement("RTCMEASDISP", 99);
    model.SetElement("RTCMEAS", 600);
    // Gives EditImage a value that differs from the logger's 600, so that a copy made in spite of
    // the failure would show.
    SetElement(image.EditImage, "RTCMEAS", 1);
    sim.ClearTranscript();
    sim.AddFault(fault(FaultKind::Refuse, 3, QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::ByteS)).toLatin1()));
    EXPECT_FALSE(link.ReadAreas(255));
    QStringList retried = expected;
    // Puts two more copies of the first command in front: the refused group is sent three times,
    // then the remaining groups follow once each.
    retried.insert(0, 2, expected.first());
    EXPECT_EQ(sim.TranscriptText(), QStringList{"LOG:GET 0"} + retried);
    EXPECT_NE(GetElement(image.ReadImage, "RTCMEASDISP"), 99);
    EXPECT_EQ(GetElement(image.ReadImage, "RTCMEAS"), 600);   // other areas are read all the same
    EXPECT_EQ(GetElement(image.EditImage, "RTCMEAS"), 1);
}

TEST_F(ModelTest, SingleGroupReadsFollowTheLoggerWhileConnected)
{
    ASSERT_TRUE(link.ReadAccessAddresses());
    model.SetRecording(true);
    model.AppendRecords(17);
    model.SetElement("NOW_TINT", -1234);
    model.SetBatteryMillivolts(2875);
    model.SetElement("ALARMDELAY", 90);

    ASSERT_TRUE(link.ReadStatusFlags(link.StatusFlagOffsets));
    // Offsets count bytes within the area, in steps of one 4-byte group. The flags need a single
    // group, the current values below need two, at 0 and 4.
    EXPECT_EQ(link.StatusFlagOffsets, TQZLogCalls::OffsetList{12});
    EXPECT_TRUE(GetFlag(image.ReadImage, "ISLOG"));
    ASSERT_TRUE(link.ReadRecordCount(link.RecordCountOffsets));
    EXPECT_EQ(GetElement(image.ReadImage, "FLCNT"), 17);
    // LastValue keeps the number of the group read last, here the record count.
    EXPECT_EQ(link.LastValue, 17u);
    ASSERT_TRUE(link.ReadCurrentValues(link.CurrentValueOffsets));
    EXPECT_EQ(link.CurrentValueOffsets, (TQZLogCalls::OffsetList{0, 4}));
    EXPECT_EQ(GetElement(image.ReadImage, "NOW_TINT"), -1234);

    // One 32-bit group carries two elements: the battery millivolts in the upper 16 bits and
    // ALARMDELAY in the lower, so 2875 * 65536 + 90 = 188416090.
    EXPECT_EQ(link.ReadBatteryWord(), (2875u << 16) | 90u);
    EXPECT_EQ(GetElement(image.ReadImage, "VCC"), 2875);
    EXPECT_EQ(link.ReadBatteryVoltage(), 2875);
    sim.AddFault(fault(FaultKind::Refuse, 3));
    // After three refusals the result is 0 and not the 2875 of the read before, so a caller can
    // tell that there is no reading.
    EXPECT_EQ(link.ReadBatteryVoltage(), 0);
}

// The logger's end of records moves with its counter, 4 bytes a record, so
// that a counter lost to 0 can be repaired from FLEND - FLSTART.
TEST_F(ModelTest, RecordEndFollowsTheStoredRecords)
{
    ASSERT_TRUE(link.ReadAccessAddresses());
    // Reads everything afresh and returns the bytes between start and end of the records together
    // with the counter. It uses EXPECT because ASSERT returns without a value and cannot stand in
    // a lambda that yields one.
    const auto readBack = [&] {
        EXPECT_TRUE(link.ReadAreas(255));
        return std::make_pair(GetElement(image.ReadImage, "FLEND") - GetElement(image.ReadImage, "FLSTART"),
                              GetElement(image.ReadImage, "FLCNT"));
    };
    EXPECT_EQ(readBack(), std::make_pair(0ll, 0ll));
    EXPECT_GT(GetElement(image.ReadImage, "FLSTART"), 0);   // FLEND alone is no count

    model.GenerateRecords(42);
    // 42 records of 4 bytes put the end 168 bytes behind the start.
    EXPECT_EQ(readBack(), std::make_pair(4ll * 42, 42ll));
    model.SetRecording(true);
    model.AppendRecords(8);
    EXPECT_EQ(readBack(), std::make_pair(4ll * 50, 50ll));

    // A counter lost to 0 leaves the end of records where it was.
    model.SetElement("FLCNT", 0);
    EXPECT_EQ(readBack(), std::make_pair(4ll * 50, 0ll));

    // Really removing the records moves the end back to the start, unlike the lost counter above.
    model.SetRecords({});
    EXPECT_EQ(readBack(), std::make_pair(0ll, 0ll));
}

TEST_F(ModelTest, IdentificationOfEachModel)
{
    // The loop resets the same model object while the port stays open, so each identification must
    // replace the fields of the model before.
    const Model models[] = {Model::Alvik, Model::Bervik, Model::Corvik, Model::Elvik};
    for (Model m : models) {
        SCOPED_TRACE(simlogger::ModelName(m).toStdString());
        model.Reset(m);
        ASSERT_TRUE(link.ReadIdentification());
        // The numbers are byte offsets in the identification record. The reply has another order:
        // its first field, the device name, goes to 24, the second to 0, the third to 56 and the
        // fourth to 40.
        EXPECT_EQ(idnText(24), simlogger::ModelDeviceName(m));
        EXPECT_EQ(idnText(0), QByteArray("QZ Messtechnik"));   // quoted, with its blank
        EXPECT_EQ(idnText(56), QByteArray("12"));
        EXPECT_EQ(idnText(40), QByteArray("345"));
        EXPECT_EQ(idnText(72), QByteArray("0600"));
        EXPECT_EQ(idnText(88), QByteArray("0001"));
        EXPECT_EQ(idnText(104), QByteArray("64"));
    }

    // A short reply changes only the fields it has; overlong fields are cut.
    model.SetIdentityReply("Bervik QZ 7,\"8 8\"");
    // Blanks separate fields just as commas do, except inside quotes: this reply has the four
    // fields Bervik, QZ, 7 and "8 8". The fields at 72 and 104 keep what the last model left
    // there.
    ASSERT_TRUE(link.ReadIdentification());
    EXPECT_EQ(idnText(24), QByteArray("Bervik"));
    EXPECT_EQ(idnText(0), QByteArray("QZ"));
    EXPECT_EQ(idnText(56), QByteArray("7"));
    EXPECT_EQ(idnText(40), QByteArray("8 8"));
    EXPECT_EQ(idnText(72), QByteArray("0600"));
    EXPECT_EQ(idnText(104), QByteArray("64"));
    model.SetIdentityReply("ABCDEFGHIJKLMNOPQRSTUVWXYZ," + QByteArray(30, 'c'));
    ASSERT_TRUE(link.ReadIdentification());
    // The name field runs from 24 up to 40, 16 bytes, and keeps 15 of the 26 letters. The field at
    // 0 has 24 bytes and keeps 23 of the 30. The last byte stays free for the end of the text.
    EXPECT_EQ(idnText(24), QByteArray("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(idnText(0), QByteArray(23, 'c'));

    // A failed query leaves the record alone.
    sim.AddFault(fault(FaultKind::Silence, 3));
    EXPECT_FALSE(link.ReadIdentification());
    EXPECT_EQ(idnText(24), QByteArray("ABCDEFGHIJKLMNO"));
}

TEST_F(ModelTest, ForceLogOverridesDeviceNameAndFirmware)
{
    QTemporaryDir exeDir;
    const QString oldExe = platform::App().ExeDir;
    // The link looks for ForceLog.ini in this folder. The slash belongs to the value, as ExeDir is
    // used as a prefix for file names.
    platform::App().ExeDir = exeDir.path() + "/";
    QFile ini(exeDir.filePath("ForceLog.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Forced]\r\nLoggertype=LOGGER\r\nFirmware=0599\r\n");
    // Closing writes the buffered text to disk; the link opens the file by itself and would
    // otherwise find it empty.
    ini.close();

    model.Reset(Model::Alvik);
    EXPECT_TRUE(link.ReadIdentification());
    EXPECT_EQ(idnText(24), QByteArray("LOGGER"));
    EXPECT_EQ(idnText(72), QByteArray("0599"));
    // Only the device name and the firmware are forced, the other fields still come from the
    // logger.
    EXPECT_EQ(idnText(40), QByteArray("345"));

    // Empty keys change nothing.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Forced]\r\nLoggertype=\r\n");
    ini.close();
    // Loggertype is empty and Firmware is missing altogether. Both cases leave the logger's own
    // text, and the file is read again at each identification, so the earlier override is gone.
    EXPECT_TRUE(link.ReadIdentification());
    EXPECT_EQ(idnText(24), QByteArray("Alvik"));
    EXPECT_EQ(idnText(72), QByteArray("0600"));
    platform::App().ExeDir = oldExe;
}

TEST_F(ModelTest, LoggerClock)
{
    model.SetClockSeconds(86400);   // 2008-01-02 00:00:00
    const platform::TDateTime clock = link.ReadLoggerClock();
    // The logger counts seconds from 2008-01-01, which is day 39448 as a TDateTime; 86400 seconds
    // make it 39449. The tolerance is 30 seconds written as a fraction of a day, because time
    // passes during the test.
    EXPECT_NEAR(clock, 39449.0, 30.0 / 86400);
    EXPECT_EQ(link.LoggerClock, clock);
    // LoggerNow gives the logger's time without another reading: it follows the PC clock, shifted
    // by the ClockOffset that ReadLoggerClock sets.
    EXPECT_NEAR(link.LoggerNow(), clock, 30.0 / 86400);

    sim.SetHandler("LOG:CMD 21", [](simlogger::SimLogger &, const QByteArray &, const QByteArray &) {
        return simlogger::Reply::payload("noon");
    });
    // A reply that is no number counts as 0 seconds and so gives exactly the logger's day zero.
    // ClockOffset is still set from it, as logger time minus PC time in days.
    EXPECT_EQ(link.ReadLoggerClock(), 39448.0);
    EXPECT_NEAR(link.ClockOffset, 39448.0 - platform::Now(), 30.0 / 86400);
}

TEST(TextHelpers, SourceAndModeTexts)
{
    TFormUlvra image;
    TQZLogCalls link;
    // The text functions that are not static read from this image, so it has to be set before they
    // are called.
    link.SetImageHolder(&image);
    EXPECT_EQ(TQZLogCalls::SourceText(3), msgModeByPC);
    EXPECT_EQ(TQZLogCalls::SourceText(7), msgModeByUnknown);
    // 255 stands apart from other unknown codes: it gives a dash, while 7 gives the text for
    // unknown.
    EXPECT_EQ(TQZLogCalls::SourceText(255), "-");

    struct Case { char start, stop; QString startText, stopText; };
    const Case cases[] = {
        {'0', '0', msgModeManually, msgStopByManualRing},
        {'2', '4', msgModeByStartTimePreset, msgStopByRecordsPreset},
        {'3', '9', "-", msgNothing},
    };
    // The modes are stored as digit characters, not as numbers, in bytes 112 and 113 of StringS. A
    // character without a text gives a dash for the start but msgNothing for the stop.
    for (const Case &c : cases) {
        image.ReadImage.StringS[112] = static_cast<uint8_t>(c.start);
        image.ReadImage.StringS[113] = static_cast<uint8_t>(c.stop);
        EXPECT_EQ(link.StartModeText(), c.startText) << c.start;
        EXPECT_EQ(link.StopModeText(), c.stopText) << c.stop;
    }

    // Byte 14 is a bit mask that both source texts read. The PC is listed even when no bit is set,
    // and the four bits of 0x0F give three texts, none of them twice.
    image.ReadImage.ByteS[14] = 0;
    EXPECT_EQ(link.StartSourcesText(), msgModeByPC);
    image.ReadImage.ByteS[14] = 0x0F;
    EXPECT_EQ(link.StartSourcesText(), msgModeByKey + "/" + msgModeByReed + "/" + msgModeByPC);
    image.ReadImage.ByteS[14] = 0x02;
    EXPECT_EQ(link.StopSourcesText(), msgModeByKey + "/" + msgModeByPC);
}

TEST(TextHelpers, MemoryUsageAndBitPatterns)
{
    TFormUlvra image;
    TQZLogCalls link;
    link.SetImageHolder(&image);
    // The expected texts have a decimal comma, and the periods further down are written with one,
    // so the locale must not depend on the machine.
    platform::SetFormatLocale("de_DE");
    struct Case { uint32_t count, memory; QString text; };
    // 5 of 1000 is 0.5 percent and shows as "< 1%"; 30208 of 60416 is exactly half. The largest
    // count shows that the share is not capped at 100 and that multiplying by 100 must not be done
    // in 32 bits, where it would overflow.
    const Case cases[] = {
        {5, 1000, "< 1%"}, {30208, 60416, "50,00%"}, {60416, 60416, "100,00%"},
        {0xFFFFFFFFu, 20480, platform::FormatFloat("#0.00", 0xFFFFFFFFu / 20480.0L * 100) + "%"},
        {12, 0, msgNothing},   // no memory size: no share, and no division by zero
    };
    for (const Case &c : cases) {
        SetElement(image.ReadImage, "FLCNT", c.count);
        SetElement(image.ReadImage, "MEMORY", c.memory);
        EXPECT_EQ(link.MemoryUsageText(), c.text) << c.count << "/" << c.memory;
    }

    // The lowest bit comes first: 5 has bits 0 and 2 set and reads "1010", then zeros up to 32
    // characters.
    EXPECT_EQ(TQZLogCalls::BitsToText(5), "1010" + QString(28, '0'));
    // Going back, the position is the bit number, so "01" sets bit 1, which is 2. Characters after
    // the 32nd are ignored, and one that is not a 1, such as the x, leaves its bit clear.
    EXPECT_EQ(TQZLogCalls::TextToBits("01"), 2u);
    EXPECT_EQ(TQZLogCalls::TextToBits(QString(41, '1')), 0xFFFFFFFFu);
    EXPECT_EQ(TQZLogCalls::TextToBits("1x1"), 5u);
    for (uint32_t v : {0u, 1u, 0x80000001u, 0xDEADBEEFu})
        EXPECT_EQ(TQZLogCalls::TextToBits(TQZLogCalls::BitsToText(v)), v);

    struct Period { QString text; uint32_t first, second; };
    // A period gives two bits per unit, filled from the lowest up: 1,5 makes 3 bits, 0x7, and 20
    // makes 40 bits, 32 in the first word and 8 in the second. 40 would need 80 and stops at 64.
    // Zero and negative periods give none, but text that is no number gives one bit.
    const Period periods[] = {
        {"1,5", 0x7u, 0u}, {"20", 0xFFFFFFFFu, 0xFFu}, {"16", 0xFFFFFFFFu, 0u}, {"40", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"0,25", 0x1u, 0u},   // half a bit rounds away from zero
        {"0", 0u, 0u}, {"-3", 0u, 0u}, {"abc", 1u, 0u},
    };
    for (const Period &p : periods) {
        // Starting at 99 shows that both words are written even when their result is 0.
        uint32_t a = 99, b = 99;
        TQZLogCalls::PeriodToBlinkPattern(p.text, a, b);
        EXPECT_EQ(a, p.first) << p.text.toStdString();
        EXPECT_EQ(b, p.second) << p.text.toStdString();
    }
}

TEST(TextHelpers, NextFileNameCountsOnFromTheHighestRun)
{
    TFormUlvra image;
    TQZLogCalls link;
    link.SetImageHolder(&image);
    // Lot and serial number are each filled with zeros to four digits, so 12 and 345 become
    // 00120345.
    SetElement(image.ReadImage, "LongS.LOT", 12);
    SetElement(image.ReadImage, "LongS.SERIAL", 345);

    struct Case { const char *name; QStringList files; QString expected; };
    // The next run is the highest one found plus 1, so with 1, 2 and 10 present it is 11 and the
    // gap from 3 to 9 stays open. Another extension, another serial number or a run that is not
    // all digits does not count.
    const Case cases[] = {
        {"empty folder", {}, "SN_00120345_1.dbf"},
        {"with a gap and foreign names",
         {"SN_00120345_1.dbf", "SN_00120345_2.dbf", "SN_00120345_10.dbf", "SN_00120345_abc.dbf",
          "SN_00120345_12.bin", "SN_00120346_50.dbf", "SN_00120345_7x.dbf", "other_99.dbf"},
         "SN_00120345_11.dbf"},
        {"letter case as on Windows", {"sn_00120345_3.DBF"}, "SN_00120345_4.dbf"},
        // As six-digit texts 1000000 would sort below 999999 and the next name
        // would be one already in use.
        {"past six digits", {"SN_00120345_999999.dbf", "SN_00120345_1000000.dbf"}, "SN_00120345_1000001.dbf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Empty files will do, since only their names decide the result.
        for (const QString &f : c.files) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(link.NextFileName(dir.path() + "/", ".dbf"), c.expected);
    }

    SetElement(image.ReadImage, "LongS.LOT", 123456);
    SetElement(image.ReadImage, "LongS.SERIAL", 7);
    QTemporaryDir dir;
    // Four digits are a minimum and not a limit: lot 123456 keeps all six, while serial 7 becomes
    // 0007. An empty folder starts at run 1 for this extension too.
    EXPECT_EQ(link.NextFileName(dir.path() + "/", ".set"), "SN_1234560007_1.set");
}
