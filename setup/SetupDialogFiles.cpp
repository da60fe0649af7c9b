// The load and save buttons of both setup dialogs: settings-image files in
// the data folder's "Settings/", saved in the short form from EditImage,
// loaded (short or long form) into FileImage and merged into EditImage.
#include "setup/SetupDialog.h"

#include "setup/SettingsMerge.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/SettingsFile.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFile>

using namespace qzlink;

namespace setup {

namespace {
const QString kExtension = QStringLiteral(".set");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

void SetupDialog::ButtonSaveSettingsClick()
{
    ControlsToSettings();
    const QString folder = SettingsFolder();
    QDir().mkpath(folder);
    QString chosen;
    if (!m_view.AskSettingsFile(true, folder, Link().NextFileName(folder, kExtension), chosen))
        return;
    SaveSettingsFile(chosen);
}

void SetupDialog::SaveSettingsFile(const QString &fileName)
{
    // Written beside the file and renamed: a failed save leaves no half file.
    if (!WriteShortSettingsFile(fileName, Image().EditImage))
        platform::gui::ShowMessage(platform::FormatText(msgSettingsFileNotSaved, QDir::toNativeSeparators(fileName)));
}

void SetupDialog::ButtonLoadSettingsClick()
{
    const QString folder = SettingsFolder();
    if (!QDir(folder).exists()) {
        platform::gui::ShowMessage(msgStillNoSettingsAvailable);
        return;
    }
    QString chosen;
    if (!m_view.AskSettingsFile(false, folder, QString(), chosen))
        return;
    LoadSettingsFile(chosen);
}

void SetupDialog::LoadSettingsFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Only the two forms are settings-image files; a shorter file would leave
    // parts of FileImage from an earlier file to be merged as if read.
    const QByteArray bytes = file.read(kSettingsLongSize + 1);
    file.close();
    if (bytes.size() != kSettingsShortSize && bytes.size() != kSettingsLongSize) {
        platform::gui::ShowMessage(platform::FormatText(msgSettingsFileRefused, QDir::toNativeSeparators(fileName)));
        return;
    }

    const QByteArray digits = bytes.left(4);
    int fileFirmware = 0;
    if (!SettingsFirmwareNumber(bytes.left(kSettingsFirmwareLineSize), fileFirmware))
        platform::StrToInt(QString::fromLatin1(digits));   // the class library's conversion error
    const int16_t loggerFirmware = SettingsFirmwareWord(Image().ReadImage.WordS);
    if (fileFirmware != loggerFirmware) {
        platform::gui::MessageRequest warning;
        warning.title = msgCreatedForOtherFirmware + QLatin1Char(' ') + QString::fromLatin1(digits);
        warning.text = msgCurrentFirmwareVersion + QLatin1Char(' ') + QString::number(loggerFirmware) + kCrLf + kCrLf
            + msgFirmwareErrorsMayOccure + kCrLf;
        warning.type = platform::gui::MsgType::Warning;
        warning.buttons = platform::gui::mbOK;
        platform::gui::ShowMessageBox(warning);
    }

    ReadSettingsBytes(bytes, Image().FileImage, false);
    MergeFileImageIntoEdit(Image());
    SettingsToControls();
}

} // namespace setup
