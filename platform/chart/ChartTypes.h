#pragma once
// Colours and points of the chart layer. A colour is 0x00RRGGBB or one of the
// two marks: clNone makes a null point (kept, never painted, breaking the line
// on both sides), clTeeColor paints the point in its series' own colour.
#include <QColor>
#include <cstdint>

namespace platform::chart {

using TColor = std::uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clTeeColor = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

inline QColor ToQColor(TColor c) { return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
inline TColor FromQColor(const QColor &c) { return (TColor(c.red()) << 16) | (TColor(c.green()) << 8) | TColor(c.blue()); }

// Packed to 20 bytes (four-byte alignment): a series of a merged file holds
// millions of them, and x86 reads the doubles as fast at any four-byte step.
struct __attribute__((packed, aligned(4))) ChartPoint {
    double X = 0;
    double Y = 0;
    TColor Color = clTeeColor;
    bool IsNull() const { return Color == clNone; }
};
static_assert(sizeof(ChartPoint) == 20);

} // namespace platform::chart
