/*
 * Lets the user pick a settings-image file, loads it into an image holder and shows it in the
 * embedded frame. Button1Click drives the path: chooseFile asks for the name, ReadSettingsFile
 * loads the file, and the frame's pages are refilled only on success. Loader and frame have to
 * work on the same holder, which SetImageHolder sees to.
 */
#include "recordings/FormLoadSetAndDisplay.h"

#include "link/FormUlvra.h"
#include "link/dialogs/FrameUlvra.h"
#include "platform/Format.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

TFormLoadSetAndDisplay *FormLoadSetAndDisplay = nullptr;

namespace {
const QString kFilter = QStringLiteral("Settings (.set)|*.set");
}

TFormLoadSetAndDisplay::TFormLoadSetAndDisplay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoadSetAndDisplay"));
    setWindowTitle(QStringLiteral("FormLoadSetAndDisplay"));
    Button1 = new QPushButton(QStringLiteral("Laden"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TFormLoadSetAndDisplay::Button1Click);
    FrameUlvra1 = new qzlink::TFrameUlvra(this);
    FrameUlvra1->setObjectName(QStringLiteral("FrameUlvra1"));
    OpenDialogSettings = new QFileDialog(this);
    OpenDialogSettings->setObjectName(QStringLiteral("OpenDialogSettings"));
    OpenDialogSettings->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialogSettings->setFileMode(QFileDialog::ExistingFile);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(buttons);
    all->addWidget(FrameUlvra1, 1);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormLoadSetAndDisplay::SetImageHolder(qzlink::TFormUlvra *holder)
{
    // With null here, ReadSettingsFile falls back to FormUlvra.
    m_image = holder;
    FrameUlvra1->SetImageHolder(holder);
}

bool TFormLoadSetAndDisplay::chooseFile(QString &chosen)
{
    // No start folder: the dialog opens where the system puts it.
    OpenDialogSettings->setDefaultSuffix(QStringLiteral("set"));
    const QStringList filters = platform::gui::NameFilters(kFilter);
    OpenDialogSettings->setNameFilters(filters);
    // value(0) yields an empty string for an empty list, where first() would not be allowed.
    OpenDialogSettings->selectNameFilter(filters.value(0));
    return platform::gui::AskFileDialog(*OpenDialogSettings, OpenDialogResponder, chosen);
}

void TFormLoadSetAndDisplay::Button1Click()
{
    QString chosen;
    // Cancelling leaves the image and the pages as they were.
    if (!chooseFile(chosen))
        return;
    if (ReadSettingsFile(chosen))
        FrameUlvra1->ShowImagePages(true);
}

bool TFormLoadSetAndDisplay::ReadSettingsFile(const QString &fileName)
{
    // Without a holder of its own the form needs FormUlvra to exist, as the pointer is
    // dereferenced here. A result that has no case of its own would go on to the message below.
    switch (LoadSettingsIntoReadImage(fileName, m_image ? *m_image : *qzlink::FormUlvra)) {
    case SettingsLoad::Loaded:
        return true;
    case SettingsLoad::NotOpened:
        return false;
    case SettingsLoad::NotASettingsFile:
        break;
    }
    // The texts are loaded just before use, so the message does not depend on an earlier load.
    UnitFormLoadSetAndDisplay::LoadLanguageTexts();
    platform::gui::MessageDlg(platform::FormatText(UnitFormLoadSetAndDisplay::msgNoSettingsFile,
                                                   QDir::toNativeSeparators(fileName)),
                              platform::gui::MsgType::Warning, platform::gui::mbOK);
    return false;
}

} // namespace recordings
