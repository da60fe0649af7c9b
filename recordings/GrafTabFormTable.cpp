// The measurement window's table side: what the logic asks of the two grids
// (their rows, repaints and scroll position), the clicks that mark rows, the
// table's popup with its go-to commands and the records-info dialog.
#include "recordings/GrafTabForm.h"
#include "recordings/FormRecordsInfo.h"
#include "recordings/GrafGridView.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

namespace recordings {

void TGrafTabForm::TableChanged()
{
    if (m_tableModel)
        m_tableModel->sync();
    refreshGrids();
}

void TGrafTabForm::StatsChanged()
{
    if (m_statsModel)
        m_statsModel->sync();
    refreshGrids();
}

void TGrafTabForm::RepaintTable()
{
    StringGridMeas->viewport()->update();
}

void TGrafTabForm::RepaintStatistics()
{
    StringGridMinMax->viewport()->update();
    StringGridMinMax->horizontalHeader()->viewport()->update();
}

int TGrafTabForm::TopRow() const
{
    if (m_pendingTopRow > 0)
        return m_pendingTopRow;
    return StringGridMeas->verticalScrollBar()->value() + 1;
}

int TGrafTabForm::VisibleRowCount() const
{
    // A hidden table has no laid-out viewport yet: its rows by its height.
    const int height = StringGridMeas->isVisible()
                           ? StringGridMeas->viewport()->height()
                           : StringGridMeas->height() - 2 * StringGridMeas->frameWidth() -
                                 StringGridMeas->horizontalHeader()->height();
    return std::max(height / kRowHeight, 0);
}

void TGrafTabForm::SetTopRow(int row)
{
    // The grid takes a scroll position only while it is shown; a hidden one
    // takes it when it appears.
    if (!StringGridMeas->isVisible()) {
        m_pendingTopRow = row;
        return;
    }
    m_pendingTopRow = 0;
    StringGridMeas->verticalScrollBar()->setValue(row - 1);
}

void TGrafTabForm::SetBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TGrafTabForm::StringGridMeasSelectCell(int row) { m_tab->StringGridMeasSelectCell(row); }

void TGrafTabForm::StringGridMeasMouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    SetBusyCursor(true);
    m_tab->UpdateRowSelection();
    SetBusyCursor(false);
}

bool TGrafTabForm::eventFilter(QObject *watched, QEvent *event)
{
    if (StringGridMeas && watched == StringGridMeas->viewport() && event->type() == QEvent::MouseButtonRelease)
        StringGridMeasMouseUp(static_cast<QMouseEvent *>(event)->button());
    if (StringGridMeas && watched == StringGridMeas && event->type() == QEvent::Show && m_pendingTopRow > 0) {
        const int row = m_pendingTopRow;
        m_pendingTopRow = 0;
        StringGridMeas->verticalScrollBar()->setValue(row - 1);
    }
    return QWidget::eventFilter(watched, event);
}

void TGrafTabForm::PopupMenuGridMeasPopup()
{
    const bool marked = m_tab->PopupSelectionItemsEnabled();
    PopupMenuGridMeas->findChild<QAction *>(QStringLiteral("mnuDeselect"))->setEnabled(marked);
    for (QMenu *sub : PopupMenuGridMeas->findChildren<QMenu *>())
        if (sub->menuAction()->objectName() == QLatin1String("mnuGoSelectedRow"))
            sub->menuAction()->setEnabled(marked);
}

void TGrafTabForm::ShowPopupMenuGridMeas(const QPoint &globalPos) { PopupMenuGridMeas->popup(globalPos); }

void TGrafTabForm::mnuRecordsInfoClick()
{
    TFormRecordsInfo &form = RecordsInfoForm();
    m_tab->FillRecordsInfo(form);
    form.exec();
}

} // namespace recordings
