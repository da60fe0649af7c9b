/*
 * Prepares the platform layer's process-wide settings so that program code runs in a test against
 * a folder of its own, and undoes them afterwards. One part builds a folder tree and points
 * environment variables into it; the other sets the program folder, the number format and scripted
 * answers to message boxes. The release unsets the variables rather than putting earlier values
 * back.
 */
#include "ProgramFolders.h"

#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testprogram {

// The responder keeps a reference to answers, so the queue must live until ReleaseProgramFolder
// takes the responder away.
void UseProgramFolder(const QString &programFolder, std::deque<int> &answers)
{
    platform::SetProgramFolder(programFolder);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    platform::gui::ClearAskedMessages();
    platform::gui::SetMessageResponder([&answers](const platform::gui::MessageRequest &r) {
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // With no answer queued, OK wins over Yes, and a box with neither gets Cancel.
        if (r.buttons & platform::gui::mbOK)
            return int(platform::gui::mrOk);
        if (r.buttons & platform::gui::mbYes)
            return int(platform::gui::mrYes);
        return int(platform::gui::mrCancel);
    });
}

void ReleaseProgramFolder()
{
    platform::gui::SetMessageResponder({});
    platform::gui::ClearAskedMessages();
    platform::SetProgramFolder(QString());
    platform::SetMissingKeyLog(QString());
    for (const char *name : {"APPDATA", "ALLUSERSPROFILE", "QUORVEL_REGISTRY", "QUORVEL_PORTS"})
        qunsetenv(name);
}

void CopyLanguageFiles(const QString &builtProgramDir, const QString &programFolder)
{
    for (const char *language : {"EN", "DE", "FR"}) {
        const QString name = QStringLiteral("Language_%1.ini").arg(QLatin1String(language));
        // QFile::copy does not overwrite, so an older copy has to go first. The name is appended
        // directly, so programFolder must end in a slash.
        QFile::remove(programFolder + name);
        ASSERT_TRUE(QFile::copy(builtProgramDir + QLatin1Char('/') + name, programFolder + name))
            << name.toStdString();
    }
}

void LayOutInstalledProgram(const QString &root, const QString &builtProgramDir)
{
    for (const char *folder : {"/prog/ini", "/appdata", "/allusers", "/ports"})
        QDir().mkpath(root + QLatin1String(folder));
    qputenv("APPDATA", (root + "/appdata").toLocal8Bit());
    qputenv("ALLUSERSPROFILE", (root + "/allusers").toLocal8Bit());
    qputenv("QUORVEL_PORTS", (root + "/ports").toLocal8Bit());
    // German, as the installer chose it.
    const QString registry = root + "/registry.ini";
    QFile reg(registry);
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QZ_OEM\\Quorvel]\r\nApplication_LanguageID=7\r\n");
    // Closing writes out the buffered key before the variable points the program at the file.
    reg.close();
    qputenv("QUORVEL_REGISTRY", registry.toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(CopyLanguageFiles(builtProgramDir, root + "/prog/"));
}

} // namespace testprogram
