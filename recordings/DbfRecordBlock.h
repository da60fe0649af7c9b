#pragma once
// A run of records read from a measurement file with one read: the measurement
// window takes its columns from here instead of reading the file per record.
// Record i of the block is record FirstRecord() + i of the file, counted as
// TDBF::Go counts (deleted records included).
#include "recordings/DBF.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace recordings {

class DbfRecordBlock {
public:
    int32_t FirstRecord() const { return m_first; }
    int32_t Count() const { return m_count; }
    int32_t RecordLength() const { return m_recordLength; }
    const std::vector<dbfIIIFieldDefs> &Fields() const { return m_fields; }

    bool IsDeleted(int32_t index) const;
    // The stored bytes of a field; empty for an index out of range.
    QByteArrayView FieldBytes(int32_t index, int fieldIndex) const;
    // As TDBF::FieldText: N fields trimmed and with the locale's decimal separator.
    QString FieldText(int32_t index, int fieldIndex) const;
    // The number of an N field as stored (with '.'); false for a blank or
    // unreadable field.
    bool FieldValue(int32_t index, int fieldIndex, double &value) const;
    // One value per record (valid records only, or all), NaN where FieldValue fails.
    std::vector<double> Column(int fieldIndex, bool validOnly = true) const;
    // Block indexes of the valid (not deleted) records.
    std::vector<int32_t> ValidRecords() const;

private:
    friend class TDBF;
    const char *record(int32_t index) const { return m_data.constData() + qsizetype(index) * m_recordLength; }

    QByteArray m_data;
    std::vector<dbfIIIFieldDefs> m_fields;
    int32_t m_recordLength = 0;
    int32_t m_first = 0;
    int32_t m_count = 0;
};

// Shared by TDBF and the block: the text of a field in a record buffer.
QString DbfFieldText(const char *record, const dbfIIIFieldDefs &field);
// Parses a stored N field ('.' as decimal point, blanks around).
bool DbfParseNumber(QByteArrayView bytes, double &value);

} // namespace recordings
