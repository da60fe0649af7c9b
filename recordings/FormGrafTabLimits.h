#pragma once
// The alarm-limits dialog "Grenzwerte bearbeiten": the low and high limit of
// each sensor of the file with its enable, for the measurement window's limit
// lines and the table's colours. Created once at start and kept for the
// whole run; the window fills it, shows it modally and takes the edits and
// boxes when Accepted is set.
#include "recordings/GrafTabLimits.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace recordings {

class TFormGrafTabLimits : public QDialog, public GrafTabLimits {
    Q_OBJECT
public:
    explicit TFormGrafTabLimits(QWidget *parent = nullptr);
    using GrafTabLimits::Accepted;

    // Section UnitGrafTabLimits: the caption, the groups, labels and boxes,
    // the humidity units and the two messages.
    Q_INVOKABLE void LoadLanguageTexts();

    // Handlers.
    void FormShow();
    void FormActivate();
    void ButtonAcceptClick();
    void ButtonCancelClick();
    // Closing by Escape or the frame counts as Abbrechen.
    void reject() override;

    // The six edits and boxes in the order of GrafTabLimits::Edit.
    QLineEdit *LimitEdit(int edit) const;
    QCheckBox *LimitCheckBox(int edit) const;

    QGroupBox *GroupBoxAlarmSettings = nullptr;
    QGroupBox *GroupBoxTint = nullptr;
    QLabel *LabelTint = nullptr;
    QCheckBox *CheckBoxAlarmTintLo = nullptr;
    QLineEdit *EditAlarmTintLo = nullptr;
    QLabel *LabelAlarmTintLoUnit = nullptr;
    QCheckBox *CheckBoxAlarmTintHi = nullptr;
    QLineEdit *EditAlarmTintHi = nullptr;
    QLabel *LabelAlarmTintHiUnit = nullptr;
    QGroupBox *GroupBoxText = nullptr;
    QLabel *LabelText = nullptr;
    QCheckBox *CheckBoxAlarmTextLo = nullptr;
    QLineEdit *EditAlarmTextLo = nullptr;
    QLabel *LabelAlarmTextLoUnit = nullptr;
    QCheckBox *CheckBoxAlarmTextHi = nullptr;
    QLineEdit *EditAlarmTextHi = nullptr;
    QLabel *LabelAlarmTextHiUnit = nullptr;
    QGroupBox *GroupBoxHumidity = nullptr;
    QLabel *LabelHumidity = nullptr;
    QCheckBox *CheckBoxAlarmHumidityLo = nullptr;
    QLineEdit *EditAlarmHumidityLo = nullptr;
    QLabel *LabelAlarmHumidityLoUnit = nullptr;
    QCheckBox *CheckBoxAlarmHumidityHi = nullptr;
    QLineEdit *EditAlarmHumidityHi = nullptr;
    QLabel *LabelAlarmHumidityHiUnit = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonAccept = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormGrafTabLimits *FormGrafTabLimits;

// FormGrafTabLimits, or (without the program's start: tests, benches) one
// made on first use and kept.
TFormGrafTabLimits &GrafTabLimitsForm();

} // namespace recordings
