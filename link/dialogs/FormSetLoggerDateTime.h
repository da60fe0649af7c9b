#pragma once
// Sets the logger's clock to the PC's date and time or to a date and time the
// user picks. Opened modally by the set-clock handlers of the setup dialogs;
// while it is visible the main window's refresh tick keeps its clock fields
// current (ShowClocks). The command waits in the dialog's turn on the port
// until the refresh cycle has released it, so a click that arrives while a
// tick of the cycle is inside its query never blocks that tick; Cancel ends
// the wait.
#include "link/dialogs/PortTurn.h"
#include "platform/DateTime.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::gui {
class DateTimePicker;
}

namespace qzlink {

class TQZLogCalls;

// Texts of the dialog beyond its captions (section "UnitFormSetLoggerDateTime").
extern QString msgClockOutOfRange;

class TFormSetLoggerDateTime : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPortWaitMs = PortTurn::kPortWaitMs;

    explicit TFormSetLoggerDateTime(QWidget *parent = nullptr);

    // QZLogCalls unless a test puts in its own.
    void SetLink(TQZLogCalls *link) { m_turn.SetLink(link); }
    TQZLogCalls &Link() const { return m_turn.Link(); }

    // Set when a clock was sent to the logger, clear after Cancel.
    unsigned char Transmitted = 0;

    // Section "UnitFormSetLoggerDateTime".
    Q_INVOKABLE void LoadLanguageTexts();
    void FormShow();
    void FormActivate();
    void RadioButtonSetFromPCClick();
    void RadioButtonSetFromManualClick();
    void ButtonTransmitDateTimeClick();
    void ButtonCancelClick();
    // The refresh tick: the logger clock as text, the PC clock, and the
    // pickers follow the PC clock while it is the source.
    void ShowClocks(const QString &loggerTime);
    // The refresh cycle still owns the port: the command waits for it.
    bool WaitingForPort() const;

    QGroupBox *GroupBox2 = nullptr;
    QLabel *LabelLoggerDateTime = nullptr;
    QLineEdit *EditLoggerDateTime = nullptr;
    QRadioButton *RadioButtonSetFromPC = nullptr;
    QLabel *LabelPCDateTime = nullptr;
    QLineEdit *EditPCDateTime = nullptr;
    QRadioButton *RadioButtonSetFromManual = nullptr;
    platform::gui::DateTimePicker *DateTimePickerDate = nullptr;
    platform::gui::DateTimePicker *DateTimePickerTime = nullptr;
    QPushButton *ButtonTransmitDateTime = nullptr;
    QPushButton *ButtonCancel = nullptr;

public slots:
    // Esc and the close box: as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void transmit();
    // Ends the modal showing; from inside the show handler (its clock read
    // lets events run) once the showing has begun.
    void finish(int result);

    // The command's turn on the port: a click while the refresh cycle owns
    // the port returns at once and the clock goes out once the tick has returned.
    PortTurn m_turn;
    bool m_inShowHandler = false;
};

extern TFormSetLoggerDateTime *FormSetLoggerDateTime;

} // namespace qzlink
