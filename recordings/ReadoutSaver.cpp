#include "recordings/ReadoutSaver.h"

#include "platform/Format.h"
#include "recordings/DBF.h"
#include "recordings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace recordings {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Field indexes of the fixed part of the field set.
constexpr int kFieldNumber = 0;
constexpr int kFieldDateTime = 1;
constexpr int kFieldDate = 2;
constexpr int kFieldTime = 3;
constexpr int kFieldTemperature = 4;

bool pathExists(const QString &path)
{
    struct stat st;
    // lstat: a dangling link holds the name as well.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;   // some file systems cannot sync a folder
    ::close(fd);
    return ok;
}

// Renames without replacing: fails when the target name is taken.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails on a taken name as well.
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    ::unlink(src.constData());
    return true;
}

// A file beside the final one that no reader takes for a measurement file:
// hidden, and with an extension of its own.
class TemporaryName {
public:
    explicit TemporaryName(const QString &folder)
    {
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".readout-XXXXXX.part")));
        file.setAutoRemove(false);
        if (file.open()) {
            m_name = file.fileName();
            file.close();
        }
    }
    ~TemporaryName()
    {
        if (!m_name.isEmpty())
            QFile::remove(m_name);
    }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;

    const QString &name() const { return m_name; }
    bool valid() const { return !m_name.isEmpty(); }
    // After the rename the name is no longer ours to remove.
    void release() { m_name.clear(); }

private:
    QString m_name;
};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// The codec's value of a code, or none for the special codes (free, underrun,
// overflow, no value, undecodable). A code's text depends on the code alone,
// so each is converted once per file.
class CodeValues {
public:
    explicit CodeValues(std::function<QString(uint16_t)> text) : m_text(std::move(text)) {}

    std::optional<double> operator()(uint16_t code)
    {
        if (code >= m_cache.size())
            m_cache.resize(size_t(code) + 1);
        std::optional<std::optional<double>> &slot = m_cache[code];
        if (!slot) {
            long double value = 0;
            if (platform::TryStrToFloat(m_text(code), value) && std::isfinite(value))
                slot = std::optional<double>(double(value));
            else
                slot = std::optional<double>();
        }
        return *slot;
    }

private:
    std::function<QString(uint16_t)> m_text;
    std::vector<std::optional<std::optional<double>>> m_cache;
};

} // namespace

ReadoutLayout ReadoutLayoutOf(const LoggerParameterImage &image)
{
    ReadoutLayout layout;
    layout.Fahrenheit = GetFlag(image, "ISFAHR");
    layout.Humidity = GetFlag(image, "HASDS");
    layout.External = GetFlag(image, "USETE");
    layout.Ring = GetFlag(image, "ISRING");
    layout.LowTemp = LoggerModelCode == TLoggerModel::Elvik;
    return layout;
}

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

QString ReadoutTimeText(platform::TDateTime time)
{
    const platform::DateTimeParts p = platform::DecodeDateTime(time);
    return QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second);
}

int32_t ReadoutRecordCount(const ReadoutRecording &recording)
{
    const int32_t complete = int32_t(recording.Records.size() / kRecordChars);
    if (recording.ReportedCount <= 0)
        return complete;
    return std::min(recording.ReportedCount, complete);
}

QString ChangeFileExt(const QString &fileName, const QString &extension)
{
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
    for (const ReadoutField &field : fields)
        if (!create.AddField(QString::fromLatin1(field.Name), field.Type, field.Decimals, field.Length))
            return false;
    create.BuildHeader();
    const bool created = create.CreateFile(fileName) > 0;
    create.Close();
    // CreateFile has shown the header warning when the header did not go out whole.
    return created && QFileInfo(fileName).size() == qint64(kDbfBlockSize) * qint64(fields.size() + 1) + 2;
}

bool ReadoutSaver::WriteDbfRecords(const QString &fileName, const ReadoutRecording &recording)
{
    TDBF dbf;
    if (!dbf.ReadStructure(fileName) || dbf.OpenForAppend() <= 0)
        return false;

    const LoggerParameterImage &image = recording.Image;
    const ReadoutLayout layout = ReadoutLayoutOf(image);
    const int32_t n = ReadoutRecordCount(recording);
    const ReadoutTimes times = ReadoutRecordTimes(
        int32_t(GetElement(image, "LOGSTART")), int32_t(GetElement(image, "LOGSTOP")),
        int32_t(GetElement(image, "RTCMEAS")), n, layout.Ring, recording.MemorySize);

    const int humidityField = layout.Humidity ? 5 : -1;
    const int dewField = layout.Humidity ? 6 : -1;
    const int externalField = layout.External ? (layout.Humidity ? 7 : 5) : -1;

    CodeValues temperature([](uint16_t code) { return QZLogDecode.TemperatureCodeToText(code); });
    CodeValues humidity([](uint16_t code) { return QZLogDecode.HumidityCodeToText(code); });
    auto inUnit = [&](double celsius) { return layout.Fahrenheit ? QZLogDecode.CelsiusToFahrenheit(celsius) : celsius; };

    // The date text changes once a day; it is made once per day.
    int cachedDay = -1;
    QString dateText;

    const char *records = recording.Records.constData();
    bool ok = true;
    for (int32_t i = 0; i < n && ok; ++i) {
        dbf.BlankRecord();
        const platform::TDateTime t = times.First + double(i) * times.Step;
        dbf.SetFieldFloat(kFieldNumber, double(i) + 1.0);
        dbf.SetFieldFloat(kFieldDateTime, t);
        const platform::DateTimeParts p = platform::DecodeDateTime(t);
        const int day = (p.year * 13 + p.month) * 32 + p.day;
        if (day != cachedDay) {
            dateText = platform::DateToStr(platform::EncodeDate(p.year, p.month, p.day));
            cachedDay = day;
        }
        dbf.SetFieldText(kFieldDate, dateText);
        dbf.SetFieldText(kFieldTime, QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second));

        const uint32_t word = QZLogDecode.DecodePenta(QByteArray::fromRawData(records + qsizetype(i) * kRecordChars,
                                                                              kRecordChars));
        uint16_t internalCode = 0, humidityCode = 0, externalCode = 0;
        if (layout.LowTemp)
            QZLogDecode.SplitRecordLowTemp(word, internalCode, humidityCode, externalCode);
        else
            QZLogDecode.SplitRecord(word, internalCode, humidityCode, externalCode);

        const std::optional<double> celsius = temperature(internalCode);
        if (celsius)
            dbf.SetFieldFloat(kFieldTemperature, inUnit(*celsius));
        if (layout.Humidity) {
            const std::optional<double> rh = humidity(humidityCode);
            if (rh)
                dbf.SetFieldFloat(humidityField, *rh);
            double dew = 0;
            if (celsius && rh && QZLogDecode.DewPoint(*rh, *celsius, dew))
                dbf.SetFieldFloat(dewField, inUnit(dew));
        }
        if (layout.External) {
            const std::optional<double> external = temperature(externalCode);
            if (external)
                dbf.SetFieldFloat(externalField, inUnit(*external));
        }
        ok = dbf.AppendRecord(i == n - 1);
    }
    if (n == 0)
        ok = dbf.WriteRecordCount();
    dbf.Close();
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
    auto fail = [&](ReadoutSaveError error, const QString &file) {
        result.Error = error;
        result.File = file;
        return result;
    };

    if (!defaultMeasureFolder.isEmpty())
        QDir().mkpath(defaultMeasureFolder);
    for (const QString &name : {binName, setName, dbfName})
        if (pathExists(name))
            return fail(ReadoutSaveError::TargetExists, name);
    const QString folder = QFileInfo(dbfName).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(ReadoutSaveError::CannotWrite, dbfName);

    const int32_t complete = int32_t(recording.Records.size() / kRecordChars);

    status(StatusBackupFile);
    TemporaryName binTemp(folder);
    if (!binTemp.valid() || !writeBytes(binTemp.name(), recording.Records.left(qsizetype(complete) * kRecordChars)))
        return fail(ReadoutSaveError::CannotWrite, binName);
    pause();

    status(StatusSettingsFile);
    TemporaryName setTemp(folder);
    if (!setTemp.valid() || !WriteLongSettingsFile(setTemp.name(), recording.Image))
        return fail(ReadoutSaveError::CannotWrite, setName);
    pause();

    status(StatusRecords);
    TemporaryName dbfTemp(folder);
    if (!dbfTemp.valid() || !CreateDbfStructure(dbfTemp.name(), ReadoutLayoutOf(recording.Image))
        || !WriteDbfRecords(dbfTemp.name(), recording))
        return fail(ReadoutSaveError::CannotWrite, dbfName);

    // Only whole files reach their final names, and all three or none.
    for (const TemporaryName *temp : {&binTemp, &setTemp, &dbfTemp})
        if (!syncPath(temp->name()))
            return fail(ReadoutSaveError::CannotWrite, dbfName);
    struct Step {
        TemporaryName *temp;
        const QString *final;
    };
    const Step steps[] = {{&binTemp, &binName}, {&setTemp, &setName}, {&dbfTemp, &dbfName}};
    std::vector<const QString *> renamed;
    for (const Step &step : steps) {
        if (!renameNoReplace(step.temp->name(), *step.final)) {
            const bool taken = errno == EEXIST;
            for (const QString *done : renamed)
                QFile::remove(*done);
            return fail(taken ? ReadoutSaveError::TargetExists : ReadoutSaveError::CannotWrite, *step.final);
        }
        step.temp->release();
        renamed.push_back(step.final);
    }
    syncPath(folder);
    result.DbfFile = dbfName;
    pause();
    return result;
}

} // namespace recordings
