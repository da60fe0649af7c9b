// Damaged and hostile measurement files: Open says what is wrong and never
// reads past the file; the records before the damage stay readable.
#include "DbfTestSupport.h"

#include "recordings/DbfRecordBlock.h"

#include <QRandomGenerator>

#include <sys/stat.h>

using namespace dbftest;
using recordings::DbfError;
using recordings::TDBF;

namespace {

// Two fields (N8.3, C10), three records: header 97 bytes, record length 19.
QByteArray validFile(uint32_t count = 3)
{
    return headerBlock(114, 3, 5, count, 97, 19) + descriptor("VALUE", 'N', 8, 3) + descriptor("NAME", 'C', 10, 0) +
           char(0x0D) + " " "   1.000" "       one" + " " "   2.000" "       two" + " " "   3.000" "     three" +
           char(0x1A);
}

QByteArray patched(QByteArray bytes, int offset, const QByteArray &with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}

// Reads everything a caller could read, to make sure nothing crashes.
int readAll(TDBF &dbf)
{
    int records = 0;
    for (bool ok = dbf.First(); ok && records < 100000; ok = dbf.Next()) {
        for (int f = 0; f < int(dbf.Fields.size()) + 1; ++f)
            dbf.FieldText(f);
        ++records;
    }
    dbf.Last();
    dbf.Go(dbf.Structure.RecordCount);
    recordings::DbfRecordBlock block;
    dbf.ReadAllRecords(block);
    for (int i = 0; i < block.Count(); ++i)
        for (int f = 0; f < int(block.Fields().size()); ++f)
            block.FieldText(i, f);
    return records;
}

} // namespace

TEST(DbfDamagedFile, RefusedWithTheReason)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        DbfError error;
    } cases[] = {
        {"empty file", QByteArray(), DbfError::HeaderTruncated},
        {"shorter than the header block", validFile().left(31), DbfError::HeaderTruncated},
        {"header block only", validFile().left(32), DbfError::DescriptorsTruncated},
        {"cut inside the descriptors", validFile().left(70), DbfError::DescriptorsTruncated},
        {"cut before the terminator", validFile().left(96), DbfError::DescriptorsTruncated},
        {"month 0", patched(validFile(), 2, hex("00")), DbfError::InvalidDate},
        {"month 13", patched(validFile(), 2, hex("0d")), DbfError::InvalidDate},
        {"30 February", patched(validFile(), 2, hex("021e")), DbfError::InvalidDate},
        {"day 0", patched(validFile(), 3, hex("00")), DbfError::InvalidDate},
        {"header length 0", patched(validFile(), 8, le16(0)), DbfError::NoFields},
        {"header length without descriptors", patched(validFile(), 8, le16(33)), DbfError::NoFields},
        // The third "descriptor" is the terminator and the first records: its length byte reaches past the record.
        {"header length counts one descriptor too many", patched(validFile(), 8, le16(129)),
         DbfError::FieldBeyondRecord},
        {"header length far beyond the file", patched(validFile(), 8, le16(0xFFFF)), DbfError::DescriptorsTruncated},
        {"field length 0", patched(validFile(), 32 + 16, hex("00")), DbfError::FieldLengthZero},
        {"field beyond the record", patched(validFile(), 64 + 16, hex("c8")), DbfError::FieldBeyondRecord},
        {"record length 0", patched(validFile(), 10, le16(0)), DbfError::FieldBeyondRecord},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("damaged.dbf"));
        writeBytes(file, c.bytes);
        TDBF dbf;
        EXPECT_LE(dbf.Open(file), 0);
        EXPECT_EQ(dbf.LastError(), c.error);
        EXPECT_EQ(dbf.AtEnd, 1);
        EXPECT_FALSE(dbf.IsOpen());
        EXPECT_TRUE(dbf.ErrorText().contains(file)) << dbf.ErrorText().toStdString();
        EXPECT_FALSE(dbf.ReadStructure(file));
        EXPECT_LE(dbf.Reopen(0), 0);  // nothing of the refused header is trusted later
        EXPECT_EQ(dbf.Structure.RecordLength, 0);
        EXPECT_FALSE(dbf.First());
        EXPECT_FALSE(dbf.Go(0));
        EXPECT_EQ(dbf.FieldText(0), QString());
    }
}

// The header length is trusted: it alone gives the field count and where the
// records start; the terminator is not looked for, and a record longer than
// its fields keeps its further bytes unread. Nothing is read past the file.
TEST(DbfDamagedFile, TheHeaderLengthIsTrustedOverTheDescriptors)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        int fields;
        int headerLength;
        int recordLength;
        int records;          // valid records the scan finds
        const char *first;    // FieldText(0) of the first of them
    } cases[] = {
        {"no terminator", patched(validFile(), 96, "X"), 2, 97, 19, 3, "1.000"},
        {"terminator one byte early", patched(validFile(), 95, hex("0d00")), 2, 97, 19, 3, "1.000"},
        // One field; the records start where the header length says, inside
        // the second descriptor, so the scan finds no valid record there.
        {"header length counts one descriptor too few", patched(validFile(), 8, le16(65)), 1, 65, 19, 0, nullptr},
        {"record length larger than the fields", patched(validFile(), 10, le16(21)), 2, 97, 21, 2, "1.000"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("trusted.dbf"));
        writeBytes(file, c.bytes);
        TDBF dbf;
        ASSERT_GT(dbf.Open(file), 0) << dbf.ErrorText().toStdString();
        EXPECT_EQ(dbf.Structure.FieldCount, c.fields);
        EXPECT_EQ(int(dbf.Fields.size()), c.fields);
        EXPECT_EQ(dbf.Structure.HeaderLength, c.headerLength);
        EXPECT_EQ(dbf.Structure.RecordLength, c.recordLength);
        EXPECT_LE(int64_t(dbf.Structure.HeaderLength) + int64_t(dbf.Structure.RecordCount) * dbf.Structure.RecordLength,
                  int64_t(c.bytes.size()));
        EXPECT_EQ(readAll(dbf), c.records);
        if (c.first) {
            ASSERT_TRUE(dbf.First());
            EXPECT_EQ(dbf.FieldText(0), QString::fromLatin1(c.first).replace(
                                            QLatin1Char('.'), platform::CurrentFormatSettings().DecimalSeparator));
        }
    }
}

TEST(DbfDamagedFile, MissingFileFolderOrPipeCannotBeOpened)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.dbf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {QStringLiteral("/nonexistent/folder/file.dbf"), dir.path(), pipe}) {
        SCOPED_TRACE(path.toStdString());
        TDBF dbf;
        EXPECT_LE(dbf.Open(path), 0);  // a pipe without writer must not block
        EXPECT_EQ(dbf.LastError(), DbfError::CannotOpen);
        EXPECT_EQ(dbf.AtEnd, 1);
        EXPECT_LE(dbf.Reopen(0), 0);
    }
}

TEST(DbfDamagedFile, CountBeyondTheFileKeepsTheRecordsPresent)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        int records;  // readable, and the count Open reports
    } cases[] = {
        {"count 1000", validFile(1000), 3},
        {"count 0xFFFFFFFF", validFile(0xFFFFFFFFu), 3},
        {"last record cut in half", validFile(3).left(97 + 2 * 19 + 10), 2},
        {"cut before the first record", validFile(3).left(97), 0},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("count.dbf"));
        writeBytes(file, c.bytes);
        TDBF dbf;
        ASSERT_GT(dbf.Open(file), 0);
        EXPECT_EQ(dbf.LastError(), DbfError::RecordCountBeyondFile);
        EXPECT_TRUE(dbf.ErrorText().contains(file));
        EXPECT_EQ(dbf.Structure.RecordCount, c.records);
        EXPECT_EQ(readAll(dbf), c.records);
        if (c.records > 0) {
            ASSERT_TRUE(dbf.Last());
            EXPECT_EQ(dbf.FieldText(0), QString::number(c.records) + platform::CurrentFormatSettings().DecimalSeparator +
                                            "000");
        }
        EXPECT_FALSE(dbf.Go(c.records == 3 ? 3 : c.records));
    }
}

TEST(DbfDamagedFile, RandomBytesNeverCrashTheReader)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("random.dbf"));
    QRandomGenerator random(20140305);
    const QByteArray valid = validFile();
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            bytes.resize(random.bounded(0, 600));
            for (char &b : bytes)
                b = char(random.bounded(256));
        } else {
            // A valid file with a few bytes changed reaches the deeper checks.
            bytes = valid;
            for (int i = 0, n = random.bounded(1, 6); i < n; ++i)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            bytes.truncate(random.bounded(int(bytes.size()) + 1));
        }
        writeBytes(file, bytes);
        TDBF dbf;
        if (dbf.Open(file) > 0) {
            EXPECT_LE(int64_t(dbf.Structure.HeaderLength) + int64_t(dbf.Structure.RecordCount) * dbf.Structure.RecordLength,
                      int64_t(bytes.size()));
            readAll(dbf);
        } else {
            EXPECT_NE(dbf.LastError(), DbfError::None);
            EXPECT_FALSE(dbf.ErrorText().isEmpty());
        }
    }
}
