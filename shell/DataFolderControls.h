#pragma once
// The data-folder controls: the four places with their radio buttons and
// panels, the folder of each and the button of the folder browser. The
// data-folder dialog shows them on its own, the program-settings dialog on
// its page "Dateiverzeichnisse"; each dialog adds its status line and buttons.
#include "shell/DataFolderChoice.h"

#include <QWidget>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace shell {

class WindowActivation;

class DataFolderControls : public QWidget {
    Q_OBJECT
public:
    // titleText: the dialog's German title above the explanation.
    DataFolderControls(const QString &titleText, QWidget *parent);

    DataFolderChoice Choice;
    // The activation watch of the dialog, told of the boxes and the browser
    // these controls open.
    WindowActivation *Activation = nullptr;

    // Reads, from section UnitFormSetDataDirectory, the form's caption
    // (FormSetDataDirectoryCaption) into formCaption unless it is null, the
    // captions of these controls and of the dialog's two buttons, and then
    // the five message texts.
    void LoadLanguageTexts(QString *formCaption, QPushButton *saveButton, QPushButton *cancelButton);
    // Works out the three fixed places and shows them as they are.
    void ShowPlaces();
    // Ticks the stored mode's button (none for an unknown mode) and shows the
    // free folder for it.
    void ReadMode();
    // The rights probe; returns the status-line text.
    QString CheckPermission();
    // The click handler of all four radio buttons: the panel of the sender shows as chosen.
    void RadioButtonAllUsersClick(QObject *sender);
    void ButtonChangeFreePathClick();
    DataFolderMode ChosenMode() const;

    QLabel *LabelSetDataDirectoryTitle = nullptr;
    QLabel *LabelSetDataDirectory = nullptr;
    QRadioButton *RadioButtonAllUsers = nullptr;
    QRadioButton *RadioButtonCurrentUser = nullptr;
    QRadioButton *RadioButtonProgram = nullptr;
    QRadioButton *RadioButtonFreeData = nullptr;
    QFrame *PanelAllUsers = nullptr;
    QFrame *PanelCurrentUser = nullptr;
    QFrame *PanelProgram = nullptr;
    QFrame *PanelFreeData = nullptr;
    QLabel *LabelAllUsers = nullptr;
    QLabel *LabelCurrentUser = nullptr;
    QLabel *LabelProgram = nullptr;
    QLabel *LabelFreeData = nullptr;
    QLabel *StaticTextAllUsersPath = nullptr;
    QLabel *StaticTextCurrentUserPath = nullptr;
    QLabel *StaticTextProgramPath = nullptr;
    QLabel *StaticTextFreeDataPath = nullptr;
    QPushButton *ButtonChangeFreePath = nullptr;

    // The colours of a panel as it is chosen and as it is not.
    static const QColor &ChosenPanelColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // FreeDataPath, its leading folders shortened to fit its text's width
    // (once the layout has taken the texts just set).
    void showFreeDataPath();
    void fitFreeDataPath();
    QRadioButton *radioOf(DataFolderMode mode) const;
};

// The foot of both dialogs: the save and cancel buttons under the dialog's
// body and the status line along its bottom edge (ButtonSaveSettings,
// ButtonCancel "Abbrechen", StatusBarSetDataDirectory). Lays the dialog out.
struct DataFolderDialogFoot {
    QStatusBar *StatusBar = nullptr;
    QPushButton *Save = nullptr;
    QPushButton *Cancel = nullptr;
};
DataFolderDialogFoot LayOutDataFolderDialog(QDialog *dialog, QVBoxLayout *body, const QString &saveCaption);

// The shell's folder browser: a tree of folders below the root with the
// instruction text above it, no button for a new folder, starting on a
// folder; the chosen folder, nothing after Cancel.
std::optional<QString> BrowseForFolder(QWidget *parent, const QString &hint, const QString &start);

} // namespace shell
