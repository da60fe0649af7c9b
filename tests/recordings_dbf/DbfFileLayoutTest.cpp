// The bytes a created and appended measurement file holds, compared with files
// written out by hand, and the patterns and field texts of the writer.
#include "DbfTestSupport.h"

#include "platform/gui/MessageBox.h"
#include "recordings/DBF.h"
#include "recordings/DbfTexts.h"

using namespace dbftest;
using recordings::TDBF;
using recordings::TDBFCreate;

namespace {

// Every layout must come out the same whatever the locale's decimal separator.
class DbfLayout : public ::testing::TestWithParam<const char *> {
protected:
    // Declared before dir, so the locale and the pinned clock are in force before anything else in
    // the fixture exists and are put back last.
    PinnedEnvironment env{QString::fromLatin1(GetParam())};
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Each TEST_P here runs twice, once with a decimal comma and once with a point. The expected bytes
// are the same literals for both, so a comma reaching the file fails the de_DE run.
INSTANTIATE_TEST_SUITE_P(Locales, DbfLayout, ::testing::Values("de_DE", "en_US"));

// One record of the humidity field set, appended as the read-out does it.
struct HumidityRecord {
    // The members follow the order of humidityFieldSet(), because appendRun addresses the fields
    // by position, 0 to 6.
    int number;
    double dateTime;
    const char *date;
    const char *time;
    double temperature;
    double humidity;  // NaN: left blank, and so is the dew point
    double dewPoint;
};

// ReadStructure has to come first: it supplies the field list that the SetField calls index. The
// function returns void because the ASSERT macros return from it. A failure here does not stop the
// calling test, which goes on to compare the bytes.
void appendRun(const QString &file, const std::vector<HumidityRecord> &records)
{
    TDBF dbf;
    ASSERT_TRUE(dbf.ReadStructure(file));
    ASSERT_GT(dbf.OpenForAppend(), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        const HumidityRecord &r = records[i];
        // Clears what the previous record left. In the three-record test, record 2 sets no
        // humidity, and without this its field could still show the 45.250 of record 1.
        dbf.BlankRecord();
        dbf.SetFieldFloat(0, r.number);
        dbf.SetFieldFloat(1, r.dateTime);
        dbf.SetFieldText(2, QString::fromLatin1(r.date));
        dbf.SetFieldText(3, QString::fromLatin1(r.time));
        dbf.SetFieldFloat(4, r.temperature);
        dbf.SetFieldFloat(5, r.humidity);  // NaN is not written
        dbf.SetFieldFloat(6, r.dewPoint);
        // True only for the last record: with three records, i + 1 is 1, 2 and then 3. That final
        // append also brings the count and the end mark into the file.
        ASSERT_TRUE(dbf.AppendRecord(i + 1 == records.size()));
    }
    // After a final append the object is closed already, so these two calls must then leave the
    // file as it is.
    dbf.WriteRecordCount();
    dbf.Close();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST_P(DbfLayout, CreatedFileWithoutRecordsEndsWithTerminatorAndZero)
{
    const QString file = path("empty.dbf");
    createTable(file, {{"NUMBER", 'N', 10, 0}, {"TIME", 'C', 12, 0}});
    // The year is stored as 2014 - 1900 = 114, and month and day come from the pinned clock.
    // Header length is 32 + 2 * 32 + 1 = 97, counting the 0x0D but not the 0x00 behind it. Record
    // length is 1 flag byte + 10 + 12 = 23.
    const QByteArray expected = headerBlock(114, 3, 5, 0, 97, 23) + descriptor("NUMBER", 'N', 10, 0) +
                                descriptor("TIME", 'C', 12, 0) + hex("0d00");
    EXPECT_EQ(readBytes(file).toHex(' '), expected.toHex(' '));

    // A run without records leaves the file as it was created.
    TDBF run;
    ASSERT_TRUE(run.ReadStructure(file));
    ASSERT_GT(run.OpenForAppend(), 0);
    run.WriteRecordCount();
    run.Close();
    EXPECT_EQ(readBytes(file).toHex(' '), expected.toHex(' '));

    TDBF reader;
    ASSERT_GT(reader.Open(file), 0);
    EXPECT_EQ(reader.Structure.RecordCount, 0);
    // The header stores 97, but in a table without records the reader counts the extra 0x00 as
    // well and reports 98, the size of the whole file.
    EXPECT_EQ(reader.Structure.HeaderLength, 98);  // behind the 0x00
    EXPECT_EQ(reader.Structure.RecordLength, 23);
    EXPECT_EQ(reader.Structure.FieldCount, 2);
    EXPECT_DOUBLE_EQ(reader.Structure.Date, platform::EncodeDateTime(2014, 3, 5));
    // Without records, First fails and sets AtEnd, while CurrentRecord stays at -1 and not at 0.
    EXPECT_FALSE(reader.First());
    EXPECT_EQ(reader.AtEnd, 1);
    EXPECT_EQ(reader.CurrentRecord, -1);
    EXPECT_FALSE(reader.Last());
}

TEST_P(DbfLayout, ReadOutFieldSetWithThreeRecords)
{
    const QString file = path("SN_0012_0345_1.dbf");
    createTable(file, humidityFieldSet());
    // Noon gives the fraction .5, and the later records add 1/1440 of a day, one minute, which
    // shows as .000694444 at nine decimals.
    const double t0 = platform::EncodeDateTime(2014, 3, 5, 12, 0, 0);
    appendRun(file, {
                        {1, t0, "05.03.2014", "12: 0: 0", 21.5, 45.25, 8.875},
                        {2, t0 + 1.0 / 1440, "05.03.2014", "12: 1: 0", -5.125, kNaN, kNaN},
                        {3, t0 + 2.0 / 1440, "05.03.2014", "12: 2: 0", 0, 100, -12.3456},
                    });

    // Seven fields give 32 + 7 * 32 + 1 = 257 header bytes, and 1 + 10 + 18 + 10 + 12 + 3 * 8 = 75
    // bytes for each record.
    QByteArray expected = headerBlock(114, 3, 5, 3, 257, 75);
    for (const FieldSpec &f : humidityFieldSet())
        expected += descriptor(f.name, f.type, f.length, f.decimals);
    // No 0x00 follows here: the first record is written over it, directly behind the terminator.
    expected += char(0x0D);
    //           flag NUMBER      DATETIME            DATE        TIME          TEMPCELS  HUMIDITY  DEWCELS
    expected += " " "         1" "   41703.500000000" "05.03.2014" "    12: 0: 0" "  21.500" "  45.250" "   8.875";
    // The two NaN values leave eight blanks each, so the record keeps its 75 bytes and the next
    // one starts where it should.
    expected += " " "         2" "   41703.500694444" "05.03.2014" "    12: 1: 0" "  -5.125" "        " "        ";
    expected += " " "         3" "   41703.501388889" "05.03.2014" "    12: 2: 0" "   0.000" " 100.000" " -12.346";
    expected += char(0x1A);
    EXPECT_EQ(readBytes(file), expected);
    // Spells the start out without headerBlock, so an error in that helper cannot hide. 72 is 114,
    // the count is 3 in four bytes, 01 01 is 257 and 4b is 75, low byte first.
    EXPECT_EQ(readBytes(file).left(12).toHex(' '), QByteArray("03 72 03 05 03 00 00 00 01 01 4b 00"));
}

TEST_P(DbfLayout, AppendRunAfterEarlierRunLeavesOneEndMarkAndNewCount)
{
    const QString file = path("append.dbf");
    createTable(file, {{"NUMBER", 'N', 10, 0}, {"TEMPCELS", 'N', 8, 3}});
    // An ASSERT inside the lambda leaves only the lambda; the comparison after the call still
    // runs.
    const auto run = [&file](std::vector<std::pair<int, double>> rows) {
        TDBF dbf;
        ASSERT_TRUE(dbf.ReadStructure(file));
        ASSERT_GT(dbf.OpenForAppend(), 0);
        for (size_t i = 0; i < rows.size(); ++i) {
            dbf.BlankRecord();
            dbf.SetFieldFloat(0, rows[i].first);
            dbf.SetFieldFloat(1, rows[i].second);
            ASSERT_TRUE(dbf.AppendRecord(i + 1 == rows.size()));
        }
        dbf.WriteRecordCount();
        dbf.Close();
    };
    // Drops the first eight bytes, which are version, date and count. The header lambda puts them
    // back with the count wanted, so one block serves both runs. The record length 19 is 1 + 10 +
    // 8.
    const QByteArray head = headerBlock(114, 3, 5, 0, 97, 19).mid(8) ;
    const QByteArray fields = descriptor("NUMBER", 'N', 10, 0) + descriptor("TEMPCELS", 'N', 8, 3) + char(0x0D);
    const auto header = [&](uint32_t count) { return hex("03720305") + le32(count) + head + fields; };

    run({{1, 20.0}, {2, 20.5}});
    EXPECT_EQ(readBytes(file), header(2) + " " "         1" "  20.000" + " " "         2" "  20.500" + char(0x1A));

    // The new record has to overwrite the 0x1A of the first run. If it were put behind that mark,
    // every later record would be shifted by one byte against the fixed record length.
    run({{3, -0.25}});
    EXPECT_EQ(readBytes(file), header(3) + " " "         1" "  20.000" + " " "         2" "  20.500" + " " +
                                   "         3" "  -0.250" + char(0x1A));
}

// A file whose previous run ended without its end mark (the program stopped
// between two records) keeps its last record: the next run starts behind it.
TEST_P(DbfLayout, AppendToFileWithoutEndMarkKeepsItsLastRecord)
{
    const QString file = path("noend.dbf");
    // The header takes 32 + 32 + 1 = 65 bytes and the one record 5, so the file ends at byte 70
    // with the digit 7. A writer that stepped back one byte without looking for the 0x1A would
    // overwrite that digit.
    const QByteArray start =
        headerBlock(114, 3, 5, 1, 65, 5) + descriptor("N", 'N', 4, 0) + char(0x0D) + QByteArray(" " "   7");
    writeBytes(file, start);
    TDBF dbf;
    ASSERT_TRUE(dbf.ReadStructure(file));
    ASSERT_GT(dbf.OpenForAppend(), 0);
    dbf.BlankRecord();
    dbf.SetFieldFloat(0, 8);
    // Neither WriteRecordCount nor Close follows before the bytes are read, so the final append
    // alone must have put count and end mark on disk.
    ASSERT_TRUE(dbf.AppendRecord(true));
    const QByteArray bytes = readBytes(file);
    EXPECT_EQ(bytes.mid(4, 4), le32(2));
    EXPECT_EQ(bytes.mid(65), QByteArray(" " "   7" " " "   8" "\x1a"));
}

TEST_P(DbfLayout, DeletedRecordIsSkippedByScanButReturnedByGo)
{
    const QString file = path("deleted.dbf");
    // Three records of 1 + 8 + 12 = 21 bytes. The first byte of each is its flag: a blank for a
    // valid record, an asterisk for a deleted one.
    writeBytes(file, headerBlock(114, 3, 5, 3, 97, 21) + descriptor("VALUE", 'N', 8, 3) +
                         descriptor("NAME", 'C', 12, 0) + char(0x0D) + " " "  12.300" "          ab" + "*" +
                         "   1.000" "gone        " + " " "  -0.500" "  c         " + char(0x1A));
    TDBF dbf;
    ASSERT_GT(dbf.Open(file), 0);
    const QString point = QString(platform::CurrentFormatSettings().DecimalSeparator);
    ASSERT_TRUE(dbf.First());
    EXPECT_EQ(dbf.FieldText(0), "12" + point + "300");
    EXPECT_EQ(dbf.FieldText(1), QStringLiteral("          ab"));  // a C field keeps its blanks
    ASSERT_TRUE(dbf.Next());
    // The scan does not count the deleted record, so this is 1 although the record is the third in
    // the file. Go and Last use the physical index, which is 2 for the same record.
    EXPECT_EQ(dbf.CurrentRecord, 1);
    EXPECT_EQ(dbf.FieldText(0), "-0" + point + "500");
    EXPECT_FALSE(dbf.Next());
    EXPECT_EQ(dbf.AtEnd, 1);

    ASSERT_TRUE(dbf.Go(1));
    EXPECT_EQ(dbf.ReadBuffer[0], '*');
    EXPECT_EQ(dbf.FieldText(1), QStringLiteral("gone        "));
    ASSERT_TRUE(dbf.Last());
    EXPECT_EQ(dbf.CurrentRecord, 2);
    EXPECT_EQ(dbf.FieldText(1), QStringLiteral("  c         "));
    // Index 3 lies at byte 97 + 3 * 21 = 160, where the 0x1A stands. Go fails there, yet
    // CurrentRecord has moved to 3.
    EXPECT_FALSE(dbf.Go(3));  // the end mark
    EXPECT_EQ(dbf.CurrentRecord, 3);
    EXPECT_EQ(dbf.AtEnd, 1);
    EXPECT_FALSE(dbf.Go(-1));
}

TEST_P(DbfLayout, StoredHeaderLengthOf32kPlus2IsRead32kPlus1)
{
    const QString withRecords = path("hl_records.dbf");
    // One field puts the terminator at byte 64 and the first record at 65, but the header claims
    // 66. Taken literally, that would shift each field by one byte.
    writeBytes(withRecords, headerBlock(114, 3, 5, 2, 66, 5) + descriptor("N", 'N', 4, 0) + char(0x0D) +
                                " " "   1" " " "   2" + char(0x1A));
    TDBF dbf;
    ASSERT_GT(dbf.Open(withRecords), 0);
    EXPECT_EQ(dbf.Structure.HeaderLength, 65);
    ASSERT_TRUE(dbf.First());
    EXPECT_EQ(dbf.FieldText(0), QStringLiteral("1"));
    ASSERT_TRUE(dbf.Next());
    EXPECT_EQ(dbf.FieldText(0), QStringLiteral("2"));

    const QString empty = path("hl_empty.dbf");
    // The same stored 66 is right here, because the 0x00 behind the terminator belongs to the
    // header of a table without records.
    writeBytes(empty, headerBlock(114, 3, 5, 0, 66, 5) + descriptor("N", 'N', 4, 0) + hex("0d00"));
    TDBF none;
    ASSERT_GT(none.Open(empty), 0);
    EXPECT_EQ(none.Structure.HeaderLength, 66);
    EXPECT_FALSE(none.First());
}

TEST(DbfPatterns, DisplayAndEditPatternsOfFields)
{
    // An N field's whole part gets length - decimals - 1 places, the 1 being the point: 8, 3
    // leaves four, hence ###0. Without decimals there is no point and the full length counts. The
    // edit pattern demands only the first decimal, and types other than N have no pattern.
    struct Case {
        char type;
        int length, decimals;
        const char *display, *edit;
    } cases[] = {
        {'N', 8, 3, "###0.000", "###0.0##"},
        {'N', 18, 9, "#######0.000000000", "#######0.0########"},
        {'N', 10, 0, "#########0", "#########0"},
        {'N', 3, 1, "0.0", "0.0"},
        {'N', 1, 0, "0", "0"},
        {'C', 12, 0, "", ""},
        {'D', 8, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + std::to_string(c.length) + "." + std::to_string(c.decimals));
        EXPECT_EQ(recordings::DbfDisplayFormat(c.type, c.length, c.decimals), QString::fromLatin1(c.display));
        EXPECT_EQ(recordings::DbfEditFormat(c.type, c.length, c.decimals), QString::fromLatin1(c.edit));
    }
}

TEST_P(DbfLayout, FieldValuesAreRightAlignedWithPointAndCutToTheirField)
{
    const QString file = path("fields.dbf");
    // The record is 1 + 8 + 10 + 10 = 29 bytes long, with the fields at offsets 1, 9 and 19.
    createTable(file, {{"N83", 'N', 8, 3}, {"N100", 'N', 10, 0}, {"C10", 'C', 10, 0}});
    TDBF dbf;
    ASSERT_TRUE(dbf.ReadStructure(file));
    // -0.0625 and 2.5 are exact in binary, so they are real ties: rounding to even would give
    // -0.062 and 2. 123456.789 needs ten places and loses the last two characters. The umlaut is
    // two bytes in this source but the single byte E4 in the field, which leaves seven blanks
    // before it.
    struct Case {
        int field;
        double value;       // used when text is null
        const char *text;
        const char *stored; // the field's bytes
    } cases[] = {
        {0, 12.3, nullptr, "  12.300"},
        {0, -0.0625, nullptr, "  -0.063"},  // ties away from zero
        {0, 123456.789, nullptr, "123456.7"},  // too long: keeps its leading digits
        {1, 1, nullptr, "         1"},
        {1, 2.5, nullptr, "         3"},
        {1, -2.5, nullptr, "        -3"},
        {2, 0, "abc", "       abc"},
        {2, 0, "ABCDEFGHIJKLM", "ABCDEFGHIJ"},
        {2, 0, "Zäh", "       Z\xe4h"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        dbf.BlankRecord();
        if (c.text)
            dbf.SetFieldText(c.field, QString::fromUtf8(c.text));
        else
            dbf.SetFieldFloat(c.field, c.value);
        const recordings::dbfIIIFieldDefs &f = dbf.Fields[c.field];
        EXPECT_EQ(dbf.RecordText.mid(f.Offset, f.Length), QByteArray(c.stored));
        EXPECT_EQ(dbf.RecordText.size(), 29);
        // Shows that nothing outside the field was touched. For 12.3 the six characters of 12.300
        // leave 29 - 6 = 23 blanks in the record.
        EXPECT_EQ(dbf.RecordText.count(' '), 29 - QByteArray(c.stored).trimmed().size());
    }
}

TEST(DbfCreateFailure, HeaderThatCannotBeWrittenIsReported)
{
    // Messages asked by earlier tests would spoil the count of one checked below.
    platform::gui::ClearAskedMessages();
    platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
    QTemporaryDir dir;
    TDBFCreate create;
    create.Init();
    ASSERT_TRUE(create.AddField(QStringLiteral("NUMBER"), 'N', 0, 10));
    create.BuildHeader();
    EXPECT_LE(create.CreateFile(dir.filePath(QStringLiteral("missing/folder/x.dbf"))), 0);
    // Taken out before the assertions, since a failing ASSERT returns at once and would leave the
    // responder in place for later tests.
    platform::gui::SetMessageResponder({});
    ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
    const platform::gui::MessageRequest &asked = platform::gui::AskedMessages().front();
    EXPECT_EQ(asked.text, recordings::msgdBaseHeaderNoWrite);
    EXPECT_EQ(asked.title, recordings::msgdBaseHeaderNoWriteTitle);
    EXPECT_EQ(asked.type, platform::gui::MsgType::Warning);
    EXPECT_EQ(asked.buttons, unsigned(platform::gui::mbOK));
}

TEST(DbfCreateFields, RefusesFieldsTheFormatCannotHold)
{
    TDBFCreate create;
    create.Init();
    // The arguments are name, type, decimals and length. A name has 1 to 10 characters, and a
    // length must fit the descriptor's single byte, so 0 and 256 are refused.
    EXPECT_FALSE(create.AddField(QString(), 'N', 0, 10));
    EXPECT_FALSE(create.AddField(QStringLiteral("ELEVENCHARS"), 'N', 0, 10));
    EXPECT_FALSE(create.AddField(QStringLiteral("ZERO"), 'N', 0, 0));
    EXPECT_FALSE(create.AddField(QStringLiteral("WIDE"), 'C', 0, 256));
    EXPECT_TRUE(create.AddField(QStringLiteral("TENCHARSOK"), 'C', 3, 255));
    EXPECT_EQ(create.Fields.size(), 1u);
    EXPECT_EQ(create.Fields[0].Decimals, 0);  // decimals only for N fields
    // The four refused fields left no block behind, and the next offset is 1 for the flag byte +
    // 255 = 256.
    EXPECT_EQ(create.Blocks.size(), 2u);
    EXPECT_EQ(create.NextOffset, 256);
}
