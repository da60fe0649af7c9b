#pragma once
// The measurement window: one measurement file as a chart, a table and a
// statistics grid, an MDI child of the main window (a QWidget that the main
// window puts into a QMdiSubWindow). Its logic is TGrafTab; this class builds
// the widgets with their component names, forwards the handlers and shows
// what the logic holds. Creating it opens the file named by the host's
// CurrentFileName; the chart and the statistics are loaded at the first
// activation.
#include "recordings/GrafTab.h"

#include <QWidget>
#include <memory>

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QMenuBar;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

namespace platform::chart {
class TChart;
}

namespace recordings {

class GrafGridModel;

class TGrafTabForm : public QWidget {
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
    QWidget *UpDownGradMax = nullptr;
    QWidget *UpDownGradMin = nullptr;
    QWidget *UpDownTimeMin = nullptr;
    QWidget *UpDownTimeMax = nullptr;
    QToolButton *ToolButtonAutoUpdate = nullptr;

    // Actions by component name ("AnsichtAktualisieren"), nullptr when unknown.
    QAction *Action(const QString &name) const;
    // The save dialog of the picture export, made when first asked for.
    QFileDialog *SaveDialog1();

    // For the openers: the members they set after creation.
    void SetFileName(const QString &path) { m_tab->FileName = path; }
    void SetFollowLastRow(uint8_t follow) { m_tab->FollowLastRow = follow; }
    // Timer off, AnsichtAktualisieren unticked and hidden, ToolButtonAutoUpdate up.
    void StopAutomaticRefresh();

    // Handlers.
    void FormActivate();
    void FormDeactivate();
    void LoadLanguageTexts();
    void ArrangeViews();
    void AnsichtDiagrammExecute();
    void AnsichtBeideLeftRightExecute();
    void AnsichtBeideUpDownExecute();
    void AnsichtTabelleExecute();
    void AnsichtAktualisierenExecute();
    void AnsichtInfoEditExecute();
    void TimerDispRefreshTimer();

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
    void placeAxisButtons();
    void updateOutlinePens();
    void showViews(bool chart, bool table);
    void chartUndoZoom();
    // The four auto buttons on the chart and the logic's flags of them, together.
    void setAutoButtons(bool down);
    void refreshGrids();
    // Column widths as shown: the file's widths, widened where a text of the
    // column (its title, or a row title of the statistics) would be cut at
    // the grid's font.
    int shownTableWidth(int column) const;
    int shownStatsWidth(int column) const;
    QAction *addAction(const QString &name, const QString &caption, bool checkable = false, bool checked = false);

    std::unique_ptr<TGrafTab> m_tab;
    GrafGridModel *m_tableModel = nullptr;
    GrafGridModel *m_statsModel = nullptr;
    QActionGroup *m_viewGroup = nullptr;
    QFileDialog *m_saveDialog = nullptr;
};

} // namespace recordings
