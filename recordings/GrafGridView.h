#pragma once
// The two grids of the measurement window on Qt's table view: the table
// StringGridMeas and the statistics grid StringGridMinMax. Their texts come
// from the window's logic cell by cell, so a file of any length costs nothing
// until its rows are seen, and every cell, the title row included, is painted
// by the grid's TWorkGrid. Row 0 of either grid is the view's header.
#include "recordings/GrafTab.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

namespace recordings {

class GrafGridModel : public QAbstractTableModel {
public:
    enum class Grid { Table, Stats };
    GrafGridModel(TGrafTab &tab, Grid grid, QObject *parent);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The logic's rows changed: new rows at the end are inserted (the view
    // keeps its place), anything else resets the view.
    void sync();
    QString cell(int column, int row) const;
    Grid grid() const { return m_grid; }

private:
    TGrafTab &m_tab;
    const Grid m_grid;
    int m_rows = 0;
    int m_columns = 0;
};

// The bound grid as its TWorkGrid reads it.
class GrafGridSource : public TWorkGridSource {
public:
    GrafGridSource(const GrafGridModel &model, const QTableView &view, QString name);
    QString GridName() const override { return m_name; }
    QString CellText(int column, int row) const override { return m_model.cell(column, row); }
    int ColWidth(int column) const override;
    int RowHeight(int row) const override;

private:
    const GrafGridModel &m_model;
    const QTableView &m_view;
    const QString m_name;
};

// The grid: every visible cell painted by the TWorkGrid in one pass (a page
// of the table costs its cells and nothing per cell beyond them), then the
// grid lines between them.
class GrafGridTable : public QTableView {
public:
    GrafGridTable(const TWorkGrid &workGrid, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TWorkGrid &m_workGrid;
};

// The title row: each section painted as fixed cell (section, 0).
class GrafGridHeader : public QHeaderView {
public:
    GrafGridHeader(const TWorkGrid &workGrid, QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    const TWorkGrid &m_workGrid;
};

} // namespace recordings
