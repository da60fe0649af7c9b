// Independent peers: Debian's dbfread reads what TDBFCreate and TDBF write,
// and TDBF reads a dBase III table that Debian's dbf package wrote.
#include "DbfTestSupport.h"

#include "recordings/DbfRecordBlock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <cmath>

using namespace dbftest;
using recordings::TDBF;

namespace {

// The peers belong to Debian's own interpreter, not to whatever python3 is first on the PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString peerScript(const char *name)
{
    // The source folder is compiled in, so the scripts are found from any working directory.
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tests/peers/") + QString::fromLatin1(name);
}

// Returns an empty object on failure, because a function with a result cannot use ASSERT. Callers
// must check for that before they read any key.
QJsonObject runPeer(const char *script, const QString &file)
{
    QProcess process;
    process.start(kPython, {peerScript(script), file});
    // A script that could not be started, ran longer than 60 seconds, crashed or returned a
    // nonzero code counts as failed, and its error output goes into the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << script << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

class DbfPeer : public ::testing::TestWithParam<const char *> {
protected:
    PinnedEnvironment env{QString::fromLatin1(GetParam())};
    QTemporaryDir dir;
};

INSTANTIATE_TEST_SUITE_P(Locales, DbfPeer, ::testing::Values("de_DE", "en_US"));

} // namespace

TEST_P(DbfPeer, DbfreadReadsEveryFieldWeWrite)
{
    const QString file = dir.filePath(QStringLiteral("SN_0001_0002_1.dbf"));
    createTable(file, widestFieldSet());
    constexpr int kRecords = 200;
    // The fixed seed makes the pattern of blank fields repeatable from run to run.
    QRandomGenerator random(42);
    TDBF writer;
    ASSERT_TRUE(writer.ReadStructure(file));
    ASSERT_GT(writer.OpenForAppend(), 0);
    // Steps of 15 seconds from 23:58 reach midnight at i = 8, so the records cover a change of
    // date.
    const double start = platform::EncodeDateTime(2014, 3, 5, 23, 58, 0);
    for (int i = 0; i < kRecords; ++i) {
        const double t = start + i * 15.0 / 86400;
        // Date and time texts are taken from the same value as field 1, so the three cannot
        // disagree.
        const platform::DateTimeParts p = platform::DecodeDateTime(t);
        writer.BlankRecord();
        writer.SetFieldFloat(0, i + 1);
        writer.SetFieldFloat(1, t);
        writer.SetFieldText(2, QString::asprintf("%02d.%02d.%04d", p.day, p.month, p.year));
        writer.SetFieldText(3, QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second));
        // Some fields stay blank, as for the special codes of a read-out.
        for (int f = 4; f < 8; ++f) {
            // On average one field in eight stays blank. The others lie between -40 and just under
            // 160 with at most three decimals, which fits length 8 with 3 decimals without loss.
            if (random.bounded(8) != 0)
                writer.SetFieldFloat(f, (int(random.bounded(20000)) - 4000) / 100.0 + random.bounded(10) / 1000.0);
        }
        ASSERT_TRUE(writer.AppendRecord(i + 1 == kRecords));
    }

    const QJsonObject peer = runPeer("dbfread_dump.py", file);
    ASSERT_FALSE(peer.isEmpty());
    EXPECT_EQ(peer["version"].toInt(), 3);
    EXPECT_EQ(peer["date"].toString(), QStringLiteral("2014-03-05"));
    EXPECT_EQ(peer["count"].toInt(), kRecords);
    // 32 + 8 * 32 + 1 = 289, and the record is 1 + 10 + 18 + 10 + 12 + 4 * 8 = 83 bytes.
    EXPECT_EQ(peer["header_length"].toInt(), 289);
    EXPECT_EQ(peer["record_length"].toInt(), 83);
    const QJsonArray fields = peer["fields"].toArray();
    ASSERT_EQ(fields.size(), qsizetype(widestFieldSet().size()));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QJsonObject f = fields[i].toObject();
        const FieldSpec &wanted = widestFieldSet()[i];
        EXPECT_EQ(f["name"].toString(), QString::fromLatin1(wanted.name));
        EXPECT_EQ(f["type"].toString(), QString(QChar::fromLatin1(wanted.type)));
        EXPECT_EQ(f["length"].toInt(), wanted.length);
        EXPECT_EQ(f["decimals"].toInt(), wanted.decimals);
    }
    EXPECT_TRUE(peer["deleted"].toArray().isEmpty());

    // Every field as the peer read it against what our reader reads.
    TDBF reader;
    ASSERT_GT(reader.Open(file), 0);
    const QJsonArray records = peer["records"].toArray();
    ASSERT_EQ(records.size(), kRecords);
    int index = 0;
    // The index also rises after the last record, when Next returns false, so it ends as the
    // number of records visited.
    for (bool ok = reader.First(); ok; ok = reader.Next(), ++index) {
        // Stops a reader that runs past the end before it indexes beyond the peer's array.
        ASSERT_LT(index, kRecords);
        const QJsonArray values = records[index].toArray();
        for (int f = 0; f < 8; ++f) {
            SCOPED_TRACE(testing::Message() << "record " << index << " field " << f);
            const QString ours = reader.FieldText(f);
            if (reader.Fields[f].Type == 'C') {
                EXPECT_EQ(values[f].toString(), ours);
            } else if (ours.isEmpty()) {
                // A blank number must come out as null in the peer and as an empty text here, not
                // as zero.
                EXPECT_TRUE(values[f].isNull());
            } else {
                long double number = 0;
                // FieldText writes the pinned locale's decimal separator and TryStrToFloat reads
                // it the same way, so a German comma still gives the number that the peer
                // delivers.
                ASSERT_TRUE(platform::TryStrToFloat(ours, number)) << ours.toStdString();
                EXPECT_DOUBLE_EQ(values[f].toDouble(), double(number));
            }
        }
    }
    EXPECT_EQ(index, kRecords);
}

TEST_P(DbfPeer, ReadsATableTheDbfPackageWrote)
{
    const QString file = dir.filePath(QStringLiteral("peer.dbf"));
    // Here the script writes the table at the given path and prints what it put there; that output
    // is the expectation for everything below.
    const QJsonObject written = runPeer("dbf_write_table.py", file);
    ASSERT_FALSE(written.isEmpty());
    TDBF dbf;
    ASSERT_GT(dbf.Open(file), 0) << dbf.ErrorText().toStdString();
    EXPECT_EQ(dbf.LastError(), recordings::DbfError::None);

    const QJsonArray fields = written["fields"].toArray();
    ASSERT_EQ(dbf.Fields.size(), size_t(fields.size()));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QJsonArray f = fields[i].toArray();
        EXPECT_EQ(dbf.Fields[i].Name, f[0].toString());
        EXPECT_EQ(QString(QChar::fromLatin1(dbf.Fields[i].Type)), f[1].toString());
        EXPECT_EQ(dbf.Fields[i].Length, f[2].toInt());
        EXPECT_EQ(dbf.Fields[i].Decimals, f[3].toInt());
    }
    const QJsonArray records = written["records"].toArray();
    const int deleted = written["deleted_index"].toInt();
    // The count in the header includes the deleted record.
    EXPECT_EQ(dbf.Structure.RecordCount, records.size());

    // Used for the scan and for the direct jump, so a deleted record is held to the same values as
    // a valid one.
    const auto expectRecord = [&dbf](const QJsonArray &values) {
        // Trimmed because a C field is handed out with the blanks that fill it.
        EXPECT_EQ(dbf.FieldText(0).trimmed(), values[0].toString());
        for (int f : {1, 2}) {
            long double number = 0;
            ASSERT_TRUE(platform::TryStrToFloat(dbf.FieldText(f), number)) << dbf.FieldText(f).toStdString();
            EXPECT_DOUBLE_EQ(double(number), values[f].toDouble());
        }
        EXPECT_EQ(dbf.FieldText(3), values[3].toString());  // D and L read as text
        EXPECT_EQ(dbf.FieldText(4), values[4].toString());
    };
    // Position in the peer's list, which still holds the deleted record that the scan leaves out.
    // With three records and index 1 deleted, the loop compares 0 and 2 and ends at 3. The deleted
    // record must not be the last one, or the final count would fall one short.
    int physical = 0;
    for (bool ok = dbf.First(); ok; ok = dbf.Next()) {
        if (physical == deleted)
            ++physical;
        SCOPED_TRACE(physical);
        ASSERT_LT(physical, records.size());
        expectRecord(records[physical].toArray());
        ++physical;
    }
    EXPECT_EQ(physical, records.size());
    // Go takes the physical index and does not skip deleted records, so this is the way to reach
    // it.
    ASSERT_TRUE(dbf.Go(deleted));
    EXPECT_EQ(dbf.ReadBuffer[0], '*');
    expectRecord(records[deleted].toArray());
}
