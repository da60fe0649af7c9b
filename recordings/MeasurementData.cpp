#include "recordings/MeasurementData.h"
#include "recordings/DbfRecordBlock.h"
#include "platform/Format.h"

#include <cmath>
#include <limits>

namespace recordings {

namespace {
// Records per read: large enough for a whole logger memory in one run.
constexpr int32_t kRecordsPerRead = 65536;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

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
    m_fields = fields;
    Clear();
}

void MeasurementData::Clear()
{
    m_columns.assign(m_fields.size(), Column{});
    m_physical.clear();
    m_badTexts.clear();
    m_physicalRead = 0;
}

bool MeasurementData::ReadUpTo(TDBF &reader, int32_t upTo)
{
    if (!reader.IsOpen())
        return false;
    while (m_physicalRead < upTo) {
        DbfRecordBlock block;
        const int32_t want = std::min(upTo - m_physicalRead, kRecordsPerRead);
        if (!reader.ReadRecords(m_physicalRead, want, block))
            return false;
        if (block.Count() == 0)
            break;  // the file ends (or its end mark stands) before the header count
        const int32_t rows = Count();
        const auto valid = block.ValidRecords();
        for (Column &c : m_columns) {
            c.value.reserve(size_t(rows) + valid.size());
            c.state.reserve(size_t(rows) + valid.size());
        }
        for (int32_t index : valid) {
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
                } else if (f == 2 || f == 3) {
                    // The table shows the date and time of the DATETIME value
                    // in these two columns; their texts are never shown.
                    c.text.emplace_back();
                    state = Blank(bytes) ? ValueState::Empty : ValueState::NotANumber;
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
        m_physicalRead = block.FirstRecord() + block.Count();
        if (block.Count() < want)
            break;
    }
    return true;
}

QString MeasurementData::Text(int32_t row, int field) const
{
    const Column &c = m_columns[size_t(field)];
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
    return platform::FormatFloat(m_fields[size_t(field)].DisplayFormat, c.value[size_t(row)]);
}

} // namespace recordings
