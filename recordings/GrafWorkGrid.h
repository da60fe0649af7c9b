#pragma once
// The column layout of the measurement window's two grids: one descriptor per
// field of the measurement file (_DTP), the column order of the grid
// (_ColumnsOrder) and the per-row properties (RowPropStruct), held by one
// TWorkGrid per grid, which also paints the grid's cells: marked rows light
// yellow, values at or beyond an enabled alarm limit red, fixed cells raised.
#include "platform/DateTime.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QPainter;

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

// One grid row (entry 0 is the title row); packed to 12 bytes, the table
// holds one a record.
struct __attribute__((packed, aligned(4))) RowPropStruct {
    uint8_t Marked = 0;
    platform::TDateTime RowTime = 0;  // the record's DATETIME value (table only)
};
static_assert(sizeof(RowPropStruct) == 12);

// The string grid a TWorkGrid is bound to, as its painter reads it: the
// grid's name, the text of a cell (row 0 the titles, column 0 the fixed
// column) and the sizes of its columns and rows.
class TWorkGridSource {
public:
    virtual ~TWorkGridSource() = default;
    virtual QString GridName() const = 0;
    virtual QString CellText(int column, int row) const = 0;
    virtual int ColWidth(int column) const = 0;
    virtual int RowHeight(int row) const = 0;
};

// The state of a cell as the grid paints it.
enum TGridDrawState : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class TWorkGrid {
public:
    TWorkGrid();
    ~TWorkGrid();
    TWorkGrid(const TWorkGrid &) = delete;
    TWorkGrid &operator=(const TWorkGrid &) = delete;

    static constexpr int kRowHeight = 17;
    // Colours of the cells.
    static inline const QColor kMarkedColor{255, 255, 160};
    static inline const QColor kDataColor{255, 255, 255};
    static inline const QColor kBtnFace{240, 240, 240};
    static inline const QColor kBtnShadow{160, 160, 160};
    static inline const QColor kWindowColor{255, 255, 255};
    static inline const QColor kTextColor{0, 0, 0};
    static inline const QColor kLimitColor{255, 0, 0};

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

    // The grid it paints; nullptr paints nothing.
    void Bind(const TWorkGridSource *grid) { m_grid = grid; }
    const TWorkGridSource *Grid() const { return m_grid; }

    // One cell of the bound grid (the grids' OnDrawCell).
    void DrawCell(QPainter &canvas, int column, unsigned state, const QRect &rect, int row) const;
    void DrawDataCell(QPainter &canvas, int column, int row, const QRect &rect, const QColor &background) const;
    void DrawFixedCell(QPainter &canvas, int column, int row, const QRect &rect) const;
    // alignment 0 left, 1 right, 2 centred; style bit 0 bold, bit 1 italic.
    void PaintDataCell(QPainter &canvas, int column, int row, const QRect &rect, int alignment, int style,
                       const QColor &background, const QColor &textColor) const;
    void PaintFixedCell(QPainter &canvas, int column, int row, const QRect &rect, int alignment, int style) const;
    void DrawRowMarkFrame(QPainter &canvas, const QRect &rect, bool sunken) const;
    // The text of a table cell lies at or beyond an enabled limit of its field.
    bool BeyondLimit(int column, const QString &text) const;
    // The row is marked in this grid's row properties (the table's or the statistics').
    bool RowMarked(int row) const;

private:
    // The cell rectangle within its column's width and its row's height.
    QRect limitedRect(int column, int row, const QRect &rect) const;
    bool isTable() const;
    void paintText(QPainter &canvas, const QRect &r, const QString &text, int alignment, int style,
                   const QColor &color) const;

    const TWorkGridSource *m_grid = nullptr;
    // The glyphs of digits and separators for the font last painted with.
    struct NumberGlyphs;
    mutable std::unique_ptr<NumberGlyphs> m_glyphs;
};

} // namespace recordings
