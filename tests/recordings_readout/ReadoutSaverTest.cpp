// Saving a read-out: the field set, the time stamps, the three files checked
// byte for byte and read back by an independent dBase reader, and the
// failures that must leave nothing behind.
#include "ReadoutTestSupport.h"

#include "recordings/DBF.h"
#include "recordings/ReadoutSaver.h"
#include "link/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <optional>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qzlink;

using namespace readouttest;
using recordings::ReadoutLayout;
using recordings::ReadoutRecording;
using recordings::ReadoutSaver;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double magnus(double rh, double t)
{
    const double a = std::log(rh / 100.0);
    const double k = 17.5043 * t / (241.2 + t);
    return 241.2 * (a + k) / (17.5043 - a - k);
}

double toF(double c)
{
    return c * 1.8 + 32.0;
}

// One record: its word and what each field must read back as (°C and %; NaN: blank).
struct Sample {
    uint32_t word;
    double internal;
    double humidity;
    double external;
};

struct Layout {
    const char *name;
    TLoggerModel model;
    ImageSpec image;
    int memorySize;
    int records;                 // the samples are repeated to this count
    std::vector<Sample> samples;
    QStringList fields;
};

std::vector<Layout> layouts()
{
    const int32_t start = loggerSeconds(2014, 3, 1, 9, 5, 3);
    const int32_t stop = loggerSeconds(2014, 3, 5, 12, 0, 0);
    std::vector<Layout> list;
    {
        Layout l{"humidity, °C", TLoggerModel::Bervik, {}, 20480, 6, {}, {}};
        l.image.humidity = true;
        l.image.logStart = start;
        l.image.logStop = stop;
        l.image.interval = 1;
        l.samples = {
            {recordWord(tempCode(21.5), 2047, 450), 21.5, 45.0, kNone},
            // No measured temperature: no dew point, the humidity stays.
            {recordWord(2047, 2047, 450), kNone, 45.0, kNone},
            // Humidity error: humidity and dew point blank.
            {recordWord(tempCode(-5.0), 2047, 0), -5.0, kNone, kNone},
            // 0.9 %: a humidity, but no dew point.
            {recordWord(tempCode(10.0), 2047, 9), 10.0, 0.9, kNone},
            {recordWord(tempCode(100.0), 2047, 1000), 100.0, 100.0, kNone},
            {recordWord(1, 2047, 1023), kNone, kNone, kNone},
        };
        l.fields = {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS", "HUMIDITY", "DEWCELS"};
        list.push_back(l);
    }
    {
        Layout l{"humidity and external sensor, °F", TLoggerModel::CorvikDorvik, {}, 60416, 4, {}, {}};
        l.image.fahrenheit = true;
        l.image.humidity = true;
        l.image.external = true;
        l.image.logStart = start;
        l.image.logStop = stop;
        l.image.interval = 600;
        l.samples = {
            {recordWord(tempCode(21.5), tempCode(-5.0), 450), 21.5, 45.0, -5.0},
            // The external value stays in its own field when the internal one is missing.
            {recordWord(2047, tempCode(3.3), 612), kNone, 61.2, 3.3},
            {recordWord(tempCode(0.0), 2046, 5), 0.0, 0.5, kNone},
            {recordWord(tempCode(-49.9), 0, 999), -49.9, 99.9, kNone},
        };
        l.fields = {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPFAHR", "HUMIDITY", "DEWFAHR", "TEXTFAHR"};
        list.push_back(l);
    }
    {
        // A ring memory read out full: the last record carries the stop time.
        Layout l{"ring memory full, internal sensor only", TLoggerModel::Alvik, {}, 20480, 20480, {}, {}};
        l.image.ring = true;
        l.image.logStart = start;
        l.image.logStop = stop;
        l.image.interval = 60;
        l.samples = {
            {recordWord(tempCode(4.0), 2047, 1023), 4.0, kNone, kNone},
            {recordWord(tempCode(4.1), 2047, 1023), 4.1, kNone, kNone},
            {recordWord(tempCode(-18.3), 2047, 1023), -18.3, kNone, kNone},
        };
        l.fields = {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS"};
        list.push_back(l);
    }
    {
        Layout l{"low-temperature kind with external sensor", TLoggerModel::Elvik, {}, 60416, 3, {}, {}};
        l.image.external = true;
        l.image.logStart = start;
        l.image.logStop = stop;
        l.image.interval = 30;
        l.samples = {
            {lowTempWord(lowTempCode(-80.0), lowTempCode(22.4)), -80.0, kNone, 22.4},
            {lowTempWord(lowTempCode(-196.5), 8191), -196.5, kNone, kNone},
            {lowTempWord(8190, lowTempCode(-14.2)), kNone, kNone, -14.2},
        };
        l.fields = {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS", "TEXTCELS"};
        list.push_back(l);
    }
    return list;
}

class ModelScope {
public:
    explicit ModelScope(TLoggerModel model) : m_old(LoggerModelCode) { LoggerModelCode = model; }
    ~ModelScope() { LoggerModelCode = m_old; }

private:
    TLoggerModel m_old;
};

void expectNumber(const QJsonValue &value, double expected, const char *what, int record)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(value.isNull()) << what << " of record " << record << " should be blank";
    } else {
        ASSERT_TRUE(value.isDouble()) << what << " of record " << record << " is missing";
        EXPECT_NEAR(value.toDouble(), expected, 0.0006) << what << " of record " << record;
    }
}

class ReadoutSave : public ::testing::Test {
protected:
    PinnedEnvironment env;
    QTemporaryDir dir;
    QString measure() const { return dir.filePath(QStringLiteral("Measure")); }
    // A recording of one record, as a small logger reads it out.
    static ReadoutRecording oneRecord()
    {
        ReadoutRecording recording;
        recording.Records = pentaOf({recordWord(tempCode(1.0), 2047, 1023)});
        recording.ReportedCount = 1;
        recording.Image = makeImage({});
        return recording;
    }
};

} // namespace

TEST_F(ReadoutSave, FieldSetsAndHeaderLengths)
{
    struct Case {
        ReadoutLayout layout;
        QStringList names;
        int recordLength;
        int headerLength;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS"}, 59, 193},
        {{false, false, true, false, false}, {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS", "TEXTCELS"}, 67, 225},
        {{false, true, false, false, false},
         {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS", "HUMIDITY", "DEWCELS"}, 75, 257},
        {{true, true, true, false, false},
         {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPFAHR", "HUMIDITY", "DEWFAHR", "TEXTFAHR"}, 83, 289},
        {{true, false, true, false, false}, {"NUMBER", "DATETIME", "DATE", "TIME", "TEMPFAHR", "TEXTFAHR"}, 67, 225},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names.join(','));
        const QString file = dir.filePath(QStringLiteral("t%1.dbf").arg(k++));
        ASSERT_TRUE(ReadoutSaver::CreateDbfStructure(file, c.layout));
        const QByteArray bytes = readBytes(file);
        ASSERT_GE(bytes.size(), 12);
        EXPECT_EQ(uint8_t(bytes[8]) | (uint8_t(bytes[9]) << 8), c.headerLength);
        EXPECT_EQ(uint8_t(bytes[10]) | (uint8_t(bytes[11]) << 8), c.recordLength);
        QStringList names;
        for (const recordings::ReadoutField &f : recordings::ReadoutFieldSet(c.layout))
            names << QString::fromLatin1(f.Name);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(ReadoutSave, RecordTimesAndTheRingMemoryRule)
{
    const int32_t start = loggerSeconds(2014, 3, 1, 8, 0, 0);
    const int32_t stop = loggerSeconds(2014, 3, 5, 12, 0, 0);
    const double startDt = platform::EncodeDateTime(2014, 3, 1, 8, 0, 0);
    const double stopDt = platform::EncodeDateTime(2014, 3, 5, 12, 0, 0);
    struct Case {
        bool ring;
        int32_t records;
        int memory;
        int32_t interval;
        double first;
    };
    const Case cases[] = {
        {true, 20480, 20480, 60, stopDt - 20479.0 / 1440.0},
        {true, 19456, 20480, 60, stopDt - 19455.0 / 1440.0},   // exactly memory - 1024
        {true, 19455, 20480, 60, startDt},
        {true, 1000, 20480, 60, startDt},
        {false, 20480, 20480, 60, startDt},
        {true, 59392, 60416, 10, stopDt - 59391.0 * 10.0 / 86400.0},
        {true, 59391, 60416, 10, startDt},
        {false, 3, 60416, 1, startDt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, ring " << c.ring << ", memory " << c.memory);
        const recordings::ReadoutTimes t = recordings::ReadoutRecordTimes(start, stop, c.interval, c.records, c.ring,
                                                                          c.memory);
        EXPECT_NEAR(t.First, c.first, 1e-9);
        EXPECT_NEAR(t.Step, c.interval / 86400.0, 1e-15);
    }
    EXPECT_EQ(recordings::ReadoutTimeText(platform::EncodeDateTime(2014, 3, 5, 9, 5, 3)), " 9: 5: 3");
    EXPECT_EQ(recordings::ReadoutTimeText(platform::EncodeDateTime(2014, 3, 5, 23, 59, 59)), "23:59:59");
}

// Every layout: the three files, the .bin and .set byte for byte, every field
// of every record as dbfread reads it.
TEST_F(ReadoutSave, ThreeFilesPerLayout)
{
    int index = 0;
    for (const Layout &l : layouts()) {
        SCOPED_TRACE(l.name);
        ++index;
        ModelScope model(l.model);
        std::vector<uint32_t> words;
        std::vector<const Sample *> expected;
        for (int i = 0; i < l.records; ++i) {
            const Sample &s = l.samples[size_t(i) % l.samples.size()];
            words.push_back(s.word);
            expected.push_back(&s);
        }
        ReadoutRecording recording;
        recording.Records = pentaOf(words);
        recording.ReportedCount = l.records;
        ImageSpec wanted = l.image;
        wanted.flcnt = l.records;
        recording.Image = makeImage(wanted);
        recording.MemorySize = l.memorySize;

        const QString base = QDir(measure()).filePath(QStringLiteral("SN_00120345_%1").arg(index));
        ReadoutSaver saver;
        QStringList steps;
        int pauses = 0;
        saver.ShowStatus = [&](const QString &text) { steps << text; };
        saver.Sleep = [&](int ms) {
            EXPECT_EQ(ms, ReadoutSaver::kStepPauseMs);
            ++pauses;
        };
        saver.StatusBackupFile = QStringLiteral("bin");
        saver.StatusSettingsFile = QStringLiteral("set");
        saver.StatusRecords = QStringLiteral("dbf");
        // A name chosen with .set still gives all three files.
        const recordings::ReadoutSaveResult result = saver.SaveFiles(base + QStringLiteral(".set"), measure(), recording);
        ASSERT_TRUE(result.Saved()) << result.File.toStdString();
        EXPECT_EQ(result.DbfFile, base + QStringLiteral(".dbf"));
        EXPECT_EQ(steps, (QStringList{"bin", "set", "dbf"}));
        EXPECT_EQ(pauses, 3);

        EXPECT_EQ(readBytes(base + QStringLiteral(".bin")), recording.Records);
        const QByteArray set = readBytes(base + QStringLiteral(".set"));
        ASSERT_EQ(set.size(), qzlink::kSettingsLongSize);
        EXPECT_EQ(set, qzlink::SettingsFileBytes(qzlink::SettingsAreasOf(recording.Image), recording.Image.IDN));
        EXPECT_EQ(set.left(6), QByteArray("0612\r\n"));
        // Only the three files: no temporary file is left beside them.
        EXPECT_TRUE(QDir(measure()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());
        // Ordinary documents, as readable as any file the user makes there
        // (not private to the owner as a temporary file is).
        const QString reference = QDir(measure()).filePath(QStringLiteral("reference.txt"));
        writeBytes(reference, "x");
        for (const char *ext : {".bin", ".set", ".dbf"})
            EXPECT_EQ(QFileInfo(base + QLatin1String(ext)).permissions(), QFileInfo(reference).permissions()) << ext;
        QFile::remove(reference);

        const QString dbf = base + QStringLiteral(".dbf");
        const QByteArray raw = readBytes(dbf);
        const int headerLength = uint8_t(raw[8]) | (uint8_t(raw[9]) << 8);
        EXPECT_EQ(raw.mid(0, 4), QByteArray::fromHex("03720305"));   // created on 2014-03-05
        EXPECT_EQ(raw.mid(headerLength + 1, 10), QByteArray("         1"));

        const QJsonObject dump = dbfreadDump(dbf);
        EXPECT_EQ(fieldNames(dump), l.fields);
        EXPECT_EQ(dump.value("count").toInt(), l.records);
        const QJsonArray rows = dump.value("records").toArray();
        ASSERT_EQ(rows.size(), l.records);

        const double startDt = 39448.0 + l.image.logStart / 86400.0;
        const double stopDt = 39448.0 + l.image.logStop / 86400.0;
        const double step = l.image.interval / 86400.0;
        const bool ringFull = l.image.ring && l.records >= l.memorySize - 1024;
        const double first = ringFull ? stopDt - (l.records - 1) * step : startDt;
        const int fieldCount = int(l.fields.size());
        for (int i = 0; i < l.records; ++i) {
            const QJsonArray row = rows[i].toArray();
            ASSERT_EQ(row.size(), fieldCount);
            const double t = first + i * step;
            const platform::DateTimeParts p = platform::DecodeDateTime(t);
            EXPECT_EQ(row[0].toInt(), i + 1);
            EXPECT_NEAR(row[1].toDouble(), t, 2e-9);
            EXPECT_EQ(row[2].toString(), QString::asprintf("%02d.%02d.%04d", p.day, p.month, p.year));
            EXPECT_EQ(row[3].toString(), QString::asprintf("    %2d:%2d:%2d", p.hour, p.minute, p.second));
            const Sample &s = *expected[size_t(i)];
            auto unit = [&](double c) { return std::isnan(c) || !l.image.fahrenheit ? c : toF(c); };
            expectNumber(row[4], unit(s.internal), "temperature", i);
            int next = 5;
            if (l.image.humidity) {
                expectNumber(row[5], s.humidity, "humidity", i);
                const bool dew = !std::isnan(s.internal) && !std::isnan(s.humidity) && s.humidity > 0.99;
                expectNumber(row[6], dew ? unit(magnus(s.humidity, s.internal)) : kNone, "dew point", i);
                next = 7;
            }
            if (l.image.external)
                expectNumber(row[next], unit(s.external), "external temperature", i);
            if (HasFailure())
                break;
        }
        if (l.records == 20480) {
            // The ring's last record carries the stop time.
            EXPECT_NEAR(rows[l.records - 1].toArray()[1].toDouble(), stopDt, 2e-9);
            EXPECT_EQ(rows[l.records - 1].toArray()[3].toString(), QStringLiteral("    12: 0: 0"));
        }
    }
}

// What reaches the files when the count line and the records disagree: the
// measurement file holds exactly the records the logger counted (never more
// than arrived whole), the raw record file everything that arrived.
TEST_F(ReadoutSave, TheMeasurementFileHoldsTheCountAndTheRawFileAllThatArrived)
{
    ModelScope model(TLoggerModel::Alvik);
    const QByteArray three = pentaOf({recordWord(tempCode(1.0), 2047, 1023), recordWord(tempCode(2.0), 2047, 1023),
                                      recordWord(tempCode(3.0), 2047, 1023)});
    struct Case {
        QByteArray records;
        int32_t reported;
        int32_t written;
    };
    const Case cases[] = {
        {three, 3, 3},
        {three + "\x81\x82", 3, 3},   // two characters of a fourth record
        {three, 5, 3},                // counted more than arrived
        {three, 2, 2},                // counted fewer: the logger's count holds
        {three, 0, 0},                // a count of none
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(k);
        ReadoutRecording recording;
        recording.Records = c.records;
        recording.ReportedCount = c.reported;
        recording.Image = makeImage({});
        EXPECT_EQ(recordings::ReadoutRecordCount(recording), c.written);
        const QString base = dir.filePath(QStringLiteral("case%1").arg(k++));
        ReadoutSaver saver;
        ASSERT_TRUE(saver.SaveFiles(base + QStringLiteral(".dbf"), {}, recording).Saved());
        EXPECT_EQ(readBytes(base + QStringLiteral(".bin")), c.records);
        const QJsonObject dump = dbfreadDump(base + QStringLiteral(".dbf"));
        EXPECT_EQ(dump.value("count").toInt(), c.written);
        EXPECT_EQ(dump.value("records").toArray().size(), c.written);
    }
}

// A name that is taken, or a folder that cannot be written, saves nothing at
// all: no file is replaced and no part of the set is left behind.
TEST_F(ReadoutSave, FailuresLeaveNothingBehind)
{
    ModelScope model(TLoggerModel::Alvik);
    const ReadoutRecording recording = oneRecord();
    ASSERT_TRUE(QDir().mkpath(measure()));
    const QString base = QDir(measure()).filePath(QStringLiteral("SN_00120345_4"));

    for (const char *taken : {".bin", ".set", ".dbf"}) {
        SCOPED_TRACE(taken);
        const QString existing = base + QString::fromLatin1(taken);
        writeBytes(existing, "keep me");
        ReadoutSaver saver;
        const recordings::ReadoutSaveResult result = saver.SaveFiles(base + QStringLiteral(".dbf"), measure(), recording);
        EXPECT_EQ(result.Error, recordings::ReadoutSaveError::TargetExists);
        EXPECT_EQ(result.File, existing);
        EXPECT_EQ(readBytes(existing), QByteArray("keep me"));
        EXPECT_EQ(QDir(measure()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QFileInfo(existing).fileName()});
        QFile::remove(existing);
    }

    // The folder of the name is a file: nothing can be created there.
    writeBytes(dir.filePath(QStringLiteral("blocked")), "x");
    ReadoutSaver saver;
    const recordings::ReadoutSaveResult result =
        saver.SaveFiles(dir.filePath(QStringLiteral("blocked/SN_1.dbf")), measure(), recording);
    EXPECT_EQ(result.Error, recordings::ReadoutSaveError::CannotWrite);
    EXPECT_TRUE(QDir(measure()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

// A save removes the temporary files that a killed save left in its folder:
// those of its own pattern that no running save holds and that are not just
// made. Nothing else in the folder is touched.
TEST_F(ReadoutSave, StaleTemporaryFilesOfAKilledSaveAreRemoved)
{
    ModelScope model(TLoggerModel::Alvik);
    const ReadoutRecording recording = oneRecord();
    ASSERT_TRUE(QDir().mkpath(measure()));
    const QDir folder(measure());
    auto make = [&](const QString &name, bool old) {
        const QString path = folder.filePath(name);
        writeBytes(path, "part of a save");
        if (old) {
            const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
        }
        return path;
    };
    const QStringList stale = {make(".readout-Ab3dE9.part", true), make(".readout-zzzzzz.part", true)};
    // A save of another program on the folder that runs right now holds its file.
    const QString running = make(".readout-Run123.part", true);
    const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const QStringList kept = {
        running,
        make(".readout-Fresh1.part", false),   // just made: perhaps not locked yet
        make("readout-Ab3dE9.part", true),     // not hidden
        make(".readout-Ab3d.part", true),      // not six characters
        make(".readout-Ab3dE9.part.bak", true),
        make(".readout-Ab3dE9.parts", true),
        make(".readout-Ab-dE9.part", true),
        make("SN_00120345_1.dbf", true),
    };
    ASSERT_TRUE(QDir().mkpath(folder.filePath(".readout-Dir123.part")));
    ASSERT_TRUE(QFile::link(folder.filePath("SN_00120345_1.dbf"), folder.filePath(".readout-Lnk123.part")));

    ReadoutSaver saver;
    ASSERT_TRUE(saver.SaveFiles(folder.filePath("SN_00120345_2.dbf"), measure(), recording).Saved());
    for (const QString &path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_EQ(readBytes(path), QByteArray("part of a save")) << path.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(".readout-Dir123.part")).isDir());
    EXPECT_TRUE(QFileInfo(folder.filePath(".readout-Lnk123.part")).isSymLink());
    ::close(lock);
    // The save's own files, and none of its temporary ones.
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &path : kept)
        left.removeOne(QFileInfo(path).fileName());
    left.removeOne(QStringLiteral(".readout-Lnk123.part"));
    EXPECT_EQ(left, (QStringList{"SN_00120345_2.bin", "SN_00120345_2.dbf", "SN_00120345_2.set"}));
}

// Records made while the transfer ran are used only when they fit the
// finished transfer, and the file is the same as when made at the end, and
// as appending each record with the measurement-file writer would make it.
TEST_F(ReadoutSave, PreparedRecordsGiveTheSameFile)
{
    ModelScope model(TLoggerModel::Bervik);
    std::vector<uint32_t> words;
    for (int i = 0; i < 500; ++i)
        words.push_back(recordWord(tempCode(15.0 + (i % 70) * 0.1), 2047, 300 + (i * 7) % 600));
    ReadoutRecording recording;
    recording.Records = pentaOf(words);
    recording.ReportedCount = 500;
    ImageSpec wanted;
    wanted.humidity = true;
    wanted.ring = true;
    wanted.flcnt = 500;
    wanted.logStart = loggerSeconds(2014, 2, 28, 23, 50, 0);
    wanted.logStop = loggerSeconds(2014, 3, 1, 8, 10, 0);
    recording.Image = makeImage(wanted);
    recording.MemorySize = 20480;

    auto save = [&](const QString &name, recordings::ReadoutRecordBuilder *prepared) {
        ReadoutSaver saver;
        saver.Prepared = prepared;
        const QString file = dir.filePath(name);
        EXPECT_TRUE(saver.SaveFiles(file, {}, recording).Saved());
        return readBytes(file);
    };
    const QByteArray atTheEnd = save("end.dbf", nullptr);
    ASSERT_GT(atTheEnd.size(), 500 * 75);

    // Fed in pieces, as the progress timer sees the data line grow.
    recordings::ReadoutRecordBuilder fed;
    for (int chars : {0, 3, 137, 1000, 2500})
        fed.Feed(recording.Image, recording.MemorySize, 500, recording.Records.left(chars));
    EXPECT_EQ(fed.Built(), 500);
    EXPECT_EQ(save("fed.dbf", &fed), atTheEnd);

    // Fed with what turned out different: another count, other bytes, another image.
    struct Wrong {
        int32_t count;
        QByteArray received;
        bool fahrenheit;
    };
    const Wrong wrongs[] = {
        {499, recording.Records, false},
        {500, QByteArray("DUMP LOGGER 0\r\n") + recording.Records.left(700), false},
        {500, recording.Records.left(700), true},
    };
    int k = 0;
    for (const Wrong &w : wrongs) {
        SCOPED_TRACE(k);
        recordings::ReadoutRecordBuilder stale;
        LoggerParameterImage image = recording.Image;
        SetFlag(image, "ISFAHR", w.fahrenheit);
        stale.Feed(image, recording.MemorySize, w.count, w.received);
        EXPECT_EQ(save(QStringLiteral("wrong%1.dbf").arg(k++), &stale), atTheEnd);
    }

    // The same records appended one by one by the measurement-file writer.
    const QString byRecord = dir.filePath("byrecord.dbf");
    ASSERT_TRUE(ReadoutSaver::CreateDbfStructure(byRecord, recordings::ReadoutLayoutOf(recording.Image)));
    recordings::TDBF dbf;
    ASSERT_TRUE(dbf.ReadStructure(byRecord));
    ASSERT_GT(dbf.OpenForAppend(), 0);
    const int length = dbf.Structure.RecordLength;
    // Where the first record goes: over the 0x00 that closes a new file's header.
    const int header = recordings::kDbfBlockSize * (dbf.Structure.FieldCount + 1) + 1;
    for (int i = 0; i < 500; ++i) {
        dbf.RecordText = atTheEnd.mid(header + i * length, length);
        ASSERT_TRUE(dbf.AppendRecord(i == 499));
    }
    EXPECT_EQ(readBytes(byRecord), atTheEnd);
}
