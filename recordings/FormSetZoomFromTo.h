#pragma once
// The zoom-range dialog "Berechnung von ... bis ...": a time range chosen by
// calendar day and time of day, which the measurement window marks in its
// table and takes for its statistics. Created once at start and kept for the
// whole run; the window hands it its day list and range, shows it modally
// and marks the rows when Accepted is set.
#include "recordings/SetZoomFromTo.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace platform::gui {
class DateTimePicker;
}

namespace recordings {

class TFormSetZoomFromTo : public QDialog, public SetZoomFromTo {
    Q_OBJECT
public:
    explicit TFormSetZoomFromTo(QWidget *parent = nullptr);
    using SetZoomFromTo::Accepted;

    // Section UnitFormZoomFromTo: the caption, labels, buttons and messages.
    Q_INVOKABLE void LoadLanguageTexts();

    // Handlers.
    void FormShow();
    void ComboBoxDateFromChange(int index);
    void ComboBoxDateToChange(int index);
    void DateTimePickerTimeFromChange();
    void DateTimePickerTimeToChange();
    void ButtonAcceptClick();
    void ButtonCancelClick();
    // Closing by Escape or the frame counts as Abbrechen.
    void reject() override;

    QLabel *LabelZoomHeadline = nullptr;
    QLabel *LabelZoomInfo = nullptr;
    QLabel *Image1 = nullptr;
    QGroupBox *GroupBoxFromTo = nullptr;
    QLabel *LabelFrom = nullptr;
    QComboBox *ComboBoxDateFrom = nullptr;
    platform::gui::DateTimePicker *DateTimePickerTimeFrom = nullptr;
    QLabel *LabelTo = nullptr;
    QComboBox *ComboBoxDateTo = nullptr;
    platform::gui::DateTimePicker *DateTimePickerTimeTo = nullptr;
    QLabel *LabelStatus = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonAccept = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls as the logic's state says; warns sounds the warning. The
    // handlers that setting the controls runs show nothing of their own.
    void showState(bool warns = false);
    bool m_showing = false;
};

extern TFormSetZoomFromTo *FormSetZoomFromTo;

// FormSetZoomFromTo, or (without the program's start: tests, benches) one
// made on first use and kept.
TFormSetZoomFromTo &SetZoomFromToForm();

} // namespace recordings
