#pragma once
// The column layout of the measurement window's two grids: one descriptor per
// field of the measurement file (_DTP), the column order of the grid
// (_ColumnsOrder) and the per-row properties (RowPropStruct), held by one
// TWorkGrid per grid. The painting of the cells lives with the grids' views.
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace recordings {

inline constexpr uint8_t kNoSensor = 255;

// One field of the measurement file as the grids show it.
struct _DTP {
    int32_t ColumnIndex = 0;    // the field's index in the file
    int32_t ColumnKind = 0;     // ColumnKindOfKey of the name (MeasurementColumns.h)
    uint8_t Sensor = kNoSensor; // 0 internal temperature, 1 external, 2 humidity
    uint8_t LowAlarmOn = 0;
    uint8_t HighAlarmOn = 0;
    double HighLimit = 0;
    double LowLimit = 0;
    QString KeyName;
    char DbaseType = 'C';
    double Increment = 0;
    QString DisplayFormat;
    QString AxisFormat;
    QString Title;
    QString Unit;
    int32_t Width = 0;
    int32_t TitleStyle = 0;      // bit 0 bold, bit 1 italic
    int32_t TitleAlignment = 1;  // 0 left, 1 right, 2 centred
    int32_t RowHeaderStyle = 0;
    int32_t RowHeaderAlignment = 1;
};

// One grid column: its position, the kind it shows and the field it comes from.
struct _ColumnsOrder {
    int32_t Position = 0;
    int32_t ColumnKind = 0;
    int32_t FieldIndex = 0;
};

// One grid row (entry 0 is the title row).
struct RowPropStruct {
    uint8_t Marked = 0;
    platform::TDateTime RowTime = 0;  // the record's DATETIME value (table only)
};

class TWorkGrid {
public:
    std::vector<RowPropStruct> TableRows;   // used by the table
    std::vector<RowPropStruct> StatsRows;   // used by the statistics grid
    std::vector<_DTP> Descriptors;
    std::vector<_ColumnsOrder> ColumnOrder;
    int32_t ColumnCount = 0;
    int32_t RowCount = 0;

    // Appends a column for the first descriptor of that kind; a kind that no
    // field has adds nothing.
    void AddColumn(int32_t kind);
    // Sizes the table: all rows unmarked.
    void Init(int32_t columns, int32_t rows);
    // Sizes the statistics grid: its own row array, all unmarked.
    void InitStats(int32_t columns, int32_t rows);
    // The descriptor of a field, or nullptr.
    const _DTP *DescriptorOfField(int32_t fieldIndex) const;
};

} // namespace recordings
