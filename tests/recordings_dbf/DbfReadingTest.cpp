// Reading while another object appends, reopening, and the whole-file read
// that the measurement window takes its columns from.
#include "DbfTestSupport.h"

#include "recordings/DbfRecordBlock.h"

#include <cmath>

using namespace dbftest;
using recordings::TDBF;

namespace {

class DbfReading : public ::testing::TestWithParam<const char *> {
protected:
    PinnedEnvironment env{QString::fromLatin1(GetParam())};
    QTemporaryDir dir;
    // The initializer uses dir, so this member must stay declared after it.
    QString file = dir.filePath(QStringLiteral("reading.dbf"));

    // The appender stays open between records, as during a read-out.
    void appendRecords(TDBF &appender, int from, int to, bool lastIsFinal)
    {
        // Both ends are included. With lastIsFinal false the appender stays open and the header
        // keeps its old count; with true the record numbered to ends the run.
        for (int n = from; n <= to; ++n) {
            appender.BlankRecord();
            appender.SetFieldFloat(0, n);
            appender.SetFieldFloat(1, n * 1.25);
            appender.SetFieldText(2, QStringLiteral("r%1").arg(n));
            ASSERT_TRUE(appender.AppendRecord(lastIsFinal && n == to));
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, DbfReading, ::testing::Values("de_DE", "en_US"));

} // namespace

TEST_P(DbfReading, ReaderFollowsAFileBeingAppendedTo)
{
    createTable(file, {{"NUMBER", 'N', 10, 0}, {"TEMPCELS", 'N', 8, 3}, {"NAME", 'C', 6, 0}});
    TDBF reader;
    // An empty table with three fields has a header length of 4 * 32 + 2 = 130 for the reader, but
    // the first record goes to byte 129, over the 0x00. The start of the data therefore moves
    // while this reader is open.
    ASSERT_GT(reader.Open(file), 0);  // opened while the file has no records yet
    EXPECT_FALSE(reader.First());

    TDBF appender;
    ASSERT_TRUE(appender.ReadStructure(file));
    ASSERT_GT(appender.OpenForAppend(), 0);
    appendRecords(appender, 1, 2, false);

    // The header count is patched only at the end of the run ...
    ASSERT_TRUE(reader.ReadRecordCount());
    EXPECT_EQ(reader.Structure.RecordCount, 0);
    // ... but the records are there already.
    ASSERT_TRUE(reader.Go(1));
    // Go looks at the file itself and not at the record count, which is still 0 here.
    EXPECT_EQ(reader.FieldText(0), QStringLiteral("2"));

    appendRecords(appender, 3, 4, true);
    EXPECT_FALSE(appender.IsOpen());
    ASSERT_TRUE(reader.ReadRecordCount());
    EXPECT_EQ(reader.Structure.RecordCount, 4);
    ASSERT_TRUE(reader.Last());
    EXPECT_EQ(reader.FieldText(0), QStringLiteral("4"));
    EXPECT_EQ(reader.FieldText(1), "5" + QString(platform::CurrentFormatSettings().DecimalSeparator) + "000");
    // The four leading blanks are compared too, so a read that is off by one byte shows up here,
    // while a number with its blanks removed could hide it.
    EXPECT_EQ(reader.FieldText(2), QStringLiteral("    r4"));
    reader.Close();

    // A second run; the reader continues where it stopped.
    ASSERT_TRUE(appender.ReadStructure(file));
    ASSERT_GT(appender.OpenForAppend(), 0);
    appendRecords(appender, 5, 6, true);
    // Record indexes start at 0, so 4 is the first record of the second run, the one numbered 5.
    // Reopen also takes in the new count.
    ASSERT_GT(reader.Reopen(4), 0);
    EXPECT_EQ(reader.Structure.RecordCount, 6);
    EXPECT_EQ(reader.CurrentRecord, 4);
    EXPECT_EQ(reader.FieldText(0), QStringLiteral("5"));
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.FieldText(0), QStringLiteral("6"));
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.AtEnd, 1);
}

TEST_P(DbfReading, FieldListAndHeaderStayAfterClose)
{
    createTable(file, widestFieldSet());
    TDBF dbf;
    ASSERT_TRUE(dbf.ReadStructure(file));
    EXPECT_FALSE(dbf.IsOpen());
    EXPECT_EQ(dbf.Structure.RecordLength, 83);
    // 9 * 32 + 2 = 290: the table has no records, so the 0x00 behind the terminator is included.
    EXPECT_EQ(dbf.Structure.HeaderLength, 290);
    ASSERT_EQ(dbf.Fields.size(), widestFieldSet().size());
    // Offset 0 of a record is its flag byte. The fields follow without gaps, at 1, 11, 29, 39 and
    // so on.
    int offset = 1;
    for (size_t i = 0; i < dbf.Fields.size(); ++i) {
        const FieldSpec &wanted = widestFieldSet()[i];
        EXPECT_EQ(dbf.Fields[i].Name, QString::fromLatin1(wanted.name));
        EXPECT_EQ(dbf.Fields[i].Type, wanted.type);
        EXPECT_EQ(dbf.Fields[i].Length, wanted.length);
        EXPECT_EQ(dbf.Fields[i].Decimals, wanted.decimals);
        EXPECT_EQ(dbf.Fields[i].Offset, offset);
        EXPECT_EQ(dbf.DisplayFormat(int(i)), recordings::DbfDisplayFormat(wanted.type, wanted.length, wanted.decimals));
        offset += wanted.length;
    }
}

TEST_P(DbfReading, WholeFileReadAnswersLikeTheRecordReader)
{
    createTable(file, {{"NUMBER", 'N', 10, 0}, {"TEMPCELS", 'N', 8, 3}, {"NAME", 'C', 6, 0}});
    TDBF appender;
    ASSERT_TRUE(appender.ReadStructure(file));
    ASSERT_GT(appender.OpenForAppend(), 0);
    appendRecords(appender, 1, 5, false);
    appender.BlankRecord();  // a record with blank numbers
    ASSERT_TRUE(appender.AppendRecord(true));
    // The writer writes valid records only; mark record 2 deleted by hand.
    QByteArray bytes = readBytes(file);
    const int headerLength = 32 * 4 + 1, recordLength = 25;
    // The flag of the record with index 2 is at 129 + 2 * 25 = 179, and the record length is 1 +
    // 10 + 8 + 6.
    bytes[headerLength + 2 * recordLength] = '*';
    writeBytes(file, bytes);

    TDBF dbf;
    ASSERT_GT(dbf.Open(file), 0);
    recordings::DbfRecordBlock block;
    ASSERT_TRUE(dbf.ReadAllRecords(block));
    ASSERT_EQ(block.Count(), 6);
    EXPECT_TRUE(block.IsDeleted(2));
    // Runs by physical index through both readers, so the deleted record and the blank one are
    // compared as well.
    for (int i = 0; i < block.Count(); ++i) {
        ASSERT_TRUE(dbf.Go(i));
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(block.FieldText(i, f), dbf.FieldText(f)) << "record " << i << " field " << f;
    }
    EXPECT_EQ(block.ValidRecords(), (std::vector<int32_t>{0, 1, 3, 4, 5}));

    // Leaves out the deleted record by default, which gives 1.25, 2.5, 5.0, 6.25 and NaN. Element
    // 2 thus belongs to record index 3, and ValidRecords is needed to get from one to the other.
    const std::vector<double> temperatures = block.Column(1);
    ASSERT_EQ(temperatures.size(), 5u);
    EXPECT_EQ(temperatures[0], 1.25);
    EXPECT_EQ(temperatures[2], 5.0);
    EXPECT_TRUE(std::isnan(temperatures[4]));
    // With false the deleted record stays in, and element and record index agree.
    EXPECT_EQ(block.Column(0, false).size(), 6u);
    double value = 0;
    EXPECT_FALSE(block.FieldValue(0, 2, value));  // text, not a number
    EXPECT_FALSE(block.FieldValue(6, 0, value));  // beyond the block

    recordings::DbfRecordBlock tail;
    // Asks for 100 records from index 4 on, where only two are left. The block is cut to those and
    // the call still succeeds.
    ASSERT_TRUE(dbf.ReadRecords(4, 100, tail));
    EXPECT_EQ(tail.FirstRecord(), 4);
    EXPECT_EQ(tail.Count(), 2);
    // Indexes inside a block count from its first record, so 0 here is record 4 of the file.
    EXPECT_EQ(tail.FieldText(0, 0), QStringLiteral("5"));
}

TEST_P(DbfReading, FieldTextIsCutAfter23Characters)
{
    createTable(file, {{"LONGTEXT", 'C', 30, 0}});
    TDBF appender;
    ASSERT_TRUE(appender.ReadStructure(file));
    ASSERT_GT(appender.OpenForAppend(), 0);
    appender.BlankRecord();
    // Fills all 30 places, so no padding is involved, and the letter w is the 23rd character.
    appender.SetFieldText(0, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    ASSERT_TRUE(appender.AppendRecord(true));
    TDBF dbf;
    ASSERT_GT(dbf.Open(file), 0);
    ASSERT_TRUE(dbf.First());
    EXPECT_EQ(dbf.FieldText(0), QStringLiteral("abcdefghijklmnopqrstuvw"));
}
