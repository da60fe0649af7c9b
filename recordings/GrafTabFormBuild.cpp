// The measurement window's components, built as the window was designed:
// German captions, object names as the rest of the program knows them, the
// table and statistics grids on their models.
#include "recordings/GrafTabForm.h"
#include "recordings/GrafGridView.h"
#include "recordings/GrafTabHost.h"
#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/chart/Chart.h"
#include "platform/gui/UpDown.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace recordings {

// The order of the steps matters: the chart comes before m_tab, which works on the chart's model,
// the actions before the menus and tool bar that look them up, and every widget before SetView().
// Only then is the file opened, as the logic may call back into the window.
TGrafTabForm::TGrafTabForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GrafTabForm"));
    // Measurement windows are made on demand and freed when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    ChartMeas = new platform::chart::TChart(this);
    ChartMeas->setObjectName(QStringLiteral("ChartMeas"));
    // The logic gets the chart's model and not the widget, so the chart has to outlive m_tab; the
    // destructor sees to that.
    m_tab = std::make_unique<TGrafTab>(ChartMeas->Model());
    platform::chart::TChartModel &m = ChartMeas->Model();
    // This title is only a starting value; LoadLanguageTexts() sets it again below.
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

    // A plain QObject serves as the list: it owns the actions, and Action() finds them among its
    // direct children.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    // buildMenus() and buildToolBar() use the result of Action() without a check, so
    // buildActions() has to come first.
    buildActions();
    buildMenus();
    buildToolBar();
    buildChartButtons();
    buildGrids();
    // The timer is only prepared here, with one tick per second; AnsichtAktualisierenExecute()
    // starts it.
    TimerDispRefresh = new QTimer(this);
    TimerDispRefresh->setObjectName(QStringLiteral("TimerDispRefresh"));
    TimerDispRefresh->setInterval(1000);
    connect(TimerDispRefresh, &QTimer::timeout, this, &TGrafTabForm::TimerDispRefreshTimer);
    connectChart();
    // From here on the logic can call the GrafTabView methods, so the grids, buttons and timer
    // they touch have to exist.
    m_tab->SetView(this);

    // FormCreate.
    LoadLanguageTexts();
    // The texts are loaded before the file, so whatever the logic builds while opening it already
    // finds them in place.
    m_tab->OpenFile(InstalledGrafTabHost().CurrentFileName());
    m_tab->RightButtonDown = 0;
    // Column counts and widths come from the logic, so grids and layout are worked out once the
    // file has been opened.
    refreshGrids();
    ArrangeViews();
}

// The logic is taken down by hand while the widgets still exist, because the child widgets are
// deleted only later, by the QWidget destructor.
TGrafTabForm::~TGrafTabForm()
{
    // FormDestroy: the descriptor lists go, the main window takes the focus.
    m_tab->TableWorkGrid.Descriptors.clear();
    m_tab->StatsWorkGrid.Descriptors.clear();
    // Without a view, the logic can no longer call into a window that is being destroyed.
    m_tab->SetView(nullptr);
    // The grid models were built on *m_tab and live on as children of their views, so the views
    // let go of them before m_tab is freed.
    if (StringGridMeas)
        StringGridMeas->setModel(nullptr);
    if (StringGridMinMax)
        StringGridMinMax->setModel(nullptr);
    // Left to the member order, m_tab would go after the grid sources, since it is declared before
    // them. Freed here, it goes before the sources its work grids are bound to and before the
    // chart whose model it uses.
    m_tab.reset();
    InstalledGrafTabHost().FocusMainWindow();
}

// Makes a named action owned by ActionList1. It hides QWidget::addAction(), and the action is not
// attached to the window itself; it appears only where a menu or tool button takes it up.
QAction *TGrafTabForm::addAction(const QString &name, const QString &caption, bool checkable, bool checked)
{
    auto *a = new QAction(caption, ActionList1);
    a->setObjectName(name);
    // The action has to be checkable before it is ticked, since a tick means nothing on a plain
    // action.
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

// The object name is the key, and it has to match exactly. Many callers use the result unchecked,
// so renaming an action means changing each place that asks for it.
QAction *TGrafTabForm::Action(const QString &name) const
{
    return ActionList1->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void TGrafTabForm::buildActions()
{
    // A QActionGroup is exclusive by default: ticking one view unticks the other three.
    // ArrangeViews() relies on this when it asks only for AnsichtBeideLeftRight.
    m_viewGroup = new QActionGroup(this);
    for (auto [name, caption, checked] : {std::tuple{"AnsichtDiagramm", "&Diagramm", true},
                                          std::tuple{"AnsichtBeideLeftRight", "Ansicht nebeneinander", false},
                                          std::tuple{"AnsichtBeideUpDown", "Ansicht übereinander", false},
                                          std::tuple{"AnsichtTabelle", "&Tabelle", false}}) {
        // The names are plain ASCII, but a caption may hold an umlaut, as in "Ansicht
        // übereinander", so it is read as UTF-8.
        QAction *a = addAction(QString::fromLatin1(name), QString::fromUtf8(caption), true, checked);
        m_viewGroup->addAction(a);
    }
    // These captions are starting values; LoadLanguageTexts() replaces those of the actions it
    // lists.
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
    // The action starts ticked, but this neither runs its handler nor starts the timer: nothing is
    // connected yet, and the handler listens to triggered.
    addAction(QStringLiteral("AnsichtAktualisieren"), QStringLiteral("Automatisch &Aktualisieren"), true, true);
    addAction(QStringLiteral("AnsichtUhrzeit"), QStringLiteral("x-Achse: &Uhrzeit anzeigen"), true, true);
    addAction(QStringLiteral("AnsichtMaxTimeAxis"), QStringLiteral("AnsichtMaxTimeAxis"), true, false);
    addAction(QStringLiteral("EinstellungGeraet"), QStringLiteral("&Geräte-Status/Einstellung"));
    addAction(QStringLiteral("DateiNeueApplikation"), QStringLiteral("DateiNeueApplikation"));

    // The view handlers listen to triggered, which the user's choice or trigger() emits but
    // setChecked() does not. They can therefore tick their own action without being called again.
    connect(Action(QStringLiteral("AnsichtDiagramm")), &QAction::triggered, this, &TGrafTabForm::AnsichtDiagrammExecute);
    connect(Action(QStringLiteral("AnsichtBeideLeftRight")), &QAction::triggered, this, &TGrafTabForm::AnsichtBeideLeftRightExecute);
    connect(Action(QStringLiteral("AnsichtBeideUpDown")), &QAction::triggered, this, &TGrafTabForm::AnsichtBeideUpDownExecute);
    connect(Action(QStringLiteral("AnsichtTabelle")), &QAction::triggered, this, &TGrafTabForm::AnsichtTabelleExecute);
    connect(Action(QStringLiteral("AnsichtAktualisieren")), &QAction::triggered, this, &TGrafTabForm::AnsichtAktualisierenExecute);
    connect(Action(QStringLiteral("AnsichtInfoEdit")), &QAction::triggered, this, &TGrafTabForm::AnsichtInfoEditExecute);
    // The command belongs to the host, not to this window. Passing this as the context ends the
    // connection when the window is destroyed.
    connect(Action(QStringLiteral("AnsichtDateiMesswerteLaden")), &QAction::triggered, this,
            []() { InstalledGrafTabHost().DateiMesswerteLadenExecute(); });
    // The display options' ticks toggle when triggered; the handlers follow them.
    connect(Action(QStringLiteral("AnsichtLegende")), &QAction::toggled, this, &TGrafTabForm::AnsichtLegendeExecute);
    // Unlike triggered, toggled also reports a tick changed by code, and it hands the new state to
    // the handler as its bool.
    connect(Action(QStringLiteral("AnsichtHorzGrid")), &QAction::toggled, this, &TGrafTabForm::AnsichtHorzGridExecute);
    connect(Action(QStringLiteral("AnsichtVertGrid")), &QAction::toggled, this, &TGrafTabForm::AnsichtVertGridExecute);
    connect(Action(QStringLiteral("Ansicht3D")), &QAction::toggled, this, &TGrafTabForm::Ansicht3DExecute);
    connect(Action(QStringLiteral("AnsichtZoomIn")), &QAction::triggered, this, &TGrafTabForm::AnsichtZoomInExecute);
    connect(Action(QStringLiteral("AnsichtZoomOut")), &QAction::triggered, this, &TGrafTabForm::AnsichtZoomOutExecute);
    connect(Action(QStringLiteral("AnsichtUnZoom")), &QAction::triggered, this, &TGrafTabForm::AnsichtUnZoomExecute);
    connect(Action(QStringLiteral("ExportPrintTabelle")), &QAction::triggered, this,
            &TGrafTabForm::ExportPrintTabelleExecute);
    connect(Action(QStringLiteral("ExportBMP")), &QAction::triggered, this, &TGrafTabForm::ExportBMPExecute);
    connect(Action(QStringLiteral("ExportWMF")), &QAction::triggered, this, &TGrafTabForm::ExportWMFExecute);
    connect(Action(QStringLiteral("ExportEMF")), &QAction::triggered, this, &TGrafTabForm::ExportEMFExecute);
    connect(Action(QStringLiteral("ExportDatei")), &QAction::triggered, this, &TGrafTabForm::ExportDateiExecute);
    connect(Action(QStringLiteral("AnsichtSettings")), &QAction::triggered, this, &TGrafTabForm::AnsichtSettingsExecute);
}

// Builds the hidden menu bar and the table's popup. The object names given here are the keys by
// which LoadLanguageTexts() finds menus and items, so the two have to change together.
void TGrafTabForm::buildMenus()
{
    GrafMenu = new QMenuBar(this);
    GrafMenu->setObjectName(QStringLiteral("GrafMenu"));
    GrafMenu->hide();  // the main window shows these menus in its own bar
    // The menu takes the shared action itself, so tick, text and picture agree with the tool bar.
    // The action's object name is already its key for Action(), so the item's name goes on a small
    // tag object: Diagramm1 carries the property "action" with the value AnsichtDiagramm.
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
    // This item has a caption different from that of ExportDatei, so it is a separate action.
    // Choosing it triggers ExportDatei, whose own connection then runs ExportDateiExecute().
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
        // A submenu appears in its parent through its menu action, so that action is what has to
        // be hidden.
        axis->menuAction()->setVisible(false);
        // The numbers in the item names do not run in step with the axes: MinMax2 belongs to the x
        // axis and MinMax1 to the y axis. LoadLanguageTexts() looks the items up by these names.
        for (auto [n, c] : {std::pair{a, "&Automatisch"}, std::pair{mi, "M&in. automatisch "},
                            std::pair{ma, "M&ax. automatisch "}})
            axis->addAction(QString::fromLatin1(c))->setObjectName(QString::fromLatin1(n));
    }
    // AnsichtMaxTimeAxis1 is invisible: no control executes the fixed time axis.
    for (QAction *a : top->actions())
        if (a == Action(QStringLiteral("AnsichtMaxTimeAxis")))
            a->setVisible(false);

    // The popup belongs to the window rather than to the table, as a right click on the chart
    // opens it too.
    PopupMenuGridMeas = new QMenu(this);
    PopupMenuGridMeas->setObjectName(QStringLiteral("PopupMenuGridMeas"));
    // Popup items are actions of the popup and not of ActionList1, so Action() does not find them;
    // they are looked up with findChild() on the popup.
    auto popupItem = [](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuRecordsInfo"), QStringLiteral("Datensatz-Info"));
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuManualSelect"), QStringLiteral("Manuelle Auswahl"));
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuDeselect"), QStringLiteral("Auswahl aufheben"));
    QMenu *sel = PopupMenuGridMeas->addMenu(QStringLiteral("Markierter Bereich"));
    // The name goes on the menu action because LoadLanguageTexts() reads a submenu's text key from
    // there.
    sel->menuAction()->setObjectName(QStringLiteral("mnuGoSelectedRow"));
    popupItem(sel, QStringLiteral("mnuGoSelectedStartRow"), QStringLiteral("zum Anfang"));
    popupItem(sel, QStringLiteral("mnuGoSelectedStoppRow"), QStringLiteral("zum Ende"));
    QMenu *all = PopupMenuGridMeas->addMenu(QStringLiteral("Gesamte Tabelle"));
    all->menuAction()->setObjectName(QStringLiteral("mnuGoTable"));
    popupItem(all, QStringLiteral("mnuGoTableStartRow"), QStringLiteral("zum Anfang"));
    popupItem(all, QStringLiteral("mnuGoTableStoppRow"), QStringLiteral("zum Ende"));
    // No handler is connected to this item; choosing it just closes the popup.
    popupItem(PopupMenuGridMeas, QStringLiteral("mnuCancel"), QStringLiteral("Abbrechen"));
    // aboutToShow comes before each showing, so the items are enabled or disabled for the state at
    // that moment.
    connect(PopupMenuGridMeas, &QMenu::aboutToShow, this, &TGrafTabForm::PopupMenuGridMeasPopup);
    // Pairs each item with a method of the window. The names have to match the ones given above:
    // an unknown one yields a null sender, and Qt then only prints a warning and makes no
    // connection.
    const struct {
        const char *item;
        void (TGrafTabForm::*handler)();
    } handlers[] = {{"mnuRecordsInfo", &TGrafTabForm::mnuRecordsInfoClick},
                    {"mnuManualSelect", &TGrafTabForm::mnuManualSelectClick},
                    {"mnuDeselect", &TGrafTabForm::mnuDeselectClick}};
    for (const auto &h : handlers)
        connect(PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(h.item)), &QAction::triggered, this,
                h.handler);
    // These four go straight to the logic and need nothing from the window. They sit in the two
    // submenus, which findChild() searches as well.
    const struct {
        const char *item;
        void (TGrafTab::*handler)();
    } goTo[] = {{"mnuGoSelectedStartRow", &TGrafTab::mnuGoSelectedStartRowClick},
                {"mnuGoSelectedStoppRow", &TGrafTab::mnuGoSelectedStoppRowClick},
                {"mnuGoTableStartRow", &TGrafTab::mnuGoTableStartRowClick},
                {"mnuGoTableStoppRow", &TGrafTab::mnuGoTableStoppRowClick}};
    // The method pointer is copied into the lambda because g and the array are gone when the item
    // is chosen; m_tab is read only at that time.
    for (const auto &g : goTo)
        connect(PopupMenuGridMeas->findChild<QAction *>(QString::fromLatin1(g.item)), &QAction::triggered, this,
                [this, handler = g.handler]() { (m_tab.get()->*handler)(); });
}

void TGrafTabForm::buildToolBar()
{
    // The bar is an ordinary child widget without a layout; ArrangeViews() puts it along the top
    // edge.
    ToolBarGraphTab = new QToolBar(this);
    ToolBarGraphTab->setObjectName(QStringLiteral("ToolBarGraphTab"));
    ToolBarGraphTab->setIconSize(QSize(16, 16));
    ToolBarGraphTab->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The parts are joined as they are, so ExeDir has to end with its own separator. The picture
    // "zoom_in" becomes pictures/graf_zoom_in.png below the program's directory.
    const QString pictures = platform::App().ExeDir + QStringLiteral("pictures/graf_");
    // A button shows its action's picture (the menu item shows it too) and
    // the action's text as its hint; the three buttons without an action
    // have a picture and a hint of their own.
    auto button = [this, &pictures](const QString &name, const QString &action, const char *picture) {
        auto *b = new QToolButton(ToolBarGraphTab);
        b->setObjectName(name);
        const QPixmap pixmap(pictures + QString::fromLatin1(picture) + QStringLiteral(".png"));
        // A picture that cannot be loaded gives a null pixmap. It is turned into an empty icon
        // explicitly, so that the isNull() test below recognizes it.
        const QIcon icon = pixmap.isNull() ? QIcon() : QIcon(pixmap);
        if (!action.isEmpty()) {
            // The icon is set on the action, which gives it to the menu item as well; the default
            // action then supplies the button's icon, text, hint and tick.
            Action(action)->setIcon(icon);
            b->setDefaultAction(Action(action));
        } else {
            b->setIcon(icon);
        }
        // Without its picture (a damaged installation) a button says what it does.
        if (icon.isNull())
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        // The tool bar wraps the button in an action of its own. StopAutomaticRefresh() has to
        // look for that action, since a button on a tool bar is hidden through it.
        ToolBarGraphTab->addWidget(b);
        return b;
    };
    // Separators get names too, in the same ToolButton series as the buttons.
    auto separator = [this](const QString &name) { ToolBarGraphTab->addSeparator()->setObjectName(name); };
    // These four buttons share the actions of the exclusive view group, so exactly the button of
    // the current view is down.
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
    // With no action given, the button has no default action to trigger, so its click is connected
    // directly. The same goes for the next two.
    connect(button(QStringLiteral("ToolButtonLimits"), QString(), "limits"), &QToolButton::clicked, this,
            &TGrafTabForm::ToolButtonLimitsClick);
    connect(button(QStringLiteral("ToolButtonMarkTable"), QString(), "mark_table"), &QToolButton::clicked, this,
            &TGrafTabForm::ToolButtonMarkTableClick);
    ToolButtonInfo = button(QStringLiteral("ToolButtonInfo"), QString(), "info");
    connect(ToolButtonInfo, &QToolButton::clicked, this, &TGrafTabForm::ToolButtonInfoClick);
    button(QStringLiteral("ToolButtonEditRemarks"), QStringLiteral("AnsichtInfoEdit"), "notes");
    separator(QStringLiteral("ToolButton24"));
    // The button shares the checkable action, so a click ticks it and runs
    // AnsichtAktualisierenExecute(). It is kept in a member because that handler and
    // StopAutomaticRefresh() use it.
    ToolButtonAutoUpdate = button(QStringLiteral("ToolButtonAutoUpdate"), QStringLiteral("AnsichtAktualisieren"),
                                  "auto_update");
}

// Makes the small buttons on the chart. As children of ChartMeas they move and hide with it;
// PlaceAxisButtons(), called at the end of ArrangeViews(), puts them in their places.
void TGrafTabForm::buildChartButtons()
{
    using platform::gui::UpDown;
    using UDBtnType = platform::gui::UpDown::Button;
    // Each button is tied to one method of the logic, given as a member pointer.
    auto upDown = [this](const QString &name, Qt::Orientation orientation, int min, int max,
                         void (TGrafTab::*handler)(bool)) {
        auto *u = new UpDown(ChartMeas, orientation);
        u->setObjectName(name);
        u->SetRange(min, max);
        // Small enough to sit in the chart's margins.
        u->setFixedSize(orientation == Qt::Vertical ? QSize(16, 18) : QSize(18, 16));
        // The logic learns only the direction, true for up and false for down, and not the
        // position the control keeps within its range.
        connect(u, &UpDown::Click, this, [this, handler](UDBtnType button) {
            (m_tab.get()->*handler)(button == UDBtnType::Up);
        });
        return u;
    };
    UpDownGradMax = upDown(QStringLiteral("UpDownGradMax"), Qt::Vertical, 0, 100, &TGrafTab::UpDownGradMaxClick);
    UpDownGradMin = upDown(QStringLiteral("UpDownGradMin"), Qt::Vertical, 0, 100, &TGrafTab::UpDownGradMinClick);
    UpDownTimeMin = upDown(QStringLiteral("UpDownTimeMin"), Qt::Horizontal, -10000, 10000, &TGrafTab::UpDownTimeMinClick);
    UpDownTimeMax = upDown(QStringLiteral("UpDownTimeMax"), Qt::Horizontal, 0, 100, &TGrafTab::UpDownTimeMaxClick);
    // Makes a button that stays down while the automatic end of an axis is on. It starts down, so
    // a new window begins with automatic ends.
    auto toggle = [this](const QString &name, const QString &hint, void (TGrafTab::*handler)(bool)) {
        auto *b = new QToolButton(ChartMeas);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setChecked(true);
        b->setText(QStringLiteral("A"));
        // The English hint is a starting value; LoadLanguageTexts() sets it from the key made of
        // the object name plus Hint, such as SpeedButtonAutoMaxHint.
        b->setToolTip(hint);
        b->setFixedSize(16, 16);
        b->setFocusPolicy(Qt::NoFocus);
        // clicked comes from the user alone, so setting the button from code does not call the
        // logic back. Its bool is the state after the click.
        connect(b, &QToolButton::clicked, this, [this, handler](bool down) { (m_tab.get()->*handler)(down); });
        return b;
    };
    SpeedButtonAutoMax = toggle(QStringLiteral("SpeedButtonAutoMax"), QStringLiteral("Automatic maximum on/off"),
                                &TGrafTab::SpeedButtonAutoMaxClick);
    SpeedButtonAutoMin = toggle(QStringLiteral("SpeedButtonAutoMin"), QStringLiteral("Automatic minimum on/off"),
                                &TGrafTab::SpeedButtonAutoMinClick);
    SpeedButtonAutoTimeMin = toggle(QStringLiteral("SpeedButtonAutoTimeMin"),
                                    QStringLiteral("Automatic time minimum on/off"), &TGrafTab::SpeedButtonAutoTimeMinClick);
    SpeedButtonAutoTimeMax = toggle(QStringLiteral("SpeedButtonAutoTimeMax"),
                                    QStringLiteral("Automatic time maximum on/off"), &TGrafTab::SpeedButtonAutoTimeMaxClick);
}

// Builds the two grids from one recipe and then gives each its own behaviour: the table can be
// scrolled, selected and right-clicked, while the statistics only show.
void TGrafTabForm::buildGrids()
{
    // The grids' column widths are those of the measurement program's small
    // grid font; texts are cut, not elided, when a column is narrow.
    auto makeGrid = [this](const QString &name, GrafGridModel::Grid grid, GrafGridModel *&model, TWorkGrid &workGrid,
                           std::unique_ptr<GrafGridSource> &source) {
        // The view belongs to the window, and model and header belong to the view, so Qt deletes
        // them. Only the source is owned by a member of the form.
        auto *view = new GrafGridTable(workGrid, this);
        view->setObjectName(name);
        model = new GrafGridModel(*m_tab, grid, view);
        // The header is replaced first because the height, font and click settings below go to
        // whichever header is installed at that time.
        view->setHorizontalHeader(new GrafGridHeader(workGrid, view));
        view->setModel(model);
        source = std::make_unique<GrafGridSource>(*model, *view, name);
        // The work grid in m_tab is bound to a plain pointer, so the source has to stay alive as
        // long as m_tab does.
        workGrid.Bind(source.get());
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The minimum is lowered along with the default, since a style's own minimum row height
        // can be more than 17 pixels.
        view->verticalHeader()->setMinimumSectionSize(kRowHeight);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->horizontalHeader()->setFixedHeight(kRowHeight);
        view->horizontalHeader()->setHighlightSections(false);
        // A click on a title would otherwise select the whole column.
        view->horizontalHeader()->setSectionsClickable(false);
        QFont gridFont = view->font();
        // The font is set on both grid and header because the column widths are measured with
        // these two fonts, cells with the grid's and titles with the header's.
        gridFont.setPointSize(8);
        view->setFont(gridFont);
        view->horizontalHeader()->setFont(gridFont);
        view->setTextElideMode(Qt::ElideNone);
        // An explicit hide() keeps the grid from appearing with the window. This fits the view
        // that starts ticked, AnsichtDiagramm, which shows the chart alone.
        view->hide();
        return view;
    };

    StringGridMeas = makeGrid(QStringLiteral("StringGridMeas"), GrafGridModel::Grid::Table, m_tableModel,
                              m_tab->TableWorkGrid, m_tableSource);
    StringGridMeas->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridMeas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The scroll bar is always there, so the room for the columns does not change with the number
    // of rows.
    StringGridMeas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridMeas->setWordWrap(false);
    StringGridMeas->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the point is in the coordinates of its viewport, not of the widget with
    // its header, so the viewport has to convert it.
    connect(StringGridMeas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ShowPopupMenuGridMeas(StringGridMeas->viewport()->mapToGlobal(p)); });
    // The selection model exists only since makeGrid() set the model. A later setModel() would
    // bring a new one and leave this connection behind.
    connect(StringGridMeas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The model counts data rows from 0 and the logic from 1, as its row 0 holds the
                // titles: the first data row arrives as 0 and is passed on as 1. An invalid index
                // means there is no current cell, and nothing is reported.
                if (current.isValid())
                    StringGridMeasSelectCell(current.row() + 1);
            });
    // Mouse-ups over the rows mark them; a shown table takes its top row.
    StringGridMeas->viewport()->installEventFilter(this);
    // Both objects are watched because mouse events over the rows go to the viewport, while the
    // show event goes to the table itself.
    StringGridMeas->installEventFilter(this);
    // With scrolling by item the scroll bar counts rows instead of pixels, so a top row can be
    // read and set as a row number.
    StringGridMeas->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    StringGridMinMax = makeGrid(QStringLiteral("StringGridMinMax"), GrafGridModel::Grid::Stats, m_statsModel,
                                m_tab->StatsWorkGrid, m_statsSource);
    // No scroll bars are needed: ArrangeViews() makes this grid high enough for every row and wide
    // enough for its columns.
    StringGridMinMax->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridMinMax->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Disabled, so it never takes the focus; painted as if enabled.
    QPalette pal = StringGridMinMax->palette();
    // Only these four roles, the text colours and the cell background, are copied from the active
    // state; the other disabled colours stay as they are.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    StringGridMinMax->setPalette(pal);
    // A disabled widget gets no mouse input either, so no cell of the statistics can be selected.
    StringGridMinMax->setEnabled(false);
}

} // namespace recordings
