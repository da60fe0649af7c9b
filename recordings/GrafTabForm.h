#pragma once
// The measurement window: one measurement file as a chart, a table and a
// statistics grid, an MDI child of the main window (a QWidget that the main
// window puts into a QMdiSubWindow). Its logic is TGrafTab; this class builds
// the widgets with their component names, forwards the handlers and shows
// what the logic holds. Creating it opens the file named by the host's
// CurrentFileName; the chart and the statistics are loaded at the first
// activation.
#include "platform/gui/FileDialogs.h"
#include "recordings/GrafTab.h"
#include "recordings/GrafTabPrint.h"
#include "recordings/GrafTabView.h"

#include <QWidget>
#include <memory>

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPrinter;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

namespace platform::chart {
class TChart;
}
namespace platform::gui {
class UpDown;
}

namespace recordings {

class GrafGridModel;
class GrafGridSource;

class TGrafTabForm : public QWidget, public GrafTabView {
    Q_OBJECT
public:
    explicit TGrafTabForm(QWidget *parent = nullptr);
    ~TGrafTabForm() override;

    TGrafTab &Tab() { return *m_tab; }
    platform::chart::TChart *ChartMeas = nullptr;
    QToolBar *ToolBarGraphTab = nullptr;
    QTableView *StringGridMeas = nullptr;
    QTableView *StringGridMinMax = nullptr;
    QTimer *TimerDispRefresh = nullptr;
    QMenuBar *GrafMenu = nullptr;
    QObject *ActionList1 = nullptr;
    QMenu *PopupMenuGridMeas = nullptr;
    QToolButton *SpeedButtonAutoMax = nullptr;
    QToolButton *SpeedButtonAutoMin = nullptr;
    QToolButton *SpeedButtonAutoTimeMin = nullptr;
    QToolButton *SpeedButtonAutoTimeMax = nullptr;
    platform::gui::UpDown *UpDownGradMax = nullptr;
    platform::gui::UpDown *UpDownGradMin = nullptr;
    platform::gui::UpDown *UpDownTimeMin = nullptr;
    platform::gui::UpDown *UpDownTimeMax = nullptr;
    QToolButton *ToolButtonAutoUpdate = nullptr;
    QToolButton *ToolButtonInfo = nullptr;

    // Actions by component name ("AnsichtAktualisieren"), nullptr when unknown.
    QAction *Action(const QString &name) const;
    // The save dialog of the picture export, made when first asked for.
    QFileDialog *SaveDialog1();
    // Answers SaveDialog1 in place of the user (tests).
    platform::gui::FileDialogResponder SaveDialogResponder;

    // For the openers: the members they set after creation.
    void SetFileName(const QString &path) { m_tab->FileName = path; }
    void SetFollowLastRow(uint8_t follow) { m_tab->FollowLastRow = follow; }
    // Timer off, AnsichtAktualisieren unticked and hidden, ToolButtonAutoUpdate up.
    void StopAutomaticRefresh();

    // Handlers.
    void FormActivate();
    void FormDeactivate();
    void LoadLanguageTexts();
    // The captions and hints of the window's commands (menus, actions, tool
    // buttons, table popup): the part of the texts that a language switch
    // may load again while the window is open, since the rest (series and
    // axis titles) are replaced by the series set-up.
    void LoadCommandTexts();
    // The menus of GrafMenu, which the main window shows in its own bar
    // while this window is the active one.
    QList<QMenu *> MainMenus() const;
    void ArrangeViews();
    void AnsichtDiagrammExecute();
    void AnsichtBeideLeftRightExecute();
    void AnsichtBeideUpDownExecute();
    void AnsichtTabelleExecute();
    void AnsichtAktualisierenExecute();
    void AnsichtInfoEditExecute();
    void TimerDispRefreshTimer();
    void AnsichtLegendeExecute(bool on);
    void AnsichtHorzGridExecute(bool on);
    void AnsichtVertGridExecute(bool on);
    void Ansicht3DExecute(bool on);
    void AnsichtZoomInExecute();
    void AnsichtZoomOutExecute();
    void AnsichtUnZoomExecute();
    void PlaceAxisButtons();
    // The table: a cell became current, the mouse came up over the rows.
    void StringGridMeasSelectCell(int row);
    void StringGridMeasMouseUp(Qt::MouseButton button);
    // The popup of the table (and of a right click on the chart) at a point
    // of the screen; PopupMenuGridMeasPopup enables its items.
    void PopupMenuGridMeasPopup();
    void ShowPopupMenuGridMeas(const QPoint &globalPos);
    void mnuRecordsInfoClick();
    void ToolButtonInfoClick() { mnuRecordsInfoClick(); }
    void mnuDeselectClick() { AnsichtUnZoomExecute(); }
    // The print of chart, statistics and table through the print dialog.
    void ExportPrintTabelleExecute();
    // The chart as the chart view of a 600 x 400 window shows it: the size
    // the print lays the chart out at, and scales into its place on page 1.
    QSize PrintChartSize() const;
    // The columns of the last print, in printer pixels.
    std::vector<TableSet> PrintTableColumns;
    std::vector<TableSet> PrintStatsColumns;
    // The picture export: the chart to the clipboard, or to a file.
    void ExportBMPExecute();
    void ExportWMFExecute();
    void ExportEMFExecute();
    void ExportDateiExecute();
    // The chart settings, the alarm limits and the zoom range.
    void AnsichtSettingsExecute();
    void ToolButtonLimitsClick();
    void mnuManualSelectClick();
    void ToolButtonMarkTableClick() { mnuManualSelectClick(); }

    // GrafTabView: what the logic asks of the window.
    void TableChanged() override;
    void StatsChanged() override;
    void RepaintTable() override;
    void RepaintStatistics() override;
    int TopRow() const override;
    int VisibleRowCount() const override;
    void SetTopRow(int row) override;
    void AutoButtonsChanged() override;
    bool RefreshTimerRunning() const override;
    void StopRefreshTimer() override;
    void SetBusyCursor(bool busy) override;
    void SetChartCursor(Qt::CursorShape shape) override;
    void RepaintChart() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Rows of the table and the statistics grid, in pixels.
    static constexpr int kRowHeight = 17;

    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildChartButtons();
    void buildGrids();
    void connectChart();
    void showViews(bool chart, bool table);
    // The table from `top` down, the statistics beside it, or above it when
    // the window is too narrow for both.
    void placeTableAndStatistics(int top, int tableWidth, int statsHeight);
    bool statisticsFitBeside(int tableWidth) const;
    // The automatic refresh unticked and its timer stopped (the action stays).
    void refreshGrids();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Column widths as shown: the file's widths, widened where a text of the
    // column (its title, or a row title of the statistics) would be cut at
    // the grid's font.
    int shownTableWidth(int column) const;
    int shownStatsWidth(int column) const;
    QAction *addAction(const QString &name, const QString &caption, bool checkable = false, bool checked = false);
    // Prints with the layout on the printer (a PDF file through a temporary
    // file that replaces it only when complete); reports what fails.
    bool printPages(QPrinter &printer, const PagePropStructure &pp, const QFont &font);

    std::unique_ptr<TGrafTab> m_tab;
    GrafGridModel *m_tableModel = nullptr;
    GrafGridModel *m_statsModel = nullptr;
    std::unique_ptr<GrafGridSource> m_tableSource;
    std::unique_ptr<GrafGridSource> m_statsSource;
    // The top row the table takes when it is shown next (0: none).
    int m_pendingTopRow = 0;
    QActionGroup *m_viewGroup = nullptr;
    QFileDialog *m_saveDialog = nullptr;
};

} // namespace recordings
