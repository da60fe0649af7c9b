#pragma once
// The data-folder dialog: the user picks the folder under which the program
// keeps its measurement files, settings-image files and missing-key log,
// among four places. Each time it becomes the program's active window it
// reloads its texts, shows the places and the stored choice, and probes
// whether ini/Access.ini may be written. The main window opens it modally.
#include <QDialog>

class QPushButton;
class QStatusBar;

namespace shell {

class DataFolderControls;
class WindowActivation;

class TFormSetDataDirectory : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetDataDirectory(QWidget *parent = nullptr);

    void FormActivate();
    void ButtonSaveSettingsClick();
    void ButtonCancelClick();
    // Section UnitFormSetDataDirectory: the caption, the controls' captions
    // and the five message texts.
    Q_INVOKABLE void LoadLanguageTexts();
    void ReadMode();
    void CheckPermission();

    DataFolderControls *Controls = nullptr;   // the places, their panels and the browser button
    QStatusBar *StatusBarSetDataDirectory = nullptr;
    QPushButton *ButtonSaveSettings = nullptr;
    QPushButton *ButtonCancel = nullptr;

private:
    WindowActivation *m_activation = nullptr;
};

extern TFormSetDataDirectory *FormSetDataDirectory;

} // namespace shell
