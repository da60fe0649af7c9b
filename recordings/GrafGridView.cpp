/*
 * Feeds the measurement table and its statistics to Qt's table view and paints both through a
 * TWorkGrid. The model asks TGrafTab for counts and texts on every call and stores no text itself;
 * it remembers only the row and column counts last announced to the view. After the logic's rows
 * change, sync() has to run so that the view learns of it. Painting bypasses the view's delegates:
 * GrafGridTable and GrafGridHeader hand each cell to DrawCell with the logic's row number, one
 * above the view's.
 */
#include "recordings/GrafGridView.h"

#include <QPaintEvent>
#include <QPainter>

namespace recordings {

GrafGridModel::GrafGridModel(TGrafTab &tab, Grid grid, QObject *parent)
    : QAbstractTableModel(parent), m_tab(tab), m_grid(grid)
{
    // The counts the view knows of; sync() compares the live counts with them to tell appended
    // rows from other changes.
    m_rows = rowCount();
    m_columns = columnCount();
}

int GrafGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_grid == Grid::Table)
        return std::max(m_tab.TableRowCount() - 1, 0);
    // Without columns there are no statistics, hence no rows; otherwise five rows follow the title
    // row.
    return m_tab.StatsColumnCount() == 0 ? 0 : 5;
}

int GrafGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_grid == Grid::Table ? m_tab.TableColumnCount() : m_tab.StatsColumnCount();
}

QString GrafGridModel::cell(int column, int row) const
{
    return m_grid == Grid::Table ? m_tab.TableCell(column, row) : m_tab.StatsCell(column, row);
}

QVariant GrafGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant GrafGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return cell(section, 0);
}

void GrafGridModel::sync()
{
    const int rows = rowCount(), columns = columnCount();
    if (columns == m_columns && rows > m_rows) {
        // The new rows are the old count up to the last one: growing from 10 to 13 rows inserts 10
        // to 12.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
        // Rows already shown may have new texts too, and so may the titles, so all of them are
        // announced as changed.
        emit dataChanged(index(0, 0), index(std::max(rows - 1, 0), std::max(columns - 1, 0)));
        emit headerDataChanged(Qt::Horizontal, 0, std::max(columns - 1, 0));
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_columns = columns;
    endResetModel();
}

GrafGridSource::GrafGridSource(const GrafGridModel &model, const QTableView &view, QString name)
    : m_model(model), m_view(view), m_name(std::move(name))
{
}

int GrafGridSource::ColWidth(int column) const { return m_view.columnWidth(column); }

int GrafGridSource::RowHeight(int row) const
{
    // Row 0 is the title row, whose height belongs to the header; row 1 is the view's row 0.
    return row == 0 ? m_view.horizontalHeader()->height() : m_view.rowHeight(row - 1);
}

GrafGridTable::GrafGridTable(const TWorkGrid &workGrid, QWidget *parent) : QTableView(parent), m_workGrid(workGrid) {}

void GrafGridTable::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    const QAbstractItemModel *m = model();
    const int rows = m ? m->rowCount() : 0, columns = m ? m->columnCount() : 0;
    if (rows == 0 || columns == 0)
        return;
    int firstRow = rowAt(area.top()), lastRow = rowAt(area.bottom());
    if (firstRow < 0)
        firstRow = 0;
    // rowAt gives -1 below the last row, so an area reaching into the empty space ends at the last
    // row.
    if (lastRow < 0)
        lastRow = rows - 1;
    const int gridLine = showGrid() ? 1 : 0;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    painter.setFont(font());
    std::vector<std::pair<int, int>> spans;  // x and width of each column in view
    for (int c = 0; c < columns; ++c) {
        const int x = columnViewportPosition(c), w = columnWidth(c);
        spans.emplace_back(x, w);
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r), h = rowHeight(r);
        for (int c = 0; c < columns; ++c) {
            const auto [x, w] = spans[size_t(c)];
            if (x + w < area.left() || x > area.right())
                continue;
            // The first column is drawn as fixed cells, like the title row.
            unsigned state = c == 0 ? unsigned(gdFixed) : 0u;
            if (focused && current.row() == r && current.column() == c)
                state |= gdFocused;
            // With grid lines on, a cell leaves its last pixel column and row free: a column at x
            // 0 with width 80 fills 0 to 78, and its line is drawn at 79.
            m_workGrid.DrawCell(painter, c, state, QRect(x, y, w - gridLine, h - gridLine), r + 1);
        }
    }
    if (!gridLine)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    painter.setPen(QPen(QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))), 0));
    // The lines stop at the last row and column instead of running on into the empty background.
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow) - 1;
    const int right = spans.back().first + spans.back().second - 1;
    for (const auto &[x, w] : spans)
        painter.drawLine(x + w - 1, area.top(), x + w - 1, std::min(bottom, area.bottom()));
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r) + rowHeight(r) - 1;
        painter.drawLine(std::max(area.left(), 0), y, std::min(right, area.right()), y);
    }
}

GrafGridHeader::GrafGridHeader(const TWorkGrid &workGrid, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_workGrid(workGrid)
{
}

void GrafGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The painter serves the other sections as well, so the font set here must not outlast this
    // one.
    painter->save();
    painter->setFont(font());
    m_workGrid.DrawCell(*painter, logicalIndex, gdFixed, rect, 0);
    painter->restore();
}

} // namespace recordings
