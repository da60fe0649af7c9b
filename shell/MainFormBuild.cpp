// The main window's components, built as the window was designed: German
// captions, object names as the rest of the program knows them.
#include "shell/MainForm.h"
#include "shell/PictureLabel.h"
#include "shell/ShellValues.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace shell {

namespace {

// Creates the main window's actions, menus, tool bar, online panel, client area, status bar and
// timers, and ties their signals to the window's handlers. The helpers at the top make one named
// object each; the build methods place these objects and keep them in the window's members.
// buildActions has to run before buildMenus, buildToolBar and loadPictures, which all use the
// action pointers. buildClientArea calls buildOnlinePanel itself, and loadPictures also needs the
// picture labels these two create. Menus and tool bar share the same action objects, so a change
// of state or text shows in both.
QAction *makeAction(QObject *owner, const char *name, const char *caption, const char *hint = nullptr)
{
    auto *a = new QAction(QString::fromUtf8(caption), owner);
    a->setObjectName(QString::fromLatin1(name));
    // Without a hint the status tip stays empty and Qt derives the tool tip from the caption.
    if (hint) {
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
    }
    return a;
}

// The menu and its menuAction get the same object name, so a search by name must also give the
// type, QMenu or QAction, to find the right one.
QMenu *makeMenu(QWidget *parent, const char *name, const char *caption)
{
    auto *m = new QMenu(QString::fromUtf8(caption), parent);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

// A menu item of its own that stands for an action: it shows the action's
// caption and state and runs the action, as a menu item linked to an action does.
void linkToAction(QAction *item, QAction *action)
{
    // Only setters of item are called here, so the changed signal of action is not raised again
    // and no loop arises. The shortcut is not copied: Qt treats one key on two actions of a window
    // as ambiguous.
    auto mirror = [item, action] {
        item->setText(action->text());
        item->setIcon(action->icon());
        item->setToolTip(action->toolTip());
        item->setStatusTip(action->statusTip());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
        item->setCheckable(action->isCheckable());
        // Comes after setCheckable, since only a checkable action can be checked.
        item->setChecked(action->isChecked());
    };
    // The first copy is made by hand, because changed reports only later changes.
    mirror();
    // With item as the context object the connection ends when item is destroyed, so the lambda
    // never writes to a deleted item.
    QObject::connect(action, &QAction::changed, item, mirror);
    // The click is passed on as a trigger of the action, so a handler is connected to the action
    // only and runs once, whichever of the two the user picks.
    QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
}

// The position is absolute within the parent. No layout moves these labels, so neighbours must be
// shifted by hand when one changes size.
QLabel *makeLabel(QWidget *parent, const char *name, const char *caption, int x, int y, int w, int h)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps characters such as "<" or "&lt;" in a later text from being read as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
    return l;
}

// Lamps are 16 by 16 pixels in one row, so only x varies. buildStatusBar places them at 44, 61, 78
// and 95, a step of 17 that leaves one pixel between them.
QLabel *makeLamp(QWidget *parent, const char *name, const char *caption, const char *hint, int x)
{
    QLabel *lamp = makeLabel(parent, name, caption, x, 1, 16, 16);
    lamp->setAlignment(Qt::AlignCenter);
    lamp->setFrameShape(QFrame::Panel);
    lamp->setFrameShadow(QFrame::Sunken);
    // A label does not paint its own background by default; without this a palette colour would
    // not show.
    lamp->setAutoFillBackground(true);
    lamp->setToolTip(QString::fromUtf8(hint));
    // The lamp starts with an invalid QColor, that is, with no particular colour, while
    // PanelOnline starts yellow.
    TMainForm::SetPanelColor(lamp, QColor());
    return lamp;
}

// Children are placed in the coordinates of the whole box, caption included. The boxes below
// therefore start their contents at y = 18 or lower to stay clear of the caption.
QGroupBox *makeGroupBox(QWidget *parent, const char *name, const char *caption, int x, int y, int w, int h)
{
    auto *g = new QGroupBox(QString::fromUtf8(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(x, y, w, h);
    return g;
}

// The bar shows a hint from its left edge up to the mode lamps that lie on
// it, cut short with "..." there; Qt would run it under the lamps and on
// beyond them.
class HintStatusBar : public QStatusBar {
public:
    using QStatusBar::QStatusBar;
    // Not owned here. It must be a child of this bar, because paintEvent takes its x() as a
    // position within the bar. While it is null, the bar paints as Qt does.
    QWidget *Lamps = nullptr;

protected:
    // Takes over only while a message is shown and the lamps are visible. It then draws the bar's
    // background and the shortened text itself and does not call the base class, which would draw
    // the full text again.
    void paintEvent(QPaintEvent *event) override
    {
        const QString hint = currentMessage();
        if (hint.isEmpty() || !Lamps || !Lamps->isVisible()) {
            QStatusBar::paintEvent(event);
            return;
        }
        // Qt's own margins of the message.
        constexpr int kMessageLeft = 6;
        constexpr int kGapBeforeLamps = 2;
        // With the lamps at x = 202, as buildStatusBar first places them, the room is 202 - 2 - 6
        // = 194 pixels wide and starts at 6. For lamps left of x = 8 the difference is negative,
        // and max makes it 0.
        const QRect room(kMessageLeft, 0, std::max(0, Lamps->x() - kGapBeforeLamps - kMessageLeft), height());
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
        painter.setPen(palette().windowText().color());
        painter.drawText(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(hint, Qt::ElideRight, room.width()));
    }
};

} // namespace

// Creates each action, sets its starting state, and only then connects the handlers. The items
// made here that are not linked to another action have a caption but no hint.
void TMainForm::buildActions()
{
    ActionLoggerDescriptions = makeAction(this, "ActionLoggerDescriptions", "Logger-Kennungen einrichten",
                                          "Namen und Kennungen des Loggers einrichten");
    DateiSprache = makeAction(this, "DateiSprache", "Sprache / Language ...", "Sprache der Texte wählen");
    EinstellungSetDataDirectory = makeAction(this, "EinstellungSetDataDirectory", "Datenverzeichnis ...",
                                             "Verzeichnis der Messwertdateien festlegen");
    DateiApplikationsInfo =
        makeAction(this, "DateiApplikationsInfo", "Applikations-Informationen", "Applikations-Informationen");
    DateiDrucken = makeAction(this, "DateiDrucken", "&Drucken", "Bildschirmkopie des Diagramms drucken");
    DateiBeenden = makeAction(this, "DateiBeenden", "&Beenden", "Programm beenden");
    AnsichtToolBar = makeAction(this, "AnsichtToolBar", "Werkzeugleiste", "Werkzeugleiste ein- und ausblenden");
    AnsichtStatusbar = makeAction(this, "AnsichtStatusbar", "Statusleiste", "Statusleiste ein- und ausblenden");
    AnsichtStatusPanel =
        makeAction(this, "AnsichtStatusPanel", "Online-Status", "Online-Status des Loggers ein- und ausblenden");
    AnsichtBackground =
        makeAction(this, "AnsichtBackground", "QZ-Hintergrundbild", "Hintergrundbild ein- und ausblenden");
    AnsichtListe = makeAction(this, "AnsichtListe", "&Listen-Ansicht", "Kommunikationsliste ein- und ausblenden");
    ActionLoggerStatus = makeAction(this, "ActionLoggerStatus", "Logger-Status anzeigen", "Logger-Status anzeigen");
    ActionLoggerStarten =
        makeAction(this, "ActionLoggerStarten", "Logger sofort starten", "Aufzeichnung sofort starten");
    ActionLoggerStoppAndRead = makeAction(this, "ActionLoggerStoppAndRead", "Logger stoppen und auslesen",
                                          "Logger anhalten und auslesen");
    ActionLoggerStoppen =
        makeAction(this, "ActionLoggerStoppen", "Logger sofort stoppen", "Aufzeichnung sofort stoppen");
    ActionLoggerSetup = makeAction(this, "ActionLoggerSetup", "Logger-Setup (programmieren)",
                                   "Logger einrichten und programmieren");
    ActionLoggerAuslesen = makeAction(this, "ActionLoggerAuslesen", "Loggeraufzeichnungen auslesen",
                                      "Aufzeichnungen des Loggers auslesen und speichern");
    EinstellungZeitsteuerung =
        makeAction(this, "EinstellungZeitsteuerung", "Loggeruhrzeit stellen", "Uhrzeit des Loggers stellen");
    ActionLoggerDiag =
        makeAction(this, "ActionLoggerDiag", "Interne Logger-Parameter", "Interne Parameter des Loggers anzeigen");
    DateiMesswerteLaden = makeAction(this, "DateiMesswerteLaden", "&Messwertdatei laden ...",
                                     "Gespeicherte Messwertdatei als Diagramm und Tabelle anzeigen");
    WindowArrange1 = makeAction(this, "WindowArrange1", "&Symbole anordnen", "Symbole anordnen");
    WindowCascade1 = makeAction(this, "WindowCascade1", "Ü&berlappend", "Fenster überlappend anordnen");
    WindowTileHorizontal1 =
        makeAction(this, "WindowTileHorizontal1", "Ü&bereinander", "Fenster übereinander anordnen");
    WindowTileVertical1 = makeAction(this, "WindowTileVertical1", "N&ebeneinander", "Fenster nebeneinander anordnen");
    WindowMinimizeAll1 = makeAction(this, "WindowMinimizeAll1", "Alle &minimieren", "Alle Fenster minimieren");
    WindowClose1 = makeAction(this, "WindowClose1", "Alle s&chließen", "Alle Diagrammfenster schließen");
    HelpTableContents1 = makeAction(this, "HelpTableContents1", "&Inhaltsverzeichnis", "Hilfe anzeigen");
    // Qt honours the key only once the action has been added to a widget, which buildMenus and
    // buildToolBar do.
    HelpTableContents1->setShortcut(QKeySequence(Qt::Key_F1));
    HelpNotesEdit = makeAction(this, "HelpNotesEdit", "Notizen", "Allgemeine Notizen bearbeiten");
    HelpAbout = makeAction(this, "HelpAbout", "&Info zu Quorvel", "Informationen zum Programm");

    for (QAction *view : {AnsichtToolBar, AnsichtStatusbar, AnsichtStatusPanel, AnsichtBackground}) {
        view->setCheckable(true);
        view->setChecked(true);
    }
    // Starts unchecked to agree with ListBoxComLog, which buildClientArea hides. The four view
    // actions above start checked.
    AnsichtListe->setCheckable(true);
    AnsichtListe->setChecked(false);
    // The action has no operation.
    DateiApplikationsInfo->setEnabled(false);

    // Actions the window holds but never shows; they keep their texts.
    for (auto [name, caption] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ActionApplicationManagement", "Applikationen verwalten"},
             {"ActionDeviceManagement", "Geräte verwalten"},
             {"EditCut1", "&Ausschneiden"},
             {"EditCopy1", "&Kopieren"},
             {"EditPaste1", "&Einfügen"},
             {"ActionLoggerInterval", "Messintervall einstellen"},
             {"ActionLoggerCurrentValues", "Aktuelle Messwerte anzeigen"}}) {
        QAction *unused = makeAction(this, name, caption, caption);
        unused->setVisible(false);
        // buildMenus sorts this list by object name: names that begin with "ActionLogger" go to
        // the logger menu, the rest to the settings menu. A new entry's name therefore decides
        // where it lands.
        m_unusedActions.append(unused);
    }

    // Created without a caption; linkToAction fills in the texts and later keeps them equal to
    // those of DateiSprache. No handler is connected to this item itself.
    mnuFileLanguage = new QAction(this);
    mnuFileLanguage->setObjectName(QStringLiteral("mnuFileLanguage"));
    linkToAction(mnuFileLanguage, DateiSprache);
    mnuLogStart = new QAction(this);
    mnuLogStart->setObjectName(QStringLiteral("mnuLogStart"));
    linkToAction(mnuLogStart, ActionLoggerStarten);

    // Makes an item with a text of its own and records it in m_ownMenuItems. The two linked items
    // above are not in that list, since their texts come from their actions.
    auto item = [this](const char *name, const char *caption) {
        QAction *a = makeAction(this, name, caption);
        m_ownMenuItems.append(a);
        return a;
    };
    mnuProgramSettings = item("mnuProgramSettings", "Programm-Einstellungen");
    mnuAutoRefresh = item("mnuAutoRefresh", "AutoRefresh");
    // Qt flips the check mark before it emits triggered, so the handler already finds the new
    // state in isChecked().
    mnuAutoRefresh->setCheckable(true);
    mnuSensCal = item("mnuSensCal", "Fühler-Kalibrierung");
    LoggerSonstigeParameter1 = item("LoggerSonstigeParameter1", "Logger: Änderbare Parameter");
    mnuFormUlvra = item("mnuFormUlvra", "Logger: interne Werte");
    QZLOGTest1 = item("QZLOGTest1", "Logger-Test (Experten-Info)");
    mnuStartConnection = item("mnuStartConnection", "Neues Startfenster");
    mnuStartConnection->setEnabled(false);
    mnuLoadSetAndDisplay = item("mnuLoadSetAndDisplay", ".SET-Datei laden und anzeigen");
    mnuAllowAlvikOneSecond = item("mnuAllowAlvikOneSecond", "1 sec bei Alvik zulassen");
    mnuAllowAlvikOneSecond->setCheckable(true);
    mnuCloseExpInfo = item("mnuCloseExpInfo", "Experten-Info beenden");
    MonitorDelete = item("MonitorDelete", "&Einträge löschen");
    MonitorCancel = item("MonitorCancel", "&Abbrechen");
    // Held, never shown.
    item("mnuComSettings", "Schnittstelle einrichten ...");
    item("mnuReactivateConnection", "Verbindung reaktivieren");

    // The handlers hang on triggered, not toggled. They run on a click, a shortcut or trigger(),
    // but not when code calls setChecked, so a check mark can be set to match a state without
    // running the operation.
    connect(ActionLoggerDescriptions, &QAction::triggered, this, &TMainForm::ActionLoggerDescriptionsExecute);
    connect(DateiSprache, &QAction::triggered, this, &TMainForm::DateiSpracheExecute);
    connect(EinstellungSetDataDirectory, &QAction::triggered, this, &TMainForm::EinstellungSetDataDirectoryExecute);
    connect(DateiDrucken, &QAction::triggered, this, &TMainForm::DateiDruckenExecute);
    connect(DateiBeenden, &QAction::triggered, this, &TMainForm::DateiBeendenExecute);
    connect(AnsichtToolBar, &QAction::triggered, this, &TMainForm::AnsichtToolBarExecute);
    connect(AnsichtStatusbar, &QAction::triggered, this, &TMainForm::AnsichtStatusbarExecute);
    connect(AnsichtStatusPanel, &QAction::triggered, this, &TMainForm::AnsichtStatusPanelExecute);
    connect(AnsichtBackground, &QAction::triggered, this, &TMainForm::AnsichtBackgroundExecute);
    connect(AnsichtListe, &QAction::triggered, this, &TMainForm::AnsichtListeExecute);
    connect(ActionLoggerStatus, &QAction::triggered, this, &TMainForm::ActionLoggerStatusExecute);
    connect(ActionLoggerStarten, &QAction::triggered, this, &TMainForm::ActionLoggerStartenExecute);
    connect(ActionLoggerStoppAndRead, &QAction::triggered, this, &TMainForm::ActionLoggerStoppAndReadExecute);
    connect(ActionLoggerStoppen, &QAction::triggered, this, &TMainForm::ActionLoggerStoppenExecute);
    connect(ActionLoggerSetup, &QAction::triggered, this, &TMainForm::ActionLoggerSetupExecute);
    connect(ActionLoggerAuslesen, &QAction::triggered, this, &TMainForm::ActionLoggerAuslesenExecute);
    connect(EinstellungZeitsteuerung, &QAction::triggered, this, &TMainForm::EinstellungZeitsteuerungExecute);
    connect(ActionLoggerDiag, &QAction::triggered, this, &TMainForm::ActionLoggerDiagExecute);
    connect(DateiMesswerteLaden, &QAction::triggered, this, &TMainForm::DateiMesswerteLadenExecute);
    connect(WindowClose1, &QAction::triggered, this, &TMainForm::WindowClose1Execute);
    connect(HelpTableContents1, &QAction::triggered, this, &TMainForm::HelpTableContents1Execute);
    connect(HelpNotesEdit, &QAction::triggered, this, &TMainForm::HelpNotesEditExecute);
    connect(HelpAbout, &QAction::triggered, this, &TMainForm::HelpAboutExecute);
    connect(mnuProgramSettings, &QAction::triggered, this, &TMainForm::mnuProgramSettingsClick);
    connect(mnuAutoRefresh, &QAction::triggered, this, &TMainForm::mnuAutoRefreshClick);
    connect(mnuSensCal, &QAction::triggered, this, &TMainForm::mnuSensCalClick);
    connect(LoggerSonstigeParameter1, &QAction::triggered, this, &TMainForm::LoggerSonstigeParameter1Click);
    connect(mnuFormUlvra, &QAction::triggered, this, &TMainForm::mnuFormUlvraClick);
    connect(QZLOGTest1, &QAction::triggered, this, &TMainForm::QZLOGTest1Click);
    connect(mnuLoadSetAndDisplay, &QAction::triggered, this, &TMainForm::mnuLoadSetAndDisplayClick);
    connect(mnuAllowAlvikOneSecond, &QAction::triggered, this, &TMainForm::mnuAllowAlvikOneSecondClick);
    connect(mnuCloseExpInfo, &QAction::triggered, this, &TMainForm::mnuCloseExpInfoClick);
    connect(MonitorDelete, &QAction::triggered, this, &TMainForm::MonitorDeleteClick);
    // MonitorCancel only closes the menu, which the menu does by itself.
}

// The order of the addAction calls is the order on screen. The menus belong to the window, since
// adding a menu to a bar or to another menu does not pass ownership.
void TMainForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Datei1 = makeMenu(this, "Datei1", "&Datei");
    Datei1->addAction(ActionLoggerDescriptions);
    // The linked item stands here in place of DateiSprache; choosing it triggers that action.
    Datei1->addAction(mnuFileLanguage);
    Datei1->addAction(EinstellungSetDataDirectory);
    Datei1->addAction(DateiApplikationsInfo);
    Datei1->addAction(mnuProgramSettings);
    Datei1->addSeparator();
    Datei1->addAction(DateiDrucken);
    Datei1->addSeparator();
    Datei1->addAction(DateiBeenden);
    // aboutToShow is emitted before the menu appears, so changes the handler makes to the entries
    // are in place when it opens.
    connect(Datei1, &QMenu::aboutToShow, this, &TMainForm::Datei1Click);

    Ansicht1 = makeMenu(this, "Ansicht1", "&Ansicht");
    Ansicht1->addAction(AnsichtToolBar);
    Ansicht1->addAction(AnsichtStatusbar);
    Ansicht1->addAction(AnsichtStatusPanel);
    Ansicht1->addAction(AnsichtBackground);
    Ansicht1->addSeparator();
    Ansicht1->addAction(mnuAutoRefresh);

    mnuLogger = makeMenu(this, "mnuLogger", "&Logger");
    mnuLogger->addAction(ActionLoggerStatus);
    mnuLogger->addSeparator();
    // The linked item again, while the tool bar holds ActionLoggerStarten itself. Enabling or
    // disabling that action reaches both.
    mnuLogger->addAction(mnuLogStart);
    mnuLogStopp = makeMenu(this, "mnuLogStopp", "Logger-Schnellstopp ...");
    mnuLogStopp->addAction(ActionLoggerStoppAndRead);
    mnuLogStopp->addAction(ActionLoggerStoppen);
    mnuLogger->addMenu(mnuLogStopp);
    mnuLogger->addSeparator();
    mnuLogger->addAction(ActionLoggerSetup);
    // A default action is only drawn with emphasis, in bold in many styles. Opening the menu does
    // not run it.
    mnuLogger->setDefaultAction(ActionLoggerSetup);
    mnuLogger->addAction(ActionLoggerAuslesen);
    // The same action object is also in Datei1, so disabling or renaming it affects both places.
    mnuLogger->addAction(ActionLoggerDescriptions);
    mnuLogger->addAction(EinstellungZeitsteuerung);
    mnuLogger->addSeparator();
    mnuLogger->addAction(ActionLoggerDiag);
    // These actions are invisible and so take up no room in the menu. Calling setVisible(true) on
    // one would make it appear here, after ActionLoggerDiag.
    for (QAction *unused : m_unusedActions)
        if (unused->objectName().startsWith(QLatin1String("ActionLogger")))
            mnuLogger->addAction(unused);

    Diagramm1 = makeMenu(this, "Diagramm1", "Dia&gramm");
    Diagramm1->addAction(DateiMesswerteLaden);

    Fenster1 = makeMenu(this, "Fenster1", "&Fenster");
    Fenster1->addAction(WindowCascade1);
    Fenster1->addAction(WindowTileHorizontal1);
    Fenster1->addAction(WindowTileVertical1);
    Fenster1->addAction(WindowMinimizeAll1);
    Fenster1->addAction(WindowArrange1);
    Fenster1->addSeparator();
    Fenster1->addAction(WindowClose1);

    MenuExtras = makeMenu(this, "MenuExtras", "E&xtras");
    MenuExtras->addAction(mnuSensCal);

    MenuExpert = makeMenu(this, "MenuExpert", "Experten-Infos");
    MenuExpert->addAction(LoggerSonstigeParameter1);
    MenuExpert->addAction(mnuFormUlvra);
    MenuExpert->addSeparator();
    MenuExpert->addAction(QZLOGTest1);
    MenuExpert->addAction(mnuStartConnection);
    MenuExpert->addSeparator();
    MenuExpert->addAction(mnuLoadSetAndDisplay);
    MenuExpert->addSeparator();
    MenuExpert->addAction(mnuAllowAlvikOneSecond);
    // Also in PopupMenuMonitor below; being one object, it has the same check mark in both menus.
    MenuExpert->addAction(AnsichtListe);
    MenuExpert->addSeparator();
    MenuExpert->addAction(mnuCloseExpInfo);

    Hilfe1 = makeMenu(this, "Hilfe1", "&Hilfe");
    Hilfe1->addAction(HelpTableContents1);
    Hilfe1->addAction(HelpNotesEdit);
    Hilfe1->addSeparator();
    Hilfe1->addAction(HelpAbout);

    // The settings menu and its items are never shown.
    Einstellungen1 = makeMenu(this, "Einstellungen1", "&Einstellungen");
    // No member points to these two items, so they are picked out of m_ownMenuItems by object
    // name. The names must match those given in buildActions exactly.
    for (QAction *a : m_ownMenuItems)
        if (a->objectName() == QLatin1String("mnuComSettings") ||
            a->objectName() == QLatin1String("mnuReactivateConnection"))
            Einstellungen1->addAction(a);
    // The exact opposite of the test used for the logger menu, so each of the unused actions lands
    // in one menu and none in both.
    for (QAction *unused : m_unusedActions)
        if (!unused->objectName().startsWith(QLatin1String("ActionLogger")))
            Einstellungen1->addAction(unused);

    // The list gives the order in the bar from left to right.
    for (QMenu *m : {Datei1, Ansicht1, mnuLogger, Diagramm1, Fenster1, MenuExtras, MenuExpert, Einstellungen1, Hilfe1})
        bar->addMenu(m);
    // Hides the menu's entry in the bar, which belongs to its menuAction. The two items taken from
    // m_ownMenuItems are themselves visible, so it is this line that keeps them out of sight.
    Einstellungen1->menuAction()->setVisible(false);

    // A separate context menu: it is not added to the bar and is left out of m_menus. It needs no
    // caption, since none is shown for it.
    PopupMenuMonitor = makeMenu(this, "PopupMenuMonitor", "");
    PopupMenuMonitor->addAction(MonitorDelete);
    PopupMenuMonitor->addAction(AnsichtListe);
    PopupMenuMonitor->addSeparator();
    PopupMenuMonitor->addAction(MonitorCancel);

    // Holds the bar's menus and also the submenu mnuLogStopp, which bar->addMenu does not list.
    // The order is not that of the bar: Hilfe1 comes before Einstellungen1 here.
    m_menus = {Datei1, Ansicht1, mnuLogger, mnuLogStopp, Diagramm1, Fenster1, MenuExtras, MenuExpert, Hilfe1,
               Einstellungen1};
}

// Adds the action objects that the menus also use, so no separate handlers or enabled states have
// to be kept for the buttons.
void TMainForm::buildToolBar()
{
    ToolBarMainExecutes = new QToolBar(QStringLiteral("ToolBarMainExecutes"), this);
    ToolBarMainExecutes->setObjectName(QStringLiteral("ToolBarMainExecutes"));
    ToolBarMainExecutes->setMovable(false);
    ToolBarMainExecutes->setFloatable(false);
    ToolBarMainExecutes->setIconSize(QSize(24, 24));
    // The tool bar's own menu would offer to hide it past the view switch.
    ToolBarMainExecutes->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBarMainExecutes);

    // Counts buttons and separators alike. ActionLoggerStatus becomes ToolButton1, the separator
    // after it ToolButton2, ActionLoggerStarten ToolButton3, and so on to ActionLoggerDiag as
    // ToolButton14. An entry put in between renames all that follow.
    int number = 0;
    auto add = [this, &number](QAction *a) {
        ++number;
        QWidget *button = nullptr;
        if (a) {
            ToolBarMainExecutes->addAction(a);
            // The tool bar creates the button when the action is added, so it can be fetched only
            // after that.
            button = ToolBarMainExecutes->widgetForAction(a);
        } else {
            button = ToolBarMainExecutes->widgetForAction(ToolBarMainExecutes->addSeparator());
        }
        // widgetForAction may return null. The number is used up even then, so later names do not
        // shift.
        if (button)
            button->setObjectName(QStringLiteral("ToolButton%1").arg(number));
    };
    add(ActionLoggerStatus);
    add(nullptr);
    add(ActionLoggerStarten);
    add(ActionLoggerStoppAndRead);
    add(nullptr);
    add(ActionLoggerSetup);
    add(ActionLoggerAuslesen);
    add(nullptr);
    add(EinstellungZeitsteuerung);
    add(nullptr);
    add(DateiMesswerteLaden);
    add(nullptr);
    add(HelpTableContents1);
    add(ActionLoggerDiag);
}

// Lays everything out at fixed positions from top to bottom. Inserting or enlarging a part means
// moving all parts below it.
void TMainForm::buildOnlinePanel(QWidget *parent)
{
    PanelMainDisp = new QFrame(parent);
    PanelMainDisp->setObjectName(QStringLiteral("PanelMainDisp"));
    PanelMainDisp->setFrameShape(QFrame::StyledPanel);
    // The wide children are 233 pixels at x = 4, which leaves 4 pixels on each side: 4 + 233 + 4 =
    // 241.
    PanelMainDisp->setFixedWidth(241);
    // The contents reach down to y = 566, the lower edge of CheckBoxRefreshMinMax, but the panel
    // does not ask for that height. In a lower window the bottom part is cut off.
    PanelMainDisp->setMinimumHeight(0);
    // The window also filters the viewport of MdiArea and the second status panel, so its event
    // filter has to tell the three apart by the watched object.
    PanelMainDisp->installEventFilter(this);

    Panel2 = new QFrame(PanelMainDisp);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setGeometry(4, 4, 233, 62);
    Image2 = new PictureLabel(Panel2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(2, 2, 229, 58);
    // The picture is stretched to the label's 229 by 58 pixels, whatever the size of the file.
    Image2->setScaledContents(true);
    // Only the modifier keys are passed on; the handler is not told which mouse button was
    // released.
    connect(Image2, &PictureLabel::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) { Image2MouseUp(modifiers); });

    ImageConnected = new PictureLabel(PanelMainDisp);
    ImageConnected->setObjectName(QStringLiteral("ImageConnected"));
    ImageConnected->setGeometry(8, 72, 32, 32);
    ImageConnected->setScaledContents(true);
    ImageConnected->setProperty("Tag", -1);

    PanelOnline = makeLabel(PanelMainDisp, "PanelOnline", "", 48, 80, 16, 16);
    PanelOnline->setFrameShape(QFrame::Panel);
    PanelOnline->setFrameShadow(QFrame::Raised);
    PanelOnline->setAutoFillBackground(true);
    // Yellow and "warten ..." form the starting state, together with the searching picture that
    // loadPictures puts in ImageConnected.
    SetPanelColor(PanelOnline, Qt::yellow);
    LabelOnline = makeLabel(PanelMainDisp, "LabelOnline", "warten ...", 70, 80, 165, 16);

    StaticTextIdnIdentname = makeLabel(PanelMainDisp, "StaticTextIdnIdentname", "", 8, 110, 225, 18);
    // Works on a copy of the label's font, so family and size stay and only the weight changes.
    QFont bold = StaticTextIdnIdentname->font();
    bold.setBold(true);
    StaticTextIdnIdentname->setFont(bold);
    StaticTextIdnDevicename = makeLabel(PanelMainDisp, "StaticTextIdnDevicename", "", 8, 130, 225, 18);
    StaticTextIsLog = makeLabel(PanelMainDisp, "StaticTextIsLog", "", 8, 150, 225, 18);

    // The boxes are stacked 4 pixels apart: this one ends at 172 + 60 = 232 and the next starts at
    // 236; that one ends at 298 and the third starts at 302. The third ends at 432, and the check
    // box follows at 438.
    GroupBoxBattery = makeGroupBox(PanelMainDisp, "GroupBoxBattery", " Batterie ", 4, 172, 233, 60);
    PanelBatteryVoltage = new QFrame(GroupBoxBattery);
    PanelBatteryVoltage->setObjectName(QStringLiteral("PanelBatteryVoltage"));
    PanelBatteryVoltage->setFrameShape(QFrame::Panel);
    PanelBatteryVoltage->setFrameShadow(QFrame::Sunken);
    PanelBatteryVoltage->setGeometry(8, 24, 119, 22);
    ImageBatteryVoltage = new PictureLabel(PanelBatteryVoltage);
    ImageBatteryVoltage->setObjectName(QStringLiteral("ImageBatteryVoltage"));
    ImageBatteryVoltage->setGeometry(2, 3, 114, 16);
    ImageBatteryVoltage->setScaledContents(true);
    connect(ImageBatteryVoltage, &PictureLabel::clicked, this, &TMainForm::ImageBatteryVoltageClick);
    ImageAttention = new PictureLabel(GroupBoxBattery);
    ImageAttention->setObjectName(QStringLiteral("ImageAttention"));
    ImageAttention->setGeometry(132, 22, 24, 24);
    ImageAttention->setScaledContents(true);
    // Hidden in its own right, so it stays hidden when GroupBoxBattery is shown and has to be
    // shown separately.
    ImageAttention->hide();
    StaticTextBatteryVoltage = makeLabel(GroupBoxBattery, "StaticTextBatteryVoltage", "", 160, 26, 44, 18);
    // Aligned right so that the figure ends at x = 204, just before "Volt" at 208, however many
    // digits it has.
    StaticTextBatteryVoltage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelVcc = makeLabel(GroupBoxBattery, "LabelVcc", "Volt", 208, 26, 24, 18);

    GroupBoxLoggerRtc = makeGroupBox(PanelMainDisp, "GroupBoxLoggerRtc", " Logger-Uhr ", 4, 236, 233, 62);
    GroupBoxLoggerRtc->setToolTip(QStringLiteral("Datum und Uhrzeit des Loggers"));
    LabelLoggerRtc = makeLabel(GroupBoxLoggerRtc, "LabelLoggerRtc", "Datum / Uhrzeit:", 8, 18, 180, 16);
    StaticTextLoggerDateTime = makeLabel(GroupBoxLoggerRtc, "StaticTextLoggerDateTime", "", 8, 36, 180, 18);
    BitBtnSetRtc = new QPushButton(GroupBoxLoggerRtc);
    BitBtnSetRtc->setObjectName(QStringLiteral("BitBtnSetRtc"));
    BitBtnSetRtc->setGeometry(193, 20, 32, 32);
    BitBtnSetRtc->setIconSize(QSize(24, 24));
    BitBtnSetRtc->setToolTip(QStringLiteral("Loggeruhrzeit stellen"));
    // The button has a handler of its own and does not trigger EinstellungZeitsteuerung, though it
    // takes its icon from that action in loadPictures.
    connect(BitBtnSetRtc, &QPushButton::clicked, this, &TMainForm::BitBtnSetRtcClick);

    GroupBoxLoggerState = makeGroupBox(PanelMainDisp, "GroupBoxLoggerState", " Aufzeichnung ", 4, 302, 233, 130);
    // Six lines at a step of 18 pixels; the last ends at 108 + 16 = 124, inside the box's height
    // of 130.
    LabelDumpStatus = makeLabel(GroupBoxLoggerState, "LabelDumpStatus", "Status", 8, 18, 220, 16);
    LabelDumpMaxCount = makeLabel(GroupBoxLoggerState, "LabelDumpMaxCount", "Datensätze", 8, 36, 220, 16);
    LabelLogStartTime = makeLabel(GroupBoxLoggerState, "LabelLogStartTime", "Startzeit:", 8, 54, 220, 16);
    LabelLogStoppTime = makeLabel(GroupBoxLoggerState, "LabelLogStoppTime", "Stoppzeit:", 8, 72, 220, 16);
    LabelLogStoppPeriod = makeLabel(GroupBoxLoggerState, "LabelLogStoppPeriod", "Zeitdauer:", 8, 90, 220, 16);
    LabelLogRtcMeas = makeLabel(GroupBoxLoggerState, "LabelLogRtcMeas", "Messintervall:", 8, 108, 220, 16);

    CheckBoxDispMinMax = new QCheckBox(QStringLiteral("Tabelle anzeigen und aktualisieren"), PanelMainDisp);
    CheckBoxDispMinMax->setObjectName(QStringLiteral("CheckBoxDispMinMax"));
    CheckBoxDispMinMax->setGeometry(6, 438, 233, 20);
    CheckBoxDispMinMax->setChecked(true);
    // Connected after setChecked(true), because toggled also fires when code changes the state.
    // The other way round the handler would run here, before StringGridCurrentValues has been
    // created.
    connect(CheckBoxDispMinMax, &QCheckBox::toggled, this, [this] { CheckBoxDispMinMaxClick(); });
    CheckBoxRefreshMinMax = new QCheckBox(QStringLiteral("Min/Max vom Logger lesen"), PanelMainDisp);
    CheckBoxRefreshMinMax->setObjectName(QStringLiteral("CheckBoxRefreshMinMax"));
    CheckBoxRefreshMinMax->setGeometry(8, 546, 225, 20);
    CheckBoxRefreshMinMax->setChecked(true);

    // Four rows of 20 pixels and three columns of 73 make 80 by 219, which fits into 84 by 225.
    // The scroll bars are switched off, so larger cells or more rows need a larger grid too.
    StringGridCurrentValues = new QTableWidget(4, 3, PanelMainDisp);
    StringGridCurrentValues->setObjectName(QStringLiteral("StringGridCurrentValues"));
    StringGridCurrentValues->setGeometry(8, 460, 225, 84);
    StringGridCurrentValues->horizontalHeader()->hide();
    StringGridCurrentValues->verticalHeader()->hide();
    StringGridCurrentValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridCurrentValues->setSelectionMode(QAbstractItemView::NoSelection);
    StringGridCurrentValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridCurrentValues->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridCurrentValues->horizontalHeader()->setDefaultSectionSize(73);
    StringGridCurrentValues->verticalHeader()->setDefaultSectionSize(20);
    // QTableWidget returns null for a cell without an item. Filling all twelve here lets later
    // code reach any cell through item(). The table owns the items.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            auto *cell = new QTableWidgetItem;
            // Qt's headers are hidden, so the first row and the first column are coloured like
            // buttons to serve as headings. Values have the remaining three rows by two columns.
            if (row == 0 || column == 0)
                cell->setBackground(palette().button());
            StringGridCurrentValues->setItem(row, column, cell);
        }
    // The row and column of the signal are dropped; a double click on any cell calls the same
    // handler.
    connect(StringGridCurrentValues, &QTableWidget::cellDoubleClicked, this,
            [this] { StringGridCurrentValuesDblClick(); });

    // An explicit hide keeps these parts hidden when the panel itself is shown, so each has to be
    // shown by its own call. Until then the pictures, the lamp and the text lines at the top
    // remain.
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBoxBattery, GroupBoxLoggerRtc, GroupBoxLoggerState,
                                                        CheckBoxDispMinMax, CheckBoxRefreshMinMax,
                                                        StringGridCurrentValues})
        w->hide();
}

// Puts three parts side by side: the online panel at 241 pixels, the list at 320, and MdiArea,
// which takes the rest. A hidden part gives its width to MdiArea.
void TMainForm::buildClientArea()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Sets PanelMainDisp, so it must come before the panel is added to the row.
    buildOnlinePanel(client);
    row->addWidget(PanelMainDisp);

    ListBoxComLog = new QListWidget(client);
    ListBoxComLog->setObjectName(QStringLiteral("ListBoxComLog"));
    ListBoxComLog->setFixedWidth(320);
    // Qt emits customContextMenuRequested only under this policy.
    ListBoxComLog->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBoxComLog->hide();
    connect(ListBoxComLog, &QWidget::customContextMenuRequested, this, &TMainForm::showComLogMenu);
    row->addWidget(ListBoxComLog);

    MdiArea = new QMdiArea(client);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    // MdiArea is a scroll area, whose mouse and paint events go to its viewport, so the filter is
    // set there.
    MdiArea->viewport()->installEventFilter(this);
    row->addWidget(MdiArea, 1);
    // Qt also emits this signal with a null window when no sub-window is active any more. The
    // argument is not used, so FormResize runs in that case as well.
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { FormResize(); });

    // The background picture fills the client area behind the measurement windows.
    Image1 = new PictureLabel(MdiArea->viewport());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The picture takes no mouse input, but is drawn in its own colours.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sub-windows are children of the same viewport. At the bottom of the stack the picture cannot
    // cover them.
    Image1->lower();

    // Never shown.
    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    LabelLenTest = makeLabel(client, "LabelLenTest", "LabelLenTest", 0, 0, 10, 10);
    LabelLenTest->hide();

    // One dialog, owned by the window, is set up here and kept for reuse.
    OpenDialog3 = new QFileDialog(this);
    OpenDialog3->setObjectName(QStringLiteral("OpenDialog3"));
    OpenDialog3->setFileMode(QFileDialog::ExistingFile);
    OpenDialog3->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog3->setDefaultSuffix(QStringLiteral("dbf"));
    // The text has the form "caption|pattern", which is not the form of Qt's own name filters.
    // Filter and title are both set before applyOpenDialogTexts is called.
    OpenDialog3Filter = QStringLiteral("Messwerdateien (*.dbf)|*.dbf");
    OpenDialog3Title = QStringLiteral("Messwertdatei laden ...");
    applyOpenDialogTexts();

    // The window takes ownership of client and, through it, of all the parts built above.
    setCentralWidget(client);
}

void TMainForm::buildStatusBar()
{
    // The local variable keeps the type HintStatusBar, through which Lamps is set at the end.
    auto *bar = new HintStatusBar(this);
    StatusBarMain = bar;
    StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
    StatusBarMain->setSizeGripEnabled(false);
    setStatusBar(StatusBarMain);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBarMain);
        panel->setObjectName(QStringLiteral("StatusBarMainPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        // The loop reads entries 0 to 2, so kStatusPanelWidths and StatusPanels need at least
        // three each.
        panel->setFixedWidth(kStatusPanelWidths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Widgets added this way are hidden by Qt while a message is shown, which frees the space
        // for the hint.
        StatusBarMain->addWidget(panel);
        StatusPanels[i] = panel;
    }

    // A child of the bar that is not added with addWidget. The bar's layout does not move it, and
    // a message does not hide it, so the lamps stay visible beside a hint.
    Panel1 = new QFrame(StatusBarMain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A first position only. The width of 112 holds the caption up to x = 42 and the lamps from 44
    // to 95 + 16 = 111.
    Panel1->setGeometry(202, 2, 112, 18);
    // It lies over panel 2, which must not show through.
    Panel1->setAutoFillBackground(true);
    LabelMode = makeLabel(Panel1, "LabelMode", "Modus", 2, 1, 40, 16);
    PanelAutoRun = makeLamp(Panel1, "PanelAutoRun", "T", "Timergesteuert", 44);
    PanelAppCom = makeLamp(Panel1, "PanelAppCom", "P", "Programmgesteuert", 61);
    PanelRead = makeLamp(Panel1, "PanelRead", "R", "Lesen", 78);
    PanelSend = makeLamp(Panel1, "PanelSend", "W", "Schreiben", 95);
    Panel1->raise();
    // Set once Panel1 exists; from here on HintStatusBar::paintEvent shortens the hints.
    bar->Lamps = Panel1;
    // The lamps sit just past the second panel, wherever the bar's layout puts it.
    StatusPanels[1]->installEventFilter(this);
}

// Creates the timers and connects them but starts none. They are not single-shot, so once started
// each keeps firing at its interval until it is stopped.
void TMainForm::buildTimers()
{
    auto timer = [this](const char *name, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    TimerDelayedProgStart = timer("TimerDelayedProgStart", 2500);
    TimerRefreshOnline = timer("TimerRefreshOnline", 1000);
    TimerWaitForClose = timer("TimerWaitForClose", 20);
    TimerWaitForDump = timer("TimerWaitForDump", 5000);
    connect(TimerDelayedProgStart, &QTimer::timeout, this, &TMainForm::TimerDelayedProgStartTimer);
    connect(TimerRefreshOnline, &QTimer::timeout, this, &TMainForm::TimerRefreshOnlineTimer);
    connect(TimerWaitForClose, &QTimer::timeout, this, &TMainForm::TimerWaitForCloseTimer);
    connect(TimerWaitForDump, &QTimer::timeout, this, &TMainForm::TimerWaitForDumpTimer);
}

// Reads the pictures from files at run time. A missing or unreadable file gives a null pixmap and
// no error, so the window still comes up, without that picture.
void TMainForm::loadPictures()
{
    // ExeDir must end with a separator, since the folder name is simply appended: "/opt/app" would
    // become "/opt/apppictures/".
    const QString folder = ExeDir + QStringLiteral("pictures/");
    auto picture = [&folder](const char *file) { return QPixmap(folder + QString::fromLatin1(file)); };
    Image2->SetPicture(picture("logo.png"));
    // Kept in a member as well, so the picture in its own size remains at hand beside the scaled
    // label.
    m_background = picture("background.png");
    Image1->SetPicture(m_background);
    ImageBatteryVoltage->SetPicture(picture("battery.png"));
    ImageAttention->SetPicture(picture("attention.png"));
    // The order matters, as the pictures are fetched by index: 0 disconnected, 1 connected, 2
    // searching. ImageListStateDot follows the same order with red, green and yellow.
    ImageListState = {picture("state_disconnected.png"), picture("state_connected.png"),
                      picture("state_searching.png")};
    ImageListStateDot = {picture("dot_red.png"), picture("dot_green.png"), picture("dot_yellow.png")};
    // Until the first connection the picture says that the program is looking.
    ImageConnected->SetPicture(ImageListState[2]);
    setWindowIcon(QIcon(picture("quorvel.png")));

    struct Icon {
        QAction *action;
        const char *file;
    };
    // The order also fixes the indexes in ImageList1: tool_status.png is 0, tool_clock.png 6,
    // tool_exit.png 10. New entries belong at the end if the existing indexes are to stay.
    const Icon icons[] = {
        {ActionLoggerStatus, "tool_status.png"},       {ActionLoggerStarten, "tool_start.png"},
        {ActionLoggerStoppAndRead, "tool_stopread.png"}, {ActionLoggerStoppen, "tool_stop.png"},
        {ActionLoggerSetup, "tool_setup.png"},         {ActionLoggerAuslesen, "tool_readout.png"},
        {EinstellungZeitsteuerung, "tool_clock.png"},  {DateiMesswerteLaden, "tool_open.png"},
        {HelpTableContents1, "tool_help.png"},         {ActionLoggerDiag, "tool_diag.png"},
        {DateiBeenden, "tool_exit.png"},
    };
    for (const Icon &icon : icons) {
        const QPixmap p = picture(icon.file);
        // Appended even when null, so that a missing file does not shift the indexes after it. The
        // list is not cleared first, so a second call would add all the pictures again.
        ImageList1.append(p);
        // Without a picture the action keeps no icon, and its tool button shows the caption
        // instead. Setting the icon of ActionLoggerStarten also updates mnuLogStart through
        // linkToAction.
        if (!p.isNull())
            icon.action->setIcon(QIcon(p));
    }
    // Must follow the loop, which gives the action its icon.
    BitBtnSetRtc->setIcon(EinstellungZeitsteuerung->icon());
}

} // namespace shell
