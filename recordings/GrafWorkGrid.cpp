/*
 * Paints the cells of a string grid and keeps the column order, row records and row marks behind
 * them. DrawCell is the way in: it splits cells into data cells and fixed cells, and both kinds
 * fill a background and pass their text to paintText. The cell's size and text come from m_grid;
 * DrawCell returns when it is null, and the painting methods below it rely on that check.
 * Descriptors must be filled before AddColumn is called, since a column is found through them. The
 * glyph cache m_glyphs is shared by the const painting methods and follows the canvas font.
 */
#include "recordings/GrafWorkGrid.h"
#include "platform/Format.h"

#include <cmath>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

namespace recordings {

// A page of the table is mostly numbers, dates and times: their characters
// are looked up in the font once (glyph and advance) and drawn as a glyph
// run, without laying each text out again. Other texts take the painter's
// own text layout.
struct TWorkGrid::NumberGlyphs {
    // The arrays below are indexed by character code minus kFirst, so '0' (0x30) sits at index 16.
    // What Plain accepts lies inside this range.
    static constexpr char16_t kFirst = 0x20, kLast = 0x7E;
    QFont font;
    QRawFont raw;
    int ascent = 0;
    quint32 glyph[kLast - kFirst + 1] = {};
    qreal advance[kLast - kFirst + 1] = {};
    bool usable = false;

    explicit NumberGlyphs(const QFont &f) : font(f), raw(QRawFont::fromFont(f))
    {
        // Set before the early returns, because paintText also needs the ascent for texts that the
        // painter lays out itself.
        ascent = QFontMetrics(f).ascent();
        if (!raw.isValid())
            return;
        QString chars;
        for (char16_t c = kFirst; c <= kLast; ++c)
            chars += QChar(c);
        const QList<quint32> found = raw.glyphIndexesForString(chars);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(found, QRawFont::UseDesignMetrics);
        // Glyphs and advances are matched to characters by position, so a count that differs
        // leaves usable false and the texts go through the painter.
        if (found.size() != chars.size() || advances.size() != chars.size())
            return;
        for (int i = 0; i < chars.size(); ++i) {
            glyph[i] = found[i];
            advance[i] = advances[i].x();
        }
        run.setRawFont(raw);
        usable = true;
    }
    // Digits, blanks and the separators of numbers, dates and times only.
    static bool Plain(const QString &text)
    {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u',' || u == u'.' || u == u':' || u == u'-' ||
                  u == u'+' || u == u'/'))
                return false;
        }
        return true;
    }
    // Call it only for text that passed Plain: the index is not checked. The sum is rounded up, so
    // three advances of 6.4 give 20, not 19.
    int Width(const QString &text) const
    {
        qreal w = 0;
        for (QChar c : text)
            w += advance[c.unicode() - kFirst];
        return int(std::ceil(w));
    }
    void Draw(QPainter &canvas, int x, int top, const QString &text)
    {
        // The run points at buffers kept from cell to cell.
        indexes.clear();
        positions.clear();
        qreal at = 0;
        for (QChar c : text) {
            const int i = c.unicode() - kFirst;
            indexes.push_back(glyph[i]);
            positions.emplace_back(at, 0);
            at += advance[i];
        }
        // setRawData does not copy, so the pointers are taken only after both vectors have stopped
        // growing, and the vectors must stay unchanged until the run is drawn.
        run.setRawData(indexes.data(), positions.data(), int(indexes.size()));
        canvas.drawGlyphRun(QPointF(x, top + ascent), run);
    }
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    QGlyphRun run;
};

TWorkGrid::TWorkGrid() = default;
// Defined here, where NumberGlyphs is a complete type, so that what m_glyphs owns can be
// destroyed.
TWorkGrid::~TWorkGrid() = default;

void TWorkGrid::AddColumn(int32_t kind)
{
    auto it = std::find_if(Descriptors.begin(), Descriptors.end(),
                           [kind](const _DTP &d) { return d.ColumnKind == kind; });
    if (it == Descriptors.end())
        return;
    // The first number is the column's own position: the third column added gets 2. A kind without
    // a descriptor was left out above and takes no position.
    ColumnOrder.push_back(_ColumnsOrder{int32_t(ColumnOrder.size()), kind, it->ColumnIndex});
}

void TWorkGrid::Init(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    // assign replaces the old rows, so earlier marks and row times are lost; AppendTableRows
    // resizes instead and keeps them.
    TableRows.assign(size_t(RowCount), RowPropStruct{});
}

void TWorkGrid::InitStats(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    StatsRows.assign(size_t(RowCount), RowPropStruct{});
}

// The field index is used directly as a position, so Descriptors must stand in field order. The
// pointer leads into that container: don't keep it across changes there, and expect null for an
// index out of range.
const _DTP *TWorkGrid::DescriptorOfField(int32_t fieldIndex) const
{
    if (fieldIndex < 0 || size_t(fieldIndex) >= Descriptors.size())
        return nullptr;
    return &Descriptors[size_t(fieldIndex)];
}

// The grid's name decides which row list holds the marks and whether limit colours apply, so
// renaming the grid changes both.
bool TWorkGrid::isTable() const
{
    return m_grid && m_grid->GridName() == QLatin1String("StringGridMeas");
}

bool TWorkGrid::RowMarked(int row) const
{
    const std::vector<RowPropStruct> &rows = isTable() ? TableRows : StatsRows;
    return row >= 0 && size_t(row) < rows.size() && rows[size_t(row)].Marked;
}

void TWorkGrid::DrawCell(QPainter &canvas, int column, unsigned state, const QRect &rect, int row) const
{
    if (!m_grid)
        return;
    if (column > 0 && row > 0) {
        DrawDataCell(canvas, column, row, rect, RowMarked(row) ? kMarkedColor : kDataColor);
        // Drawn after the cell, whose background fill would cover it. The saved state keeps the
        // dotted pen from reaching the next cell.
        if (state & gdFocused) {
            canvas.save();
            canvas.setPen(QPen(kTextColor, 0, Qt::DotLine));
            canvas.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past its rectangle's size, so a cell of 80 by
            // 20 is framed as 79 by 19 to stay inside.
            canvas.drawRect(limitedRect(column, row, rect).adjusted(0, 0, -1, -1));
            canvas.restore();
        }
        return;
    }
    DrawFixedCell(canvas, column, row, rect);
}

void TWorkGrid::DrawDataCell(QPainter &canvas, int column, int row, const QRect &rect, const QColor &background) const
{
    PaintDataCell(canvas, column, row, rect, 1, 0, background, kTextColor);
}

QRect TWorkGrid::limitedRect(int column, int row, const QRect &rect) const
{
    return QRect(rect.left(), rect.top(), std::min(rect.width(), m_grid->ColWidth(column)),
                 std::min(rect.height(), m_grid->RowHeight(row)));
}

// Alignment 1 is right, 2 is centred, anything else left; style bit 1 is bold and bit 2 italic, so
// 3 is both. Font and pen stay set on the canvas, and cells of the same look skip the change.
void TWorkGrid::paintText(QPainter &canvas, const QRect &r, const QString &text, int alignment, int style,
                          const QColor &color) const
{
    if (text.isEmpty())
        return;
    const bool bold = style & 1, italic = style & 2;
    if (canvas.font().bold() != bold || canvas.font().italic() != italic) {
        QFont font = canvas.font();
        font.setBold(bold);
        font.setItalic(italic);
        canvas.setFont(font);
    }
    if (canvas.pen().color() != color || canvas.pen().style() != Qt::SolidLine)
        canvas.setPen(color);
    const QFont &font = canvas.font();
    // One font is cached at a time, so switching between bold and regular text builds the table
    // anew at each switch.
    if (!m_glyphs || m_glyphs->font != font)
        m_glyphs = std::make_unique<NumberGlyphs>(font);
    const bool plain = m_glyphs->usable && NumberGlyphs::Plain(text);
    const int textWidth = plain ? m_glyphs->Width(text) : QFontMetrics(font).horizontalAdvance(text);
    int x;
    if (alignment == 1) {
        // A number too wide for its column is left out rather than cut.
        if (r.width() - textWidth < 0)
            return;
        // In a column of 80, a text of 50 starts at 28 and ends 2 pixels before the edge. A text
        // of 79 starts at -1 and is clipped below.
        x = r.left() + (r.width() - textWidth) - 2;
    } else if (alignment == 2) {
        x = r.left() + (r.width() - textWidth) / 2 - 1;
    } else {
        x = r.left() + 2;
    }
    const int y = r.top() + 2;
    const bool clip = x < r.left() || x + textWidth > r.left() + r.width();
    if (clip) {
        canvas.save();
        canvas.setClipRect(r, Qt::IntersectClip);
    }
    if (plain)
        m_glyphs->Draw(canvas, x, y, text);
    else
        canvas.drawText(QPoint(x, y + m_glyphs->ascent), text);
    if (clip)
        canvas.restore();
}

// Judges the text as shown, after rounding, so the colour agrees with the number the user reads.
// Column 3 uses descriptor 4, the field TableCell shows there. Empty text, or text that is no
// number, counts as within the limits.
bool TWorkGrid::BeyondLimit(int column, const QString &text) const
{
    const _DTP *d = DescriptorOfField(column + 1);
    if (!d || (!d->LowAlarmOn && !d->HighAlarmOn))
        return false;
    long double v = 0;
    if (text.trimmed().isEmpty() || !platform::TryStrToFloat(text, v))
        return false;
    // The limits are kept in hundredths; as doubles they lie beside the
    // decimal (25.1 a little above it), and the text's value in 80 bits
    // beside it the other way. A limit's hundredths divided in 80 bits are
    // what its decimal text would read as, so the two compare as decimals.
    auto inHundredths = [](double limit) { return (long double)std::llround(limit * 100.0) / 100.0L; };
    // Reaching a limit counts as beyond it: with a high limit of 25.1, kept as 2510 hundredths,
    // "25.1" is coloured and "25.0" is not.
    return (d->LowAlarmOn && v <= inHundredths(d->LowLimit)) || (d->HighAlarmOn && v >= inHundredths(d->HighLimit));
}

void TWorkGrid::PaintDataCell(QPainter &canvas, int column, int row, const QRect &rect, int alignment, int style,
                              const QColor &background, const QColor &textColor) const
{
    const QRect r = limitedRect(column, row, rect);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    canvas.fillRect(r, background);
    const QString text = m_grid->CellText(column, row);
    const QColor color = isTable() && BeyondLimit(column, text) ? kLimitColor : textColor;
    paintText(canvas, r, text, alignment, style, color);
}

void TWorkGrid::DrawFixedCell(QPainter &canvas, int column, int row, const QRect &rect) const
{
    const _DTP *d0 = DescriptorOfField(0);
    int alignment = 0, style = 0;
    if (row == 0) {
        const _DTP *d = DescriptorOfField(column);
        if (d) {
            alignment = d->TitleAlignment;
            style = d->TitleStyle;
        }
    } else if (d0) {
        alignment = d0->RowHeaderAlignment;
        style = d0->RowHeaderStyle;
    }
    PaintFixedCell(canvas, column, row, rect, alignment, style);
    // Must follow PaintFixedCell, whose raised frame this sunken one paints over.
    if (column == 0 && row >= 1 && isTable() && RowMarked(row))
        DrawRowMarkFrame(canvas, limitedRect(column, row, rect), true);
}

void TWorkGrid::PaintFixedCell(QPainter &canvas, int column, int row, const QRect &rect, int alignment,
                               int style) const
{
    const QRect r = limitedRect(column, row, rect);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    canvas.fillRect(r, kBtnFace);
    DrawRowMarkFrame(canvas, r, false);
    paintText(canvas, r, m_grid->CellText(column, row), alignment, style, kTextColor);
}

void TWorkGrid::DrawRowMarkFrame(QPainter &canvas, const QRect &r, bool sunken) const
{
    // Light along the left and top edges and shadow along the bottom and
    // right for a raised cell; swapped for a sunken one. One-pixel lines as
    // filled rectangles: no pen to set for each cell.
    const QColor &light = sunken ? kBtnShadow : kWindowColor;
    const QColor &shade = sunken ? kWindowColor : kBtnShadow;
    canvas.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
    canvas.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
    // The fills overlap at the corners and the later one wins, so the bottom-left and top-right
    // pixels take the shade colour.
    canvas.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shade);
    canvas.fillRect(QRect(r.right(), r.top(), 1, r.height()), shade);
}

} // namespace recordings
