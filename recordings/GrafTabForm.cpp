/*
 * Arranges the chart, the table and the statistics grid inside the window, loads the texts of its
 * commands and passes window events on to the logic object m_tab. A view command ticks its action
 * and sets which widgets are shown. ArrangeViews then reads that state back and computes every
 * position from it, as it also does on a resize. Grid widths and layout draw on the same column
 * width functions, so the frames match their columns. New records come in through
 * AnsichtAktualisierenExecute once, and after that through the timer. Activation reaches the logic
 * by way of the MDI frame, or directly when the window stands alone.
 */
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/chart/Chart.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace recordings {

namespace {
// Section that both text loaders look up their keys in; the keys themselves are mostly component
// names with "Caption" or "Hint" appended.
const QString kSection = QStringLiteral("UnitGrafTab");
} // namespace

namespace {

// Room a title needs in a header section (margins and all, as the style draws it).
int headerTextRoom(const QHeaderView *header, const QString &text)
{
    // No contents size is passed, so the style works out the section size from the text and font
    // metrics set here.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    option.fontMetrics = header->fontMetrics();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width() + 2;
}

// Room a text needs in a cell of the grid.

int cellTextRoom(const QTableView *grid, const QString &text)
{
    // The usual Qt item view margin, the focus frame margin plus one, on each side of the text.
    // With a frame margin of 2, a text 40 pixels wide needs 40 + 2 * 3 + 2 = 48.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return QFontMetrics(grid->font()).horizontalAdvance(text) + 2 * margin + 2;
}

} // namespace

// Row 0 of the table is its title row. Only that title can widen the column; the data cells are
// not measured, so long tables cost nothing extra here.
int TGrafTabForm::shownTableWidth(int column) const
{
    return std::max(m_tab->TableColumnWidth(column),
                    headerTextRoom(StringGridMeas->horizontalHeader(), m_tab->TableCell(column, 0)));
}

// Statistics column 0 covers table columns 0 to 2, and a later column c belongs to table column c
// + 2, so column 1 sits with table column 3. No column gets narrower than its counterpart in the
// table. A change to the table's leading columns has to be carried over here.
int TGrafTabForm::shownStatsWidth(int column) const
{
    if (column == 0) {
        // The row titles' column spans the table's number, date and time.
        int width = std::max(m_tab->StatsColumnWidth(0),
                             shownTableWidth(0) + shownTableWidth(1) + shownTableWidth(2) + 2);
        // Both titles are measured, so the column has room for either one.
        const QHeaderView *header = StringGridMinMax->horizontalHeader();
        for (const QString &title : {UnitGrafTab::msgStatistic, UnitGrafTab::msgStatisticSelection})
            width = std::max(width, headerTextRoom(header, title));
        // Row 0 is the header, already covered above; the row titles stand in rows 1 to 5.
        for (int row = 1; row < 6; ++row)
            width = std::max(width, cellTextRoom(StringGridMinMax, m_tab->StatsCell(0, row)));
        return width;
    }
    // Under the table's value columns, with their titles.
    return std::max(m_tab->StatsColumnWidth(column), shownTableWidth(column + 2));
}

// Sets column widths only. It neither moves the grids nor reloads their contents, and does nothing
// until the table grid and the logic exist.
void TGrafTabForm::refreshGrids()
{
    if (!StringGridMeas || !m_tab)
        return;
    for (int c = 0; c < m_tab->TableColumnCount(); ++c)
        StringGridMeas->setColumnWidth(c, shownTableWidth(c));
    for (int c = 0; c < m_tab->StatsColumnCount(); ++c)
        StringGridMinMax->setColumnWidth(c, shownStatsWidth(c));
}

// The visibility has to be set before ArrangeViews runs, because that is where the layout learns
// which parts to place.
void TGrafTabForm::showViews(bool chart, bool table)
{
    ChartMeas->setVisible(chart);
    StringGridMeas->setVisible(table);
    StringGridMinMax->setVisible(table);
    ArrangeViews();
}

void TGrafTabForm::AnsichtDiagrammExecute()
{
    Action(QStringLiteral("AnsichtDiagramm"))->setChecked(true);
    showViews(true, false);
}

void TGrafTabForm::AnsichtBeideLeftRightExecute()
{
    // Ticked before showViews: both combined views show the same widgets, and ArrangeViews tells
    // them apart by this action alone.
    Action(QStringLiteral("AnsichtBeideLeftRight"))->setChecked(true);
    showViews(true, true);
}

void TGrafTabForm::AnsichtBeideUpDownExecute()
{
    // ArrangeViews does not ask for this action. It stacks the views whenever
    // AnsichtBeideLeftRight is not ticked, so ticking this one must leave the other unticked.
    Action(QStringLiteral("AnsichtBeideUpDown"))->setChecked(true);
    showViews(true, true);
}

void TGrafTabForm::AnsichtTabelleExecute()
{
    Action(QStringLiteral("AnsichtTabelle"))->setChecked(true);
    showViews(false, true);
}

void TGrafTabForm::ArrangeViews()
{
    // A layout request that comes before the widgets are built is dropped.
    if (!ChartMeas || !StringGridMeas || !ToolBarGraphTab)
        return;
    const int W = width(), H = height();
    const int tb = ToolBarGraphTab->sizeHint().height();
    ToolBarGraphTab->setGeometry(0, 0, W, tb);
    // isHidden, not isVisible: a child of a window that is not on screen yet is never visible, and
    // the layout would then place nothing.
    const bool chartShown = !ChartMeas->isHidden();
    const bool tableShown = !StringGridMeas->isHidden();
    int statsWidth = 0;
    for (int c = 0; c < m_tab->StatsColumnCount(); ++c)
        statsWidth += shownStatsWidth(c);
    // The table is 25 pixels wider than the statistics columns, and the statistics grid is later
    // given 18 less than the table. Columns of 300 in all make a table of 325 and a statistics
    // grid of 307.
    const int tableWidth = statsWidth + 25;
    // Tall enough for every statistics row as the grid lays them out at its
    // font (the style may make rows taller than the fixed row height).
    int statsHeight = StringGridMinMax->horizontalHeader()->height() + 2 * StringGridMinMax->frameWidth();
    const int statsRows = StringGridMinMax->model() ? StringGridMinMax->model()->rowCount() : 0;
    // Room for at least five rows is kept even if the model has fewer. Three rows of 20, 22 and 15
    // pixels count as 20 + 22 + 17, plus two missing ones at 17 each, 93 in all.
    for (int r = 0; r < std::max(statsRows, 5); ++r)
        statsHeight += r < statsRows ? std::max(StringGridMinMax->rowHeight(r), kRowHeight) : kRowHeight;
    platform::chart::TChartModel &m = ChartMeas->Model();
    if (chartShown && tableShown) {
        if (Action(QStringLiteral("AnsichtBeideLeftRight"))->isChecked()) {
            // The lower bounds keep width and height positive when the window is smaller than the
            // grids or the tool bar.
            const int chartW = std::max(W - tableWidth, 50);
            const int chartH = std::max(H - tb, 50);
            ChartMeas->setGeometry(0, tb, chartW, chartH);
            m.SetLegendAlignment(platform::chart::LegendPosition::Top);
            StringGridMinMax->setGeometry(chartW, tb, tableWidth - 18, statsHeight);
            StringGridMeas->setGeometry(chartW, tb + statsHeight, tableWidth, std::max(chartH - statsHeight, 20));
        } else {
            // The chart takes two thirds of the window under the tool bar's
            // top; of what the statistics leave when they stand above the table.
            const int chartH = std::max((statisticsFitBeside(tableWidth) ? H : H - statsHeight) * 2 / 3, 50);
            // For H = 620, a tool bar of 30 and statistics of 110, the chart is 413 high with the
            // statistics beside the table. With them above it, the chart is 510 * 2 / 3 = 340; the
            // statistics then start at 370 and the table at 480, which leaves it 140.
            ChartMeas->setGeometry(0, tb, W, chartH);
            m.SetLegendAlignment(platform::chart::LegendPosition::Right);
            placeTableAndStatistics(tb + chartH, tableWidth, statsHeight);
        }
    } else if (chartShown) {
        ChartMeas->setGeometry(0, tb, W, std::max(H - tb, 50));
        m.SetLegendAlignment(platform::chart::LegendPosition::Top);
    } else if (tableShown) {
        placeTableAndStatistics(tb, tableWidth, statsHeight);
    }
    // An axis with both ends at zero has no range to draw, so it is switched to automatic scaling.
    for (platform::chart::TChartAxis *a : {&m.LeftAxis(), &m.RightAxis()})
        if (a->Minimum() == 0 && a->Maximum() == 0)
            a->SetAutomatic(true);
    PlaceAxisButtons();
}

// Adds up the widths placeTableAndStatistics gives the two grids, so both must change together. A
// table of 325 needs 325 + 307 = 632 pixels, and a window of exactly 632 still fits.
bool TGrafTabForm::statisticsFitBeside(int tableWidth) const
{
    return tableWidth + tableWidth - 18 <= width();
}

// The fit test here must be the one ArrangeViews used for the chart's height, since that is what
// reserved the room for statistics standing above the table.
void TGrafTabForm::placeTableAndStatistics(int top, int tableWidth, int statsHeight)
{
    const int H = height();
    if (statisticsFitBeside(tableWidth)) {
        // The statistics beside the table.
        StringGridMeas->setGeometry(0, top, tableWidth, std::max(H - top, 20));
        StringGridMinMax->setGeometry(tableWidth, top, tableWidth - 18, statsHeight);
    } else {
        // A window too narrow for both side by side would cut the statistics
        // off at its edge: they stand above the table instead, each value
        // over its column, as in the side-by-side view.
        StringGridMinMax->setGeometry(0, top, tableWidth - 18, statsHeight);
        StringGridMeas->setGeometry(0, top + statsHeight, tableWidth, std::max(H - top - statsHeight, 20));
    }
}

void TGrafTabForm::StopAutomaticRefresh()
{
    // Stopped directly, because setChecked below does not emit triggered and so does not count as
    // the user running the command.
    TimerDispRefresh->stop();
    QAction *a = Action(QStringLiteral("AnsichtAktualisieren"));
    a->setChecked(false);
    a->setVisible(false);
    ToolButtonAutoUpdate->setChecked(false);
    // A widget on a tool bar is shown and hidden through its place there.
    for (QAction *place : ToolBarGraphTab->actions())
        if (ToolBarGraphTab->widgetForAction(place) == ToolButtonAutoUpdate)
            place->setVisible(false);
}

void TGrafTabForm::AnsichtAktualisierenExecute()
{
    // The action ticks itself when triggered.
    if (Action(QStringLiteral("AnsichtAktualisieren"))->isChecked()) {
        // Loads at once instead of waiting for the first timer tick. Scrolling to the bottom comes
        // afterwards, so that it reaches the rows just added.
        m_tab->LoadNewRecords();
        if (ToolButtonAutoUpdate->isChecked()) {
            m_tab->FollowLastRow = 1;
            StringGridMeas->scrollToBottom();
        } else {
            m_tab->FollowLastRow = 0;
        }
        TimerDispRefresh->start();
    } else {
        // FollowLastRow keeps its value here; it is set anew the next time the refresh is switched
        // on.
        TimerDispRefresh->stop();
    }
}

// A tick loads records only if the host reports the refresh flag for this window's RefreshSlot;
// other ticks do nothing.
void TGrafTabForm::TimerDispRefreshTimer()
{
    // The appended rows keep the last one in view while the user follows it.
    if (InstalledGrafTabHost().TakeViewRefreshFlag(m_tab->RefreshSlot))
        m_tab->LoadNewRecords();
}

void TGrafTabForm::AnsichtInfoEditExecute()
{
    // The notes lie beside the measurement file, with only the last suffix replaced:
    // "data/run.1.dat" gives "data/run.1.txt". Without a registered editor the command has no
    // effect.
    const QFileInfo info(m_tab->FileName);
    const QString notes = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    if (NotesEditorFunction editor = NotesEditor())
        editor(notes, -1);
}

// Only the top level is returned, without plain actions. The menus still belong to GrafMenu, so a
// caller must not delete them or keep them longer than this window.
QList<QMenu *> TGrafTabForm::MainMenus() const
{
    QList<QMenu *> menus;
    for (QAction *a : GrafMenu->actions())
        if (a->menu())
            menus.append(a->menu());
    return menus;
}

void TGrafTabForm::LoadLanguageTexts()
{
    LoadCommandTexts();
    platform::LanguageScope scope;
    auto text = [](const QString &key) { return platform::ReadLanguageText(kSection, key); };
    const struct { TGrafTab::TLineSeries *series; const char *key; } titles[] = {
        {&m_tab->SeriesTint, "SeriesTintTitle"}, {&m_tab->SeriesFint, "SeriesFintTitle"},
        {&m_tab->SeriesDint, "SeriesDintTitle"}, {&m_tab->SeriesText, "SeriesTextTitle"}};
    for (const auto &t : titles)
        t.series->SetTitle(text(QString::fromLatin1(t.key)));
    // The save dialog is made only when first asked for, so its filter text is kept as a property
    // of the window.
    setProperty("SaveDialog1Filter", text(QStringLiteral("SaveDialog1Filter")));
    ChartMeas->Model().SetTitle(text(QStringLiteral("ChartMeas.Title.Caption")));
    ChartMeas->LeftAxis().SetTitle(text(QStringLiteral("ChartMeasLeftAxis.Title.Caption")));
    ChartMeas->RightAxis().SetTitle(text(QStringLiteral("ChartMeasRightAxis.Title.Caption")));
    LoadGrafTabTexts();
}

void TGrafTabForm::LoadCommandTexts()
{
    platform::LanguageScope scope;
    auto text = [](const QString &key) { return platform::ReadLanguageText(kSection, key); };
    // Menu items that have no action of their own.
    for (const char *name : {"Datei1", "Diagrammkopieren1", "Gitterlinien1", "Zoom1", "xAchse1", "yAchse1"}) {
        // "Datei1" is looked up as "Datei1Caption". A name with no matching menu is skipped.
        if (QMenu *menu = GrafMenu->findChild<QMenu *>(QString::fromLatin1(name)))
            menu->setTitle(text(QString::fromLatin1(name) + QStringLiteral("Caption")));
    }
    if (QAction *a = GrafMenu->findChild<QAction *>(QStringLiteral("DiagrammspeichernUnter1")))
        a->setText(text(QStringLiteral("DiagrammspeichernUnter1Caption")));
    for (const char *name : {"Automatisch1", "MinMax2", "Maxautomatisch1", "Automatisch2", "MinMax1", "Maxautomatisch2"}) {
        if (QAction *a = GrafMenu->findChild<QAction *>(QString::fromLatin1(name)))
            a->setText(text(QString::fromLatin1(name) + QStringLiteral("Caption")));
    }
    for (const char *name : {"AnsichtDiagramm", "AnsichtTabelle", "AnsichtBeideLeftRight", "AnsichtLegende",
                             "AnsichtUhrzeit", "Ansicht3D", "AnsichtAktualisieren", "ExportBMP", "ExportWMF",
                             "ExportEMF", "ExportDatei", "AnsichtUnZoom", "AnsichtHorzGrid", "AnsichtVertGrid",
                             "AnsichtInfoEdit", "EinstellungGeraet", "AnsichtSettings", "AnsichtDateiMesswerteLaden",
                             "ExportPrintTabelle", "AnsichtBeideUpDown"}) {
        if (QAction *a = Action(QString::fromLatin1(name)))
            a->setText(text(QString::fromLatin1(name) + QStringLiteral("Caption")));
    }
    // The key comes from the object name, so renaming one of these buttons also changes the text
    // it looks up.
    for (QToolButton *b : {SpeedButtonAutoTimeMax, SpeedButtonAutoTimeMin, SpeedButtonAutoMax, SpeedButtonAutoMin})
        b->setToolTip(text(b->objectName() + QStringLiteral("Hint")));
    // The hints of the tool buttons: an action's text, or for the two zoom
    // actions, which keep their names as captions, a hint of their own.
    for (const char *name : {"AnsichtZoomIn", "AnsichtZoomOut"})
        Action(QString::fromLatin1(name))->setToolTip(text(QString::fromLatin1(name) + QStringLiteral("Hint")));
    if (auto *limits = ToolBarGraphTab->findChild<QToolButton *>(QStringLiteral("ToolButtonLimits")))
        limits->setToolTip(text(QStringLiteral("ToolButtonLimitsHint")));
    for (const char *name : {"mnuRecordsInfo", "mnuManualSelect", "mnuDeselect", "mnuGoSelectedRow", "mnuGoTable",
                             "mnuCancel", "mnuGoSelectedStartRow", "mnuGoSelectedStoppRow"}) {
        // The popup's keys are the bare item names, without the "Caption" suffix used for the
        // menus and actions.
        if (QAction *a = PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(name)))
            a->setText(text(QString::fromLatin1(name)));
    }
    // The two submenus carry their captions on their menu actions.
    for (QMenu *sub : PopupMenuGridMeas->findChildren<QMenu *>()) {
        // A submenu whose action has no name has no key either and keeps the title it has.
        const QString name = sub->menuAction()->objectName();
        if (!name.isEmpty())
            sub->setTitle(text(name));
    }
    // These items look up no text of their own and take over captions already loaded, so the
    // copying has to follow the loop over the popup items.
    auto copyCaption = [this](const char *to, const char *from) {
        QAction *t = PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(to));
        QAction *f = PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(from));
        if (t && f)
            t->setText(f->text());
    };
    copyCaption("mnuGoTableStartRow", "mnuGoSelectedStartRow");
    copyCaption("mnuGoTableStoppRow", "mnuGoSelectedStoppRow");
    // The selection and record-info buttons do what their popup items do.
    for (const auto &[button, item] : {std::pair{"ToolButtonMarkTable", "mnuManualSelect"},
                                       std::pair{"ToolButtonInfo", "mnuRecordsInfo"}}) {
        auto *b = ToolBarGraphTab->findChild<QToolButton *>(QString::fromLatin1(button));
        QAction *a = PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(item));
        // The mnemonic mark is dropped for the hint, so "&Info" becomes "Info". It is removed from
        // a copy; the menu item keeps its mnemonic.
        if (b && a)
            b->setToolTip(QString(a->text()).remove(QLatin1Char('&')));
    }
}

void TGrafTabForm::FormActivate()
{
    m_tab->FormActivate();
    platform::ProcessMessages();
}

void TGrafTabForm::FormDeactivate() { m_tab->RightButtonDown = 0; }

// The timer stops first, so no tick can load records while the logic closes down. The event is
// accepted in every case: FormCloseQuery cannot keep the window open.
void TGrafTabForm::closeEvent(QCloseEvent *event)
{
    TimerDispRefresh->stop();
    m_tab->FormCloseQuery();
    event->accept();
}

void TGrafTabForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tab->Resized = 1;
    ArrangeViews();
}

void TGrafTabForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The MDI frame is known only once the window has been put into it, so its state signal is
    // connected at the change of parent.
    if (event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        // Only a change of the active bit counts. Maximizing a window that stays
                        // active also emits the signal but calls neither handler.
                        const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
                        if (is && !was)
                            FormActivate();
                        else if (was && !is)
                            FormDeactivate();
                    });
        }
    }
    // A window of its own (no MDI frame around it) follows the application's activation.
    if (event->type() == QEvent::ActivationChange && isWindow()) {
        // Inside an MDI frame isWindow() is false, so an activation is not handled here a second
        // time.
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

} // namespace recordings
