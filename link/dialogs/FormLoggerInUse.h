#pragma once
// Asked by the stop handlers of the setup dialogs when the logger records:
// stop and read out, stop only, or go on with the settings without stopping.
// The answer stays in Choice after the dialog has closed, until it is shown again.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qzlink {

// The dialog's logic without widgets.
class LoggerInUseLogic {
public:
    enum : unsigned char { StopAndRead = 1, StopOnly = 2, ContinueWithSettings = 3, Cancelled = 255 };

    unsigned char Choice = StopAndRead;
    // CheckBox1 "später nochmals warnen ..." follows the choice; nothing reads it.
    bool LaterWarnChecked = false;
    bool LaterWarnEnabled = false;

    void Reset() { Choice = StopAndRead; LaterWarnChecked = false; LaterWarnEnabled = false; }
    void RadioButtonStopReadGoClick() { Choice = StopAndRead; LaterWarnChecked = false; LaterWarnEnabled = false; }
    void RadioButtonStopGoClick() { Choice = StopOnly; LaterWarnChecked = true; LaterWarnEnabled = true; }
    void RadioButtonNoStopGoClick() { Choice = ContinueWithSettings; LaterWarnChecked = true; LaterWarnEnabled = true; }
    void ButtonCancelClick() { Choice = Cancelled; }
};

class TFormLoggerInUse : public QDialog, public LoggerInUseLogic {
    Q_OBJECT
public:
    explicit TFormLoggerInUse(QWidget *parent = nullptr);

    void LoadLanguageTexts();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *StaticText1 = nullptr;
    QRadioButton *RadioButtonStopReadGo = nullptr;
    QRadioButton *RadioButtonStopGo = nullptr;
    QRadioButton *RadioButtonNoStopGo = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    // The close box: the choice that is selected stays.
    void reject() override;

private:
    void FormShow();
    void showLaterWarn();
};

extern TFormLoggerInUse *FormLoggerInUse;

} // namespace qzlink
