/*
 * Turns the characters received from the logger into three measurement files with one base name:
 * the raw characters, the settings, and a DBF table with one row per record. A
 * ReadoutRecordBuilder can be fed during the transfer and decodes just the records that are new.
 * Finish then reuses those texts if the image, model, number format and received characters still
 * agree, or builds them afresh. WriteDbfRecords needs the table structure on disk first, because
 * it checks the record length against it and places the rows behind it. SaveFiles runs the whole
 * sequence on temporary files and gives them their final names at the end.
 */
#include "recordings/ReadoutSaver.h"

#include "platform/Format.h"
#include "platform/WholeFile.h"
#include "recordings/DBF.h"
#include "link/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qzlink;

namespace recordings {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Field indexes of the fixed part of the field set.
constexpr int kFieldNumber = 0;
// These indexes must match the order of the first five entries in ReadoutFieldSet. The optional
// fields follow from index 5, and State::start works out their positions.
constexpr int kFieldDateTime = 1;
constexpr int kFieldDate = 2;
constexpr int kFieldTime = 3;
constexpr int kFieldTemperature = 4;

// A failed lstat of whatever cause counts as a free name, so this is an early check. The final
// decision lies with RenameNoReplace in SaveFiles.
bool pathExists(const QString &path)
{
    struct stat st;
    // lstat: a dangling link holds the name as well.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers its output, so a full disk may show up at the flush and not at the write.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

ReadoutLayout ReadoutLayoutOf(const LoggerParameterImage &image)
{
    ReadoutLayout layout;
    layout.Fahrenheit = GetFlag(image, "ISFAHR");
    layout.Humidity = GetFlag(image, "HASDS");
    layout.External = GetFlag(image, "USETE");
    layout.Ring = GetFlag(image, "ISRING");
    // This flag comes from the global model code and not from the image, so the same image can
    // give another layout once the model changes.
    layout.LowTemp = LoggerModelCode == TLoggerModel::Elvik;
    return layout;
}

// The order of the entries fixes the byte offsets of the table and the field indexes used in
// State. The lengths add up to 58 without options and to 82 with humidity and external sensor.
std::vector<ReadoutField> ReadoutFieldSet(const ReadoutLayout &layout)
{
    const bool f = layout.Fahrenheit;
    std::vector<ReadoutField> fields = {
        {"NUMBER", 'N', 10, 0},
        {"DATETIME", 'N', 18, 9},
        {"DATE", 'C', 10, 0},
        {"TIME", 'C', 12, 0},
        {f ? "TEMPFAHR" : "TEMPCELS", 'N', 8, 3},
    };
    if (layout.Humidity) {
        fields.push_back({"HUMIDITY", 'N', 8, 3});
        fields.push_back({f ? "DEWFAHR" : "DEWCELS", 'N', 8, 3});
    }
    if (layout.External)
        fields.push_back({f ? "TEXTFAHR" : "TEXTCELS", 'N', 8, 3});
    return fields;
}

// Normally the first record is stamped with the start time. In a ring recording that has reached
// the threshold, the first stamp is counted back from the stop time: 1000 records at 60 s begin
// 999 * 60 = 59940 s before it, which is 16 h 39 min.
ReadoutTimes ReadoutRecordTimes(int32_t logStart, int32_t logStop, int32_t intervalSeconds, int32_t records,
                                bool ring, int memorySize)
{
    ReadoutTimes times;
    const platform::TDateTime start = QZLogDecode.LoggerSecondsToDateTime(logStart);
    const platform::TDateTime stop = QZLogDecode.LoggerSecondsToDateTime(logStop);
    times.Step = intervalSeconds / kSecondsPerDay;
    times.First = start;
    // Compared as unsigned numbers, as the logger counts.
    const uint32_t threshold = uint32_t(memorySize) - uint32_t(kRingMemoryMargin);
    if (ring && uint32_t(records) >= threshold)
        times.First = stop - (double(records) - 1.0) * times.Step;
    return times;
}

// Parts below ten are padded with a blank and not a zero, so five past nine and three seconds
// reads " 9: 5: 3".
QString ReadoutTimeText(platform::TDateTime time)
{
    const platform::DateTimeParts p = platform::DecodeDateTime(time);
    return QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second);
}

// A record cut off at the end does not count, and the logger's own figure is held to what arrived.
// With 100 reported and 80 complete the result is 80; a negative report gives 0.
int32_t ReadoutRecordCount(const ReadoutRecording &recording)
{
    const int32_t complete = int32_t(recording.Records.size() / kRecordChars);
    return std::clamp(recording.ReportedCount, 0, complete);
}

QString ChangeFileExt(const QString &fileName, const QString &extension)
{
    // A dot counts only after the last slash, so "/a.b/run" becomes "/a.b/run.bin" and the folder
    // name stays whole. The extension is passed with its dot.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return fileName.left(dot) + extension;
    return fileName + extension;
}

bool ReadoutSaver::CreateDbfStructure(const QString &fileName, const ReadoutLayout &layout)
{
    TDBFCreate create;
    create.Init();
    const std::vector<ReadoutField> fields = ReadoutFieldSet(layout);
    // AddField takes the decimals before the length, the reverse of the order in which
    // ReadoutFieldSet lists them.
    for (const ReadoutField &field : fields)
        if (!create.AddField(QString::fromLatin1(field.Name), field.Type, field.Decimals, field.Length))
            return false;
    create.BuildHeader();
    const bool created = create.CreateFile(fileName) > 0;
    create.Close();
    // CreateFile has shown the header warning when the header did not go out whole.
    return created && QFileInfo(fileName).size() == qint64(kDbfBlockSize) * qint64(fields.size() + 1) + 2;
}

// --- Records of the measurement file ---

namespace {

// What the record texts depend on besides the record characters.
struct BuildKey {
    ReadoutLayout layout;
    platform::TDateTime first = 0;
    platform::TDateTime step = 0;
    // The layout only tells Elvik from the other models. Keeping the model itself also discards
    // the texts on a change between two of the others.
    TLoggerModel model = TLoggerModel::None;
    QChar decimalSeparator;

    // The times are compared exactly. The same image and count go through the same arithmetic and
    // give equal values, so no tolerance is needed.
    bool operator==(const BuildKey &o) const
    {
        return layout.Fahrenheit == o.layout.Fahrenheit && layout.Humidity == o.layout.Humidity
            && layout.External == o.layout.External && layout.Ring == o.layout.Ring
            && layout.LowTemp == o.layout.LowTemp && first == o.first && step == o.step && model == o.model
            && decimalSeparator == o.decimalSeparator;
    }
};

// The record count enters the key only through the first time stamp. For a ring recording past the
// threshold another count moves every stamp; otherwise the key stays the same.
BuildKey buildKeyOf(const LoggerParameterImage &image, int memorySize, int32_t records)
{
    BuildKey key;
    key.layout = ReadoutLayoutOf(image);
    const ReadoutTimes times = ReadoutRecordTimes(
        int32_t(GetElement(image, "LOGSTART")), int32_t(GetElement(image, "LOGSTOP")),
        int32_t(GetElement(image, "RTCMEAS")), records, key.layout.Ring, memorySize);
    key.first = times.First;
    key.step = times.Step;
    key.model = LoggerModelCode;
    key.decimalSeparator = platform::CurrentFormatSettings().DecimalSeparator;
    return key;
}

// A value of a code, with the field text it is written as (empty: the field stays blank).
struct CodeEntry {
    // Tells a code not yet tried from one tried without a value, so that special codes are not
    // parsed again for each record.
    bool made = false;
    // Temperatures are kept here in Celsius because the dew point is computed from them; the text
    // beside it is already in the unit of the file.
    std::optional<double> value;
    QByteArray text;
};

} // namespace

// Working state of the builder. The source holds exactly the characters of the records counted in
// built, which lets a later call check that its input continues the same recording.
struct ReadoutRecordBuilder::State {
    bool started = false;
    BuildKey key;
    int32_t limit = 0;          // records at most
    QByteArray source;          // the record characters the texts were made from
    QByteArray records;         // the record texts, recordLength bytes each
    int32_t built = 0;

    TDBF formatter;             // fields as the file has them; its record text is scratch
    int recordLength = 0;
    QByteArray blank;
    int humidityField = -1;
    int dewField = -1;
    int externalField = -1;

    std::vector<CodeEntry> temperature;
    std::vector<CodeEntry> humidity;
    QHash<quint32, QByteArray> dew;
    int cachedDay = -1;
    QByteArray dateText;

    // Drops the code caches along with the records, since the cached texts depend on the unit, the
    // model and the decimal separator in the key.
    void start(const BuildKey &k, int32_t maxRecords)
    {
        started = true;
        key = k;
        limit = maxRecords;
        source.clear();
        records.clear();
        built = 0;
        formatter.Fields.clear();
        // Byte 0 of a DBF record is the deletion mark, and the blank it gets from the template
        // means not deleted. The fields start at 1, so a record with all options is 83 bytes long.
        int offset = 1;
        for (const ReadoutField &f : ReadoutFieldSet(key.layout)) {
            dbfIIIFieldDefs def;
            def.Name = QString::fromLatin1(f.Name);
            def.Type = f.Type;
            def.Offset = offset;
            def.Length = f.Length;
            def.Decimals = f.Decimals;
            def.DisplayFormat = DbfDisplayFormat(f.Type, f.Length, f.Decimals);
            def.EditFormat = DbfEditFormat(f.Type, f.Length, f.Decimals);
            formatter.Fields.push_back(def);
            offset += f.Length;
        }
        recordLength = offset;
        formatter.Structure.RecordLength = offset;
        formatter.Structure.FieldCount = int32_t(formatter.Fields.size());
        blank = QByteArray(recordLength, ' ');
        // Humidity and dew point take indexes 5 and 6 when present. The external temperature comes
        // after them at 7, or at 5 without them.
        humidityField = key.layout.Humidity ? 5 : -1;
        dewField = key.layout.Humidity ? 6 : -1;
        externalField = key.layout.External ? (key.layout.Humidity ? 7 : 5) : -1;
        // These are starting sizes and not limits: temperatureOf and humidityOf enlarge their
        // table when a higher code turns up.
        temperature.assign(key.layout.LowTemp ? 0x2000 : 0x800, CodeEntry{});
        humidity.assign(0x400, CodeEntry{});
        dew.clear();
        cachedDay = -1;
    }

    // The field's text as TDBF writes it.
    QByteArray fieldFloat(int field, double value)
    {
        const dbfIIIFieldDefs &f = formatter.Fields[size_t(field)];
        // The scratch record is blanked first so that nothing of an earlier value remains. The
        // text returned is a copy and survives the next use of the scratch.
        formatter.BlankRecord();
        formatter.SetFieldFloat(field, value);
        return formatter.RecordText.mid(f.Offset, f.Length);
    }
    QByteArray fieldText(int field, const QString &text)
    {
        const dbfIIIFieldDefs &f = formatter.Fields[size_t(field)];
        formatter.BlankRecord();
        formatter.SetFieldText(field, text);
        return formatter.RecordText.mid(f.Offset, f.Length);
    }
    double inUnit(double celsius) const
    {
        return key.layout.Fahrenheit ? QZLogDecode.CelsiusToFahrenheit(celsius) : celsius;
    }

    // The special codes (free, underrun, overflow, no value, undecodable) have no value.
    const CodeEntry &temperatureOf(uint16_t code)
    {
        // Growing the table moves its entries, so a reference returned earlier for another code
        // may no longer be used after this call.
        if (code >= temperature.size())
            temperature.resize(size_t(code) + 1);
        CodeEntry &e = temperature[code];
        if (!e.made) {
            e.made = true;
            long double v = 0;
            // A code with no value is recognised by its text not being a number. It then keeps an
            // empty text, and its field stays blank.
            if (platform::TryStrToFloat(QZLogDecode.TemperatureCodeToText(code), v) && std::isfinite(v)) {
                e.value = double(v);
                e.text = fieldFloat(kFieldTemperature, inUnit(double(v)));
            }
        }
        return e;
    }
    const CodeEntry &humidityOf(uint16_t code)
    {
        if (code >= humidity.size())
            humidity.resize(size_t(code) + 1);
        CodeEntry &e = humidity[code];
        if (!e.made) {
            e.made = true;
            long double v = 0;
            if (platform::TryStrToFloat(QZLogDecode.HumidityCodeToText(code), v) && std::isfinite(v)) {
                e.value = double(v);
                e.text = fieldFloat(humidityField, double(v));
            }
        }
        return e;
    }
    const QByteArray &dewOf(uint16_t temperatureCode, const CodeEntry &t, uint16_t humidityCode, const CodeEntry &h)
    {
        // Both codes are packed into one key, for example 0x0123 and 0x0045 into 0x01230045. Pairs
        // without a dew point are stored too, with an empty text, so they are not computed again.
        const quint32 pair = (quint32(temperatureCode) << 16) | humidityCode;
        auto it = dew.find(pair);
        if (it == dew.end()) {
            QByteArray text;
            double d = 0;
            if (t.value && h.value && QZLogDecode.DewPoint(*h.value, *t.value, d))
                text = fieldFloat(dewField, inUnit(d));
            it = dew.insert(pair, text);
        }
        return *it;
    }

    static void put(char *record, const dbfIIIFieldDefs &f, const QByteArray &text)
    {
        // Text longer than the field is cut, so it cannot run into the next field.
        if (!text.isEmpty())
            memcpy(record + f.Offset, text.constData(), size_t(std::min<qsizetype>(text.size(), f.Length)));
    }

    // Record texts for the records [built, to) of chars.
    void build(const char *chars, int32_t to)
    {
        // Enlarging keeps the records already built. The write pointer is taken inside the loop,
        // after this, because the buffer may move here.
        records.resize(qsizetype(to) * recordLength);
        const auto &fields = formatter.Fields;
        for (int32_t i = built; i < to; ++i) {
            char *r = records.data() + qsizetype(i) * recordLength;
            memcpy(r, blank.constData(), size_t(recordLength));

            // NUMBER: the digits of i + 1, right-aligned.
            char digits[16];
            const int nd = std::snprintf(digits, sizeof digits, "%d", i + 1);
            const dbfIIIFieldDefs &number = fields[kFieldNumber];
            if (nd <= number.Length)
                memcpy(r + number.Offset + number.Length - nd, digits, size_t(nd));

            // The time is multiplied out from the first stamp and not summed record by record, so
            // rounding errors do not pile up over a long recording.
            const platform::TDateTime t = key.first + double(i) * key.step;
            put(r, fields[kFieldDateTime], fieldFloat(kFieldDateTime, t));
            const platform::DateTimeParts p = platform::DecodeDateTime(t);
            // Gives each calendar day its own number, as months stay below 13 and days below 32. 5
            // March 2024 gives (2024 * 13 + 3) * 32 + 5 = 842085. The date is formatted again only
            // when this number changes.
            const int day = (p.year * 13 + p.month) * 32 + p.day;
            if (day != cachedDay) {
                dateText = fieldText(kFieldDate, platform::DateToStr(platform::EncodeDate(p.year, p.month, p.day)));
                cachedDay = day;
            }
            put(r, fields[kFieldDate], dateText);
            char time[16];
            const int nt = std::snprintf(time, sizeof time, "%2d:%2d:%2d", p.hour, p.minute, p.second);
            const dbfIIIFieldDefs &timeField = fields[kFieldTime];
            // The time has eight characters in a field of twelve, so four blanks stand before it.
            if (nt <= timeField.Length)
                memcpy(r + timeField.Offset + timeField.Length - nt, time, size_t(nt));

            // The characters are wrapped without copying, so the caller's buffer must stay
            // unchanged while build runs.
            const uint32_t word = QZLogDecode.DecodePenta(
                QByteArray::fromRawData(chars + qsizetype(i) * kRecordChars, kRecordChars));
            uint16_t internalCode = 0, humidityCode = 0, externalCode = 0;
            if (key.layout.LowTemp)
                QZLogDecode.SplitRecordLowTemp(word, internalCode, humidityCode, externalCode);
            else
                QZLogDecode.SplitRecord(word, internalCode, humidityCode, externalCode);

            const CodeEntry &internal = temperatureOf(internalCode);
            put(r, fields[kFieldTemperature], internal.text);
            if (humidityField >= 0) {
                const CodeEntry &h = humidityOf(humidityCode);
                put(r, fields[size_t(humidityField)], h.text);
                put(r, fields[size_t(dewField)], dewOf(internalCode, internal, humidityCode, h));
            }
            // The external code has to come last: looking it up may enlarge the temperature table
            // and invalidate the reference held in internal, which the lines above still need.
            if (externalField >= 0)
                put(r, fields[size_t(externalField)], temperatureOf(externalCode).text);
        }
        // An incomplete record at the end is not remembered. It is built once a later call brings
        // the rest of it.
        source.append(chars + qsizetype(built) * kRecordChars, qsizetype(to - built) * kRecordChars);
        built = to;
    }
};

ReadoutRecordBuilder::ReadoutRecordBuilder() : m_state(new State) {}

ReadoutRecordBuilder::~ReadoutRecordBuilder()
{
    delete m_state;
}

void ReadoutRecordBuilder::Reset()
{
    // Clearing this flag is enough to make the next Feed or Finish go through start, which renews
    // the key, the fields and the caches.
    m_state->started = false;
    m_state->source.clear();
    m_state->records.clear();
    m_state->built = 0;
}

int ReadoutRecordBuilder::RecordLength() const
{
    // Reflects the layout of the last start and is 0 before the first one, so it is to be read
    // after Finish.
    return m_state->recordLength;
}

int32_t ReadoutRecordBuilder::Built() const
{
    return m_state->started ? m_state->built : 0;
}

void ReadoutRecordBuilder::Feed(const LoggerParameterImage &image, int memorySize, int32_t expectedCount,
                                const QByteArray &received)
{
    // Without the logger's count the time stamps are not known yet.
    if (expectedCount <= 0)
        return;
    // The text passed in is everything received so far, not just the latest piece. If 120 records
    // were complete at one call and 200 at the next, the second builds the 80 new ones. A changed
    // key, count or beginning starts over.
    const BuildKey key = buildKeyOf(image, memorySize, expectedCount);
    if (!m_state->started || !(m_state->key == key) || m_state->limit != expectedCount
        || !received.startsWith(QByteArrayView(m_state->source)))
        m_state->start(key, expectedCount);
    const int32_t complete = int32_t(std::min<qsizetype>(received.size() / kRecordChars, m_state->limit));
    if (complete > m_state->built)
        m_state->build(received.constData(), complete);
}

const QByteArray &ReadoutRecordBuilder::Finish(const ReadoutRecording &recording)
{
    const int32_t n = ReadoutRecordCount(recording);
    const BuildKey key = buildKeyOf(recording.Image, recording.MemorySize, n);
    // The expected count is deliberately not compared. If 480 of 500 announced records arrive, the
    // texts made during the transfer remain usable unless the count moved the first time stamp.
    const bool reusable = m_state->started && m_state->key == key
        && recording.Records.startsWith(QByteArrayView(m_state->source));
    if (!reusable)
        m_state->start(key, n);
    m_state->limit = n;
    if (m_state->built < n)
        m_state->build(recording.Records.constData(), n);
    // Feed may have built more records than the final count allows; the surplus is cut off here.
    // The reference returned holds until the builder is used again.
    m_state->records.truncate(qsizetype(n) * m_state->recordLength);
    return m_state->records;
}

namespace {

bool writeAllAt(int fd, int64_t position, const char *data, int64_t size)
{
    while (size > 0) {
        // One call may write less than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a write of 0 bytes counts as failure so that the loop
        // cannot run forever.
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        position += n;
    }
    return true;
}

} // namespace

bool ReadoutSaver::WriteDbfRecords(const QString &fileName, const ReadoutRecording &recording,
                                   ReadoutRecordBuilder *prepared)
{
    TDBF dbf;
    if (!dbf.ReadStructure(fileName))
        return false;
    ReadoutRecordBuilder own;
    ReadoutRecordBuilder &builder = prepared ? *prepared : own;
    const QByteArray &records = builder.Finish(recording);
    if (records.isEmpty())
        return true;   // the file keeps its header, count 0 and no records
    // Rows of a length other than the one in the header would shift every following record, so the
    // file is then left without rows.
    if (builder.RecordLength() != dbf.Structure.RecordLength)
        return false;

    // The records as appending them one by one would lay them out, in one
    // write: the first over the 0x00 after the header of a new file, the end
    // mark after the last, then the count in the header.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One header block for the file and one for each field, then one closing byte. With five
    // fields the first record starts at six blocks plus one byte.
    const int64_t first = int64_t(kDbfBlockSize) * (dbf.Structure.FieldCount + 1) + 1;
    const char endMark = kDbfEndMark;
    const uint32_t count = uint32_t(records.size() / builder.RecordLength());
    // The count is stored with its lowest byte first whatever the machine's own order: 1000
    // becomes E8 03 00 00.
    const char countBytes[4] = {char(count & 0xFF), char((count >> 8) & 0xFF), char((count >> 16) & 0xFF),
                                char((count >> 24) & 0xFF)};
    // The count at offset 4 goes last, and each write depends on the one before it. After a
    // failure among the records the header still says 0.
    bool ok = writeAllAt(fd, first, records.constData(), records.size())
        && writeAllAt(fd, first + records.size(), &endMark, 1) && writeAllAt(fd, 4, countBytes, 4);
    // The close stands first in the condition so that the descriptor is released even when a write
    // has failed.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void ReadoutSaver::status(const QString &text) const
{
    if (ShowStatus)
        ShowStatus(text);
}

void ReadoutSaver::pause() const
{
    if (Sleep)
        Sleep(kStepPauseMs);
}

ReadoutSaveResult ReadoutSaver::SaveFiles(const QString &fileName, const QString &defaultMeasureFolder,
                                          const ReadoutRecording &recording)
{
    ReadoutSaveResult result;
    const QString binName = ChangeFileExt(fileName, QStringLiteral(".bin"));
    const QString setName = ChangeFileExt(fileName, QStringLiteral(".set"));
    const QString dbfName = ChangeFileExt(fileName, QStringLiteral(".dbf"));
    // Errors name the final file and not the temporary one, as that is the name the user knows.
    auto fail = [&](ReadoutSaveError error, const QString &file) {
        result.Error = error;
        result.File = file;
        return result;
    };

    // The outcome is not checked here, since the recording may be saved elsewhere. The folder
    // really used is checked below.
    if (!defaultMeasureFolder.isEmpty())
        QDir().mkpath(defaultMeasureFolder);
    for (const QString &name : {binName, setName, dbfName})
        if (pathExists(name))
            return fail(ReadoutSaveError::TargetExists, name);
    // The temporary files are created in the target folder, because a rename works only within one
    // file system.
    const QString folder = QFileInfo(dbfName).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(ReadoutSaveError::CannotWrite, dbfName);
    platform::RemoveStaleTemporaries(folder);

    status(StatusBackupFile);
    platform::TemporaryFile binTemp(folder);
    if (!binTemp.Valid() || !writeBytes(binTemp.Name(), recording.Records))
        return fail(ReadoutSaveError::CannotWrite, binName);
    pause();

    status(StatusSettingsFile);
    platform::TemporaryFile setTemp(folder);
    // Written in place, so that the temporary file keeps its lock.
    if (!setTemp.Valid()
        || !writeBytes(setTemp.Name(), SettingsFileBytes(SettingsAreasOf(recording.Image), recording.Image.IDN)))
        return fail(ReadoutSaveError::CannotWrite, setName);
    pause();

    status(StatusRecords);
    // The structure must be complete before the records are written, as WriteDbfRecords reads it
    // back from this file. Without a prepared builder all the texts are made at this point.
    platform::TemporaryFile dbfTemp(folder);
    if (!dbfTemp.Valid() || !CreateDbfStructure(dbfTemp.Name(), ReadoutLayoutOf(recording.Image))
        || !WriteDbfRecords(dbfTemp.Name(), recording, Prepared))
        return fail(ReadoutSaveError::CannotWrite, dbfName);

    // Only whole files reach their final names, and all three or none.
    for (const platform::TemporaryFile *temp : {&binTemp, &setTemp, &dbfTemp})
        if (!platform::SyncPath(temp->Name()))
            return fail(ReadoutSaveError::CannotWrite, dbfName);
    struct Step {
        platform::TemporaryFile *temp;
        const QString *final;
    };
    const Step steps[] = {{&binTemp, &binName}, {&setTemp, &setName}, {&dbfTemp, &dbfName}};
    std::vector<const QString *> renamed;
    for (const Step &step : steps) {
        if (!platform::RenameNoReplace(step.temp->Name(), *step.final)) {
            // The error number is read before anything else, because removing files below may
            // change it.
            const bool taken = errno == EEXIST;
            // Takes back the names already given. If .bin was renamed and .set turns out to be
            // taken, .bin is removed again and the error names .set.
            for (const QString *done : renamed)
                QFile::remove(*done);
            return fail(taken ? ReadoutSaveError::TargetExists : ReadoutSaveError::CannotWrite, *step.final);
        }
        step.temp->Release();
        renamed.push_back(step.final);
    }
    // Makes the new names themselves durable. The outcome does not alter the result, since all
    // three files are in place by now.
    platform::SyncPath(folder);
    result.DbfFile = dbfName;
    pause();
    return result;
}

} // namespace recordings
