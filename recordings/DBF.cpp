#include "recordings/DBF.h"

#include "platform/Cp1252.h"
#include "platform/Format.h"
#include "recordings/DbfRecordBlock.h"
#include "recordings/DbfTexts.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recordings {

namespace {

inline constexpr int kRecordCountOffset = 4;

uint16_t readWord(const uint8_t *bytes) { return uint16_t(bytes[0] | (bytes[1] << 8)); }
uint32_t readLong(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// Descriptors below 3 are kept free, so that no handle reads as a failure (0)
// and the standard streams are never written by accident.
int openShared(const QString &fileName, int flags)
{
    const QByteArray path = QFile::encodeName(fileName);
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && fd < 3) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = moved;
    }
    // Only a plain file is a measurement file; a folder or a pipe is refused
    // (opened without blocking, so that a pipe without writer cannot hang us).
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int64_t writeAt(int fd, int64_t position, const char *data, int64_t size)
{
    int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

QString DbfDisplayFormat(char type, int length, int decimals)
{
    if (type != 'N' || length < 1)
        return {};
    if (decimals > 0)
        return QString(std::max(0, length - decimals - 2), QLatin1Char('#')) + QStringLiteral("0.") +
               QString(decimals, QLatin1Char('0'));
    return QString(length - 1, QLatin1Char('#')) + QLatin1Char('0');
}

QString DbfEditFormat(char type, int length, int decimals)
{
    if (type != 'N' || length < 1)
        return {};
    if (decimals > 0)
        return QString(std::max(0, length - decimals - 2), QLatin1Char('#')) + QStringLiteral("0.0") +
               QString(decimals - 1, QLatin1Char('#'));
    return DbfDisplayFormat(type, length, decimals);
}

TDBF::TDBF() = default;

TDBF::~TDBF()
{
    Close();
}

bool TDBF::Fail(DbfError error)
{
    m_error = error;
    return false;
}

int64_t TDBF::ReadAt(int64_t position, char *buffer, int64_t size) const
{
    if (Structure.Handle <= 0 || position < 0)
        return -1;
    int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(Structure.Handle, buffer + done, size_t(size - done), off_t(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

int64_t TDBF::FileSize() const
{
    struct stat info {};
    if (Structure.Handle <= 0 || ::fstat(Structure.Handle, &info) != 0)
        return -1;
    return int64_t(info.st_size);
}

int64_t TDBF::WholeRecordsInFile(int64_t fileSize) const
{
    if (Structure.RecordLength <= 0 || fileSize <= Structure.HeaderLength)
        return 0;
    return std::min<int64_t>((fileSize - Structure.HeaderLength) / Structure.RecordLength, INT32_MAX);
}

// A stored count beyond the file's whole records is cut to them and
// reported: the records present stay readable.
void TDBF::TakeRecordCount(uint32_t stored, int64_t fileSize)
{
    const int64_t whole = WholeRecordsInFile(fileSize);
    if (int64_t(stored) > whole) {
        Structure.RecordCount = int32_t(whole);
        m_error = DbfError::RecordCountBeyondFile;
    } else {
        Structure.RecordCount = int32_t(stored);
    }
}

bool TDBF::canReadRecords() const
{
    return Structure.Handle > 0 && Structure.RecordLength > 0 && ReadBuffer.size() > Structure.RecordLength;
}

int32_t TDBF::Open(const QString &fileName)
{
    Close();
    m_error = DbfError::None;
    const int fd = openShared(fileName, O_RDONLY);
    if (fd <= 0) {
        AtEnd = 1;
        m_error = DbfError::CannotOpen;
        Structure.FileName = fileName;  // for the message
        return -1;
    }
    Structure.Handle = fd;
    Structure.FileName = fileName;
    if (!ReadHeader()) {
        // Nothing of a refused file is kept: no later read may trust it.
        const DbfError error = m_error;
        Close();
        Structure = DbfFileStructure{};
        Structure.FileName = fileName;
        Fields.clear();
        ReadBuffer.clear();
        m_error = error;
        AtEnd = 1;
        return -1;
    }
    AtEnd = 0;
    CurrentRecord = -1;
    m_position = Structure.HeaderLength;
    return Structure.Handle;
}

void TDBF::Close()
{
    if (Structure.Handle > 0)
        ::close(Structure.Handle);
    Structure.Handle = -1;
    m_appending = false;
}

bool TDBF::ReadStructure(const QString &fileName)
{
    const bool opened = Open(fileName) > 0;
    Close();
    return opened;
}

bool TDBF::ReadHeader()
{
    const int64_t fileSize = FileSize();
    uint8_t block[kDbfBlockSize];
    if (ReadAt(0, reinterpret_cast<char *>(block), kDbfBlockSize) != kDbfBlockSize)
        return Fail(DbfError::HeaderTruncated);
    if (!ParseHeader(block, fileSize))
        return false;
    if (!ReadFieldDefs(fileSize))
        return false;
    if (!CheckFields())
        return false;
    ReadBuffer = QByteArray(Structure.RecordLength + 1, '\0');
    return true;
}

bool TDBF::ParseHeader(const uint8_t *block, int64_t fileSize)
{
    Fields.clear();
    // The class library raised on a date that is no calendar date; here it is
    // a failure of Open that the caller shows.
    platform::TDateTime date = 0;
    if (!platform::TryEncodeDateTime(1900 + block[1], block[2], block[3], 0, 0, 0, 0, date))
        return Fail(DbfError::InvalidDate);
    Structure.Date = date;
    const uint32_t storedCount = readLong(block + kRecordCountOffset);
    const int32_t storedHeaderLength = readWord(block + 8);
    Structure.RecordLength = readWord(block + 10);
    Structure.FieldCount = (storedHeaderLength - 1) / kDbfBlockSize - 1;
    if (storedHeaderLength < 1 || Structure.FieldCount < 1)
        return Fail(DbfError::NoFields);
    // A stored header length of 32k + 2 (or anything up to 32k + 32) is read as
    // 32k + 1: the terminator is counted, the 0x00 of an empty file is not.
    Structure.HeaderLength = ((storedHeaderLength - 1) / kDbfBlockSize) * kDbfBlockSize + 1;
    // The header length is trusted: it gives the field count and where the
    // records start, whatever the descriptors and the byte before the records
    // say (the terminator is not looked for). What it claims must lie in the file.
    if (fileSize < Structure.HeaderLength)
        return Fail(DbfError::DescriptorsTruncated);
    // A file without records still holds the 0x00 after the terminator.
    char next = 1;
    if (ReadAt(Structure.HeaderLength, &next, 1) == 1 && next == 0)
        Structure.HeaderLength += 1;

    TakeRecordCount(storedCount, fileSize);
    return true;
}

bool TDBF::ReadFieldDefs(int64_t fileSize)
{
    m_descriptorOffset = 1;
    if (fileSize < int64_t(kDbfBlockSize) * (Structure.FieldCount + 1))
        return Fail(DbfError::DescriptorsTruncated);
    // All descriptors in one read; the header length bounds them to 2046.
    QByteArray descriptors(kDbfBlockSize * Structure.FieldCount, '\0');
    if (ReadAt(kDbfBlockSize, descriptors.data(), descriptors.size()) != descriptors.size())
        return Fail(DbfError::DescriptorsTruncated);
    Fields.reserve(Structure.FieldCount);
    for (int i = 0; i < Structure.FieldCount; ++i)
        AddFieldDef(reinterpret_cast<const uint8_t *>(descriptors.constData()) + kDbfBlockSize * i);
    return true;
}

void TDBF::AddFieldDef(const uint8_t *descriptor)
{
    dbfIIIFieldDefs field;
    int nameLength = 0;
    while (nameLength < kDbfMaxFieldName + 1 && descriptor[nameLength] != 0)
        ++nameLength;
    field.Name = platform::fromCp1252(QByteArray(reinterpret_cast<const char *>(descriptor), nameLength));
    field.Type = char(descriptor[11]);
    field.Length = descriptor[16];
    field.Decimals = descriptor[17];
    field.Offset = m_descriptorOffset;
    field.DisplayFormat = DbfDisplayFormat(field.Type, field.Length, field.Decimals);
    field.EditFormat = DbfEditFormat(field.Type, field.Length, field.Decimals);
    m_descriptorOffset += field.Length;
    Fields.push_back(field);
}

// Every field must lie inside the record, so that no read of a field reaches
// past the record read; a record longer than its fields keeps the rest unread.
bool TDBF::CheckFields()
{
    for (const dbfIIIFieldDefs &field : Fields) {
        if (field.Length == 0)
            return Fail(DbfError::FieldLengthZero);
        if (field.Offset + field.Length > Structure.RecordLength)
            return Fail(DbfError::FieldBeyondRecord);
    }
    return true;
}

bool TDBF::ReadRecordCount()
{
    uint8_t bytes[4];
    if (ReadAt(kRecordCountOffset, reinterpret_cast<char *>(bytes), 4) != 4)
        return false;
    // Opened while it had no records, the file may have got its first ones
    // since: they start on the 0x00 that the header length stepped over.
    const int32_t base = kDbfBlockSize * (Structure.FieldCount + 1) + 1;
    char first = 0;
    if (Structure.HeaderLength == base + 1 && ReadAt(base, &first, 1) == 1 && first != 0)
        Structure.HeaderLength = base;
    TakeRecordCount(readLong(bytes), FileSize());
    return true;
}

int32_t TDBF::Reopen(int32_t recordNumber)
{
    if (Structure.Handle > 0)
        Close();
    const int fd = openShared(Structure.FileName, O_RDONLY);
    if (fd <= 0 || Structure.RecordLength <= 0) {
        if (fd > 0)
            ::close(fd);
        AtEnd = 1;
        m_error = DbfError::CannotOpen;
        return -1;
    }
    Structure.Handle = fd;
    ReadRecordCount();
    Go(recordNumber);
    return Structure.Handle;
}

// Reads records from m_position on until a valid one or the end; a read that
// does not return a whole record counts as the end mark.
bool TDBF::ScanToRecord()
{
    if (!canReadRecords())
        return false;
    for (;;) {
        const int64_t got = ReadAt(m_position, ReadBuffer.data(), Structure.RecordLength);
        if (got != Structure.RecordLength)
            return false;
        m_position += Structure.RecordLength;
        const char flag = ReadBuffer[0];
        if (flag == kDbfValidFlag)
            return true;
        if (flag == kDbfEndMark)
            return false;
    }
}

bool TDBF::First()
{
    m_position = Structure.HeaderLength;
    const bool found = ScanToRecord();
    AtEnd = found ? 0 : 1;
    CurrentRecord = found ? 0 : -1;
    return found;
}

bool TDBF::Next()
{
    const bool found = ScanToRecord();
    CurrentRecord += 1;
    if (!found) {
        AtEnd = 1;
        return false;
    }
    return true;
}

bool TDBF::Go(int32_t recordNumber)
{
    const int64_t position = int64_t(Structure.HeaderLength) + int64_t(recordNumber) * Structure.RecordLength;
    const bool readable = recordNumber >= 0 && canReadRecords() &&
                          ReadAt(position, ReadBuffer.data(), Structure.RecordLength) == Structure.RecordLength &&
                          ReadBuffer[0] != kDbfEndMark;
    if (!readable) {
        CurrentRecord = Structure.RecordCount;
        AtEnd = 1;
        return false;
    }
    m_position = position + Structure.RecordLength;
    CurrentRecord = recordNumber;
    AtEnd = 0;
    return true;
}

bool TDBF::Last()
{
    if (Structure.RecordCount < 1) {
        CurrentRecord = -1;
        AtEnd = 1;
        return false;
    }
    m_position = int64_t(Structure.HeaderLength) + int64_t(Structure.RecordCount - 1) * Structure.RecordLength;
    if (!ScanToRecord()) {
        CurrentRecord = -1;
        AtEnd = 1;
        return false;
    }
    CurrentRecord = Structure.RecordCount - 1;
    return true;
}

QString TDBF::FieldText(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(Fields.size()) || ReadBuffer.size() < Structure.RecordLength)
        return {};
    return DbfFieldText(ReadBuffer.constData(), Fields[fieldIndex]);
}

bool TDBF::ReadRecords(int32_t first, int32_t count, DbfRecordBlock &block)
{
    block.m_fields = Fields;
    block.m_recordLength = Structure.RecordLength;
    block.m_first = std::max<int32_t>(first, 0);
    block.m_count = 0;
    block.m_data.clear();
    if (Structure.Handle <= 0 || Structure.RecordLength <= 0 || first < 0 || count < 0)
        return false;
    const int64_t available = (FileSize() - Structure.HeaderLength) / Structure.RecordLength - first;
    const int64_t wanted = std::min<int64_t>(count, std::max<int64_t>(available, 0));
    block.m_data.resize(qsizetype(wanted * Structure.RecordLength));
    const int64_t position = int64_t(Structure.HeaderLength) + int64_t(first) * Structure.RecordLength;
    const int64_t got = wanted > 0 ? ReadAt(position, block.m_data.data(), block.m_data.size()) : 0;
    int64_t records = std::max<int64_t>(got, 0) / Structure.RecordLength;
    for (int64_t i = 0; i < records; ++i) {
        if (block.m_data[qsizetype(i * Structure.RecordLength)] == kDbfEndMark) {
            records = i;
            break;
        }
    }
    block.m_count = int32_t(records);
    block.m_data.resize(qsizetype(records * Structure.RecordLength));
    return true;
}

int32_t TDBF::OpenForAppend()
{
    if (Structure.Handle > 0)
        Close();
    AtEnd = 1;
    const int fd = Structure.RecordLength > 0 ? openShared(Structure.FileName, O_WRONLY) : -1;
    if (fd <= 0) {
        m_error = DbfError::CannotOpen;
        return -1;
    }
    Structure.Handle = fd;
    // The first record goes over the byte after the last whole record: the
    // 0x00 of a new file or the end mark of the previous run. A file that lost
    // its end mark keeps its last record.
    // Records count from the 32k + 1 form of the header length here, where the
    // first record of a file with records starts.
    const int64_t base = int64_t(kDbfBlockSize) * (Structure.FieldCount + 1) + 1;
    const int64_t size = FileSize();
    const int64_t whole = size > base ? std::min<int64_t>((size - base) / Structure.RecordLength, INT32_MAX - 1) : 0;
    m_appendPosition = base + whole * Structure.RecordLength;
    Structure.RecordCount = int32_t(whole);
    m_appending = true;
    return Structure.Handle;
}

void TDBF::SetFieldText(int fieldIndex, const QString &text)
{
    if (fieldIndex < 0 || fieldIndex >= int(Fields.size()))
        return;
    if (RecordText.size() != Structure.RecordLength)
        RecordText.resize(Structure.RecordLength, ' ');
    const dbfIIIFieldDefs &field = Fields[fieldIndex];
    QByteArray bytes = platform::toCp1252(text);
    // A text longer than its field would run into the next one; it keeps its
    // first characters (a number its leading digits).
    if (bytes.size() > field.Length)
        bytes.truncate(field.Length);
    const int start = field.Offset + field.Length - int(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        RecordText[start + i] = bytes[i];
}

void TDBF::SetFieldFloat(int fieldIndex, double value)
{
    if (fieldIndex < 0 || fieldIndex >= int(Fields.size()) || !std::isfinite(value))
        return;
    QString text = platform::FormatFloat(Fields[fieldIndex].DisplayFormat, value);
    const int separator = text.indexOf(platform::CurrentFormatSettings().DecimalSeparator);
    if (separator >= 0)
        text[separator] = QLatin1Char('.');
    SetFieldText(fieldIndex, text);
}

bool TDBF::AppendRecord(bool last)
{
    if (!m_appending || Structure.Handle <= 0)
        return Fail(DbfError::WriteFailed);
    if (RecordText.size() != Structure.RecordLength)
        RecordText.resize(Structure.RecordLength, ' ');
    const int64_t written = writeAt(Structure.Handle, m_appendPosition, RecordText.constData(), RecordText.size());
    if (written > 0) {
        Structure.RecordCount += 1;
        m_appendPosition += written;
    }
    bool ok = written == RecordText.size();
    if (last) {
        const char endMark = kDbfEndMark;
        ok = writeAt(Structure.Handle, m_appendPosition, &endMark, 1) == 1 && ok;
        ok = WriteRecordCount() && ok;
        Close();
    }
    if (!ok)
        m_error = DbfError::WriteFailed;
    return ok;
}

bool TDBF::WriteRecordCount()
{
    if (!m_appending || Structure.Handle <= 0)
        return false;
    const uint32_t count = uint32_t(Structure.RecordCount);
    const char bytes[4] = {char(count & 0xFF), char((count >> 8) & 0xFF), char((count >> 16) & 0xFF),
                           char((count >> 24) & 0xFF)};
    if (writeAt(Structure.Handle, kRecordCountOffset, bytes, 4) != 4)
        return Fail(DbfError::WriteFailed);
    return true;
}

QString TDBF::DisplayFormat(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(Fields.size()))
        return {};
    return Fields[fieldIndex].DisplayFormat;
}

QString TDBF::EditFormat(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(Fields.size()))
        return {};
    return Fields[fieldIndex].EditFormat;
}

QString TDBF::ErrorText() const
{
    const QString *text = nullptr;
    switch (m_error) {
    case DbfError::None: return {};
    case DbfError::CannotOpen: text = &msgDbfCannotOpen; break;
    case DbfError::HeaderTruncated: text = &msgDbfHeaderTruncated; break;
    case DbfError::InvalidDate: text = &msgDbfInvalidDate; break;
    case DbfError::NoFields: text = &msgDbfNoFields; break;
    case DbfError::DescriptorsTruncated: text = &msgDbfDescriptorsTruncated; break;
    case DbfError::FieldLengthZero: text = &msgDbfFieldLengthZero; break;
    case DbfError::FieldBeyondRecord: text = &msgDbfFieldBeyondRecord; break;
    case DbfError::RecordCountBeyondFile: text = &msgDbfRecordCountBeyondFile; break;
    case DbfError::WriteFailed: text = &msgDbfWriteFailed; break;
    }
    return platform::FormatText(*text, Structure.FileName);
}

} // namespace recordings
