/*
 * Wraps the shared DataFolderControls in a modal dialog of its own. Activation refreshes texts,
 * places, mode and write permission in that order; saving hands the chosen mode to Choice.Save and
 * ends the dialog only if the write succeeds.
 */
#include "shell/FormSetDataDirectory.h"

#include "shell/DataFolderControls.h"
#include "shell/MainForm.h"
#include "shell/WindowActivation.h"

#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace shell {

TFormSetDataDirectory *FormSetDataDirectory = nullptr;

TFormSetDataDirectory::TFormSetDataDirectory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetDataDirectory"));
    setWindowTitle(QString::fromUtf8("Voreingestelltes Verzeichnis für die Datenspeicherung"));
    setModal(true);

    Controls = new DataFolderControls(QStringLiteral("Voreinstellung des Datenverzeichnisses"), this);
    auto *body = new QVBoxLayout;
    body->addWidget(Controls);
    body->addSpacing(8);
    const DataFolderDialogFoot foot = LayOutDataFolderDialog(this, body, QStringLiteral("Einstellung speichern"));
    StatusBarSetDataDirectory = foot.StatusBar;
    ButtonSaveSettings = foot.Save;
    ButtonCancel = foot.Cancel;
    // Ties the window to the size its layout asks for: the user cannot resize it, and it adapts
    // when loaded texts need more room. layout() must exist by now, so this follows
    // LayOutDataFolderDialog.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_activation = new WindowActivation(this, [this] { FormActivate(); });
    Controls->Activation = m_activation;
    connect(ButtonSaveSettings, &QPushButton::clicked, this, &TFormSetDataDirectory::ButtonSaveSettingsClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSetDataDirectory::ButtonCancelClick);
}

void TFormSetDataDirectory::FormActivate()
{
    LoadLanguageTexts();
    Controls->ShowPlaces();
    ReadMode();
    CheckPermission();
}

void TFormSetDataDirectory::LoadLanguageTexts()
{
    QString caption;
    // The caption comes back through the pointer and replaces the German title from the
    // constructor.
    Controls->LoadLanguageTexts(&caption, ButtonSaveSettings, ButtonCancel);
    setWindowTitle(caption);
}

void TFormSetDataDirectory::ReadMode()
{
    Controls->ReadMode();
}

void TFormSetDataDirectory::CheckPermission()
{
    StatusBarSetDataDirectory->showMessage(Controls->CheckPermission());
}

void TFormSetDataDirectory::ButtonSaveSettingsClick()
{
    // Save takes a full set of settings along with the mode, so the main window's values go with
    // it unchanged, or the defaults if there is none.
    const ProgramSettings settings = MainForm ? static_cast<const ProgramSettings &>(*MainForm) : ProgramSettings{};
    // A failed write is reported in a box of this dialog's own.
    WindowActivation::OwnWindows own(*m_activation);
    // After a failed write the dialog stays open and keeps the choice.
    if (Controls->Choice.Save(Controls->ChosenMode(), settings))
        accept();
}

void TFormSetDataDirectory::ButtonCancelClick()
{
    reject();
}

} // namespace shell
