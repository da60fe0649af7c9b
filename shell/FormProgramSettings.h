#pragma once
// The program-settings dialog: the data folder (as the data-folder dialog
// offers it), the start mode and the table, statistics and MKT presets of
// ini/Access.ini. It is shown without blocking; each time it becomes the
// program's active window it shows the main window's values again (unsaved
// changes go) and probes whether ini/Access.ini may be written.
#include "shell/ProgramSettingsFields.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace shell {

class DataFolderControls;
class TFrameMKT;
class WindowActivation;

class TFormProgramSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgramSettings(QWidget *parent = nullptr);

    void FormActivate();
    void ButtonSaveSettingsClick();
    void ButtonCancelClick();
    // Section UnitFormSetDataDirectory, as the data-folder dialog reads it,
    // but for the caption: this dialog's stays German.
    Q_INVOKABLE void LoadLanguageTexts();
    // The stored mode and every other control from the main window's values.
    void ReadSettings();
    void CheckPermission();

    // What the controls other than the data folder's show now, and filling them.
    ProgramSettingsControls ShownControls() const;
    void ShowControls(const ProgramSettingsControls &controls);

    QLabel *LabelProgramSettingsTitle = nullptr;
    QLabel *LabelProgramSettings = nullptr;
    QTabWidget *PageControlProgramSettings = nullptr;
    QWidget *TabSheetDataDirectory = nullptr;
    DataFolderControls *Controls = nullptr;   // the page "Dateiverzeichnisse"
    QWidget *TabSheetStart = nullptr;
    QGroupBox *GroupBoxStart = nullptr;
    QRadioButton *RadioButtonStartOnline = nullptr;
    QRadioButton *RadioButtonStartOffline = nullptr;
    QWidget *TabSheetView = nullptr;
    QCheckBox *CheckBoxUseLimits = nullptr;
    QCheckBox *CheckBoxShowStdAviation = nullptr;
    QCheckBox *CheckBoxShowVariance = nullptr;
    QCheckBox *CheckBoxTabShowMKTResult = nullptr;
    QCheckBox *CheckBoxTabShowLifetime = nullptr;
    QWidget *TabSheetMKT = nullptr;
    TFrameMKT *FrameMKTSetup = nullptr;
    QStatusBar *StatusBarSetDataDirectory = nullptr;
    QPushButton *ButtonSaveSettings = nullptr;
    QPushButton *ButtonCancel = nullptr;

private:
    WindowActivation *m_activation = nullptr;
};

extern TFormProgramSettings *FormProgramSettings;

} // namespace shell
