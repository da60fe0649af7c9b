#include "recordings/GrafGridView.h"

#include <QPainter>
#include <QTableView>

namespace recordings {

GrafGridModel::GrafGridModel(TGrafTab &tab, Grid grid, QObject *parent)
    : QAbstractTableModel(parent), m_tab(tab), m_grid(grid)
{
    m_rows = rowCount();
    m_columns = columnCount();
}

int GrafGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_grid == Grid::Table)
        return std::max(m_tab.TableRowCount() - 1, 0);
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
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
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
    return row == 0 ? m_view.horizontalHeader()->height() : m_view.rowHeight(row - 1);
}

GrafGridDelegate::GrafGridDelegate(const TWorkGrid &workGrid, QObject *parent)
    : QStyledItemDelegate(parent), m_workGrid(workGrid)
{
}

void GrafGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    unsigned state = 0;
    if (option.state & QStyle::State_Selected)
        state |= gdSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= gdFocused;
    if (index.column() == 0)
        state |= gdFixed;
    painter->save();
    painter->setFont(option.font);
    m_workGrid.DrawCell(*painter, index.column(), state, option.rect, index.row() + 1);
    painter->restore();
}

GrafGridHeader::GrafGridHeader(const TWorkGrid &workGrid, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_workGrid(workGrid)
{
}

void GrafGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setFont(font());
    m_workGrid.DrawCell(*painter, logicalIndex, gdFixed, rect, 0);
    painter->restore();
}

} // namespace recordings
