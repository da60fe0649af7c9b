#pragma once
// The records of a measurement file as column arrays: read from the file once
// (in runs, each run one read) and then served to the chart, the statistics
// and the table without touching the file again. Only valid records are kept,
// in file order, as TDBF::First and TDBF::Next find them; deleted ones are
// skipped.
#include "recordings/DBF.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace recordings {

enum class ValueState : uint8_t {
    Valid,       // converts to a number with the locale's decimal separator
    Empty,       // blank field
    NotANumber,  // any other text
};

class MeasurementData {
public:
    void SetFields(const std::vector<dbfIIIFieldDefs> &fields);
    void Clear();

    // Reads the records from PhysicalCount() up to, not including, physical
    // record upTo of an open reader. False when the reader cannot read.
    bool ReadUpTo(TDBF &reader, int32_t upTo);

    int32_t Count() const { return int32_t(m_physical.size()); }
    // Records of the file read so far, deleted ones included.
    int32_t PhysicalCount() const { return m_physicalRead; }
    int FieldCount() const { return int(m_fields.size()); }
    const std::vector<dbfIIIFieldDefs> &Fields() const { return m_fields; }

    ValueState State(int32_t row, int field) const { return m_columns[size_t(field)].state[size_t(row)]; }
    // The number; NaN unless the state is Valid.
    double Value(int32_t row, int field) const
    {
        const Column &c = m_columns[size_t(field)];
        return c.value.empty() ? kNoValue : c.value[size_t(row)];
    }
    // A whole column, Count() entries: the loads walk these.
    const ValueState *States(int field) const { return m_columns[size_t(field)].state.data(); }
    const double *Values(int field) const { return m_columns[size_t(field)].value.data(); }
    // The field holds numbers (a column of values is kept).
    bool HasValues(int field) const { return !m_columns[size_t(field)].value.empty(); }
    // The number as its field text reads it, exact in decimal: the shortest
    // decimal that reads back as the stored double, which for a text of up
    // to 15 significant digits is that text's value ("23.950" is 23.95, where
    // the double lies below it). Formatting this instead of the double
    // rounds a text's ties as the text says.
    long double DecimalValue(int32_t row, int field) const;
    // The field text as TDBF::FieldText gives it (kept for C fields and for
    // N fields that are not numbers; rebuilt from the number otherwise).
    QString Text(int32_t row, int field) const;

private:
    static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    // The date and time text fields (2 and 3) keep their states alone: the
    // table shows the date and time of the DATETIME value instead.
    struct Column {
        std::vector<double> value;
        std::vector<ValueState> state;
        std::vector<QString> text;  // C fields but the date and time texts
    };
    bool isDateOrTimeText(size_t field) const { return (field == 2 || field == 3) && m_fields[field].Type != 'N'; }
    void reserveRows(size_t rows);
    std::vector<dbfIIIFieldDefs> m_fields;
    std::vector<Column> m_columns;
    std::vector<int32_t> m_physical;                  // file record number of each row
    std::map<std::pair<int32_t, int>, QString> m_badTexts;
    int32_t m_physicalRead = 0;
};

} // namespace recordings
