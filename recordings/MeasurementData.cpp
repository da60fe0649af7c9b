/*
 * Decodes the records of a measurement file into parallel arrays, one set per field and one row
 * per valid record, and rebuilds field texts from them on request. SetFields has to come first,
 * because it shapes the columns; ReadUpTo then appends from where the previous call stopped. Text
 * and DecimalValue work on these arrays alone and check no bounds, so the row must be below
 * Count() and the field below FieldCount().
 */
#include "recordings/MeasurementData.h"
#include "recordings/DbfRecordBlock.h"
#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace recordings {

namespace {
// Records per read: a whole logger memory in four runs, each read small
// enough (1.4 MB at the read-out's record length) to cost no memory of note.
constexpr int32_t kRecordsPerRead = 16384;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// NUL bytes count as blank like spaces, and so does a field of length zero.
bool Blank(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c != ' ' && c != '\0')
            return false;
    return true;
}
} // namespace

void MeasurementData::SetFields(const std::vector<dbfIIIFieldDefs> &fields)
{
    // The order matters: Clear takes the number of columns from m_fields.
    m_fields = fields;
    Clear();
}

void MeasurementData::Clear()
{
    m_columns.assign(m_fields.size(), Column{});
    m_physical.clear();
    m_badTexts.clear();
    // The next ReadUpTo starts again at the file's first record.
    m_physicalRead = 0;
}

void MeasurementData::reserveRows(size_t rows)
{
    // Exactly what the first read needs; later loads (a few records each)
    // grow by half, so that appending stays linear.
    auto grow = [rows](auto &v) {
        // With 1000 rows held in a capacity of 1000, a need for 1001 reserves 1500.
        if (rows > v.capacity())
            v.reserve(v.empty() ? rows : std::max(rows, v.capacity() + v.capacity() / 2));
    };
    grow(m_physical);
    for (size_t f = 0; f < m_columns.size(); ++f) {
        Column &c = m_columns[f];
        grow(c.state);
        // The value array of a date or time text stays empty, which is how Value and HasValues
        // recognise such a field.
        if (!isDateOrTimeText(f))
            grow(c.value);
        if (m_fields[f].Type != 'N' && !isDateOrTimeText(f))
            grow(c.text);
    }
}

bool MeasurementData::ReadUpTo(TDBF &reader, int32_t upTo)
{
    if (!reader.IsOpen())
        return false;
    // An upper bound, since deleted records are counted here but get no row.
    if (upTo > m_physicalRead)
        reserveRows(size_t(Count()) + size_t(upTo - m_physicalRead));
    while (m_physicalRead < upTo) {
        DbfRecordBlock block;
        const int32_t want = std::min(upTo - m_physicalRead, kRecordsPerRead);
        // Rows of earlier runs stay, and m_physicalRead stands just behind them, so a later call
        // can go on from there.
        if (!reader.ReadRecords(m_physicalRead, want, block))
            return false;
        if (block.Count() == 0)
            break;  // the file ends (or its end mark stands) before the header count
        for (int32_t index : block.ValidRecords()) {
            // Taken before the push_back, so it is the new row's index and serves as its key in
            // m_badTexts.
            const int32_t row = Count();
            m_physical.push_back(block.FirstRecord() + index);
            for (size_t f = 0; f < m_fields.size(); ++f) {
                Column &c = m_columns[f];
                const QByteArrayView bytes = block.FieldBytes(index, int(f));
                double v = kNaN;
                ValueState state;
                if (m_fields[f].Type == 'N') {
                    if (Blank(bytes))
                        state = ValueState::Empty;
                    else if (DbfParseNumber(bytes, v))
                        state = ValueState::Valid;
                    else {
                        // What the locale's separator would still accept ("20,5" in German).
                        const QString text = block.FieldText(index, int(f));
                        long double ld = 0;
                        // A number too large for a double turns infinite in the cast and is kept
                        // as a text instead.
                        if (platform::TryStrToFloat(text, ld) && std::isfinite(double(ld))) {
                            v = double(ld);
                            state = ValueState::Valid;
                        } else {
                            state = ValueState::NotANumber;
                            m_badTexts[{row, int(f)}] = text;
                        }
                    }
                    if (state != ValueState::Valid)
                        v = kNaN;
                } else if (isDateOrTimeText(f)) {
                    // The continue skips the value push below; other fields push value and state
                    // together, which keeps both Count() entries long.
                    c.state.push_back(Blank(bytes) ? ValueState::Empty : ValueState::NotANumber);
                    continue;
                } else {
                    const QString text = block.FieldText(index, int(f));
                    c.text.push_back(text);
                    long double ld = 0;
                    if (text.trimmed().isEmpty())
                        state = ValueState::Empty;
                    else if (platform::TryStrToFloat(text, ld) && std::isfinite(double(ld))) {
                        v = double(ld);
                        state = ValueState::Valid;
                    } else
                        state = ValueState::NotANumber;
                }
                c.value.push_back(v);
                c.state.push_back(state);
            }
        }
        // Advances past deleted records too, so they are not read again.
        m_physicalRead = block.FirstRecord() + block.Count();
        if (block.Count() < want)
            break;
    }
    return true;
}

QString MeasurementData::Text(int32_t row, int field) const
{
    const Column &c = m_columns[size_t(field)];
    if (isDateOrTimeText(size_t(field)))
        return QString();
    if (m_fields[size_t(field)].Type != 'N')
        return c.text[size_t(row)];
    switch (c.state[size_t(row)]) {
    case ValueState::Empty:
        return QString();
    case ValueState::NotANumber: {
        auto it = m_badTexts.find({row, field});
        return it == m_badTexts.end() ? QString() : it->second;
    }
    case ValueState::Valid:
        break;
    }
    return platform::FormatFloat(m_fields[size_t(field)].DisplayFormat, DecimalValue(row, field));
}

long double MeasurementData::DecimalValue(int32_t row, int field) const
{
    const double v = Value(row, field);
    if (!std::isfinite(v))
        return v;
    // The shortest form of a double needs at most 24 characters. It has no terminating NUL, hence
    // the end pointer passed to from_chars.
    char digits[32];
    const std::to_chars_result shortest = std::to_chars(digits, digits + sizeof digits, v);
    long double exact = v;
    if (shortest.ec != std::errc() || std::from_chars(digits, shortest.ptr, exact).ec != std::errc())
        return v;
    return exact;
}

} // namespace recordings
