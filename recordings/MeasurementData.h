#pragma once
// The records of a measurement file as column arrays: read from the file once
// (in runs, each run one read) and then served to the chart, the statistics
// and the table without touching the file again. Only valid records are kept,
// in file order, as TDBF::First and TDBF::Next find them; deleted ones are
// skipped.
#include "recordings/DBF.h"

#include <QString>
#include <cstdint>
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
    double Value(int32_t row, int field) const { return m_columns[size_t(field)].value[size_t(row)]; }
    // The field text as TDBF::FieldText gives it (kept for C fields and for
    // N fields that are not numbers; rebuilt from the number otherwise).
    QString Text(int32_t row, int field) const;

private:
    struct Column {
        std::vector<double> value;
        std::vector<ValueState> state;
        std::vector<QString> text;  // C fields only
    };
    std::vector<dbfIIIFieldDefs> m_fields;
    std::vector<Column> m_columns;
    std::vector<int32_t> m_physical;                  // file record number of each row
    std::map<std::pair<int32_t, int>, QString> m_badTexts;
    int32_t m_physicalRead = 0;
};

} // namespace recordings
