// Writes a measurement file of 60416 records (a full display logger) with the
// widest field set of a read-out, then reads it back in full: record by record
// through TDBF (First, Next and FieldText), and with one whole-file read into
// memory as the measurement window does. Prints records per second.
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "recordings/DBF.h"
#include "recordings/DbfRecordBlock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using recordings::TDBF;

namespace {

constexpr int kRecords = 60416;

double perSecond(int records, qint64 nanoseconds)
{
    // The factor 1e9 makes the product a double, so it cannot overflow an int: 60416 records in
    // 500,000,000 ns give 120,832 a second. A duration of zero gives 0 instead of a division by
    // zero.
    return nanoseconds > 0 ? records * 1e9 / double(nanoseconds) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    // Removes the folder with the file when main returns, so the file size can still be read for
    // the report.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SN_0001_0001_1.dbf"));

    QElapsedTimer timer;
    timer.start();
    recordings::TDBFCreate create;
    create.Init();
    // The order of these calls fixes the field numbers used below: 0 is NUMBER, 1 DATETIME, up to
    // 7 for TEXTCELS. A field put in between shifts the setters and the column list of the last
    // pass.
    create.AddField(QStringLiteral("NUMBER"), 'N', 0, 10);
    create.AddField(QStringLiteral("DATETIME"), 'N', 9, 18);
    create.AddField(QStringLiteral("DATE"), 'C', 0, 10);
    create.AddField(QStringLiteral("TIME"), 'C', 0, 12);
    create.AddField(QStringLiteral("TEMPCELS"), 'N', 3, 8);
    create.AddField(QStringLiteral("HUMIDITY"), 'N', 3, 8);
    create.AddField(QStringLiteral("DEWCELS"), 'N', 3, 8);
    create.AddField(QStringLiteral("TEXTCELS"), 'N', 3, 8);
    create.BuildHeader();
    create.CreateFile(file);
    create.Close();

    TDBF writer;
    writer.ReadStructure(file);
    writer.OpenForAppend();
    const double start = platform::EncodeDateTime(2014, 3, 5, 12, 0, 0);
    for (int i = 0; i < kRecords; ++i) {
        // Times count in days, so a record a minute adds 60/86400; record 1440 lies one day after
        // the start. Working from i keeps rounding errors from adding up.
        const double t = start + i * 60.0 / 86400;
        const platform::DateTimeParts p = platform::DecodeDateTime(t);
        writer.BlankRecord();
        writer.SetFieldFloat(0, i + 1);
        writer.SetFieldFloat(1, t);
        writer.SetFieldText(2, platform::DateToStr(t));
        // Pads with blanks, not zeros: five past twelve becomes "12: 5: 0".
        writer.SetFieldText(3, QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second));
        // The waves stay within 15 to 25 here and 30 to 70 for the humidity, which fit the 8
        // characters with three decimals.
        writer.SetFieldFloat(4, 20 + std::sin(i / 500.0) * 5);
        writer.SetFieldFloat(5, 50 + std::cos(i / 700.0) * 20);
        writer.SetFieldFloat(6, 9.5 + std::sin(i / 900.0));
        writer.SetFieldFloat(7, -5 + std::cos(i / 300.0) * 3);
        // The flag is true for the last record only, i = 60415.
        writer.AppendRecord(i + 1 == kRecords);
    }
    writer.WriteRecordCount();
    writer.Close();
    // Taken after Close, so the figure includes creating the file and closing it.
    const qint64 writeNs = timer.nsecsElapsed();

    // Record by record: one read per record, FieldText per field.
    timer.restart();
    TDBF reader;
    reader.Open(file);
    int scanned = 0;
    qsizetype characters = 0;
    for (bool ok = reader.First(); ok; ok = reader.Next()) {
        // The lengths are summed and printed so that the text of each field is really fetched and
        // used.
        for (int f = 0; f < reader.Structure.FieldCount; ++f)
            characters += reader.FieldText(f).size();
        ++scanned;
    }
    reader.Close();
    const qint64 scanNs = timer.nsecsElapsed();

    // Whole file into memory once, then the six number columns.
    timer.restart();
    TDBF window;
    window.Open(file);
    recordings::DbfRecordBlock block;
    window.ReadAllRecords(block);
    window.Close();
    double sum = 0;
    // Fields 2 and 3 are left out because they hold the date and time as text.
    for (int f : {0, 1, 4, 5, 6, 7}) {
        for (double v : block.Column(f))
            sum += v;
    }
    // Covers the summing as well as the read, since the columns are fetched from the block in that
    // loop.
    const qint64 blockNs = timer.nsecsElapsed();

    std::printf("dbf_bench: %d records, record length %d, file %lld bytes\n", kRecords,
                int(window.Structure.RecordLength), (long long)QFileInfo(file).size());
    std::printf("write (create + append run):        %10.0f records/s  (%.3f s)\n", perSecond(kRecords, writeNs),
                writeNs / 1e9);
    std::printf("read First/Next + FieldText:        %10.0f records/s  (%.3f s, %d records, %lld characters)\n",
                perSecond(scanned, scanNs), scanNs / 1e9, scanned, (long long)characters);
    std::printf("read whole file + number columns:   %10.0f records/s  (%.3f s, %d records, checksum %.3f)\n",
                perSecond(block.Count(), blockNs), blockNs / 1e9, int(block.Count()), sum);
    // Success depends on both passes finding all the records; the speeds do not affect it.
    return scanned == kRecords && block.Count() == kRecords ? 0 : 1;
}
