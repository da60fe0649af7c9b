#include "shell/MainForm.h"

#include "link/FormUlvra.h"
#include "link/QZLogDecode.h"
#include "recordings/GrafTabHost.h"
#include "recordings/DbfTexts.h"
#include "recordings/MeasurementColumns.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Environment.h"
#include "platform/Events.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/IniFile.h"
#include "platform/LanguageText.h"
#include "platform/WholeFile.h"
#include "platform/gui/MessageBox.h"
#include "setup/FormSetupAlvik.h"
#include "shell/FormLanguageProp.h"
#include "shell/FormProgramSettings.h"
#include "shell/FormSetDataDirectory.h"
#include "shell/LoggerActions.h"
#include "shell/LoggerConnection.h"
#include "shell/WidgetTreeView.h"
#include "shell/MainReadoutHost.h"
#include "shell/MeasurementFiles.h"
#include "shell/OnlinePanel.h"
#include "shell/LanguageFiles.h"
#include "shell/MainMenuSwap.h"
#include "shell/OnlinePanelLayout.h"
#include "shell/PictureLabel.h"
#include "shell/PrgMainTexts.h"
#include "shell/ShellValues.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

using namespace qzlink;
using namespace recordings;
using namespace setup;

namespace shell {

// Set at the very start of the constructor and cleared by the destructor. With two windows in one
// process it points to the one made last.
TMainForm *MainForm = nullptr;

namespace {
// Design client size of the window.
constexpr int kDesignWidth = 900;
constexpr int kDesignHeight = 734;

// Hints are shown as plain text: a text from a language file that looks like
// markup is shown as it stands.
QString plainHint(const QString &text)
{
    // A hint such as "<b>Start</b>" would be rendered bold by a tool tip; converted, its brackets
    // appear as typed. WhiteSpacePre keeps spaces and line breaks. Text without markup passes
    // unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}
}

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    // The form variable is valid while the window is being made: FormCreate and
    // the windows it reaches may use it.
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quorvel"));

    buildActions();
    buildMenus();
    buildToolBar();
    buildClientArea();
    buildStatusBar();
    buildTimers();
    loadPictures();

    // The measurement windows' commands and their host.
    m_files = std::make_unique<MeasurementFiles>(OpenDiagramFiles, CurrentFileName, MeasureFolder);
    m_files->MainWindow = this;
    m_files->MdiArea = MdiArea;
    m_files->Background = Image1;
    m_files->OpenDialog = OpenDialog3;
    m_files->ViewRefreshFlags = ViewRefreshFlags;
    m_files->SetCommunicationList(ListBoxComLog);
    recordings::SetGrafTabHost(m_files.get());
    m_menuSwap = std::make_unique<MainMenuSwap>(menuBar(), MdiArea, Diagramm1);
    connect(WindowArrange1, &QAction::triggered, this, [this] { m_files->WindowArrange(); });
    connect(WindowCascade1, &QAction::triggered, this, [this] { m_files->WindowCascade(); });
    connect(WindowTileHorizontal1, &QAction::triggered, this, [this] { m_files->WindowTileHorizontal(); });
    connect(WindowTileVertical1, &QAction::triggered, this, [this] { m_files->WindowTileVertical(); });
    connect(WindowMinimizeAll1, &QAction::triggered, this, [this] { m_files->WindowMinimizeAll(); });

    placeAtDesignSize();

    // Nothing is refreshed before the delayed start.
    std::fill(std::begin(ViewRefreshFlags), std::end(ViewRefreshFlags), 0);
    OnlineRefreshActive = 0;

    // The one link object of the program, kept until the process ends. A
    // second main window in the same process (tests) takes the existing one over.
    if (!QZLogCalls)
        QZLogCalls = new TQZLogCalls();
    QZLogCalls->LoggerClock = 0;
    QZLogCalls->ClockOffset = 0;
    QZLogCalls->SetHost(this);

    // The logger commands wait for the first connection.
    EnableLoggerMenus(false);

    // Folders and files.
    const ShellFolderSet folders = ComputeShellFolders(platform::AppDataFolder(), platform::AllUsersFolder());
    UserFolder = folders.UserFolder;
    AllUsersFolder = folders.AllUsersFolder;
    SetDataDir(AllUsersFolder);
    ApplicationHelpFile = ExeDir + QStringLiteral("Help/Quorvel_DE.chm");
    platform::SetLanguageFile(ExeDir + QStringLiteral("Language_EN.ini"));
    UserIniFile = UserFolder + QStringLiteral("ini/Quorvel.ini");
    AccessIniFile = ExeDir + QStringLiteral("ini/Access.ini");

    SetExpertMode(false);

    FormCreate();
}

TMainForm::~TMainForm()
{
    // Each global is cleared only while it still refers to this window. A second window may have
    // taken it over, and clearing it then would cut off the newer one.
    if (&recordings::InstalledGrafTabHost() == m_files.get())
        recordings::SetGrafTabHost(nullptr);
    if (QZLogCalls && QZLogCalls->Host() == this)
        QZLogCalls->SetHost(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

// ---------------------------------------------------------------- start-up

void TMainForm::FormCreate()
{
    // The online panel's layout as designed.
    SavedPanelWidth = PanelMainDisp->width();
    SavedLoggerStateTop = GroupBoxLoggerState->y();
    SavedDispMinMaxTop = CheckBoxDispMinMax->y();
    SavedCurrentValuesTop = StringGridCurrentValues->y();

    // The battery gauge frame holds the full gauge with its margin on both sides.
    ImageBatteryVoltage->hide();
    PanelBatteryVoltage->resize(2 * ImageBatteryVoltage->x() + 115, PanelBatteryVoltage->height());
    PanelBatteryVoltage->update();
    ImageBatteryVoltage->show();

    // English until the settings say otherwise.
    platform::SetLanguageFile(SetLanguageFiles(QStringLiteral("_EN")));
    PcSound = true;

    // A settings file that a kill left half written in place gets its old
    // contents back before anything is read.
    platform::RecoverInterruptedWrites();

    // Program-wide settings, written with a default at the first start.
    const QFileInfo access(AccessIniFile);
    if (access.exists() && access.isReadable()) {
        ReadAccessIni();
    } else {
        const QString mode = QFileInfo(ExeDir + QStringLiteral("Measure")).isDir() ? QStringLiteral("AppDir")
                                                                                   : QStringLiteral("AllUsersDir");
        SetDataDir(mode == QLatin1String("AppDir") ? ExeDir : AllUsersFolder);
        try {
            WriteAccessIni(mode);
        } catch (const platform::IniWriteError &e) {
            // Start-up goes on with the folder chosen; the user learns why the
            // choice will not be remembered.
            platform::gui::ShowException(QString::fromUtf8(e.what()));
        }
    }

    // Per-user settings, or the installer's language.
    if (QFileInfo::exists(UserIniFile))
        ReadUserIni(UserIniFile);
    else
        LanguageIndex = RegistryLanguage();

    UseProgramLanguage(LanguageIndex);
    ReloadLanguageTexts();

    OpenDiagramFiles.clear();
    ListBoxComLog->clear();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show is the form's show; a restore from the task bar is not.
    if (!event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        FormShow();
        // The texts just loaded may need a larger window. Grow it now, before
        // it is mapped: a window manager takes a window that resizes itself
        // once on the screen out of its maximised state.
        if (layout())
            layout()->activate();
    }
}

void TMainForm::FormShow()
{
    // The timer fires from the event loop, after this show event has returned, so the connection
    // attempt does not hold up the show itself.
    TimerDelayedProgStart->start();

    ReloadLanguageTexts();
    QZLogDecode.LoadLanguageTexts();
    recordings::LoadColumnCaptions();

    LabelLenTest->setText(platform::DateToStr(platform::Now()));
    // The label serves as a ruler: today's date in its font plus 8 pixels, but at least 56. A text
    // of 60 pixels gives 68; one of 40 gives 48 and is raised to 56. The time column works alike
    // with 6 and 48.
    recordings::DateColumnWidth = std::max(LabelLenTest->fontMetrics().horizontalAdvance(LabelLenTest->text()) + 8, 56);
    LabelLenTest->setText(platform::TimeToStr(platform::Now()));
    recordings::TimeColumnWidth = std::max(LabelLenTest->fontMetrics().horizontalAdvance(LabelLenTest->text()) + 6, 48);
}

void TMainForm::TimerDelayedProgStartTimer()
{
    // Stopped first to make it a single shot: logger queries process events, and a second tick
    // could otherwise arrive in the middle of the connection attempt.
    TimerDelayedProgStart->stop();
    ReadComSettings();
    ConnectAndShowValues();
    if (!portOpen())
        ShowDisconnected();
    // Flag and timer follow the connection attempt, so start-up itself sets no refresh going while
    // the port is being tried.
    OnlineRefreshActive = 1;
    TimerRefreshOnline->start();
}

// ---------------------------------------------------------------- close

void TMainForm::DateiBeendenExecute()
{
    close();
}

// Returns false for two reasons: the refresh cycle holds the port, in which case the waiting timer
// asks again by itself, or the user chose Cancel. The port is closed only after the first test,
// never under a running refresh query.
bool TMainForm::FormCloseQuery()
{
    if (refreshOwnsPort()) {
        // The refresh cycle may be inside a query that processes messages;
        // ask again once it has let the port go.
        TimerRefreshOnline->stop();
        OnlineRefreshActive = 0;
        TimerWaitForClose->start();
        return false;
    }
    TimerRefreshOnline->stop();
    OnlineRefreshActive = 0;
    closePortIfOpen();

    if (LanguageAccepted) {
        platform::gui::MessageRequest box;
        box.title = UnitPrgMain::msgConfirmation;
        box.text = UnitPrgMain::msgChangesNotSaved;
        box.type = platform::gui::MsgType::Confirmation;
        box.buttons = platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel;
        box.defaultButton = platform::gui::mbYes;
        box.escapeButton = platform::gui::mbCancel;
        // Yes and No both go on; nothing else is saved than at every close.
        if (platform::gui::ShowMessageBox(box) == platform::gui::mrCancel)
            return false;
    }
    return true;
}

void TMainForm::TimerWaitForCloseTimer()
{
    // Stopped while the handler runs, because close() can open a message box and ProcessMessages
    // delivers events; a further tick would enter the handler again.
    TimerWaitForClose->stop();
    OnlineRefreshActive = 0;
    TimerRefreshOnline->stop();
    if (!refreshOwnsPort())
        close();
    platform::ProcessMessages();
    // Once the window has closed there is nothing left to retry.
    if (!m_closed)
        TimerWaitForClose->start();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // The measurement windows are asked first: one that refuses keeps the
    // program as it is, the refresh running and the port open.
    MdiArea->closeAllSubWindows();
    if (!MdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    m_closed = true;
    // A command still waiting for the port no longer runs.
    if (m_actions)
        m_actions->Turn().Cancel();
    TimerWaitForClose->stop();
    TimerDelayedProgStart->stop();
    event->accept();
    emit mainWindowClosed();
}

void TMainForm::FormClose()
{
    WriteUserIni(UserIniFile);
}

// ---------------------------------------------------------------- settings files

void TMainForm::ReadAccessIni()
{
    const AccessIniValues v = ReadAccessIniFile(AccessIniFile);
    PcSound = v.PcSound;
    SetDataDir(DataFolderOfMode(v.Mode, v.Path, ExeDir, UserFolder, AllUsersFolder));
    UserIniFile = UserFolder + QStringLiteral("ini/Quorvel.ini");
    // Assigns just the ProgramSettings base of the window, all members in one go, so a setting
    // added to that struct is carried over here without a further line.
    static_cast<ProgramSettings &>(*this) = v.Settings;
}

void TMainForm::WriteAccessIni(const QString &mode)
{
    WriteAccessIniFile(AccessIniFile, mode, DataDir, *this);
}

void TMainForm::ReadUserIni(const QString &path)
{
    const UserIniValues v = ReadUserIniFile(path);
    LanguageIndex = v.Language;
    UseProgramLanguage(LanguageIndex);
    // A place that no screen shows in full (another monitor's, a smaller
    // screen's) would leave the window out of reach.
    const QRect stored(v.Left, v.Top, v.Width, v.Height);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool onAScreen = stored.isValid() && std::any_of(screens.begin(), screens.end(), [&stored](const QScreen *s) {
                               return s->availableGeometry().contains(stored);
                           });
    if (onAScreen) {
        move(stored.topLeft());
        resize(stored.size());
    } else {
        placeAtDesignSize();
    }
    setWindowState(v.InitMax ? Qt::WindowMaximized : Qt::WindowNoState);
    update();
}

void TMainForm::placeAtDesignSize()
{
    resize(kDesignWidth, kDesignHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.x() + (desk.width() - kDesignWidth) / 2, desk.y() + (desk.height() - kDesignHeight) / 2);
    }
}

void TMainForm::WriteUserIni(const QString &path)
{
    UserIniWrite w;
    w.Maximized = isMaximized();
    w.Top = y();
    w.Left = x();
    w.Height = height();
    w.Width = width();
    w.Caption = windowTitle();
    w.Language = LanguageIndex;
    // A failed write ends in a message and is not passed on, because this runs during closing and
    // the window must still be able to close.
    try {
        WriteUserIniFile(path, w);
    } catch (const platform::IniWriteError &) {
        platform::gui::WinMessageBox(UnitPrgMain::msgQuorvelIniNotWriteable + QStringLiteral("\r\n\"") + path +
                                    QStringLiteral("\""),
                                UnitPrgMain::msgIniFileWriteError, platform::gui::kMbOk | platform::gui::kMbIconError);
    }
}

int TMainForm::RegistryLanguage()
{
    return LanguageOfRegistry();
}

// ---------------------------------------------------------------- language texts

QString TMainForm::LanguageSuffix(int index)
{
    return LanguageSuffixOf(index);
}

QString TMainForm::SetLanguageFiles(const QString &suffix)
{
    return LanguageFilesOf(suffix);
}

void TMainForm::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(UnitPrgMain::kSection);
    auto read = [&section](const QString &key) { return platform::ReadLanguageText(section, key); };
    // Keys are built from the object name: an object named LabelOnline is looked up as
    // "LabelOnlineCaption" and "LabelOnlineHint". Renaming an object therefore also changes the
    // key its text is found under.
    auto caption = [&read](QObject *o) { return read(o->objectName() + QStringLiteral("Caption")); };
    auto hint = [&read](QObject *o) { return read(o->objectName() + QStringLiteral("Hint")); };

    setWindowTitle(read(QStringLiteral("MainFormCaption")));

    for (QLabel *label : {LabelOnline, LabelVcc, LabelLoggerRtc, LabelDumpStatus, LabelDumpMaxCount, LabelLogStartTime,
                          LabelLogStoppTime, LabelLogStoppPeriod, LabelLogRtcMeas, LabelMode})
        label->setText(caption(label));
    for (QCheckBox *box : {CheckBoxDispMinMax, CheckBoxRefreshMinMax})
        box->setText(caption(box));
    for (QGroupBox *box : {GroupBoxBattery, GroupBoxLoggerRtc, GroupBoxLoggerState})
        box->setTitle(caption(box));
    for (QLabel *lamp : {PanelAutoRun, PanelAppCom, PanelRead, PanelSend}) {
        lamp->setText(caption(lamp));
        lamp->setToolTip(plainHint(hint(lamp)));
    }
    // Must follow the captions, since it measures the unit text just set in LabelVcc.
    placeBatteryTexts();
    GroupBoxLoggerRtc->setToolTip(plainHint(hint(GroupBoxLoggerRtc)));
    BitBtnSetRtc->setToolTip(plainHint(hint(BitBtnSetRtc)));

    for (QAction *a : actionsWithTexts()) {
        a->setText(caption(a));
        // One lookup per key: the hint is the tool tip and the status-bar text.
        const QString h = hint(a);
        a->setToolTip(plainHint(h));
        a->setStatusTip(h);
    }
    for (QMenu *m : m_menus)
        m->setTitle(caption(m));
    for (QAction *item : m_ownMenuItems) {
        // The one menu item whose caption is stored under another name than its own.
        if (item == mnuAutoRefresh)
            item->setText(read(QStringLiteral("CheckBoxAutoRefreshCaption")));
        else
            item->setText(caption(item));
    }

    OpenDialog3Filter = read(QStringLiteral("OpenDialog3Filter"));
    OpenDialog3Title = read(QStringLiteral("OpenDialog3Title"));
    applyOpenDialogTexts();

    UnitPrgMain::LoadMessageTexts();
}

QList<QAction *> TMainForm::actionsWithTexts() const
{
    // An action missing from this list and from m_unusedActions gets no text here and would keep
    // its old one after a change of language.
    QList<QAction *> list = {ActionLoggerDescriptions, DateiSprache, EinstellungSetDataDirectory,
                             DateiApplikationsInfo, DateiDrucken, DateiBeenden, AnsichtToolBar, AnsichtStatusbar,
                             AnsichtStatusPanel, AnsichtBackground, AnsichtListe, ActionLoggerStatus,
                             ActionLoggerStarten, ActionLoggerStoppAndRead, ActionLoggerStoppen, ActionLoggerSetup,
                             ActionLoggerAuslesen, EinstellungZeitsteuerung, ActionLoggerDiag, DateiMesswerteLaden,
                             WindowArrange1, WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                             WindowMinimizeAll1, WindowClose1, HelpTableContents1, HelpNotesEdit, HelpAbout};
    list += m_unusedActions;
    return list;
}

void TMainForm::ReloadLanguageTexts()
{
    LoadLanguageTexts();
    // The texts of the commands carried out by the plain classes, and the
    // measurement files' own, which the open command and the measurement
    // windows show.
    LoadMeasurementFilesTexts();
    recordings::LoadDbfOwnTexts();
    LoadLoggerActionTexts();
    if (m_menuSwap)
        m_menuSwap->ReloadCommandTexts();
    SetCurrentValuesCell(0, 1, UnitPrgMain::msgCurrent);
    SetCurrentValuesCell(0, 2, UnitPrgMain::msgMinimum);
    SetCurrentValuesCell(0, 3, UnitPrgMain::msgMaximum);
    SetCurrentValuesCell(2, 0, UnitPrgMain::msgHumidityAndUnit);
}

void TMainForm::applyOpenDialogTexts()
{
    // "text|pattern|text|pattern" as the class library writes it.
    const QStringList parts = OpenDialog3Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The pair "Data|*.a;*.b" becomes "Data (*.a *.b)", the form Qt expects. A text that
        // already has a bracket is taken as it is, and a last part without a partner is left out
        // by the loop condition.
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns +
                                                                          QStringLiteral(")"));
    }
    // An empty filter text splits into a single part and yields no pair; the dialog then shows all
    // files.
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    OpenDialog3->setNameFilters(filters);
    OpenDialog3->setWindowTitle(OpenDialog3Title);
}

void TMainForm::DateiSpracheExecute()
{
    TFormLanguageProp *const madeAtStart = FormLanguageProp;
    auto *dialog = new TFormLanguageProp(this);
    FormLanguageProp = dialog;
    // The result is not looked at: the steps below run however the dialog was left.
    dialog->exec();

    StringGridCurrentValues->hide();
    mnuAutoRefresh->setChecked(true);
    // Called directly because setChecked does not emit triggered.
    mnuAutoRefreshClick();
    // Before connecting, so that whatever the connection shows is already in the new language.
    ReloadLanguageTexts();
    ConnectAndShowValues();
    delete dialog;
    // The variable goes back to the dialog made at start rather than dangling.
    FormLanguageProp = madeAtStart;
}

// ---------------------------------------------------------------- expert mode and views

void TMainForm::Image2MouseUp(Qt::KeyboardModifiers modifiers)
{
    // Only a release with Shift held switches expert mode on; mnuCloseExpInfoClick switches it off
    // again.
    if (!(modifiers & Qt::ShiftModifier))
        return;
    SetExpertMode(true);
    platform::gui::ShowMessage(UnitPrgMain::msgTestFunctions + QStringLiteral(" ") + UnitPrgMain::msgTestIsEnabled);
}

void TMainForm::SetExpertMode(bool on)
{
    // Kept in two places: in the window, and in the application context for code that does not
    // know the window. Both must change together, so the mode is switched through this method.
    ExpertMode = on ? 1 : 0;
    platform::App().ExpertMode = on;
    MenuExpert->menuAction()->setVisible(on);
    DateiApplikationsInfo->setVisible(on);
    mnuAutoRefresh->setVisible(on);
    ActionLoggerDiag->setVisible(on);
    mnuProgramSettings->setVisible(on);
    // The communication list is closed on every switch, on as well as off; AnsichtListeExecute
    // opens it.
    ListBoxComLog->hide();
    AnsichtListe->setChecked(false);
}

void TMainForm::mnuCloseExpInfoClick()
{
    SetExpertMode(false);
    // Leaving expert mode also takes back the permission. The warning is hidden here as well
    // because setChecked does not emit triggered.
    mnuAllowAlvikOneSecond->setChecked(false);
    if (FormSetupAlvik && FormSetupAlvik->Label30secWarning)
        FormSetupAlvik->Label30secWarning->hide();
}

void TMainForm::mnuAllowAlvikOneSecondClick()
{
    if (FormSetupAlvik && FormSetupAlvik->Label30secWarning)
        FormSetupAlvik->Label30secWarning->setVisible(mnuAllowAlvikOneSecond->isChecked());
}

void TMainForm::AnsichtListeExecute()
{
    // isHidden tells the list's own state, whereas isVisible would also be false while a parent is
    // not shown. The check mark is then taken from the list, so the two cannot drift apart.
    ListBoxComLog->setVisible(ListBoxComLog->isHidden());
    AnsichtListe->setChecked(!ListBoxComLog->isHidden());
}

void TMainForm::MonitorDeleteClick()
{
    ListBoxComLog->clear();
}

void TMainForm::showComLogMenu(const QPoint &pos)
{
    PopupMenuMonitor->popup(ListBoxComLog->mapToGlobal(pos));
}

void TMainForm::AnsichtToolBarExecute()
{
    ToolBarMainExecutes->setVisible(AnsichtToolBar->isChecked());
}

void TMainForm::AnsichtStatusbarExecute()
{
    StatusBarMain->setVisible(AnsichtStatusbar->isChecked());
    Panel1->setVisible(AnsichtStatusbar->isChecked());
}

void TMainForm::AnsichtStatusPanelExecute()
{
    PanelMainDisp->setVisible(AnsichtStatusPanel->isChecked());
    // The refresh timer follows the panel: with the panel hidden it is stopped, and showing the
    // panel starts it again.
    if (PanelMainDisp->isHidden())
        TimerRefreshOnline->stop();
    else
        TimerRefreshOnline->start();
}

void TMainForm::AnsichtBackgroundExecute()
{
    Image1->setVisible(AnsichtBackground->isChecked());
}

void TMainForm::EnableLoggerMenus(bool on)
{
    mnuLogger->menuAction()->setEnabled(on);
    MenuExtras->menuAction()->setEnabled(on);
    ActionLoggerSetup->setEnabled(on);
    ActionLoggerAuslesen->setEnabled(on);
    EinstellungZeitsteuerung->setEnabled(on);
    // Switching off disables both start and stop. Switching on enables just one, by the ISLOG flag
    // in the image read last, and leaves the other as it was; without an image holder the logger
    // counts as not recording. The image should therefore be read before this is called.
    if (!on) {
        ActionLoggerStoppAndRead->setEnabled(false);
        ActionLoggerStarten->setEnabled(false);
    } else if (FormUlvra && GetFlag(FormUlvra->ReadImage, "ISLOG")) {
        ActionLoggerStoppAndRead->setEnabled(true);
    } else {
        ActionLoggerStarten->setEnabled(true);
    }
    ActionLoggerStatus->setEnabled(on);
    ActionLoggerDescriptions->setEnabled(on);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The status bar's layout moves this panel by itself, for instance when a neighbour gets
    // wider, so its events are watched and not only those of the window.
    if (watched == StatusPanels[1] && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeLamps();
    if (event->type() == QEvent::Resize) {
        if (watched == PanelMainDisp)
            FormResize();
        else if (MdiArea && watched == MdiArea->viewport())
            placeBackground();
    }
    // Nothing is swallowed: the watched widgets still receive each event handled above.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::placeBackground()
{
    Image1->setGeometry(MdiArea->viewport()->rect());
    // Keeps the picture behind the measurement windows.
    Image1->lower();
}

void TMainForm::placeLamps()
{
    // The design puts the lamps 2 pixels past the end of panel 1 (at 202 for
    // panels of 50 and 150); the bar's own spacing moves that end here.
    if (!Panel1 || !StatusPanels[1])
        return;
    // right() is the last pixel inside the panel, so adding 3 leaves 2 pixels free: a panel ending
    // at 199 gives 202, one ending at 240 gives 243.
    Panel1->move(std::max(202, StatusPanels[1]->geometry().right() + 3), 2);
    Panel1->raise();
}

void TMainForm::placeBatteryTexts()
{
    // The unit at the group's right edge; the voltage, right-aligned up to
    // it, takes the room from the gauge on (enough for "65.535").
    constexpr int kGap = 4;
    const int right = GroupBoxBattery->width() - kGap;
    const int unitWidth = LabelVcc->fontMetrics().horizontalAdvance(LabelVcc->text()) + 2;
    LabelVcc->setGeometry(right - unitWidth, LabelVcc->y(), unitWidth, LabelVcc->height());
    // Example: in a group 200 wide with a 12 pixel unit, the unit starts at 184. A gauge frame
    // whose last pixel is 127 gives a left edge of 132, which leaves 184 - 4 - 132 = 48 pixels for
    // the voltage. The max keeps the width from going negative in a narrow group.
    const int left = PanelBatteryVoltage->geometry().right() + 1 + kGap;
    StaticTextBatteryVoltage->setGeometry(left, StaticTextBatteryVoltage->y(), std::max(0, LabelVcc->x() - kGap - left),
                                          StaticTextBatteryVoltage->height());
}

void TMainForm::FormResize()
{
    // Resize events can arrive while the child widgets are still being made.
    if (!PanelMainDisp || !Panel1)
        return;
    placeLamps();

    OnlinePanelMetrics m;
    m.SavedPanelWidth = SavedPanelWidth;
    m.SavedLoggerStateTop = SavedLoggerStateTop;
    m.SavedDispMinMaxTop = SavedDispMinMaxTop;
    m.SavedCurrentValuesTop = SavedCurrentValuesTop;
    m.PanelHeight = PanelMainDisp->height();
    m.AnyMeasurementWindow = !MdiArea->subWindowList().isEmpty();
    // Asked through isHidden because this also runs before the window is on screen, when isVisible
    // would be false for every child.
    m.CurrentValuesShown = !StringGridCurrentValues->isHidden();
    m.DispMinMaxShown = !CheckBoxDispMinMax->isHidden();
    m.CurrentValuesHeight = StringGridCurrentValues->height();
    m.DispMinMaxHeight = CheckBoxDispMinMax->height();
    m.LoggerStateHeight = GroupBoxLoggerState->height();
    m.Image2Top = Image2->y();
    m.BatteryLeft = GroupBoxBattery->x();
    m.BatteryTop = GroupBoxBattery->y();
    if (SavedPanelWidth <= 0)
        return;   // before FormCreate has taken the design

    const OnlinePanelPlacement p = PlaceOnlinePanel(m);
    // A new width raises a resize event, which eventFilter turns into another FormResize; the
    // comparison lets that nested call come to rest.
    if (PanelMainDisp->width() != p.PanelWidth)
        PanelMainDisp->setFixedWidth(p.PanelWidth);
    GroupBoxLoggerState->move(p.LoggerState);
    CheckBoxDispMinMax->move(p.DispMinMax);
    StringGridCurrentValues->move(p.CurrentValues);
}

// ---------------------------------------------------------------- dialogs of the Datei menu

void TMainForm::EinstellungSetDataDirectoryExecute()
{
    if (FormSetDataDirectory)
        FormSetDataDirectory->exec();
}

void TMainForm::mnuProgramSettingsClick()
{
    if (FormProgramSettings) {
        // Shown already: it comes to the front and is the active window again.
        FormProgramSettings->show();
        FormProgramSettings->raise();
        FormProgramSettings->activateWindow();
    }
}

// ---------------------------------------------------------------- status bar and panel helpers

void TMainForm::SetStatusPanelText(int panel, const QString &text)
{
    // Valid panels are 0 to 2. Other numbers are ignored here and read back as an empty text by
    // StatusPanelText.
    if (panel < 0 || panel >= 3)
        return;
    QLabel *p = StatusPanels[panel];
    p->setText(text);
    // As wide as designed, wider for a text that would be cut (a port number
    // of three digits, a longer state text); the lamps follow panel 1.
    p->setFixedWidth(std::max(kStatusPanelWidths[panel], p->sizeHint().width()));
}

QString TMainForm::StatusPanelText(int panel) const
{
    return panel >= 0 && panel < 3 ? StatusPanels[panel]->text() : QString();
}

void TMainForm::SetPanelColor(QWidget *panel, const QColor &color)
{
    QPalette p = panel->palette();
    // An invalid colour means unlit and gives the panel the application's button colour.
    if (color.isValid())
        p.setColor(QPalette::Window, color);
    else
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    panel->setPalette(p);
    // Stores the colour as it was asked for, so PanelColor returns an invalid colour for an unlit
    // panel and not the grey of the palette.
    panel->setProperty("PanelColor", color);
}

QColor TMainForm::PanelColor(const QWidget *panel)
{
    return panel->property("PanelColor").value<QColor>();
}

void TMainForm::SetCurrentValuesCell(int column, int row, const QString &text)
{
    // Writes outside the grid are dropped, so callers may write the humidity column without asking
    // whether it is there.
    if (column < 0 || row < 0 || column >= StringGridCurrentValues->columnCount() ||
        row >= StringGridCurrentValues->rowCount())
        return;
    // The table widget takes row before column, the reverse of this method's own parameters.
    QTableWidgetItem *cell = StringGridCurrentValues->item(row, column);
    if (!cell) {
        // A column added later (humidity) gets its cells when first written.
        cell = new QTableWidgetItem;
        // Row 0 and column 0 hold the headings and get the button colour.
        if (row == 0 || column == 0)
            cell->setBackground(palette().button());
        StringGridCurrentValues->setItem(row, column, cell);
    }
    cell->setText(text);
}

QString TMainForm::CurrentValuesCell(int column, int row) const
{
    // A cell never written has no item and reads as an empty text.
    const QTableWidgetItem *cell = StringGridCurrentValues->item(row, column);
    return cell ? cell->text() : QString();
}

// ---------------------------------------------------------------- port ownership

bool TMainForm::refreshOwnsPort() const
{
    // Read from the link at each call and not cached, since the flag can change whenever events
    // are processed. Without a link nobody owns the port.
    return QZLogCalls && QZLogCalls->RefreshOwnsPort;
}

bool TMainForm::portOpen() const
{
    return QZLogCalls && QZLogCalls->PortOpen;
}

void TMainForm::closePortIfOpen()
{
    // Asks first, so it can be called again when the port is already closed or no link exists.
    if (portOpen())
        QZLogCalls->ClosePort();
}

// ---------------------------------------------------------------- what the link shows

void TMainForm::SetLamp(Lamp lamp, bool lit)
{
    // An unlit lamp passes an invalid colour, which SetPanelColor turns into the button colour.
    // Having no default case lets a compiler warn about a lamp added later.
    switch (lamp) {
    case Lamp::AppCom: SetPanelColor(PanelAppCom, lit ? QColor(Qt::darkGreen) : QColor()); break;
    case Lamp::Send: SetPanelColor(PanelSend, lit ? QColor(Qt::green) : QColor()); break;
    case Lamp::Read: SetPanelColor(PanelRead, lit ? QColor(Qt::green) : QColor()); break;
    case Lamp::AutoRun: SetPanelColor(PanelAutoRun, lit ? QColor(Qt::darkGreen) : QColor()); break;
    }
}

bool TMainForm::ComLogVisible() const
{
    return !ListBoxComLog->isHidden();
}

void TMainForm::AppendComLog(const QString &line)
{
    // Lines pile up until the list is cleared, for example by MonitorDeleteClick; scrolling keeps
    // the newest one in view.
    ListBoxComLog->addItem(line);
    ListBoxComLog->scrollToBottom();
}

} // namespace shell
