#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/AppContext.h"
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
const QString kSection = QStringLiteral("UnitGrafTab");
constexpr int kRowHeight = 17;
const QColor kMarkedBackground(255, 255, 160);
const QColor kFixedBackground(240, 240, 240);
constexpr int kOutlinePointLimit = 400;
} // namespace

// The table StringGridMeas and the statistics grid StringGridMinMax: texts
// come from the window's logic cell by cell, so a file of any length costs
// nothing until its rows are seen. Row 0 of either grid is its header.
class GrafGridModel : public QAbstractTableModel {
public:
    enum class Grid { Table, Stats };
    GrafGridModel(TGrafTab &tab, Grid grid, QObject *parent) : QAbstractTableModel(parent), tab_(tab), grid_(grid) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        if (grid_ == Grid::Table)
            return std::max(tab_.TableRowCount() - 1, 0);
        return tab_.StatsColumnCount() == 0 ? 0 : 5;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return grid_ == Grid::Table ? tab_.TableColumnCount() : tab_.StatsColumnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return cell(index.column(), row);
        case Qt::TextAlignmentRole:
            // The table's first column (the record number) is right-aligned too.
            return int((grid_ == Grid::Stats && index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight)
                       | Qt::AlignVCenter);
        case Qt::BackgroundRole: {
            if (index.column() == 0)
                return kFixedBackground;
            const auto &rows = grid_ == Grid::Table ? tab_.TableWorkGrid.TableRows : tab_.StatsWorkGrid.StatsRows;
            if (size_t(row) < rows.size() && rows[size_t(row)].Marked)
                return kMarkedBackground;
            return QColor(Qt::white);
        }
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return cell(section, 0);
        if (role == Qt::TextAlignmentRole)
            return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        return {};
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QString cell(int column, int row) const
    {
        return grid_ == Grid::Table ? tab_.TableCell(column, row) : tab_.StatsCell(column, row);
    }

    TGrafTab &tab_;
    const Grid grid_;
};

// A vertical or horizontal pair of arrow buttons on the chart.
static QWidget *MakeUpDown(QWidget *parent, const QString &name, bool vertical)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    auto *first = new QToolButton(box);
    auto *second = new QToolButton(box);
    first->setObjectName(name + QStringLiteral("Up"));
    second->setObjectName(name + QStringLiteral("Down"));
    first->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
    second->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
    for (QToolButton *b : {first, second}) {
        b->setAutoRaise(true);
        b->setFixedSize(16, 9);
    }
    if (vertical) {
        box->setFixedSize(16, 18);
        first->move(0, 0);
        second->move(0, 9);
    } else {
        for (QToolButton *b : {first, second})
            b->setFixedSize(9, 16);
        box->setFixedSize(18, 16);
        first->move(0, 0);
        second->move(9, 0);
    }
    return box;
}

TGrafTabForm::TGrafTabForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GrafTabForm"));
    // Measurement windows are made on demand and freed when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    ChartMeas = new platform::chart::TChart(this);
    ChartMeas->setObjectName(QStringLiteral("ChartMeas"));
    tab_ = std::make_unique<TGrafTab>(ChartMeas->Model());
    platform::chart::TChartModel &m = ChartMeas->Model();
    m.SetTitle(QStringLiteral("Verlaufsdiagramm"));
    m.SetLegendVisible(true);
    m.SetLegendAlignment(platform::chart::LegendPosition::Top);
    m.SetLegendCheckBoxes(true);
    m.SetChart3DPercent(10);
    m.SetAnimatedZoom(true);
    m.SetMinimumZoomPixels(12);
    m.BottomAxis().SetLabelsMultiLine(true);
    m.LeftAxis().SetValueFormat(QStringLiteral("   #,##0.##"));
    m.RightAxis().SetValueFormat(QStringLiteral("  #,##0.##  "));

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    buildActions();
    buildMenus();
    buildToolBar();
    buildChartButtons();
    buildGrids();
    TimerDispRefresh = new QTimer(this);
    TimerDispRefresh->setObjectName(QStringLiteral("TimerDispRefresh"));
    TimerDispRefresh->setInterval(1000);
    connect(TimerDispRefresh, &QTimer::timeout, this, &TGrafTabForm::TimerDispRefreshTimer);
    connectChart();
    tab_->OnTableChanged = [this]() { if (tableModel_) tableModel_->reset(); refreshGrids(); };
    tab_->OnStatsChanged = [this]() { if (statsModel_) statsModel_->reset(); refreshGrids(); };

    // FormCreate.
    LoadLanguageTexts();
    tab_->OpenFile(GrafTabHost().CurrentFileName());
    tab_->RightButtonDown = 0;
    refreshGrids();
    ArrangeViews();
}

TGrafTabForm::~TGrafTabForm()
{
    // FormDestroy: the descriptor lists go, the main window takes the focus.
    tab_->TableWorkGrid.Descriptors.clear();
    tab_->StatsWorkGrid.Descriptors.clear();
    tab_->OnTableChanged = nullptr;
    tab_->OnStatsChanged = nullptr;
    if (StringGridMeas)
        StringGridMeas->setModel(nullptr);
    if (StringGridMinMax)
        StringGridMinMax->setModel(nullptr);
    tab_.reset();
    GrafTabHost().FocusMainWindow();
}

QAction *TGrafTabForm::addAction(const QString &name, const QString &caption, bool checkable, bool checked)
{
    auto *a = new QAction(caption, ActionList1);
    a->setObjectName(name);
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

QAction *TGrafTabForm::Action(const QString &name) const
{
    return ActionList1->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void TGrafTabForm::buildActions()
{
    viewGroup_ = new QActionGroup(this);
    for (auto [name, caption, checked] : {std::tuple{"AnsichtDiagramm", "&Diagramm", true},
                                          std::tuple{"AnsichtBeideLeftRight", "Ansicht nebeneinander", false},
                                          std::tuple{"AnsichtBeideUpDown", "Ansicht übereinander", false},
                                          std::tuple{"AnsichtTabelle", "&Tabelle", false}}) {
        QAction *a = addAction(QString::fromLatin1(name), QString::fromUtf8(caption), true, checked);
        viewGroup_->addAction(a);
    }
    addAction(QStringLiteral("AnsichtDateiMesswerteLaden"), QStringLiteral("&Messwertdatei laden ..."));
    addAction(QStringLiteral("ExportBMP"), QStringLiteral("als &Bitmap"));
    addAction(QStringLiteral("ExportWMF"), QStringLiteral("als Windows &Metafile"));
    addAction(QStringLiteral("ExportEMF"), QStringLiteral("als &Enhanced Metafile"));
    addAction(QStringLiteral("ExportDatei"), QStringLiteral("Diagramm speichern &Unter ..."));
    addAction(QStringLiteral("ExportPrintTabelle"), QStringLiteral("&Drucken (Diagramm/Tabelle)"));
    addAction(QStringLiteral("AnsichtLegende"), QStringLiteral("&Legende zeigen"), true, true);
    addAction(QStringLiteral("AnsichtHorzGrid"), QStringLiteral("&Horizontale Gitterlinien"), true, true);
    addAction(QStringLiteral("AnsichtVertGrid"), QStringLiteral("&Vertikale Gitterlinien"), true, true);
    addAction(QStringLiteral("Ansicht3D"), QStringLiteral("&3D-dreidimensional"), true, false);
    addAction(QStringLiteral("AnsichtUnZoom"), QStringLiteral("&Zoom aus"));
    addAction(QStringLiteral("AnsichtZoomIn"), QStringLiteral("AnsichtZoomIn"));
    addAction(QStringLiteral("AnsichtZoomOut"), QStringLiteral("AnsichtZoomOut"));
    addAction(QStringLiteral("AnsichtSettings"), QStringLiteral("&Grafikdarstellung"));
    addAction(QStringLiteral("AnsichtInfoEdit"), QStringLiteral("AnsichtInfoEdit"));
    addAction(QStringLiteral("AnsichtAktualisieren"), QStringLiteral("Automatisch &Aktualisieren"), true, true);
    addAction(QStringLiteral("AnsichtUhrzeit"), QStringLiteral("x-Achse: &Uhrzeit anzeigen"), true, true);
    addAction(QStringLiteral("AnsichtMaxTimeAxis"), QStringLiteral("AnsichtMaxTimeAxis"), true, false);
    addAction(QStringLiteral("EinstellungGeraet"), QStringLiteral("&Geräte-Status/Einstellung"));
    addAction(QStringLiteral("DateiNeueApplikation"), QStringLiteral("DateiNeueApplikation"));

    connect(Action(QStringLiteral("AnsichtDiagramm")), &QAction::triggered, this, &TGrafTabForm::AnsichtDiagrammExecute);
    connect(Action(QStringLiteral("AnsichtBeideLeftRight")), &QAction::triggered, this, &TGrafTabForm::AnsichtBeideLeftRightExecute);
    connect(Action(QStringLiteral("AnsichtBeideUpDown")), &QAction::triggered, this, &TGrafTabForm::AnsichtBeideUpDownExecute);
    connect(Action(QStringLiteral("AnsichtTabelle")), &QAction::triggered, this, &TGrafTabForm::AnsichtTabelleExecute);
    connect(Action(QStringLiteral("AnsichtAktualisieren")), &QAction::triggered, this, &TGrafTabForm::AnsichtAktualisierenExecute);
    connect(Action(QStringLiteral("AnsichtInfoEdit")), &QAction::triggered, this, &TGrafTabForm::AnsichtInfoEditExecute);
    connect(Action(QStringLiteral("AnsichtDateiMesswerteLaden")), &QAction::triggered, this,
            []() { GrafTabHost().DateiMesswerteLadenExecute(); });
    // The display options only switch the chart's own properties.
    connect(Action(QStringLiteral("AnsichtLegende")), &QAction::toggled, this,
            [this](bool on) { ChartMeas->Model().SetLegendVisible(on); });
    connect(Action(QStringLiteral("AnsichtHorzGrid")), &QAction::toggled, this, [this](bool on) {
        ChartMeas->LeftAxis().SetGridVisible(on);
        ChartMeas->RightAxis().SetGridVisible(on);
    });
    connect(Action(QStringLiteral("AnsichtVertGrid")), &QAction::toggled, this,
            [this](bool on) { ChartMeas->BottomAxis().SetGridVisible(on); });
    connect(Action(QStringLiteral("Ansicht3D")), &QAction::toggled, this, [this](bool on) {
        ChartMeas->Model().SetView3D(on);
        for (int s = 0; s < 4; ++s) {
            tab_->Series(s).SetLineWidth(on ? 0 : tab_->LineWidth);
            tab_->Series(s).SetOutlineVisible(true);
        }
        placeAxisButtons();
        updateOutlinePens();
    });
    auto zoom = [this](double percent) {
        tab_->SavedTimeMin = ChartMeas->BottomAxis().Minimum();
        tab_->SavedTimeMax = ChartMeas->BottomAxis().Maximum();
        setAutoButtons(false);
        ChartMeas->ZoomPercent(percent);
        updateOutlinePens();
    };
    connect(Action(QStringLiteral("AnsichtZoomIn")), &QAction::triggered, this, [zoom]() { zoom(110); });
    connect(Action(QStringLiteral("AnsichtZoomOut")), &QAction::triggered, this, [zoom]() { zoom(90); });
    connect(Action(QStringLiteral("AnsichtUnZoom")), &QAction::triggered, this, [this]() { ChartMeas->UndoZoom(); });
}

void TGrafTabForm::buildMenus()
{
    GrafMenu = new QMenuBar(this);
    GrafMenu->setObjectName(QStringLiteral("GrafMenu"));
    GrafMenu->hide();  // the main window shows these menus in its own bar
    auto item = [this](QMenu *menu, const QString &name, const QString &action) {
        QAction *a = Action(action);
        menu->addAction(a);
        // The menu item's own name, for tests and the language loader.
        auto *tag = new QObject(menu);
        tag->setObjectName(name);
        tag->setProperty("action", action);
        return a;
    };
    QMenu *top = GrafMenu->addMenu(QStringLiteral("&Diagramm"));
    top->setObjectName(QStringLiteral("Datei1"));
    item(top, QStringLiteral("Diagramm1"), QStringLiteral("AnsichtDiagramm"));
    item(top, QStringLiteral("DiagrammundTabelle1"), QStringLiteral("AnsichtBeideLeftRight"));
    item(top, QStringLiteral("AnsichtBeideUpDown1"), QStringLiteral("AnsichtBeideUpDown"));
    item(top, QStringLiteral("Tabelle1"), QStringLiteral("AnsichtTabelle"));
    top->addSeparator()->setObjectName(QStringLiteral("N1"));
    item(top, QStringLiteral("Messwertdateiladen1"), QStringLiteral("AnsichtDateiMesswerteLaden"));
    top->addSeparator()->setObjectName(QStringLiteral("N2"));
    QMenu *copy = top->addMenu(QStringLiteral("&Kopieren ..."));
    copy->setObjectName(QStringLiteral("Diagrammkopieren1"));
    item(copy, QStringLiteral("alsBitmap1"), QStringLiteral("ExportBMP"));
    item(copy, QStringLiteral("alsWindowsMetafile1"), QStringLiteral("ExportWMF"));
    item(copy, QStringLiteral("alsEnhancedMetafile1"), QStringLiteral("ExportEMF"));
    QAction *saveAs = top->addAction(QStringLiteral("Speichern &unter ..."));
    saveAs->setObjectName(QStringLiteral("DiagrammspeichernUnter1"));
    connect(saveAs, &QAction::triggered, Action(QStringLiteral("ExportDatei")), &QAction::trigger);
    item(top, QStringLiteral("Drucken1"), QStringLiteral("ExportPrintTabelle"));
    top->addSeparator()->setObjectName(QStringLiteral("N3"));
    item(top, QStringLiteral("Legende1"), QStringLiteral("AnsichtLegende"));
    QMenu *grid = top->addMenu(QStringLiteral("&Gitterlinien"));
    grid->setObjectName(QStringLiteral("Gitterlinien1"));
    item(grid, QStringLiteral("HorizontaleGitterlinien1"), QStringLiteral("AnsichtHorzGrid"));
    item(grid, QStringLiteral("VertikaleGitterlinien1"), QStringLiteral("AnsichtVertGrid"));
    item(top, QStringLiteral("N3Ddreidimensional1"), QStringLiteral("Ansicht3D"));
    top->addSeparator()->setObjectName(QStringLiteral("N4"));
    QMenu *zoom = top->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("Zoom1"));
    item(zoom, QStringLiteral("Zoomaus1"), QStringLiteral("AnsichtUnZoom"));
    item(zoom, QStringLiteral("ZoomIn1"), QStringLiteral("AnsichtZoomIn"));
    item(zoom, QStringLiteral("ZoomOut1"), QStringLiteral("AnsichtZoomOut"));
    top->addSeparator()->setObjectName(QStringLiteral("N5"));
    item(top, QStringLiteral("Settings1"), QStringLiteral("AnsichtSettings"));
    item(top, QStringLiteral("AnsichtInfoEdit1"), QStringLiteral("AnsichtInfoEdit"));
    top->addSeparator()->setObjectName(QStringLiteral("N6"));
    item(top, QStringLiteral("AutomatischAktualisieren1"), QStringLiteral("AnsichtAktualisieren"));
    QAction *maxTime = item(top, QStringLiteral("AnsichtMaxTimeAxis1"), QStringLiteral("AnsichtMaxTimeAxis"));
    Q_UNUSED(maxTime);
    top->addSeparator()->setObjectName(QStringLiteral("N7"));
    // The hidden axis menus: their items can never be chosen.
    for (auto [axisName, caption, a, mi, ma] :
         {std::tuple{"xAchse1", "x-Achse", "Automatisch1", "MinMax2", "Maxautomatisch1"},
          std::tuple{"yAchse1", "y-Achse", "Automatisch2", "MinMax1", "Maxautomatisch2"}}) {
        QMenu *axis = top->addMenu(QString::fromLatin1(caption));
        axis->setObjectName(QString::fromLatin1(axisName));
        axis->menuAction()->setVisible(false);
        for (auto [n, c] : {std::pair{a, "&Automatisch"}, std::pair{mi, "M&in. automatisch "},
                            std::pair{ma, "M&ax. automatisch "}})
            axis->addAction(QString::fromLatin1(c))->setObjectName(QString::fromLatin1(n));
    }
    // AnsichtMaxTimeAxis1 is invisible: no control executes the fixed time axis.
    for (QAction *a : top->actions())
        if (a == Action(QStringLiteral("AnsichtMaxTimeAxis")))
            a->setVisible(false);

    PopupMenuGridMeas = new QMenu(this);
    PopupMenuGridMeas->setObjectName(QStringLiteral("PopupMenuGridMeas"));
    auto popupItem = [](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuRecordsInfo"), QStringLiteral("Datensatz-Info"));
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuManualSelect"), QStringLiteral("Manuelle Auswahl"));
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuDeselect"), QStringLiteral("Auswahl aufheben"));
    QMenu *sel = PopupMenuGridMeas->addMenu(QStringLiteral("Markierter Bereich"));
    sel->menuAction()->setObjectName(QStringLiteral("mnuGoSelectedRow"));
    popupItem(sel, QStringLiteral("mnuGoSelectedStartRow"), QStringLiteral("zum Anfang"));
    popupItem(sel, QStringLiteral("mnuGoSelectedStoppRow"), QStringLiteral("zum Ende"));
    QMenu *all = PopupMenuGridMeas->addMenu(QStringLiteral("Gesamte Tabelle"));
    all->menuAction()->setObjectName(QStringLiteral("mnuGoTable"));
    popupItem(all, QStringLiteral("mnuGoTableStartRow"), QStringLiteral("zum Anfang"));
    popupItem(all, QStringLiteral("mnuGoTableStoppRow"), QStringLiteral("zum Ende"));
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuCancel"), QStringLiteral("Abbrechen"));
}

void TGrafTabForm::buildToolBar()
{
    ToolBarGraphTab = new QToolBar(this);
    ToolBarGraphTab->setObjectName(QStringLiteral("ToolBarGraphTab"));
    ToolBarGraphTab->setIconSize(QSize(16, 16));
    ToolBarGraphTab->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString pictures = platform::App().ExeDir + QStringLiteral("pictures/graf_");
    // A button shows its action's picture (the menu item shows it too) and
    // the action's text as its hint; the three buttons without an action
    // have a picture and a hint of their own.
    auto button = [this, &pictures](const QString &name, const QString &action, const char *picture) {
        auto *b = new QToolButton(ToolBarGraphTab);
        b->setObjectName(name);
        const QPixmap pixmap(pictures + QString::fromLatin1(picture) + QStringLiteral(".png"));
        const QIcon icon = pixmap.isNull() ? QIcon() : QIcon(pixmap);
        if (!action.isEmpty()) {
            Action(action)->setIcon(icon);
            b->setDefaultAction(Action(action));
        } else {
            b->setIcon(icon);
        }
        // Without its picture (a damaged installation) a button says what it does.
        if (icon.isNull())
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        ToolBarGraphTab->addWidget(b);
        return b;
    };
    auto separator = [this](const QString &name) { ToolBarGraphTab->addSeparator()->setObjectName(name); };
    button(QStringLiteral("ToolButtonShowDiagram"), QStringLiteral("AnsichtDiagramm"), "diagram");
    button(QStringLiteral("ToolButtonShowDiagramTable"), QStringLiteral("AnsichtBeideLeftRight"), "diagram_table");
    button(QStringLiteral("ToolButtonDiagramTableUpDown"), QStringLiteral("AnsichtBeideUpDown"), "diagram_table_updown");
    button(QStringLiteral("ToolButtonShowTable"), QStringLiteral("AnsichtTabelle"), "table");
    separator(QStringLiteral("ToolButton9"));
    button(QStringLiteral("ToolButtonPrintData"), QStringLiteral("ExportPrintTabelle"), "print");
    button(QStringLiteral("ToolButtonLegend"), QStringLiteral("AnsichtLegende"), "legend");
    button(QStringLiteral("ToolButtonHorzGrid"), QStringLiteral("AnsichtHorzGrid"), "grid_horizontal");
    button(QStringLiteral("ToolButtonVertGrid"), QStringLiteral("AnsichtVertGrid"), "grid_vertical");
    button(QStringLiteral("ToolButton3D"), QStringLiteral("Ansicht3D"), "3d");
    separator(QStringLiteral("ToolButton10"));
    button(QStringLiteral("ToolButtonZoomOff"), QStringLiteral("AnsichtUnZoom"), "zoom_off");
    button(QStringLiteral("ToolButtonZoomIn"), QStringLiteral("AnsichtZoomIn"), "zoom_in");
    button(QStringLiteral("ToolButtonZoomOut"), QStringLiteral("AnsichtZoomOut"), "zoom_out");
    separator(QStringLiteral("ToolButton19"));
    button(QStringLiteral("ToolButtonManualSettings"), QStringLiteral("AnsichtSettings"), "settings");
    button(QStringLiteral("ToolButtonLimits"), QString(), "limits");
    button(QStringLiteral("ToolButtonMarkTable"), QString(), "mark_table");
    button(QStringLiteral("ToolButtonInfo"), QString(), "info");
    button(QStringLiteral("ToolButtonEditRemarks"), QStringLiteral("AnsichtInfoEdit"), "notes");
    separator(QStringLiteral("ToolButton24"));
    ToolButtonAutoUpdate = button(QStringLiteral("ToolButtonAutoUpdate"), QStringLiteral("AnsichtAktualisieren"),
                                  "auto_update");
}

void TGrafTabForm::buildChartButtons()
{
    UpDownGradMax = MakeUpDown(ChartMeas, QStringLiteral("UpDownGradMax"), true);
    UpDownGradMin = MakeUpDown(ChartMeas, QStringLiteral("UpDownGradMin"), true);
    UpDownTimeMin = MakeUpDown(ChartMeas, QStringLiteral("UpDownTimeMin"), false);
    UpDownTimeMax = MakeUpDown(ChartMeas, QStringLiteral("UpDownTimeMax"), false);
    auto toggle = [this](const QString &name, const QString &hint) {
        auto *b = new QToolButton(ChartMeas);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setChecked(true);
        b->setText(QStringLiteral("A"));
        b->setToolTip(hint);
        b->setFixedSize(16, 16);
        return b;
    };
    SpeedButtonAutoMax = toggle(QStringLiteral("SpeedButtonAutoMax"), QStringLiteral("Automatic maximum on/off"));
    SpeedButtonAutoMin = toggle(QStringLiteral("SpeedButtonAutoMin"), QStringLiteral("Automatic minimum on/off"));
    SpeedButtonAutoTimeMin = toggle(QStringLiteral("SpeedButtonAutoTimeMin"), QStringLiteral("Automatic time minimum on/off"));
    SpeedButtonAutoTimeMax = toggle(QStringLiteral("SpeedButtonAutoTimeMax"), QStringLiteral("Automatic time maximum on/off"));
    // The value auto buttons run the automatic value range in either state.
    connect(SpeedButtonAutoMax, &QToolButton::clicked, this, [this](bool down) {
        tab_->AutoMaxDown = down;
        tab_->AutoRangeValueAxes();
    });
    connect(SpeedButtonAutoMin, &QToolButton::clicked, this, [this](bool down) {
        tab_->AutoMinDown = down;
        tab_->AutoRangeValueAxes();
    });
    connect(SpeedButtonAutoTimeMin, &QToolButton::clicked, this, [this](bool down) { tab_->AutoTimeMinDown = down; });
    connect(SpeedButtonAutoTimeMax, &QToolButton::clicked, this, [this](bool down) { tab_->AutoTimeMaxDown = down; });
}

void TGrafTabForm::buildGrids()
{
    // The grids' column widths are those of the measurement program's small
    // grid font; texts are cut, not elided, when a column is narrow.
    auto makeGrid = [this](const QString &name, GrafGridModel::Grid grid, GrafGridModel *&model) {
        auto *view = new QTableView(this);
        view->setObjectName(name);
        model = new GrafGridModel(*tab_, grid, view);
        view->setModel(model);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->setMinimumSectionSize(kRowHeight);
        view->horizontalHeader()->setFixedHeight(kRowHeight + 2);
        QFont gridFont = view->font();
        gridFont.setPointSize(8);
        view->setFont(gridFont);
        view->horizontalHeader()->setFont(gridFont);
        view->setTextElideMode(Qt::ElideNone);
        view->hide();
        return view;
    };

    StringGridMeas = makeGrid(QStringLiteral("StringGridMeas"), GrafGridModel::Grid::Table, tableModel_);
    StringGridMeas->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridMeas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridMeas->setWordWrap(false);
    StringGridMeas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGridMeas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenuGridMeas->popup(StringGridMeas->viewport()->mapToGlobal(p)); });

    StringGridMinMax = makeGrid(QStringLiteral("StringGridMinMax"), GrafGridModel::Grid::Stats, statsModel_);
    StringGridMinMax->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridMinMax->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Disabled, so it never takes the focus; painted as if enabled.
    QPalette pal = StringGridMinMax->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    StringGridMinMax->setPalette(pal);
    StringGridMinMax->setEnabled(false);
}

namespace {

// Room a title needs in a header section (margins and all, as the style draws it).
int headerTextRoom(const QHeaderView *header, const QString &text)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    option.fontMetrics = header->fontMetrics();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width() + 2;
}

// Room a text needs in a cell of the grid.

int cellTextRoom(const QTableView *grid, const QString &text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return QFontMetrics(grid->font()).horizontalAdvance(text) + 2 * margin + 2;
}

} // namespace

int TGrafTabForm::shownTableWidth(int column) const
{
    return std::max(tab_->TableColumnWidth(column),
                    headerTextRoom(StringGridMeas->horizontalHeader(), tab_->TableCell(column, 0)));
}

int TGrafTabForm::shownStatsWidth(int column) const
{
    if (column == 0) {
        // The row titles' column spans the table's number, date and time.
        int width = std::max(tab_->StatsColumnWidth(0),
                             shownTableWidth(0) + shownTableWidth(1) + shownTableWidth(2) + 2);
        const QHeaderView *header = StringGridMinMax->horizontalHeader();
        for (const QString &title : {UnitGrafTab::msgStatistic, UnitGrafTab::msgStatisticSelection})
            width = std::max(width, headerTextRoom(header, title));
        for (int row = 1; row < 6; ++row)
            width = std::max(width, cellTextRoom(StringGridMinMax, tab_->StatsCell(0, row)));
        return width;
    }
    // Under the table's value columns, with their titles.
    return std::max(tab_->StatsColumnWidth(column), shownTableWidth(column + 2));
}

void TGrafTabForm::refreshGrids()
{
    if (!StringGridMeas || !tab_)
        return;
    for (int c = 0; c < tab_->TableColumnCount(); ++c)
        StringGridMeas->setColumnWidth(c, shownTableWidth(c));
    for (int c = 0; c < tab_->StatsColumnCount(); ++c)
        StringGridMinMax->setColumnWidth(c, shownStatsWidth(c));
}

void TGrafTabForm::connectChart()
{
    using platform::chart::TChart;
    connect(ChartMeas, &TChart::BeforeDrawAxes, this, [this]() { if (tab_) tab_->ChartMeasBeforeDrawAxes(); });
    connect(ChartMeas, &TChart::BeforeDrawSeries, this, [this]() { if (tab_) tab_->ChartMeasBeforeDrawSeries(); });
    // Drawn or resized: the buttons follow the plot, the outlines its point count.
    auto relayout = [this]() {
        placeAxisButtons();
        updateOutlinePens();
    };
    connect(ChartMeas, &TChart::AfterDraw, this, relayout);
    connect(ChartMeas, &TChart::Resized, this, relayout);
    connect(ChartMeas, &TChart::UndoZoomed, this, &TGrafTabForm::chartUndoZoom);
}

void TGrafTabForm::chartUndoZoom()
{
    platform::chart::TChartAxis &bottom = ChartMeas->BottomAxis();
    bottom.SetAutomaticMinimum(true);
    bottom.SetAutomaticMaximum(true);
    for (size_t r = 1; r < tab_->TableWorkGrid.TableRows.size(); ++r)
        tab_->TableWorkGrid.TableRows[r].Marked = 0;
    StringGridMeas->viewport()->update();
    tab_->ShowStatisticsHeader(false);
    tab_->SelStartRow = tab_->SelEndRow = tab_->SelAnchorRow = 0;
    tab_->ShownStats = tab_->FileStats;
    tab_->ShowStatistics();
    StringGridMeas->scrollToTop();
    setAutoButtons(true);
    tab_->AutoRangeValueAxes();
}

void TGrafTabForm::setAutoButtons(bool down)
{
    for (QToolButton *b : {SpeedButtonAutoMax, SpeedButtonAutoMin, SpeedButtonAutoTimeMin, SpeedButtonAutoTimeMax})
        b->setChecked(down);
    tab_->AutoMaxDown = tab_->AutoMinDown = tab_->AutoTimeMinDown = tab_->AutoTimeMaxDown = down;
}

void TGrafTabForm::placeAxisButtons()
{
    if (!ChartMeas || !UpDownGradMax)
        return;
    const QRect c = ChartMeas->rect();
    UpDownGradMax->move(2, 2);
    SpeedButtonAutoMax->move(2, 20);
    UpDownGradMin->move(2, c.height() - 58);
    SpeedButtonAutoMin->move(2, c.height() - 76);
    UpDownTimeMin->move(20, c.height() - 20);
    SpeedButtonAutoTimeMin->move(38, c.height() - 20);
    UpDownTimeMax->move(c.width() - 20, c.height() - 20);
    SpeedButtonAutoTimeMax->move(c.width() - 38, c.height() - 20);
}

void TGrafTabForm::updateOutlinePens()
{
    if (!tab_)
        return;
    platform::chart::TChartModel &m = ChartMeas->Model();
    bool visible = !m.View3D();
    if (!visible) {
        // With fewer than two series the first one decides.
        const int index = m.SeriesCount() > 1 ? 1 : 0;
        if (m.SeriesCount() > 0) {
            const platform::chart::TLineSeries *s = m.Series(index);
            visible = s->LastVisibleIndex() - s->FirstVisibleIndex() < kOutlinePointLimit;
        }
    }
    for (int s = 0; s < 4; ++s)
        tab_->Series(s).SetOutlineVisible(visible);
}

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
    Action(QStringLiteral("AnsichtBeideLeftRight"))->setChecked(true);
    showViews(true, true);
}

void TGrafTabForm::AnsichtBeideUpDownExecute()
{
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
    if (!ChartMeas || !StringGridMeas || !ToolBarGraphTab)
        return;
    const int W = width(), H = height();
    const int tb = ToolBarGraphTab->sizeHint().height();
    ToolBarGraphTab->setGeometry(0, 0, W, tb);
    const bool chartShown = !ChartMeas->isHidden();
    const bool tableShown = !StringGridMeas->isHidden();
    int statsWidth = 0;
    for (int c = 0; c < tab_->StatsColumnCount(); ++c)
        statsWidth += shownStatsWidth(c);
    const int tableWidth = statsWidth + 25;
    // Tall enough for every statistics row as the grid lays them out at its
    // font (the style may make rows taller than the fixed row height).
    int statsHeight = StringGridMinMax->horizontalHeader()->height() + 2 * StringGridMinMax->frameWidth();
    const int statsRows = StringGridMinMax->model() ? StringGridMinMax->model()->rowCount() : 0;
    for (int r = 0; r < std::max(statsRows, 5); ++r)
        statsHeight += r < statsRows ? std::max(StringGridMinMax->rowHeight(r), kRowHeight) : kRowHeight;
    platform::chart::TChartModel &m = ChartMeas->Model();
    if (chartShown && tableShown) {
        if (Action(QStringLiteral("AnsichtBeideLeftRight"))->isChecked()) {
            const int chartW = std::max(W - tableWidth, 50);
            ChartMeas->setGeometry(0, tb, chartW, std::max(H - tb, 50));
            m.SetLegendAlignment(platform::chart::LegendPosition::Top);
            StringGridMinMax->setGeometry(chartW, tb, tableWidth - 18, statsHeight);
            StringGridMeas->setGeometry(chartW, tb + statsHeight, tableWidth, std::max(H - tb - statsHeight, 20));
        } else {
            const int chartH = (H - tb) * 2 / 3;
            ChartMeas->setGeometry(0, tb, W, chartH);
            m.SetLegendAlignment(platform::chart::LegendPosition::Right);
            const int top = tb + chartH;
            StringGridMeas->setGeometry(0, top, tableWidth, std::max(H - top, 20));
            StringGridMinMax->setGeometry(tableWidth, top, tableWidth - 18, statsHeight);
        }
    } else if (chartShown) {
        ChartMeas->setGeometry(0, tb, W, std::max(H - tb, 50));
        m.SetLegendAlignment(platform::chart::LegendPosition::Top);
    } else if (tableShown) {
        StringGridMeas->setGeometry(0, tb, tableWidth, std::max(H - tb, 20));
        StringGridMinMax->setGeometry(tableWidth, tb, tableWidth - 18, statsHeight);
    }
    for (platform::chart::TChartAxis *a : {&m.LeftAxis(), &m.RightAxis()})
        if (a->Minimum() == 0 && a->Maximum() == 0)
            a->SetAutomatic(true);
    placeAxisButtons();
}

void TGrafTabForm::StopAutomaticRefresh()
{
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
        tab_->LoadNewRecords();
        if (ToolButtonAutoUpdate->isChecked()) {
            tab_->FollowLastRow = 1;
            StringGridMeas->scrollToBottom();
        } else {
            tab_->FollowLastRow = 0;
        }
        TimerDispRefresh->start();
    } else {
        TimerDispRefresh->stop();
    }
}

void TGrafTabForm::TimerDispRefreshTimer()
{
    if (GrafTabHost().TakeViewRefreshFlag(tab_->RefreshSlot)) {
        tab_->LoadNewRecords();
        if (tab_->FollowLastRow)
            StringGridMeas->scrollToBottom();
    }
}

void TGrafTabForm::AnsichtInfoEditExecute()
{
    const QFileInfo info(tab_->FileName);
    const QString notes = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    if (NotesEditorFunction editor = NotesEditor())
        editor(notes, -1);
}

QFileDialog *TGrafTabForm::SaveDialog1()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(this);
        saveDialog_->setObjectName(QStringLiteral("SaveDialog1"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setDefaultSuffix(QStringLiteral("bmp"));
        saveDialog_->setProperty("FilterText", property("SaveDialog1Filter"));
    }
    return saveDialog_;
}

void TGrafTabForm::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto text = [](const QString &key) { return platform::ReadLanguageText(kSection, key); };
    // Menu items that have no action of their own.
    for (const char *name : {"Datei1", "Diagrammkopieren1", "Gitterlinien1", "Zoom1", "xAchse1", "yAchse1"}) {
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
    for (QToolButton *b : {SpeedButtonAutoTimeMax, SpeedButtonAutoTimeMin, SpeedButtonAutoMax, SpeedButtonAutoMin})
        b->setToolTip(text(b->objectName() + QStringLiteral("Hint")));
    // The hints of the tool buttons: an action's text, or for the two zoom
    // actions, which keep their names as captions, a hint of their own.
    for (const char *name : {"AnsichtZoomIn", "AnsichtZoomOut"})
        Action(QString::fromLatin1(name))->setToolTip(text(QString::fromLatin1(name) + QStringLiteral("Hint")));
    if (auto *limits = ToolBarGraphTab->findChild<QToolButton *>(QStringLiteral("ToolButtonLimits")))
        limits->setToolTip(text(QStringLiteral("ToolButtonLimitsHint")));
    const struct { TGrafTab::TLineSeries *series; const char *key; } titles[] = {
        {&tab_->SeriesTint, "SeriesTintTitle"}, {&tab_->SeriesFint, "SeriesFintTitle"},
        {&tab_->SeriesDint, "SeriesDintTitle"}, {&tab_->SeriesText, "SeriesTextTitle"}};
    for (const auto &t : titles)
        t.series->SetTitle(text(QString::fromLatin1(t.key)));
    setProperty("SaveDialog1Filter", text(QStringLiteral("SaveDialog1Filter")));
    ChartMeas->Model().SetTitle(text(QStringLiteral("ChartMeas.Title.Caption")));
    ChartMeas->LeftAxis().SetTitle(text(QStringLiteral("ChartMeasLeftAxis.Title.Caption")));
    ChartMeas->RightAxis().SetTitle(text(QStringLiteral("ChartMeasRightAxis.Title.Caption")));
    for (const char *name : {"mnuRecordsInfo", "mnuManualSelect", "mnuDeselect", "mnuGoSelectedRow", "mnuGoTable",
                             "mnuCancel", "mnuGoSelectedStartRow", "mnuGoSelectedStoppRow"}) {
        if (QAction *a = PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(name)))
            a->setText(text(QString::fromLatin1(name)));
    }
    // The two submenus carry their captions on their menu actions.
    for (QMenu *sub : PopupMenuGridMeas->findChildren<QMenu *>()) {
        const QString name = sub->menuAction()->objectName();
        if (!name.isEmpty())
            sub->setTitle(text(name));
    }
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
        if (b && a)
            b->setToolTip(QString(a->text()).remove(QLatin1Char('&')));
    }
    LoadGrafTabTexts();
}

void TGrafTabForm::FormActivate()
{
    tab_->FormActivate();
    platform::ProcessMessages();
}

void TGrafTabForm::FormDeactivate() { tab_->RightButtonDown = 0; }

void TGrafTabForm::closeEvent(QCloseEvent *event)
{
    TimerDispRefresh->stop();
    tab_->FormCloseQuery();
    event->accept();
}

void TGrafTabForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tab_->Resized = 1;
    ArrangeViews();
}

void TGrafTabForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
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
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

} // namespace recordings
