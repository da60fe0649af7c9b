#pragma once
// The connection sequence shown before the setup, status, read-out, names and
// calibration actions: it checks that the port is open and the logger answers
// in the Penta mode, reads the identification, the area addresses (once per
// connection) and the parameter areas into ReadImage, ticks each step in a
// check list and sets ImageValid when everything succeeded. It never opens the
// port; after a failure it closes it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace qzlink {

// What the sequence needs of the link object and the parameter image. The
// default binding (BindToLink) reaches QZLogCalls and FormUlvra; tests put in
// their own steps.
struct ConnectionSteps {
    std::function<bool()> PortOpen;
    std::function<bool()> IsPentaActive;
    std::function<bool()> ReadIdentification;
    std::function<bool()> AddressesRead;          // AddrS entry 0 is 0 or more
    std::function<bool()> ReadAccessAddresses;
    std::function<void()> MarkAddressesUnread;    // AddrS entry 0 := -1
    std::function<bool()> ReadStringSName;
    std::function<bool()> ReadStringSPcInfo;
    std::function<bool()> ReadByteS;
    std::function<bool()> ReadWordS;
    std::function<bool()> ReadLongS;
    std::function<bool()> ReadBlinkLedRdS;
    std::function<bool()> ReadBeepS;
    std::function<void()> ClosePort;
    std::function<bool()> ImageValid;
    std::function<void(bool)> SetImageValid;
    // Texts of the identification record and of StringS slot 0.
    std::function<QString()> DeviceName;
    std::function<QString()> Serial;
    std::function<QString()> Firmware;
    std::function<QString()> Name;
};

// The steps bound to QZLogCalls and FormUlvra.
ConnectionSteps BindToLink();

// The dialog's logic without widgets.
class StartConnectionLogic {
public:
    StartConnectionLogic();
    virtual ~StartConnectionLogic() = default;

    enum class RowState { Pending, Ticked, Greyed };
    struct Row {
        QString Text;
        RowState State = RowState::Pending;
    };
    static constexpr int kProgressMaximum = 168;

    ConnectionSteps Steps;

    // What the form shows.
    std::vector<Row> Rows;
    int Progress = 0;
    QString ButtonCaption;
    bool ButtonEnabled = true;
    bool ButtonVisible = false;
    QString DeviceText, SerialText, FirmwareText, NameText;

    // Runs the whole sequence once; true when every step succeeded.
    bool RunSequence();
    // Both ImageValid and the port open: the caller may go on.
    bool Ready() const;

    void LoadLanguageTexts();

    QString msgPortAvailable;
    QString msgOpenPort;
    QString msgSetPentaMode;
    QString msgErrorOnSetPentaMode;
    QString msgReadLoggerId;
    QString msgErrorOnReadLoggerId;
    QString msgReadAccessAddrs;
    QString msgErrorOnReadAccessAddrs;
    QString msgReadDataArea;
    QString msgErrorOnReadDataArea;
    QString msgErrorsOccured;
    QString msgNewTrial;
    QString msgContinue;

protected:
    // The rows, the bar, the texts or the button changed; the form repaints.
    virtual void Changed() {}

private:
    void addRow(const QString &text);
    void tick(int progress);
    bool fail(const QString &message);
    bool runRows();
};

class TFormStartConnection : public QDialog, public StartConnectionLogic {
    Q_OBJECT
public:
    explicit TFormStartConnection(QWidget *parent = nullptr);

    void FormShow();
    void Timer1Timer();
    void ButtonStartConnectionClick();

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *LabelDevice = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LabelFirmware = nullptr;
    QLabel *LabelSerial = nullptr;
    QLabel *StaticTextDevice = nullptr;
    QLabel *StaticTextName = nullptr;
    QLabel *StaticTextFirmware = nullptr;
    QLabel *StaticTextSerial = nullptr;
    QListWidget *CheckListBoxProgress = nullptr;
    QProgressBar *ProgressBarRead = nullptr;
    QPushButton *ButtonStartConnection = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void Changed() override;

private:
    void loadCaptions();
};

extern TFormStartConnection *FormStartConnection;

} // namespace qzlink
