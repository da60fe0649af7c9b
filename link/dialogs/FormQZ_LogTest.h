#pragma once
// The expert test console "QZ_Log Test": the parameter frame on the left with
// the colour legend of its boxes and the interface box, and on the right the
// pages "Primär" (hand-built commands), "Befehle" (area reads, status dump,
// numbered commands), "Terminal", the transfer test and "Serien-Nr.". Created
// once at start and opened modally from the expert menu; its fields keep their
// contents between openings. Closing it puts the logger back into the Penta
// format and gives the port back to the refresh cycle.
#include "link/dialogs/LogTest.h"

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace qzlink {

class TFrameUlvra;

class TFormQZ_LogTest : public QDialog {
    Q_OBJECT
public:
    explicit TFormQZ_LogTest(QWidget *parent = nullptr);

    LogTest Logic;

    // --- Handlers ---
    void FormShow();
    // Closing is always allowed.
    bool FormCloseQuery();
    void FormClose();
    void RadioGroupCommandsClick();
    void EditAddrChange();
    void EditValueAddrChange();
    void EditIdxChange();
    void EditValueIdxChange();
    void EditOffsetChange();
    void EditCountChange();
    void ButtonSendClick();
    void ButtonGetStructureClick();
    void ButtonGetByteSClick();
    void ButtonGetWordSClick();
    void ButtonGetLongSClick();
    void ButtonGetStringSClick();
    void ButtonGetDataSClick();
    void ButtonGetBlinkLedRdSClick();
    void ButtonGetBeepSClick();
    void ButtonGetIdnSClick();
    void ButtonGetAddrSClick();
    void ButtonStatusDumpClick();
    void ButtonSaveComIniClick();
    void CheckBoxUlvraIndexClick();
    void CheckBoxReadAllLongSClick();
    void ComboBoxNewCommandsChange();
    void EditNewCommandValueChange();
    void EditDateTimeChange();
    void ButtonSendNewClick();
    void TabSheetTerminalShow();
    void TabSheetTerminalHide();
    void TimerTerminalTimer();
    void Button4Click();
    void Button5Click();
    void RadioGroup1Click();
    void ButtonNewChargeSerialClick();
    void ButtonChargeSerialClick();
    void Button6Click();
    void ButtonGetPointerClick();
    void ButtonGetOfsClick();
    void Button2Click();

    // All parameter fields of page "Primär" hidden.
    void HideParameterFields();
    // Section GENERAL of the per-user settings from the two check boxes.
    void SaveSettings();
    // Captions and messages of section "UnitQZ_LogMainTest".
    Q_INVOKABLE void LoadLanguageTexts();

    // The item ticked in RadioGroupCommands / RadioGroup1 (-1: none).
    int RadioGroupCommandsIndex() const;
    int RadioGroup1Index() const;
    // The number of the command chosen in ComboBoxNewCommands (0: a typed text that matches no item).
    int ChosenCommandNumber() const;

    // --- Controls, by their names ---
    TFrameUlvra *FrameUlvra1 = nullptr;
    QGroupBox *GroupBoxLegend = nullptr;
    QGroupBox *GroupBoxInterface = nullptr;
    QPushButton *ButtonSaveComIni = nullptr;
    QPushButton *ButtonComSearch = nullptr;
    QCheckBox *CheckBoxUlvraIndex = nullptr;
    QCheckBox *CheckBoxReadAllLongS = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *TabSheetPrimary = nullptr;
    QWidget *TabSheetCommands = nullptr;
    QWidget *TabSheetTerminal = nullptr;
    QWidget *TabSheetTransferTest = nullptr;
    QWidget *TabSheetSerial = nullptr;

    // Page "Primär"
    QGroupBox *RadioGroupCommands = nullptr;
    QGroupBox *GroupBoxCommand = nullptr;
    QLineEdit *EditCommand = nullptr;
    QPushButton *ButtonSend = nullptr;
    QLabel *LabelAddr = nullptr;
    QLineEdit *EditAddr = nullptr;
    QLabel *LabelValueAddr = nullptr;
    QLineEdit *EditValueAddr = nullptr;
    QLabel *LabelIdx = nullptr;
    QSpinBox *UpDownIdx = nullptr;   // its edit is EditIdx
    QLineEdit *EditIdx = nullptr;
    QLabel *LabelValueIdx = nullptr;
    QLineEdit *EditValueIdx = nullptr;
    QLabel *LabelOffset = nullptr;
    QLineEdit *EditOffset = nullptr;
    QLabel *LabelCount = nullptr;
    QLineEdit *EditCount = nullptr;
    QGroupBox *GroupBoxReply = nullptr;
    QLineEdit *EditTextReceived = nullptr;
    QProgressBar *ProgressBarDump = nullptr;

    // Page "Befehle"
    QPushButton *ButtonGetStructure = nullptr;
    QPushButton *ButtonGetByteS = nullptr;
    QPushButton *ButtonGetWordS = nullptr;
    QPushButton *ButtonGetLongS = nullptr;
    QPushButton *ButtonGetStringS = nullptr;
    QPushButton *ButtonGetDataS = nullptr;
    QPushButton *ButtonGetBlinkLedRdS = nullptr;
    QPushButton *ButtonGetBeepS = nullptr;
    QPushButton *ButtonGetIdnS = nullptr;
    QPushButton *ButtonGetAddrS = nullptr;
    QPushButton *ButtonStatusDump = nullptr;
    QComboBox *ComboBoxNewCommands = nullptr;
    QLabel *LabelNewCommandValue = nullptr;
    QLineEdit *EditNewCommandValue = nullptr;
    QLabel *LabelDateTime = nullptr;
    QLineEdit *EditDateTime = nullptr;
    QLineEdit *EditNewCommand = nullptr;
    QPushButton *ButtonSendNew = nullptr;
    QLineEdit *EditTextNewCommands = nullptr;

    // Page "Terminal"
    QPlainTextEdit *MemoTerminal = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QTimer *TimerTerminal = nullptr;

    // Transfer-test page
    QCheckBox *CheckBoxLifeTest = nullptr;
    QPushButton *Button6 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *LabelPentaReadCount = nullptr;
    QLabel *LabelPentaReadErrCnt = nullptr;
    QLabel *LabelPentaReadRetryCnt = nullptr;
    QPushButton *ButtonGetPointer = nullptr;
    QPushButton *ButtonGetOfs = nullptr;
    QPushButton *Button2 = nullptr;

    // Page "Serien-Nr."
    QGroupBox *GroupBoxSerial = nullptr;
    QGroupBox *GroupBoxSerialNow = nullptr;
    QLabel *LabelSerialNow = nullptr;
    QLabel *StaticTextSerial = nullptr;
    QLabel *LabelChargeNow = nullptr;
    QLabel *StaticTextCharge = nullptr;
    QPushButton *ButtonNewChargeSerial = nullptr;
    QGroupBox *GroupBoxSerialNew = nullptr;
    QLabel *LabelSerial = nullptr;
    QLineEdit *EditSerial = nullptr;
    QLabel *LabelCharge = nullptr;
    QLineEdit *EditCharge = nullptr;
    QPushButton *ButtonChargeSerial = nullptr;

    // The colour legend of the frame's boxes.
    std::vector<QLabel *> LegendLabels;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrameSide();
    void buildPrimaryPage();
    void buildCommandsPage();
    void buildTerminalPage();
    void buildTransferTestPage();
    void buildSerialPage();
    void connectHandlers();
    // The German caption now; the loader replaces it from the key.
    void caption(const char *key, const QString &german, std::function<void(const QString &)> set);

    PrimaryFieldTexts primaryFields() const;
    void rebuildPrimaryCommand(unsigned editedField);
    bool commandFitsOrSay(const QByteArray &command, bool extraLineEnd);
    // A button's page fills after its areas were read.
    void showPagesOf(AreaButton button);
    // A reading area button in the console's turn, and its run (also inside another action).
    void areaButton(QPushButton *button, AreaButton which);
    void readAreaButton(QPushButton *button, AreaButton which);
    void showSerialNow();
    void presetSerial();
    void writeTerminalCommand(const QString &command);
    void appendTerminal(const QByteArray &received);
    void terminalCommand(const QByteArray &command);
    void terminalTick();
    bool terminalPageShown() const;
    void showTransferCounts();
    std::vector<QPushButton *> actionButtons() const;

    std::vector<std::pair<QString, std::function<void(const QString &)>>> m_captions;
    QButtonGroup *m_commandsGroup = nullptr;
    QButtonGroup *m_formatsGroup = nullptr;
    bool m_inTerminalTick = false;
    bool m_closing = false;
};

extern TFormQZ_LogTest *FormQZ_LogTest;

} // namespace qzlink
