#pragma once
// The chart settings dialog: the ends of the time axis (changed through the
// date-time dialog), the ends of the value axes, minor ticks, the 2D line
// width and the time length. Created once at start and kept for the whole
// run; the measurement window fills it, shows it modally and applies what
// it says when Accepted is set.
#include "recordings/GrafSettingsValues.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::gui {
class UpDown;
}

namespace recordings {

class TGrafSettings : public QDialog, public GrafSettingsValues {
    Q_OBJECT
public:
    explicit TGrafSettings(QWidget *parent = nullptr);
    using GrafSettingsValues::Accepted;

    // Section UnitGrafSet: the captions and the six messages.
    Q_INVOKABLE void LoadLanguageTexts();
    // Label1: the file's path shortened to the label's width.
    void SetFileName(const QString &path);

    // Handlers.
    void FormActivate();
    void ButtonChangeMinDateTimeClick();
    void ButtonChangeMaxDateTimeClick();
    void ButtonAcceptClick();
    void ButtonCancelClick();

    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    QGroupBox *GroupBoxTimeAxis = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *LabelMinDateTime = nullptr;
    QLabel *StaticTextDateMinimum = nullptr;
    QLabel *StaticTextTimeMinimum = nullptr;
    QPushButton *ButtonChangeMinDateTime = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *LabelMaxDateTime = nullptr;
    QLabel *StaticTextDateMaximum = nullptr;
    QLabel *StaticTextTimeMaximum = nullptr;
    QPushButton *ButtonChangeMaxDateTime = nullptr;
    QLabel *LabelBottomTicks = nullptr;
    QLineEdit *EditBottomTicks = nullptr;
    platform::gui::UpDown *UpDownBottomTicks = nullptr;
    QGroupBox *GroupBoxTempAxis = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *EditTempMinimum = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *EditTempMaximum = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *LabelLeftTicks = nullptr;
    QLineEdit *EditLeftTicks = nullptr;
    platform::gui::UpDown *UpDownLeftTicks = nullptr;
    QGroupBox *GroupBoxLineWidth = nullptr;
    QLineEdit *EditLineWidth = nullptr;
    platform::gui::UpDown *UpDownLineWidth = nullptr;
    QGroupBox *GroupBoxTimeLength = nullptr;
    QLineEdit *EditTimeLength = nullptr;
    platform::gui::UpDown *UpDownTimeLength = nullptr;
    QPushButton *ButtonAccept = nullptr;
    QPushButton *ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One end of the time axis through the date-time dialog.
    void changeEnd(bool start);
    void showTimes();
    QString m_fileName;
};

extern TGrafSettings *GrafSettings;

// GrafSettings, or (without the program's start: tests, benches) one made on
// first use and kept.
TGrafSettings &GrafSettingsForm();

} // namespace recordings
