// The main window on the screen (offscreen): the windows of the start order,
// the menus, actions and tool bar by their names, expert mode, the view
// switches, the enabling of the logger commands, the online panel's two-column
// layout, the delayed start and the close sequence.
#include "ShellFixture.h"
#include "tests/common/ProgramFolders.h"

#include "link/FormUlvra.h"
#include "platform/AppContext.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "recordings/MeasurementColumns.h"
#include "setup/FormSetupAlvik.h"
#include "shell/LanguageLoaders.h"
#include "shell/MainForm.h"
#include "shell/PictureLabel.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"
#include "shell/WidgetTreeView.h"

#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace qzlink;
using namespace setup;
using namespace shell;

namespace {

// Every window and frame of the start order, as the program makes them.
const QStringList kStartOrder = {
    "MainForm",          "GrafSettings",        "WaitMsgsForm",     "FormAbout",         "EditForm",
    "GrafPrintForm",     "FormNewDateTime",     "FormLanguageProp", "FormSensCal",       "FormStatus",
    "FormLoadSetAndDisplay", "FormUlvra",       "FormSetLoggerDateTime", "FormStartConnection",
    "FormStringMessages", "FormLoggerInUse",    "FormLogInUseMsg",  "FormLcdSetup",      "FormLogDump",
    "FormLogComSet",     "FormWaitForService",  "FormSetDataDirectory", "FormStatusNew", "FormLoggerStructure",
    "FrameUlvra",        "FormLEDBeeperSetup",  "FormModify",       "FormSetupAlvik",    "FormDefAlvik",
    "FormQZ_LogTest",    "FormDefineNames",     "FormSetupNew",     "FormGrafTabLimits", "FrameMKT",
    "FormProgramSettings", "FormSetZoomFromTo", "FormRecordsInfo"};
// Windows whose classes are still being written; the start order keeps their place.
const QStringList kNotYetWritten = {};

// Delivers one left-button event with sendEvent, which calls the widget's handler directly, so the
// effects of the event stand when this returns and no event loop has to run. The position is the
// widget's centre; for 100 by 40 pixels that is (50, 20).
void sendMouse(QWidget *w, QEvent::Type type, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // The buttons argument is the state after the event: on a release the left button is no longer
    // held, so it must be NoButton, while a press counts the button as down.
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &e);
}

// The modifiers travel inside both events, so a Shift click needs no key state from the platform.
// The press comes first because widgets commonly act on a release only after they have seen the
// press.
void clickWith(QWidget *w, Qt::KeyboardModifiers modifiers)
{
    sendMouse(w, QEvent::MouseButtonPress, modifiers);
    sendMouse(w, QEvent::MouseButtonRelease, modifiers);
}

} // namespace

// Starts the program anew for each test and hands its main window out as w. The window is not
// shown by SetUp, so a test that depends on visibility or on the timers armed by showing calls
// show or showNormal itself.
class MainWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the language files and the registry value are laid
        // down before StartProgram, so that they are in place while the program starts.
        ShellFixture::SetUp();
        CopyLanguageFiles();
        WriteRegistry("7");
        StartProgram();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without checking it for null.
        ASSERT_NE(MainForm, nullptr);
        w = MainForm;
    }
    // Points at the program's own main window and is not owned here; it is null until SetUp has
    // passed its check.
    TMainForm *w = nullptr;
};

// Compares the recorded window names with the expected list in order, then checks a few of the
// objects themselves and their link to the main window.
TEST_F(MainWindowTest, WindowsAreMadeOnceInTheStartOrder)
{
    QStringList expected = kStartOrder;
    // Guards the list above against an accidental edit: adding or losing a name there fails here,
    // before the comparison with the program can mislead.
    EXPECT_EQ(expected.size(), 37);
    // The list of exceptions is empty at present, so nothing is removed. A name put there drops
    // out of the expectation while the order of the others stays checked.
    for (const QString &name : kNotYetWritten)
        expected.removeAll(name);
    // List equality covers order and number, so a window made too early, too late or twice fails
    // as surely as one that is absent.
    EXPECT_EQ(ProgramWindowNames(), expected);
    EXPECT_EQ(FormSetupAlvik->parent(), w);
    EXPECT_NE(FormUlvra, nullptr);
    EXPECT_NE(QZLogCalls, nullptr);
    EXPECT_EQ(QZLogCalls->Host(), w);
    // No window but the main window is shown at start.
    w->show();
    // Uses a non-fatal failure, so one run names every stray window instead of ending at the
    // first.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible())
            ADD_FAILURE() << top->objectName().toStdString() << " is shown";
}

// Every control the logic addresses is in the window under its name; a control
// that is not reaches the miss handler, which the tests make a failure.
TEST_F(MainWindowTest, EveryControlTheLogicNamesIsInTheWindow)
{
    // Casting the loop counter to Control relies on the enumerators running without gaps from 0 to
    // kControlCount - 1.
    const WidgetTreeView view(w);
    for (int i = 0; i < kControlCount; ++i)
        EXPECT_TRUE(view.Has(Control(i))) << ControlName(Control(i));

    // A bare widget has no children, so every lookup through this second view must miss.
    QWidget empty;
    WidgetTreeView emptyView(&empty);
    std::vector<Control> missed;
    // Records the deliberate misses instead of letting them fail the test. The handler keeps a
    // reference to the local vector, so it must be replaced before the test ends.
    WidgetTreeView::SetMissHandler([&missed](Control control) { missed.push_back(control); });
    emptyView.SetText(Control::LabelOnline, "x");
    // Reading an absent control gives false as well as reporting the miss, so the caller goes on
    // with a defined value.
    EXPECT_FALSE(emptyView.IsChecked(Control::mnuAutoRefresh));
    emptyView.SetColour(Control::PanelOnline, PanelColour::Green);
    testprogram::FailOnMissingControls(true);
    // Two writes and one read give exactly three reports in the order of the calls: a miss is
    // neither dropped nor reported twice.
    EXPECT_EQ(missed, (std::vector<Control>{Control::LabelOnline, Control::mnuAutoRefresh, Control::PanelOnline}));
}

// Pins object names, German captions, tool bar order, timer intervals and first states. The other
// tests and the program's logic reach these controls by name, so a renamed one should show up
// here.
TEST_F(MainWindowTest, MenusActionsAndToolButtonsStandAsDesigned)
{
    struct Item {
        const char *name;
        const char *germanCaption;
    };
    // The captions include the ampersands that mark the keyboard mnemonics, so moving a mnemonic
    // to another letter fails the comparison too.
    const Item actions[] = {
        {"ActionLoggerDescriptions", "Logger-Kennungen einrichten"}, {"DateiSprache", "Sprache / Language ..."},
        {"EinstellungSetDataDirectory", "Datenverzeichnis ..."},   {"DateiApplikationsInfo", "Applikations-Informationen"},
        {"mnuProgramSettings", "Programm-Einstellungen"},          {"DateiDrucken", "&Drucken"},
        {"DateiBeenden", "&Beenden"},                              {"AnsichtToolBar", "Werkzeugleiste"},
        {"AnsichtStatusbar", "Statusleiste"},                      {"AnsichtStatusPanel", "Online-Status"},
        {"AnsichtBackground", "QZ-Hintergrundbild"},               {"mnuAutoRefresh", "AutoRefresh"},
        {"ActionLoggerStatus", "Logger-Status anzeigen"},          {"ActionLoggerStarten", "Logger sofort starten"},
        {"ActionLoggerStoppAndRead", "Logger stoppen und auslesen"}, {"ActionLoggerStoppen", "Logger sofort stoppen"},
        {"ActionLoggerSetup", "Logger-Setup (programmieren)"},     {"ActionLoggerAuslesen", "Loggeraufzeichnungen auslesen"},
        {"EinstellungZeitsteuerung", "Loggeruhrzeit stellen"},     {"ActionLoggerDiag", "Interne Logger-Parameter"},
        {"DateiMesswerteLaden", "&Messwertdatei laden ..."},       {"WindowArrange1", "&Symbole anordnen"},
        {"WindowCascade1", "Ü&berlappend"},                        {"WindowTileHorizontal1", "Ü&bereinander"},
        {"WindowTileVertical1", "N&ebeneinander"},                 {"WindowMinimizeAll1", "Alle &minimieren"},
        {"WindowClose1", "Alle s&chließen"},                       {"mnuSensCal", "Fühler-Kalibrierung"},
        {"LoggerSonstigeParameter1", "Logger: Änderbare Parameter"}, {"mnuFormUlvra", "Logger: interne Werte"},
        {"QZLOGTest1", "Logger-Test (Experten-Info)"},             {"mnuLoadSetAndDisplay", ".SET-Datei laden und anzeigen"},
        {"mnuAllowAlvikOneSecond", "1 sec bei Alvik zulassen"},    {"AnsichtListe", "&Listen-Ansicht"},
        {"mnuCloseExpInfo", "Experten-Info beenden"},              {"mnuStartConnection", "Neues Startfenster"},
        {"HelpTableContents1", "&Inhaltsverzeichnis"},             {"HelpNotesEdit", "Notizen"},
        {"HelpAbout", "&Info zu Quorvel"},                         {"MonitorDelete", "&Einträge löschen"},
        {"MonitorCancel", "&Abbrechen"},                           {"mnuFileLanguage", "Sprache / Language ..."},
        {"mnuLogStart", "Logger sofort starten"},
    };
    for (const Item &item : actions) {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(item.name));
        // This check is fatal because the next line dereferences the action; a wrong caption, by
        // contrast, lets the loop go on to the next item.
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(item.germanCaption)) << item.name;
    }
    EXPECT_EQ(w->ActionLoggerStoppAndRead->statusTip(), "Logger anhalten und auslesen");

    // The menu bar lists hidden menus among its actions as well, so they are filtered out before
    // the titles are compared.
    QStringList titles;
    for (QAction *menu : w->menuBar()->actions())
        if (menu->isVisible())
            titles << menu->text();
    // The expert menu is hidden until expert mode, the settings menu always.
    EXPECT_EQ(titles, QStringList({"&Datei", "&Ansicht", "&Logger", "Dia&gramm", "&Fenster", "E&xtras", "&Hilfe"}));
    EXPECT_EQ(w->mnuLogStopp->title(), "Logger-Schnellstopp ...");
    EXPECT_EQ(w->mnuLogger->defaultAction(), w->ActionLoggerSetup);
    EXPECT_FALSE(w->mnuStartConnection->isEnabled());
    EXPECT_FALSE(w->DateiApplikationsInfo->isEnabled());

    // Separators are entered as a bar, which makes the grouping of the buttons part of the
    // comparison and not just their order.
    QStringList tools;
    for (QAction *a : w->ToolBarMainExecutes->actions())
        tools << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(tools, QStringList({"ActionLoggerStatus", "|", "ActionLoggerStarten", "ActionLoggerStoppAndRead", "|",
                                  "ActionLoggerSetup", "ActionLoggerAuslesen", "|", "EinstellungZeitsteuerung", "|",
                                  "DateiMesswerteLaden", "|", "HelpTableContents1", "ActionLoggerDiag"}));

    // The window has not been shown at this point, so none of the timers may be running yet.
    for (const char *name : {"TimerDelayedProgStart", "TimerRefreshOnline", "TimerWaitForClose", "TimerWaitForDump"}) {
        auto *t = w->findChild<QTimer *>(QString::fromLatin1(name));
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->isActive()) << name;
    }
    // The intervals are in milliseconds: the delayed start waits 2.5 seconds, the online refresh
    // comes every second, and a waiting close tries again every 20 milliseconds.
    EXPECT_EQ(w->TimerDelayedProgStart->interval(), 2500);
    EXPECT_EQ(w->TimerRefreshOnline->interval(), 1000);
    EXPECT_EQ(w->TimerWaitForClose->interval(), 20);
    EXPECT_EQ(w->TimerWaitForDump->interval(), 5000);

    for (const char *lamp : {"PanelAutoRun", "PanelAppCom", "PanelRead", "PanelSend"})
        EXPECT_NE(w->findChild<QLabel *>(QString::fromLatin1(lamp)), nullptr) << lamp;
    EXPECT_EQ(w->PanelAutoRun->text(), "T");
    EXPECT_EQ(w->PanelAppCom->toolTip(), "Programmgesteuert");
    EXPECT_EQ(w->LabelMode->text(), "Modus");

    // The online panel's controls; the lower ones are hidden until a logger answers.
    for (const char *name : {"Panel2", "Image2", "ImageConnected", "PanelOnline", "LabelOnline", "StaticTextIdnIdentname",
                             "StaticTextIdnDevicename", "StaticTextIsLog", "PanelBatteryVoltage", "ImageBatteryVoltage",
                             "ImageAttention", "StaticTextBatteryVoltage", "LabelVcc", "LabelLoggerRtc",
                             "StaticTextLoggerDateTime", "BitBtnSetRtc", "LabelDumpStatus", "LabelDumpMaxCount",
                             "LabelLogStartTime", "LabelLogStoppTime", "LabelLogStoppPeriod", "LabelLogRtcMeas"})
        EXPECT_NE(w->PanelMainDisp->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Asks isHidden and not isVisible: while the window itself is not shown, isVisible is false
    // for every child and would prove nothing. isHidden is true only for a widget that is itself
    // hidden.
    for (QWidget *hidden : std::initializer_list<QWidget *>{w->GroupBoxBattery, w->GroupBoxLoggerRtc, w->GroupBoxLoggerState,
                                                             w->CheckBoxDispMinMax, w->CheckBoxRefreshMinMax,
                                                             w->StringGridCurrentValues, w->ListBoxComLog})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(w->LabelOnline->text(), "warten ...");
    // An absent property would read as 0 through toInt, so -1 also proves that the tag was set.
    EXPECT_EQ(w->ImageConnected->property("Tag").toInt(), -1);
    EXPECT_EQ(w->PanelMainDisp->width(), 241);
    EXPECT_EQ(w->CurrentValuesCell(0, 2), "Minimum");
    EXPECT_EQ(w->CurrentValuesCell(2, 0), "r.F./%r.F.");
    EXPECT_TRUE(w->CheckBoxDispMinMax->isChecked());
    EXPECT_TRUE(w->CheckBoxRefreshMinMax->isChecked());
}

// A plain click on the logo must do nothing. A Shift click turns expert mode on, and only the menu
// command for it turns the mode off again.
TEST_F(MainWindowTest, ShiftReleaseOverTheLogoSwitchesExpertModeOnEveryTime)
{
    w->show();
    QList<QAction *> expertOnly = {w->MenuExpert->menuAction(), w->DateiApplikationsInfo, w->mnuAutoRefresh,
                                   w->ActionLoggerDiag, w->mnuProgramSettings};
    for (QAction *a : expertOnly)
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();

    clickWith(w->Image2, Qt::NoModifier);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(w->ExpertMode, 0);

    // The second round shows that the Shift click does not toggle: the message comes again, making
    // one and then two entries in Asked, and the mode is still on afterwards.
    for (int time = 0; time < 2; ++time) {
        clickWith(w->Image2, Qt::ShiftModifier);
        ASSERT_EQ(Asked().size(), size_t(time + 1));
        EXPECT_EQ(Asked().back().text, "Testroutinen freigegeben!");
    }
    // The mode is held twice, in the window and in the application context, and both must agree.
    EXPECT_EQ(w->ExpertMode, 1);
    EXPECT_TRUE(platform::App().ExpertMode);
    for (QAction *a : expertOnly)
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();

    // The one-second option shows the small-logger dialog's warning label; leaving expert mode takes both back.
    w->mnuAllowAlvikOneSecond->trigger();
    EXPECT_TRUE(w->mnuAllowAlvikOneSecond->isChecked());
    EXPECT_FALSE(FormSetupAlvik->Label30secWarning->isHidden());
    w->AnsichtListe->trigger();
    EXPECT_FALSE(w->ListBoxComLog->isHidden());
    // Leaving expert mode has to undo what was switched on inside it: the one-second option, its
    // warning label and the communication list, along with the list's check mark. Otherwise they
    // would stay on with no expert menu to reach them.
    w->mnuCloseExpInfo->trigger();
    EXPECT_EQ(w->ExpertMode, 0);
    EXPECT_FALSE(w->mnuAllowAlvikOneSecond->isChecked());
    EXPECT_TRUE(FormSetupAlvik->Label30secWarning->isHidden());
    EXPECT_TRUE(w->ListBoxComLog->isHidden());
    EXPECT_FALSE(w->AnsichtListe->isChecked());
    for (QAction *a : expertOnly)
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
}

// Runs each view switch off and on again and checks that the action's check mark and the widget
// agree at every step.
TEST_F(MainWindowTest, ViewSwitchesAndTheCommunicationList)
{
    w->show();
    struct Case {
        QAction *action;
        QWidget *view;
    };
    // The status bar action stands here twice because it governs two widgets, the bar and the lamp
    // panel. Each case ends switched on, so the second one again starts from a checked action.
    for (const Case c : {Case{w->AnsichtToolBar, w->ToolBarMainExecutes}, Case{w->AnsichtStatusbar, w->StatusBarMain},
                         Case{w->AnsichtStatusbar, w->Panel1}, Case{w->AnsichtBackground, w->Image1},
                         Case{w->AnsichtStatusPanel, w->PanelMainDisp}}) {
        EXPECT_TRUE(c.action->isChecked());
        c.action->trigger();
        EXPECT_FALSE(c.action->isChecked());
        EXPECT_TRUE(c.view->isHidden()) << c.view->objectName().toStdString();
        c.action->trigger();
        EXPECT_FALSE(c.view->isHidden()) << c.view->objectName().toStdString();
    }
    // The refresh cycle runs exactly while the online panel is shown.
    EXPECT_TRUE(w->TimerRefreshOnline->isActive());
    // The timer is already running here because the last case above switched the panel back on;
    // showing the window alone does not start it.
    w->AnsichtStatusPanel->trigger();
    EXPECT_FALSE(w->TimerRefreshOnline->isActive());
    w->AnsichtStatusPanel->trigger();
    EXPECT_TRUE(w->TimerRefreshOnline->isActive());

    // The list toggles from the pop-up menu as well; delete empties it.
    w->AnsichtListe->trigger();
    ASSERT_FALSE(w->ListBoxComLog->isHidden());
    EXPECT_TRUE(w->ComLogVisible());
    w->AppendComLog("*IDN?");
    w->AppendComLog("OK");
    EXPECT_EQ(w->ListBoxComLog->count(), 2);
    EXPECT_TRUE(w->PopupMenuMonitor->actions().contains(w->AnsichtListe));
    w->MonitorDelete->trigger();
    EXPECT_EQ(w->ListBoxComLog->count(), 0);
    w->AnsichtListe->trigger();
    EXPECT_TRUE(w->ListBoxComLog->isHidden());
    EXPECT_FALSE(w->AnsichtListe->isChecked());
    // The window's own answer about the list has to follow the widget, whichever way the list was
    // switched.
    EXPECT_FALSE(w->ComLogVisible());
}

// The recording flag in the read image decides which of the start and stop commands becomes
// available, so it is set before each call that enables the menus.
TEST_F(MainWindowTest, LoggerCommandsFollowTheConnectionAndTheRecordingState)
{
    // Disabled until the first connection.
    for (QAction *a : {w->mnuLogger->menuAction(), w->MenuExtras->menuAction(), w->ActionLoggerSetup,
                       w->ActionLoggerAuslesen, w->EinstellungZeitsteuerung, w->ActionLoggerStoppAndRead,
                       w->ActionLoggerStarten, w->ActionLoggerStatus, w->ActionLoggerDescriptions})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    SetFlag(FormUlvra->ReadImage, "ISLOG", true);
    w->EnableLoggerMenus(true);
    EXPECT_TRUE(w->ActionLoggerStoppAndRead->isEnabled());
    EXPECT_FALSE(w->ActionLoggerStarten->isEnabled());   // keeps its state
    for (QAction *a : {w->mnuLogger->menuAction(), w->MenuExtras->menuAction(), w->ActionLoggerSetup,
                       w->ActionLoggerAuslesen, w->EinstellungZeitsteuerung, w->ActionLoggerStatus,
                       w->ActionLoggerDescriptions})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // Passes through the disabled state before the second round. With the flag cleared the choice
    // turns round: starting becomes available, and stopping with reading does not.
    w->EnableLoggerMenus(false);
    SetFlag(FormUlvra->ReadImage, "ISLOG", false);
    w->EnableLoggerMenus(true);
    EXPECT_TRUE(w->ActionLoggerStarten->isEnabled());
    EXPECT_FALSE(w->ActionLoggerStoppAndRead->isEnabled());
    EXPECT_TRUE(w->mnuLogStart->isEnabled());
}

// A command's hint, shown in the status bar as the pointer rests on it,
// ends where the mode lamps begin: nothing of it shows beyond them.
TEST_F(MainWindowTest, TheStatusBarsHintEndsWhereTheModeLampsBegin)
{
    // The window is brought to its normal state first, since a maximised one need not take the
    // size asked for.
    w->showNormal();
    w->resize(900, 734);
    ASSERT_TRUE(WaitFor([this] { return w->width() == 900; }));
    QAction *action = w->DateiMesswerteLaden;
    // The sentence has 60 characters and is repeated to 240, so at an average of 4 pixels a
    // character it would already outrun the 900-pixel window. A short hint would end before the
    // lamps by itself and test nothing.
    action->setStatusTip(QStringLiteral("Die gewählte Messwertdatei öffnen und als Diagramm anzeigen ").repeated(4));
    // Sends the status tip to the window the same way as resting the pointer on the action does.
    action->showStatusText(w);
    ASSERT_EQ(w->StatusBarMain->currentMessage(), action->statusTip());
    QApplication::processEvents();
    const QImage bar = w->StatusBarMain->grab().toImage();
    // The rectangle is used below as pixel coordinates in the grabbed picture, which fits as long
    // as the lamps lie in the bar's own coordinates and the device pixel ratio is 1.
    const QRect lamps = w->Panel1->geometry();
    // Whether anything but the bar's background is drawn in a column range.
    const auto drawnIn = [&bar, &lamps](int from, int to) {
        // The colour in column "to" serves as the background, and the loop stops just before that
        // column. In a bar 900 pixels wide with lamps ending at 301, the second check scans 302 to
        // 898 against column 899.
        const QRgb background = bar.pixel(to, lamps.center().y());
        for (int x = from; x < to; ++x)
            for (int y = lamps.top(); y <= lamps.bottom(); ++y)
                if (bar.pixel(x, y) != background)
                    return true;
        return false;
    };
    // This first check keeps the second one honest: if the hint were not painted at all, the space
    // beyond the lamps would be empty too.
    EXPECT_TRUE(drawnIn(0, lamps.left())) << "the hint shows before the lamps";
    EXPECT_FALSE(drawnIn(lamps.right() + 1, bar.width() - 1)) << "and nothing of it beyond them";
    w->StatusBarMain->clearMessage();
}

// Goes through three states: high window with one column, low window with two, and low window with
// a measurement window open, which brings back one.
TEST_F(MainWindowTest, ALowWindowShowsTheOnlinePanelInTwoColumnsWhileNoMeasurementWindowIsOpen)
{
    w->showNormal();
    // The table and the check box start hidden, so they are shown here to take part in the layout.
    w->StringGridCurrentValues->show();
    w->CheckBoxDispMinMax->show();
    w->resize(900, 734);
    ASSERT_TRUE(WaitFor([this] { return w->height() == 734; }));
    QApplication::processEvents();
    EXPECT_EQ(w->PanelMainDisp->width(), 241);
    EXPECT_EQ(w->StringGridCurrentValues->pos(), QPoint(w->GroupBoxBattery->x(), w->SavedCurrentValuesTop));

    w->resize(900, 420);
    // Two columns are twice the single width of 241. Waiting for this value also lets the layout
    // finish before the positions are read.
    ASSERT_TRUE(WaitFor([this] { return w->PanelMainDisp->width() == 482; }));
    // The second column repeats the first one shifted by a single panel width: a box at x 8 has
    // its counterpart at 249.
    const int secondColumn = w->GroupBoxBattery->x() + 241;
    EXPECT_EQ(w->GroupBoxLoggerState->pos(), QPoint(secondColumn, w->Image2->y()));
    EXPECT_EQ(w->CheckBoxDispMinMax->pos(), QPoint(secondColumn, w->GroupBoxBattery->y() + 2));
    // The table keeps the distance below the check box that it has in one column. With saved tops
    // of 400 and 380 it sits 20 pixels below the box, which itself stands 2 below the top of the
    // battery group.
    EXPECT_EQ(w->StringGridCurrentValues->pos(),
              QPoint(secondColumn, w->GroupBoxBattery->y() + w->SavedCurrentValuesTop - w->SavedDispMinMaxTop + 2));
    // The lamps follow the second status panel and never cover its text.
    EXPECT_GT(w->Panel1->x(), w->StatusPanels[1]->geometry().right());
    EXPECT_GE(w->Panel1->x(), 202);
    EXPECT_EQ(w->Panel1->y(), 2);

    // A measurement window takes the room: one column again.
    auto *child = new QWidget;
    // The area takes over the widget through its subwindow, so nothing is deleted here. The
    // window's height stays at 420: the open child alone must bring about the change of layout.
    w->MdiArea->addSubWindow(child)->show();
    ASSERT_TRUE(WaitFor([this] { return w->PanelMainDisp->width() == 241; }));
    // Going back must restore the saved tops exactly, or each change between the layouts would
    // shift the controls a little further.
    EXPECT_EQ(w->GroupBoxLoggerState->pos(), QPoint(w->GroupBoxBattery->x(), w->SavedLoggerStateTop));
    EXPECT_EQ(w->StringGridCurrentValues->pos(), QPoint(w->GroupBoxBattery->x(), w->SavedCurrentValuesTop));
}

// Showing the window only arms the delayed start; the refresh cycle begins when that timer's
// handler runs.
TEST_F(MainWindowTest, ShowArmsTheDelayedStartAndMeasuresTheTableColumns)
{
    // These are globals, so values left by an earlier show could satisfy the checks below; zero
    // makes sure that this show does the measuring.
    recordings::DateColumnWidth = 0;
    recordings::TimeColumnWidth = 0;
    w->show();
    EXPECT_TRUE(w->TimerDelayedProgStart->isActive());
    // Only lower bounds are checked, because the measured width depends on the font in use.
    EXPECT_GE(recordings::DateColumnWidth, 56);
    EXPECT_GE(recordings::TimeColumnWidth, 48);
    EXPECT_FALSE(w->TimerRefreshOnline->isActive());

    // Calls the handler directly instead of waiting 2.5 seconds. It has to stop its own timer, or
    // the start would run again at every interval.
    w->TimerDelayedProgStartTimer();
    EXPECT_FALSE(w->TimerDelayedProgStart->isActive());
    EXPECT_EQ(w->OnlineRefreshActive, 1);
    EXPECT_TRUE(w->TimerRefreshOnline->isActive());
}

// A close requested while the port is in use must be put off, not dropped: the window stays open
// and a short timer repeats the attempt until the port is free.
TEST_F(MainWindowTest, CloseWaitsWhileTheRefreshCycleOwnsThePort)
{
    w->show();
    w->TimerDelayedProgStartTimer();
    bool closed = false;
    QObject::connect(w, &TMainForm::mainWindowClosed, [&closed] { closed = true; });

    // Set by hand to play a refresh cycle that is in the middle of using the port, without needing
    // a logger.
    QZLogCalls->RefreshOwnsPort = true;
    w->DateiBeenden->trigger();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->TimerWaitForClose->isActive());
    // The refresh is stopped at the first attempt already, so no new cycle can start and take the
    // port again while the close is waiting.
    EXPECT_FALSE(w->TimerRefreshOnline->isActive());
    EXPECT_EQ(w->OnlineRefreshActive, 0);
    // The settings file is written only when the close goes through, so an attempt that was put
    // off leaves none behind.
    EXPECT_FALSE(QFileInfo::exists(UserIni()));

    // The retry keeps going while the cycle holds the port, and closes once it lets go.
    QApplication::processEvents();
    // This holds whether or not a 20-millisecond retry fell into the events just processed, since
    // the port is still taken.
    EXPECT_FALSE(closed);
    QZLogCalls->RefreshOwnsPort = false;
    EXPECT_TRUE(WaitFor([&closed] { return closed; }));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->TimerWaitForClose->isActive());
    EXPECT_TRUE(QFileInfo::exists(UserIni()));
    // No language was accepted in this test, so neither the first attempt nor the retries may ask
    // anything.
    EXPECT_TRUE(Asked().empty());
}

// An accepted language makes the close ask with Yes, No and Cancel. Cancel must leave everything
// as it was, and a later close must ask afresh.
TEST_F(MainWindowTest, AfterAnAcceptedLanguageTheCloseAsksAndCancelKeepsTheWindow)
{
    w->show();
    w->LanguageAccepted = 1;
    bool closed = false;
    QObject::connect(w, &TMainForm::mainWindowClosed, [&closed] { closed = true; });
    // The reply has to be in place before close is called, because the question is put and
    // answered inside that call.
    Answers = {platform::gui::mrCancel};
    // close returns false when the window refuses the close event, which is how a cancel shows to
    // the caller.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].title, QString::fromUtf8("Bestätigung"));
    EXPECT_EQ(Asked()[0].text, "Die letzten Änderungen wurden noch nicht gesichert\n\nJetzt speichern ?");
    EXPECT_EQ(Asked()[0].buttons, unsigned(platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel));
    EXPECT_EQ(Asked()[0].type, platform::gui::MsgType::Confirmation);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w->isVisible());
    // The delayed start has not run in this test, so the refresh is idle from the outset, and a
    // cancelled close must not set it going.
    EXPECT_FALSE(w->TimerRefreshOnline->isActive());
    EXPECT_FALSE(QFileInfo::exists(UserIni()));

    Answers = {platform::gui::mrNo};
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(closed);
    // The cancelled attempt left the language marked as accepted, so the question came a second
    // time: one entry before, two now.
    EXPECT_EQ(Asked().size(), 2u);
    // No and Yes save nothing but what every close writes.
    EXPECT_TRUE(QFileInfo::exists(UserIni()));
}

// A measurement window is asked before anything else of the close runs: while
// one refuses, the refresh keeps running and nothing is asked; once all agree,
// the refresh stops and the language question follows.
TEST_F(MainWindowTest, MeasurementWindowsAreAskedToCloseFirst)
{
    w->show();
    w->TimerDelayedProgStartTimer();
    w->LanguageAccepted = 1;
    // Plays a measurement window that can refuse to close. It notes how many questions had been
    // asked when its close event arrived; -1 means that no such event ever came.
    class Refusing : public QWidget {
    public:
        bool agree = false;
        int askedBeforeIt = -1;
        // Supplies the count of questions from the fixture, which this local class cannot reach by
        // itself. It must be set before the first close event, as calling an empty std::function
        // throws.
        std::function<int()> asked;
    protected:
        void closeEvent(QCloseEvent *event) override
        {
            askedBeforeIt = asked();
            if (agree)
                event->accept();
            else
                event->ignore();
        }
    };
    auto *child = new Refusing;
    child->asked = [this] { return int(Asked().size()); };
    QMdiSubWindow *sub = w->MdiArea->addSubWindow(child);
    sub->show();
    bool closed = false;
    QObject::connect(w, &TMainForm::mainWindowClosed, [&closed] { closed = true; });

    w->DateiBeenden->trigger();
    EXPECT_FALSE(closed);
    // Zero proves two things at once: the window did receive a close event, as the value is no
    // longer -1, and no question had come before it.
    EXPECT_EQ(child->askedBeforeIt, 0);
    EXPECT_TRUE(Asked().empty());
    EXPECT_TRUE(w->TimerRefreshOnline->isActive());
    EXPECT_EQ(w->OnlineRefreshActive, 1);
    EXPECT_FALSE(QFileInfo::exists(UserIni()));

    child->agree = true;
    // Only the second attempt gets as far as the question, so the answer is supplied here and not
    // before the first one.
    Answers = {platform::gui::mrNo};
    w->DateiBeenden->trigger();
    // The count is still zero on the second attempt, while the next line finds one question: it
    // was asked after the measurement window had agreed.
    EXPECT_EQ(child->askedBeforeIt, 0);
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w->TimerRefreshOnline->isActive());
}

// The names below are a sample that must be present; further loaders may be registered without
// failing this test.
TEST_F(MainWindowTest, EveryWindowsLoaderIsRegistered)
{
    QStringList names;
    for (const LanguageLoader &loader : LanguageLoaders())
        names << loader.Name;
    for (const char *expected : {"TMainForm", "TWaitMsgsForm", "TFormLanguageProp", "TQZLogDecode", "TQZLogCalls"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
    // removeDuplicates returns how many entries it took out, so zero means that no loader name was
    // registered twice.
    EXPECT_EQ(names.removeDuplicates(), 0);
}
