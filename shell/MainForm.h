#pragma once
// The MDI main window: menus, actions, tool bar, online panel, status bar with
// its lamps, communication list and background picture; program start-up up to
// the first connection, the language and settings files, expert mode and the
// views, and the orderly close.
//
// Fields and components that other windows use are public and carry the names
// the rest of the program knows them by. The connection (LoggerConnection), the
// online panel's refresh cycle (OnlinePanel), the logger actions (LoggerActions)
// and the measurement-window, help and notes commands (MeasurementFiles)
// are plain classes; the window's methods of the same names hand over to them.
#include "link/dialogs/ProgramLinkHost.h"
#include "shell/ShellSettings.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QStatusBar;
class QTableWidget;
class QTimer;
class QToolBar;

namespace shell {

class LoggerActions;
class MainReadoutHost;
class LoggerConnection;
class OnlinePanel;
class QZLogCallsLink;
class SystemPortProber;
class WidgetTreeView;
class MeasurementFiles;
class MainMenuSwap;
class PictureLabel;

class TMainForm : public QMainWindow,
                  public ProgramSettings,
                  public ProgramRunSettings,
                  public qzlink::ProgramLinkHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- fields used by other windows (zero, false or empty at construction)
    unsigned char OnlineRefreshActive = 0;   // the refresh cycle may read a recording logger's status
    unsigned char ExpertMode = 0;
    unsigned char ReidentifyRequested = 0;   // the next status read re-reads the identification
    int ComPortNumber = 0;
    int BaudRate = 0;
    unsigned char LanguageAccepted = 0;      // a language was accepted in the language dialog
    QStringList OpenDiagramFiles;            // files shown in open measurement windows
    QString CurrentFileName;                 // file the next measurement window opens
    QString MeasureFolder;                   // written, never read
    unsigned char ViewRefreshFlags[16] = {}; // stay 0; measurement windows test their slot
    // Value table of the online panel, degrees Celsius and percent.
    double TempNow = 0, TempMin = 0, TempMax = 0;
    double HumNow = 0, HumMin = 0, HumMax = 0;
    // Layout of the online panel as designed, taken in FormCreate.
    int SavedPanelWidth = 0;
    int SavedLoggerStateTop = 0;
    int SavedDispMinMaxTop = 0;
    int SavedCurrentValuesTop = 0;

    // ---- start-up and close
    void FormCreate();
    void FormShow();
    void TimerDelayedProgStartTimer();
    // Returns whether the window may close.
    bool FormCloseQuery();
    void TimerWaitForCloseTimer();
    void FormClose();
    void DateiBeendenExecute();

    // ---- settings files
    void ReadAccessIni();
    void WriteAccessIni(const QString &mode);
    void ReadUserIni(const QString &path);
    void WriteUserIni(const QString &path);
    static int RegistryLanguage();

    // ---- language texts
    static QString LanguageSuffix(int index);
    static QString SetLanguageFiles(const QString &suffix);
    // The loader (section UnitPrgMain).
    Q_INVOKABLE void LoadLanguageTexts();
    // What the window calls: the loader, then the value table's headings.
    void ReloadLanguageTexts();
    void DateiSpracheExecute();

    // ---- expert mode, views and layout
    void Image2MouseUp(Qt::KeyboardModifiers modifiers);
    void SetExpertMode(bool on);
    void mnuCloseExpInfoClick();
    void mnuAllowAlvikOneSecondClick();
    void AnsichtListeExecute();
    void MonitorDeleteClick();
    void AnsichtToolBarExecute();
    void AnsichtStatusbarExecute();
    void AnsichtStatusPanelExecute();
    void AnsichtBackgroundExecute();
    void EnableLoggerMenus(bool on);
    void FormResize();

    // ---- dialogs of the Datei menu
    void EinstellungSetDataDirectoryExecute();
    void mnuProgramSettingsClick();

    // ---- the plain classes behind the commands
    // Binds the connection, the online panel and the logger actions; they need
    // the port-setup form, which is made after this window, so the start order
    // runs this once every window exists. Before it the commands do nothing.
    void BindLoggerLogic();
    // The logic behind the measurement-window, help and notes commands.
    MeasurementFiles *Files() const { return m_files.get(); }
    LoggerActions *Actions() const { return m_actions.get(); }

    // ---- port scan and connection
    bool ReadComSettings();
    void TakeComSettings();
    void SaveComSettings();
    int ScanComPorts(int map);
    void FillPortList(int map);
    bool ProbePort(int portNumber);
    bool ConnectLogger(bool &recording, bool &changed);
    void ConnectAndShowValues();

    // ---- online panel and refresh cycle
    bool ReadLoggerStatus(bool &recording, bool &changed);
    void ShowStatusTexts(bool recording);
    void ShowConnected();
    void ShowDisconnected();
    void ShowSearching();
    void TimerRefreshOnlineTimer();
    void mnuAutoRefreshClick();
    void SetAutoRefresh(bool on);
    void ShowBatteryGauge(unsigned millivolts);
    void ImageBatteryVoltageClick();
    void TakeCurrentValues();
    void TrackMinMax();
    void ShowCurrentValues();
    void StringGridCurrentValuesDblClick();
    void CheckBoxDispMinMaxClick();

    // ---- logger actions
    void ActionLoggerSetupExecute();
    void ActionLoggerStatusExecute();
    void ActionLoggerAuslesenExecute();
    void ActionLoggerDescriptionsExecute();
    void mnuSensCalClick();
    void ActionLoggerStartenExecute();
    void ActionLoggerStoppenExecute();
    void ActionLoggerStoppAndReadExecute();
    void TimerWaitForDumpTimer();
    void EinstellungZeitsteuerungExecute();
    void BitBtnSetRtcClick();
    void ActionLoggerDiagExecute();
    void mnuFormUlvraClick();
    void LoggerSonstigeParameter1Click();
    void QZLOGTest1Click();
    void mnuLoadSetAndDisplayClick();
    void WriteRecordCount();
    void ClearRecordCount();

    // ---- measurement windows, help and notes
    void DateiMesswerteLadenExecute();
    bool AskOpenDiagramAgain(const QString &path);
    static QString ShortenPath(const QString &path, int maximum);
    QString DefaultMeasureFolder() const;
    void DateiDruckenExecute();
    void Datei1Click();
    void WindowClose1Execute();
    void HelpTableContents1Execute();
    void HelpNotesEditExecute();
    void HelpAboutExecute();

    // ---- what the link shows here: the lamps and the communication list
    void SetLamp(qzlink::Lamp lamp, bool lit) override;
    bool ComLogVisible() const override;
    void AppendComLog(const QString &line) override;

    // ---- status bar: panels 0 to 2 as the class library numbers them
    static constexpr int kStatusPanelWidths[3] = {50, 150, 50};   // as designed
    void SetStatusPanelText(int panel, const QString &text);
    QString StatusPanelText(int panel) const;
    // A lamp or state dot in a colour; an invalid colour is the button face.
    static void SetPanelColor(QWidget *panel, const QColor &color);
    static QColor PanelColor(const QWidget *panel);
    // A cell of the value table, column first as the class library counts.
    void SetCurrentValuesCell(int column, int row, const QString &text);
    QString CurrentValuesCell(int column, int row) const;

    // ---- components
    QToolBar *ToolBarMainExecutes = nullptr;
    QFrame *PanelMainDisp = nullptr;
    QFrame *Panel2 = nullptr;
    PictureLabel *Image2 = nullptr;              // logo
    PictureLabel *ImageConnected = nullptr;      // connection picture, tag in property "Tag"
    QLabel *PanelOnline = nullptr;               // state dot
    QLabel *LabelOnline = nullptr;
    QLabel *StaticTextIdnIdentname = nullptr;
    QLabel *StaticTextIdnDevicename = nullptr;
    QLabel *StaticTextIsLog = nullptr;
    QGroupBox *GroupBoxBattery = nullptr;
    QFrame *PanelBatteryVoltage = nullptr;
    PictureLabel *ImageBatteryVoltage = nullptr;
    PictureLabel *ImageAttention = nullptr;
    QLabel *StaticTextBatteryVoltage = nullptr;
    QLabel *LabelVcc = nullptr;
    QGroupBox *GroupBoxLoggerRtc = nullptr;
    QLabel *LabelLoggerRtc = nullptr;
    QLabel *StaticTextLoggerDateTime = nullptr;
    QPushButton *BitBtnSetRtc = nullptr;
    QGroupBox *GroupBoxLoggerState = nullptr;
    QLabel *LabelDumpStatus = nullptr;
    QLabel *LabelDumpMaxCount = nullptr;
    QLabel *LabelLogStartTime = nullptr;
    QLabel *LabelLogStoppTime = nullptr;
    QLabel *LabelLogStoppPeriod = nullptr;
    QLabel *LabelLogRtcMeas = nullptr;
    QCheckBox *CheckBoxDispMinMax = nullptr;
    QCheckBox *CheckBoxRefreshMinMax = nullptr;
    QTableWidget *StringGridCurrentValues = nullptr;
    QListWidget *ListBoxComLog = nullptr;
    QMenu *PopupMenuMonitor = nullptr;
    QMdiArea *MdiArea = nullptr;                 // the MDI client
    PictureLabel *Image1 = nullptr;              // background picture
    QStatusBar *StatusBarMain = nullptr;
    QLabel *StatusPanels[3] = {nullptr, nullptr, nullptr};
    QFrame *Panel1 = nullptr;
    QLabel *LabelMode = nullptr;
    QLabel *PanelAutoRun = nullptr;              // lamp "T"
    QLabel *PanelAppCom = nullptr;               // lamp "P"
    QLabel *PanelRead = nullptr;                 // lamp "R"
    QLabel *PanelSend = nullptr;                 // lamp "W"
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *LabelLenTest = nullptr;
    QFileDialog *OpenDialog3 = nullptr;
    QString OpenDialog3Filter;                   // as the class library writes it: "text|pattern"
    QString OpenDialog3Title;
    QList<QPixmap> ImageList1, ImageList2, ImageListState, ImageListStateDot;
    QTimer *TimerDelayedProgStart = nullptr;
    QTimer *TimerRefreshOnline = nullptr;
    QTimer *TimerWaitForClose = nullptr;
    QTimer *TimerWaitForDump = nullptr;

    // Menus (their menuAction() is the menu item).
    QMenu *Datei1 = nullptr;
    QMenu *Ansicht1 = nullptr;
    QMenu *mnuLogger = nullptr;
    QMenu *mnuLogStopp = nullptr;                // "Logger-Schnellstopp ..."
    QMenu *Diagramm1 = nullptr;
    QMenu *Fenster1 = nullptr;
    QMenu *MenuExtras = nullptr;
    QMenu *MenuExpert = nullptr;
    QMenu *Hilfe1 = nullptr;
    QMenu *Einstellungen1 = nullptr;             // never shown

    // Actions.
    QAction *ActionLoggerDescriptions = nullptr;
    QAction *DateiSprache = nullptr;
    QAction *EinstellungSetDataDirectory = nullptr;
    QAction *DateiApplikationsInfo = nullptr;
    QAction *DateiDrucken = nullptr;
    QAction *DateiBeenden = nullptr;
    QAction *AnsichtToolBar = nullptr;
    QAction *AnsichtStatusbar = nullptr;
    QAction *AnsichtStatusPanel = nullptr;
    QAction *AnsichtBackground = nullptr;
    QAction *AnsichtListe = nullptr;
    QAction *ActionLoggerStatus = nullptr;
    QAction *ActionLoggerStarten = nullptr;
    QAction *ActionLoggerStoppAndRead = nullptr;
    QAction *ActionLoggerStoppen = nullptr;
    QAction *ActionLoggerSetup = nullptr;
    QAction *ActionLoggerAuslesen = nullptr;
    QAction *EinstellungZeitsteuerung = nullptr;
    QAction *ActionLoggerDiag = nullptr;
    QAction *DateiMesswerteLaden = nullptr;
    QAction *WindowArrange1 = nullptr;
    QAction *WindowCascade1 = nullptr;
    QAction *WindowTileHorizontal1 = nullptr;
    QAction *WindowTileVertical1 = nullptr;
    QAction *WindowMinimizeAll1 = nullptr;
    QAction *WindowClose1 = nullptr;
    QAction *HelpTableContents1 = nullptr;
    QAction *HelpNotesEdit = nullptr;
    QAction *HelpAbout = nullptr;

    // Menu items of their own (those that stand for an action follow it).
    QAction *mnuFileLanguage = nullptr;
    QAction *mnuProgramSettings = nullptr;
    QAction *mnuAutoRefresh = nullptr;
    QAction *mnuLogStart = nullptr;
    QAction *mnuSensCal = nullptr;
    QAction *LoggerSonstigeParameter1 = nullptr;
    QAction *mnuFormUlvra = nullptr;
    QAction *QZLOGTest1 = nullptr;
    QAction *mnuStartConnection = nullptr;
    QAction *mnuLoadSetAndDisplay = nullptr;
    QAction *mnuAllowAlvikOneSecond = nullptr;
    QAction *mnuCloseExpInfo = nullptr;
    QAction *MonitorDelete = nullptr;
    QAction *MonitorCancel = nullptr;

signals:
    // The window has closed; the program ends its message loop.
    void mainWindowClosed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The design size, centred on the primary screen.
    void placeAtDesignSize();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildOnlinePanel(QWidget *parent);
    void buildStatusBar();
    void buildClientArea();
    void buildTimers();
    void loadPictures();
    void placeBackground();
    void placeLamps();
    // The battery voltage and its unit beside the gauge, each as wide as its text needs.
    void placeBatteryTexts();
    void showComLogMenu(const QPoint &pos);
    void applyOpenDialogTexts();
    // Every action whose caption and hint come from the language file.
    QList<QAction *> actionsWithTexts() const;
    bool refreshOwnsPort() const;
    bool portOpen() const;
    void closePortIfOpen();

    std::unique_ptr<MeasurementFiles> m_files;
    std::unique_ptr<MainMenuSwap> m_menuSwap;   // the active measurement window's menus in the bar
    std::unique_ptr<WidgetTreeView> m_view;
    std::unique_ptr<QZLogCallsLink> m_link;
    std::unique_ptr<SystemPortProber> m_prober;
    std::unique_ptr<LoggerConnection> m_connection;
    std::unique_ptr<OnlinePanel> m_panel;
    std::unique_ptr<LoggerActions> m_actions;
    std::unique_ptr<MainReadoutHost> m_readoutHost;   // the read-out dialog's view of this window

    QList<QAction *> m_unusedActions;   // held, never shown
    QList<QAction *> m_ownMenuItems;    // menu items that stand for no action
    QList<QMenu *> m_menus;
    QPixmap m_background;
    bool m_shownOnce = false;
    bool m_closed = false;
};

extern TMainForm *MainForm;

} // namespace shell
