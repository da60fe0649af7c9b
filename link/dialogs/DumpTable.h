#pragma once
// The parameter frame's table of decoded dump records (StringGridDump) as
// plain data: a header row and one row per record with the running number,
// the three sensor codes and their texts. It is prepared for a record count,
// filled from the record characters of a "LOG:DUMP" reply (five Penta
// characters a record) and written as tab-separated text.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace qzlink {

class DumpTable {
public:
    static constexpr int kColumnCount = 7;
    static constexpr int kRecordChars = 5;
    static constexpr int kRowHeight = 17;
    static constexpr std::array<int, kColumnCount> kColumnWidths = {44, 36, 44, 36, 44, 36, 44};
    // "Lfd.Nr.", "KeyInt", "Int/°C", "KeyExt", "Ext/°C", "KeyHum", "%r.F."
    static const std::array<QString, kColumnCount> &HeaderTexts();

    // Rows for n records and the header; rows that stay keep their cells.
    void Prepare(int recordCount);
    // Decodes n records into rows 1..n (rows the table lacks are dropped);
    // nothing for n of 0 or less. Returns the record word decoded last.
    uint32_t ShowRecords(const QByteArray &recordChars, int recordCount, uint32_t lastRecordWord);

    // Row 0 is the header row; it is fixed while there are record rows.
    int RowCount() const { return int(m_rows.size()) + 1; }
    int FixedRows() const { return RowCount() > 1 ? 1 : 0; }
    QString Cell(int row, int column) const;

    // Rows 1 to the last, the cells joined by TAB (a cell with a blank, a
    // control character, a double quote or a TAB in double quotes, its quotes
    // doubled), every comma turned into a point, each line ended by CR LF;
    // Windows-1252.
    QByteArray Text() const;
    // Writes Text() under a temporary name and renames it over fileName:
    // false, and no file left, when it cannot be written.
    bool Save(const QString &fileName) const;

private:
    struct Row {
        int Number = 0;   // 0: not decoded, all cells empty
        std::array<uint16_t, 3> Codes{};   // internal, external, humidity
        std::array<QString, 3> Texts;
    };
    std::vector<Row> m_rows;
};

} // namespace qzlink
