#include "shell/FormSetDataDirectory.h"

#include "shell/DataFolderControls.h"
#include "shell/MainForm.h"
#include "shell/WindowActivation.h"

#include <QHBoxLayout>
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
    StatusBarSetDataDirectory = new QStatusBar(this);
    StatusBarSetDataDirectory->setObjectName(QStringLiteral("StatusBarSetDataDirectory"));
    StatusBarSetDataDirectory->setSizeGripEnabled(false);
    ButtonSaveSettings = new QPushButton(QStringLiteral("Einstellung speichern"), this);
    ButtonSaveSettings->setObjectName(QStringLiteral("ButtonSaveSettings"));
    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSaveSettings);
    buttons->addWidget(ButtonCancel);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 6);
    body->addWidget(Controls);
    body->addSpacing(8);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(StatusBarSetDataDirectory);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
    const ProgramSettings settings = MainForm ? static_cast<const ProgramSettings &>(*MainForm) : ProgramSettings{};
    // A failed write is reported in a box of this dialog's own.
    WindowActivation::OwnWindows own(*m_activation);
    if (Controls->Choice.Save(Controls->ChosenMode(), settings))
        accept();
}

void TFormSetDataDirectory::ButtonCancelClick()
{
    reject();
}

} // namespace shell
