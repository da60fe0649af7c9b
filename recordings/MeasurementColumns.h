#pragma once
// The columns of a measurement table, as the measurement window shows them.
// A measurement file's field names say what each column holds; the column
// kind of a name gives the increment of its values, its number format, its
// caption, its unit text and its width in pixels. The read-out writes the
// field names (ReadoutSaver); the measurement window (TGrafTab) sets up its
// table and chart columns from the kinds.
#include <QString>

namespace recordings {

enum TColumnKind : int {
    ColumnNumber = 0,
    ColumnDateTime = 1,
    ColumnDate = 2,
    ColumnTime = 3,
    ColumnTempCels = 4,
    ColumnTempFahr = 5,
    ColumnDewCels = 6,
    ColumnDewFahr = 7,
    ColumnTextCels = 8,
    ColumnTextFahr = 9,
    ColumnHumidity = 10,
};

// Widths in pixels of the date and time columns; the main window sets them
// from sample texts when it is shown (56 until then).
extern int DateColumnWidth;
extern int TimeColumnWidth;

// The captions, language texts of section "UnitQZLogDecode" (where the value
// codec's texts stand too); German until LoadColumnCaptions replaces them.
extern QString msgTableCaptionNumber;
extern QString msgTableCaptionDateTime;
extern QString msgTableCaptionDate;
extern QString msgTableCaptionTime;
extern QString msgTableCaptionTempCels;
extern QString msgTableCaptionTempFahr;
extern QString msgTableCaptionDewCels;
extern QString msgTableCaptionDewFahr;
extern QString msgTableCaptionTextCels;
extern QString msgTableCaptionTextFahr;
extern QString msgTableCaptionHumidity;
extern QString msgTableNothing;
void LoadColumnCaptions();

// An unknown field name (exact, case-sensitive comparison) is kind 0; an
// unknown kind gives the "---" column: increment 0.01, no format, width 10.
int ColumnKindOfKey(const QString &fieldName);
double ColumnScale(int kind);
// The number format; empty for the date and time kinds, whose columns hold texts.
QString ColumnFormat(int kind);
// The axis format; the same contents as ColumnFormat.
QString ColumnFormat2(int kind);
QString ColumnCaption(int kind);
QString ColumnUnitText(int kind);
int ColumnWidth(int kind);

} // namespace recordings
