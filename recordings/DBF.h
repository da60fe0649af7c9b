#pragma once
// Measurement files: dBase III tables of N (number) and C (text) fields.
//
// TDBF reads a table record by record and appends records to it; TDBFCreate
// writes a new, empty table. Neither knows what the fields mean.
//
// Layout (multi-byte numbers least significant byte first): a 32-byte header
// block, one 32-byte descriptor per field, the terminator 0x0D and, in a file
// that never had records, one 0x00; then the records without gaps, each a
// deletion flag (' ' valid, '*' deleted) and the fields right-aligned; after the
// last record of an append run the end mark 0x1A. Numbers are stored with '.'
// as decimal point whatever the locale and read back with the locale's.
//
// Files are opened with full sharing: a measurement window can read a file
// while another object appends to it. The header count is patched once at the
// end of each append run, so a reader sees the records of a running append
// through TDBF::Go before the count says so.
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace recordings {

class DbfRecordBlock;

inline constexpr int kDbfBlockSize = 32;
inline constexpr char kDbfVersion = 3;
inline constexpr char kDbfHeaderTerminator = 0x0D;
inline constexpr char kDbfEndMark = 0x1A;
inline constexpr char kDbfValidFlag = ' ';
inline constexpr char kDbfDeletedFlag = '*';
inline constexpr int kDbfMaxFieldName = 10;
inline constexpr int kDbfMaxFieldText = 23;  // FieldText returns at most this many characters

// Values of the header block, shared by reader and creator.
struct DbfFileStructure {
    int32_t Handle = -1;       // file descriptor, -1 when closed
    QString FileName;
    platform::TDateTime Date = 0;  // creation date of header bytes 1-3
    int32_t HeaderLength = 0;  // where the first record starts
    int32_t RecordLength = 0;  // deletion flag plus the field lengths
    int32_t FieldCount = 0;
    int32_t RecordCount = 0;
};

struct dbfIIIFieldDefs {
    QString Name;              // up to 10 ASCII characters
    char Type = 'C';           // 'N', 'C'; other types are read as text
    int32_t Offset = 0;        // first byte in the record; the deletion flag is byte 0
    int32_t Length = 0;
    int32_t Decimals = 0;
    QString DisplayFormat;     // FormatFloat pattern used to write values
    QString EditFormat;        // pattern kept with the field for editors
};

// One raw 32-byte block as stored: the header block or a field descriptor.
struct Dbf3Bloc {
    uint8_t Bytes[kDbfBlockSize] = {};
};

// What went wrong with a file. Our own addition: the class library's reader
// crashed or raised on damaged files; this says what to show instead.
enum class DbfError {
    None,
    CannotOpen,
    HeaderTruncated,         // shorter than the 32-byte header block
    InvalidDate,             // header bytes 1-3 are no calendar date
    NoFields,                // the header length leaves room for no descriptor
    DescriptorsTruncated,    // the file ends inside the descriptors
    FieldLengthZero,
    FieldBeyondRecord,
    RecordCountBeyondFile,   // damage notice only: the records present stay readable
    WriteFailed,
};

// Pattern of a field, as TDBF::DisplayFormat and TDBF::EditFormat give them.
QString DbfDisplayFormat(char type, int length, int decimals);
QString DbfEditFormat(char type, int length, int decimals);

class TDBF {
public:
    TDBF();
    ~TDBF();
    TDBF(const TDBF &) = delete;
    TDBF &operator=(const TDBF &) = delete;

    DbfFileStructure Structure;
    QByteArray RecordText;                 // the record being built for appending
    std::vector<dbfIIIFieldDefs> Fields;
    uint8_t AtEnd = 1;
    int32_t CurrentRecord = -1;
    QByteArray ReadBuffer;                 // record length + 1 bytes, the last one 0

    // Reading. Open returns the handle; 0 or less means failure, and then
    // LastError()/ErrorText() say why. A file whose header counts more records
    // than it holds opens with the count cut to the records present and
    // LastError() == RecordCountBeyondFile.
    int32_t Open(const QString &fileName);
    void Close();
    bool ReadStructure(const QString &fileName);
    int32_t Reopen(int32_t recordNumber);
    bool ReadRecordCount();
    bool First();
    bool Next();
    bool Go(int32_t recordNumber);
    bool Last();
    QString FieldText(int fieldIndex) const;

    // Reads records first .. first + count - 1 (cut to the file and to an end
    // mark) with one read into memory; the block then answers per record and
    // field without touching the file. Needs an open file.
    bool ReadRecords(int32_t first, int32_t count, DbfRecordBlock &block);
    bool ReadAllRecords(DbfRecordBlock &block) { return ReadRecords(0, Structure.RecordCount, block); }

    // Appending.
    int32_t OpenForAppend();
    void BlankRecord() { RecordText = QByteArray(Structure.RecordLength, ' '); }
    void SetFieldText(int fieldIndex, const QString &text);
    void SetFieldFloat(int fieldIndex, double value);
    bool AppendRecord(bool last);
    bool WriteRecordCount();

    QString DisplayFormat(int fieldIndex) const;
    QString EditFormat(int fieldIndex) const;

    DbfError LastError() const { return m_error; }
    QString ErrorText() const;           // the text to show for LastError(), with the file name
    bool IsOpen() const { return Structure.Handle > 0; }

private:
    bool ReadHeader();
    bool ParseHeader(const uint8_t *block, int64_t fileSize);
    bool ReadFieldDefs(int64_t fileSize);
    void AddFieldDef(const uint8_t *descriptor);
    bool CheckFields();
    bool ScanToRecord();
    bool canReadRecords() const;
    int64_t ReadAt(int64_t position, char *buffer, int64_t size) const;
    int64_t FileSize() const;
    int64_t WholeRecordsInFile(int64_t fileSize) const;
    void TakeRecordCount(uint32_t stored, int64_t fileSize);
    bool Fail(DbfError error);

    int32_t m_descriptorOffset = 1;  // running record offset while descriptors are read
    int64_t m_position = 0;          // read position of the scan
    int64_t m_appendPosition = 0;    // where the next appended record goes
    bool m_appending = false;
    DbfError m_error = DbfError::None;
};

class TDBFCreate {
public:
    TDBFCreate() = default;
    ~TDBFCreate();
    TDBFCreate(const TDBFCreate &) = delete;
    TDBFCreate &operator=(const TDBFCreate &) = delete;

    DbfFileStructure Structure;
    std::vector<dbfIIIFieldDefs> Fields;
    std::vector<Dbf3Bloc> Blocks;
    int32_t NextOffset = 1;

    void Init();
    // Refuses (false) a name of 0 or more than 10 characters, a length outside
    // 1-255 or a record that would grow beyond 65535 bytes.
    bool AddField(const QString &name, char type, int decimals, int length);
    void BuildHeader();
    int32_t CreateFile(const QString &fileName);
    void Close();
};

} // namespace recordings
