/*
 * Answers questions about records that TDBF::ReadRecords has already copied into memory, as text,
 * raw bytes, numbers or whole columns. Indexes count from the start of the block, so index 0 is
 * the first record read and not necessarily record 0 of the file. FieldValue and Column go through
 * FieldBytes and DbfParseNumber, while the display text goes through DbfFieldText, which
 * TDBF::FieldText shares.
 */
#include "recordings/DbfRecordBlock.h"

#include "platform/Cp1252.h"
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace recordings {

namespace {
// Measurement files hold ASCII nearly always; only other bytes need the table.
QString textOfBytes(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return platform::fromCp1252(bytes.toByteArray());
    }
    return QString::fromLatin1(bytes.data(), bytes.size());
}
} // namespace

// The record must hold the field's full offset and length; TDBF::CheckFields ensures this when a
// file is opened.
QString DbfFieldText(const char *record, const dbfIIIFieldDefs &field)
{
    // The field is copied as a zero-terminated text of at most 23 characters.
    const int limit = std::min<int>(field.Length, kDbfMaxFieldText);
    const char *begin = record + field.Offset;
    int length = 0;
    while (length < limit && begin[length] != '\0')
        ++length;
    QByteArrayView bytes(begin, length);
    if (field.Type != 'N')
        return textOfBytes(bytes);
    // Only numbers lose their padding; with a decimal comma, "  12.50" becomes "12,50", while a
    // text field keeps its blanks.
    QString text = textOfBytes(bytes.trimmed());
    if (!text.isEmpty()) {
        const int point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text[point] = platform::CurrentFormatSettings().DecimalSeparator;
    }
    return text;
}

// Works on the stored form with '.', independent of the locale. On failure value is left
// untouched, which Column relies on.
bool DbfParseNumber(QByteArrayView bytes, double &value)
{
    bytes = bytes.trimmed();
    // from_chars accepts a leading minus but no plus.
    if (!bytes.isEmpty() && bytes.front() == '+')
        bytes = bytes.sliced(1);
    if (bytes.isEmpty())
        return false;
    const char *end = bytes.data() + bytes.size();
    double parsed = 0;
    const auto result = std::from_chars(bytes.data(), end, parsed, std::chars_format::fixed);
    // The whole field must be consumed: "12a" stops early and is refused, as is "1e5", since the
    // fixed format takes no exponent. The last test rejects "inf" and "nan", which from_chars
    // would accept.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool DbfRecordBlock::IsDeleted(int32_t index) const
{
    // A flag that is neither ' ' nor '*' makes a record neither deleted here nor valid in
    // ValidRecords.
    return index >= 0 && index < m_count && record(index)[0] == kDbfDeletedFlag;
}

QByteArrayView DbfRecordBlock::FieldBytes(int32_t index, int fieldIndex) const
{
    if (index < 0 || index >= m_count || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return {};
    const dbfIIIFieldDefs &field = m_fields[fieldIndex];
    // The view points into the block's own data, so it must not outlive the block or its next
    // filling. It spans the full field, without the 23-character limit of FieldText.
    return QByteArrayView(record(index) + field.Offset, field.Length);
}

QString DbfRecordBlock::FieldText(int32_t index, int fieldIndex) const
{
    if (index < 0 || index >= m_count || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return {};
    return DbfFieldText(record(index), m_fields[fieldIndex]);
}

bool DbfRecordBlock::FieldValue(int32_t index, int fieldIndex, double &value) const
{
    // A bad index yields empty bytes, which DbfParseNumber refuses.
    return DbfParseNumber(FieldBytes(index, fieldIndex), value);
}

std::vector<double> DbfRecordBlock::Column(int fieldIndex, bool validOnly) const
{
    std::vector<double> values;
    values.reserve(m_count);
    for (int32_t i = 0; i < m_count; ++i) {
        if (validOnly && record(i)[0] != kDbfValidFlag)
            continue;
        // An unreadable number stays in the column as NaN, so positions still match: entry k
        // belongs to record k, or to ValidRecords()[k] when validOnly is set.
        double value = std::numeric_limits<double>::quiet_NaN();
        FieldValue(i, fieldIndex, value);
        values.push_back(value);
    }
    return values;
}

std::vector<int32_t> DbfRecordBlock::ValidRecords() const
{
    std::vector<int32_t> indexes;
    indexes.reserve(m_count);
    for (int32_t i = 0; i < m_count; ++i) {
        if (record(i)[0] == kDbfValidFlag)
            indexes.push_back(i);
    }
    return indexes;
}

} // namespace recordings
