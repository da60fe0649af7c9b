/*
 * Gives the columns of a measurement table their scale, formats, caption, unit and width from one
 * table with a row per column kind. ColumnKindOfKey turns a field name into a kind, and the
 * getters look that kind up through columnRow, falling back to the values of the "---" column when
 * there is no row. Captions and the date and time widths are changeable globals, so an answer
 * depends on what has been loaded or set by then.
 */
#include "recordings/MeasurementColumns.h"

#include "platform/LanguageText.h"

#include <iterator>

namespace recordings {

int DateColumnWidth = 56;
int TimeColumnWidth = 56;

QString msgTableCaptionNumber = QStringLiteral("Nr.");
QString msgTableCaptionDateTime = QStringLiteral("Datum/Zeit");
QString msgTableCaptionDate = QStringLiteral("Datum");
QString msgTableCaptionTime = QStringLiteral("Uhrzeit");
QString msgTableCaptionTempCels = QStringLiteral("Ti/°C");
QString msgTableCaptionTempFahr = QStringLiteral("Ti/°F");
QString msgTableCaptionDewCels = QStringLiteral("Td/°C");
QString msgTableCaptionDewFahr = QStringLiteral("Td/°F");
QString msgTableCaptionTextCels = QStringLiteral("Te/°C");
QString msgTableCaptionTextFahr = QStringLiteral("Te/°F");
QString msgTableCaptionHumidity = QStringLiteral("rF/%r.F.");
QString msgTableNothing = QStringLiteral("---");

namespace {

struct ColumnKindRow {
    const char *key;
    double scale;
    const char *format;
    QString *caption;
    const char *unit;
    int width;          // 0: the date or time column width of the moment
};

// A row's position is its kind, so the rows must stand in the order of TColumnKind: "TEMPCELS" is
// at index 4, which is ColumnTempCels. A row added or moved here without the enum shifts the kinds
// behind it. Captions are held by address, so texts that LoadColumnCaptions puts in later are seen
// through the table.
const ColumnKindRow kColumnKinds[] = {
    {"NUMBER", 1, "#0", &msgTableCaptionNumber, "#", 40},
    {"DATETIME", 1e-9, "#0.000000000", &msgTableCaptionDateTime, "#t.h#", 56},
    {"DATE", 0.01, "", &msgTableCaptionDate, "tt.mm.jjjj", 0},
    {"TIME", 0.01, "", &msgTableCaptionTime, "hh:mm:ss", 0},
    {"TEMPCELS", 0.1, "#0.0", &msgTableCaptionTempCels, "°C", 40},
    {"TEMPFAHR", 0.01, "#0.00", &msgTableCaptionTempFahr, "°F", 40},
    {"DEWCELS", 0.01, "#0.00", &msgTableCaptionDewCels, "°C", 40},
    {"DEWFAHR", 0.01, "#0.00", &msgTableCaptionDewFahr, "°F", 40},
    {"TEXTCELS", 0.1, "#0.0", &msgTableCaptionTextCels, "°C", 40},
    {"TEXTFAHR", 0.01, "#0.00", &msgTableCaptionTextFahr, "°F", 40},
    {"HUMIDITY", 0.1, "#0.0", &msgTableCaptionHumidity, "%r.F.", 44},
};
constexpr int kColumnKindCount = static_cast<int>(std::size(kColumnKinds));

constexpr double kOtherColumnScale = 0.01;
constexpr int kOtherColumnWidth = 10;
const QString kOtherColumnUnit = QStringLiteral("---");

// Null for a kind outside the table, negative ones included, so a caller must have a fallback
// ready.
const ColumnKindRow *columnRow(int kind)
{
    return kind >= 0 && kind < kColumnKindCount ? &kColumnKinds[kind] : nullptr;
}

} // namespace

void LoadColumnCaptions()
{
    platform::ReadLanguageTexts(QStringLiteral("UnitQZLogDecode"), {
        {"msgTableCaptionNumber", &msgTableCaptionNumber},
        {"msgTableCaptionDateTime", &msgTableCaptionDateTime},
        {"msgTableCaptionDate", &msgTableCaptionDate},
        {"msgTableCaptionTime", &msgTableCaptionTime},
        {"msgTableCaptionTempCels", &msgTableCaptionTempCels},
        {"msgTableCaptionTempFahr", &msgTableCaptionTempFahr},
        {"msgTableCaptionDewCels", &msgTableCaptionDewCels},
        {"msgTableCaptionDewFahr", &msgTableCaptionDewFahr},
        {"msgTableCaptionTextCels", &msgTableCaptionTextCels},
        {"msgTableCaptionTextFahr", &msgTableCaptionTextFahr},
        {"msgTableCaptionHumidity", &msgTableCaptionHumidity},
        {"msgTableNothing", &msgTableNothing},
    });
}

int ColumnKindOfKey(const QString &fieldName)
{
    for (int kind = 0; kind < kColumnKindCount; ++kind)
        if (fieldName == QLatin1String(kColumnKinds[kind].key))
            return kind;
    // The same answer as for "NUMBER", so the caller cannot tell an unknown name from a real
    // number column.
    return ColumnNumber;
}

double ColumnScale(int kind)
{
    const ColumnKindRow *row = columnRow(kind);
    return row ? row->scale : kOtherColumnScale;
}

QString ColumnFormat(int kind)
{
    const ColumnKindRow *row = columnRow(kind);
    return row ? QString::fromLatin1(row->format) : QString();
}

QString ColumnFormat2(int kind)
{
    return ColumnFormat(kind);
}

QString ColumnCaption(int kind)
{
    const ColumnKindRow *row = columnRow(kind);
    return row ? *row->caption : msgTableNothing;
}

QString ColumnUnitText(int kind)
{
    const ColumnKindRow *row = columnRow(kind);
    // The units contain the degree sign and are decoded as UTF-8; the formats are plain ASCII, for
    // which Latin-1 is enough.
    return row ? QString::fromUtf8(row->unit) : kOtherColumnUnit;
}

int ColumnWidth(int kind)
{
    // Both kinds must be caught before the table lookup, since their rows hold width 0 and the
    // column would get no room.
    if (kind == ColumnDate)
        return DateColumnWidth;
    if (kind == ColumnTime)
        return TimeColumnWidth;
    const ColumnKindRow *row = columnRow(kind);
    return row ? row->width : kOtherColumnWidth;
}

} // namespace recordings
