#include "recordings/GrafWorkGrid.h"
#include "platform/Format.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace recordings {

void TWorkGrid::AddColumn(int32_t kind)
{
    auto it = std::find_if(Descriptors.begin(), Descriptors.end(),
                           [kind](const _DTP &d) { return d.ColumnKind == kind; });
    if (it == Descriptors.end())
        return;
    ColumnOrder.push_back(_ColumnsOrder{int32_t(ColumnOrder.size()), kind, it->ColumnIndex});
}

void TWorkGrid::Init(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    TableRows.assign(size_t(RowCount), RowPropStruct{});
}

void TWorkGrid::InitStats(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    StatsRows.assign(size_t(RowCount), RowPropStruct{});
}

const _DTP *TWorkGrid::DescriptorOfField(int32_t fieldIndex) const
{
    if (fieldIndex < 0 || size_t(fieldIndex) >= Descriptors.size())
        return nullptr;
    return &Descriptors[size_t(fieldIndex)];
}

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
        if (state & gdFocused) {
            canvas.save();
            canvas.setPen(QPen(kTextColor, 0, Qt::DotLine));
            canvas.setBrush(Qt::NoBrush);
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

void TWorkGrid::paintText(QPainter &canvas, const QRect &r, const QString &text, int alignment, int style,
                          const QColor &color) const
{
    QFont font = canvas.font();
    font.setBold(style & 1);
    font.setItalic(style & 2);
    canvas.setFont(font);
    canvas.setPen(color);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    int x;
    if (alignment == 1) {
        // A number too wide for its column is left out rather than cut.
        if (r.width() - textWidth < 0)
            return;
        x = r.left() + (r.width() - textWidth) - 2;
    } else if (alignment == 2) {
        x = r.left() + (r.width() - textWidth) / 2 - 1;
    } else {
        x = r.left() + 2;
    }
    const int y = r.top() + 2;
    canvas.save();
    canvas.setClipRect(r, Qt::IntersectClip);
    canvas.drawText(QRect(x, y, std::max(textWidth, 1) + 2, std::max(r.bottom() - y + 1, 1)),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    canvas.restore();
}

bool TWorkGrid::BeyondLimit(int column, const QString &text) const
{
    const _DTP *d = DescriptorOfField(column + 1);
    if (!d || (!d->LowAlarmOn && !d->HighAlarmOn))
        return false;
    long double v = 0;
    if (text.trimmed().isEmpty() || !platform::TryStrToFloat(text, v))
        return false;
    return (d->LowAlarmOn && v <= d->LowLimit) || (d->HighAlarmOn && v >= d->HighLimit);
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
    // right for a raised cell; swapped for a sunken one.
    const QColor light = sunken ? kBtnShadow : kWindowColor;
    const QColor shade = sunken ? kWindowColor : kBtnShadow;
    canvas.save();
    canvas.setPen(QPen(light, 0));
    canvas.drawLine(r.left(), r.bottom(), r.left(), r.top());
    canvas.drawLine(r.left(), r.top(), r.right(), r.top());
    canvas.setPen(QPen(shade, 0));
    canvas.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    canvas.drawLine(r.right(), r.bottom(), r.right(), r.top());
    canvas.restore();
}

} // namespace recordings
