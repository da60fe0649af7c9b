/*
 * Builds the header of a new, empty table in memory and then writes it to disk. Init leaves one
 * zeroed block for the header, AddField appends a descriptor block per field and moves NextOffset
 * on, BuildHeader fills the first block from these totals, and CreateFile writes all blocks.
 * BuildHeader must come after the last AddField, because it takes the lengths from the blocks
 * present. CreateFile empties Blocks, so a second file needs its fields added again.
 */
#include "recordings/DBF.h"

#include "platform/Cp1252.h"
#include "platform/gui/MessageBox.h"
#include "recordings/DbfTexts.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace recordings {

namespace {

// The descriptor stores the field length in a single byte, the header the record length in two.
inline constexpr int kMaxFieldLength = 255;
inline constexpr int kMaxRecordLength = 0xFFFF;

// A single write may take only part of the data, so the loop goes on from what was accepted; a
// result of 0 counts as failure and cannot spin.
bool writeAll(int fd, const char *data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Low byte first, as readWord expects: 321, the header length for nine fields, is stored as 0x41
// 0x01.
void putWord(uint8_t *bytes, int value)
{
    bytes[0] = uint8_t(value & 0xFF);
    bytes[1] = uint8_t((value >> 8) & 0xFF);
}

} // namespace

TDBFCreate::~TDBFCreate()
{
    Close();
}

void TDBFCreate::Init()
{
    Blocks.assign(1, Dbf3Bloc{});
    NextOffset = 1;
    Fields.clear();
}

bool TDBFCreate::AddField(const QString &name, char type, int decimals, int length)
{
    // The limit of 10 applies to the encoded bytes, which are what the descriptor holds.
    const QByteArray nameBytes = platform::toCp1252(name);
    if (nameBytes.isEmpty() || nameBytes.size() > kDbfMaxFieldName || length < 1 || length > kMaxFieldLength ||
        decimals < 0 || decimals > kMaxFieldLength || NextOffset + length > kMaxRecordLength)
        return false;
    if (Blocks.empty())
        Init();
    // The block starts zeroed, so a shorter name is zero-padded and a full 10-byte name still has
    // a 0 in byte 10, where AddFieldDef stops reading.
    Dbf3Bloc block;
    std::memcpy(block.Bytes, nameBytes.constData(), size_t(nameBytes.size()));
    block.Bytes[11] = uint8_t(type);
    block.Bytes[16] = uint8_t(length);
    if (type == 'N')
        block.Bytes[17] = uint8_t(decimals);
    Blocks.push_back(block);

    dbfIIIFieldDefs field;
    field.Name = name;
    field.Type = type;
    field.Offset = NextOffset;
    field.Length = length;
    field.Decimals = type == 'N' ? decimals : 0;
    Fields.push_back(field);
    // Offsets start at 1, after the deletion flag: fields of 8 and 5 bytes get offsets 1 and 9 and
    // leave NextOffset at 14, which BuildHeader takes as the record length.
    NextOffset += length;
    return true;
}

void TDBFCreate::BuildHeader()
{
    if (Blocks.empty())
        Init();
    const platform::DateTimeParts today = platform::DecodeDateTime(platform::Now());
    Dbf3Bloc &header = Blocks[0];
    // Clearing the block first allows repeated calls and leaves the record count in bytes 4-7 at
    // zero.
    header = Dbf3Bloc{};
    header.Bytes[0] = uint8_t(kDbfVersion);
    header.Bytes[1] = uint8_t(today.year - 1900);
    header.Bytes[2] = uint8_t(today.month);
    header.Bytes[3] = uint8_t(today.day);
    // One block for the header, one per field, plus the terminator: two fields give 97. The 0x00
    // behind it is left out here; ParseHeader steps over it on its own.
    Structure.HeaderLength = kDbfBlockSize * int32_t(Blocks.size()) + 1;
    Structure.RecordLength = NextOffset;
    Structure.FieldCount = int32_t(Blocks.size()) - 1;
    Structure.RecordCount = 0;
    Structure.Date = platform::EncodeDateTime(today.year, today.month, today.day);
    putWord(header.Bytes + 8, Structure.HeaderLength);
    putWord(header.Bytes + 10, Structure.RecordLength);
}

int32_t TDBFCreate::CreateFile(const QString &fileName)
{
    Close();
    Structure.FileName = fileName;
    int fd;
    do {
        fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && fd < 3) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = moved;
    }
    Structure.Handle = fd;

    bool written = fd > 0;
    for (const Dbf3Bloc &block : Blocks) {
        if (!written)
            break;
        written = writeAll(fd, reinterpret_cast<const char *>(block.Bytes), kDbfBlockSize);
    }
    // The 0x00 sits where the first record will start, and OpenForAppend places that record over
    // it.
    const char closing[2] = {kDbfHeaderTerminator, 0x00};
    // The blocks that failed are not written, and neither are the closing bytes.
    const bool closed = written && writeAll(fd, closing, sizeof closing);
    Blocks.clear();
    if (!closed)
        platform::gui::WinMessageBox(msgdBaseHeaderNoWrite, msgdBaseHeaderNoWriteTitle,
                                     platform::gui::kMbOk | platform::gui::kMbIconWarning);
    // The file stays open for writing until Close, the destructor or the next CreateFile.
    return Structure.Handle;
}

void TDBFCreate::Close()
{
    if (Structure.Handle > 0)
        ::close(Structure.Handle);
    Structure.Handle = -1;
}

} // namespace recordings
