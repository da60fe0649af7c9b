#pragma once
// The date-time dialog: one date and time entered with up-down controls,
// for the chart settings dialog's ends of the time axis. Created once at
// start and kept for the whole run. The caller sets the caption, the two
// headings, the start value and the year range (Prepare), shows it modally
// and takes Result when Accepted is set.
#include "recordings/NewDateTime.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::gui {
class UpDown;
}

namespace recordings {

class TFormNewDateTime : public QDialog, public NewDateTime {
    Q_OBJECT
public:
    explicit TFormNewDateTime(QWidget *parent = nullptr);
    // The field, not the dialog's result code of the same name.
    using NewDateTime::Accepted;

    // What the caller sets before showing: the caption, the texts of
    // LabelCurrentDate and LabelSetDate (kept over the language texts when
    // not empty), InitialDateTime, the range of UpDownSetDateYear, and
    // Accepted := 0.
    void Prepare(const QString &caption, const QString &currentDateText, const QString &setDateText,
                 platform::TDateTime initial, int yearMin, int yearMax);

    // Section UnitFormNewDateTime: the captions and the three messages.
    Q_INVOKABLE void LoadLanguageTexts();

    // Handlers.
    void FormShow();
    void FormActivate();
    void ButtonAcceptClick();
    void ButtonCancelClick();
    void UpDownSetDateYearClick() { AdjustDay(); }
    void UpDownSetDateMonthClick() { AdjustDay(); }
    void UpDownSetDateDayClick() { AdjustDay(); }
    void UpDownSetDateDayChangingEx(bool &allowChange, int newValue, bool upward);
    void UpDownSetTimeHoursClick() { ShowNewTime(); }
    void UpDownSetTimeMinutesClick() { ShowNewTime(); }
    void UpDownSetTimeSecondsClick() { ShowNewTime(); }
    // The day kept within its month, and the new date shown.
    void AdjustDay();
    void ShowNewTime();

    platform::gui::UpDown *UpDownSetDateYear = nullptr;
    platform::gui::UpDown *UpDownSetDateMonth = nullptr;
    platform::gui::UpDown *UpDownSetDateDay = nullptr;
    platform::gui::UpDown *UpDownSetTimeHours = nullptr;
    platform::gui::UpDown *UpDownSetTimeMinutes = nullptr;
    platform::gui::UpDown *UpDownSetTimeSeconds = nullptr;
    QLineEdit *EditSetDateYear = nullptr;
    QLineEdit *EditSetDateMonth = nullptr;
    QLineEdit *EditSetDateDay = nullptr;
    QLineEdit *EditSetTimeHours = nullptr;
    QLineEdit *EditSetTimeMinutes = nullptr;
    QLineEdit *EditSetTimeSeconds = nullptr;
    QLabel *StaticTextOldDate = nullptr;
    QLabel *StaticTextOldTime = nullptr;
    QLabel *StaticTextSetDate = nullptr;
    QLabel *StaticTextSetTime = nullptr;
    QLabel *LabelSetDate = nullptr;
    QLabel *LabelSetTime = nullptr;
    QLabel *LabelYearMonthDay = nullptr;
    QLabel *LabelHourMinuteSecond = nullptr;
    QLabel *Labelddmmyy = nullptr;
    QLabel *Labelhhmmss = nullptr;
    QLabel *LabelCurrentDate = nullptr;
    QLabel *LabelNewDate = nullptr;
    QLabel *LabelNewTime = nullptr;
    QPushButton *ButtonAccept = nullptr;
    QPushButton *ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_currentDateText;
    QString m_setDateText;
};

extern TFormNewDateTime *FormNewDateTime;

// FormNewDateTime, or (without the program's start: tests) one made on first
// use and kept.
TFormNewDateTime &NewDateTimeForm();

} // namespace recordings
