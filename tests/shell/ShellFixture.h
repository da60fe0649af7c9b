#pragma once
// A program laid out in a temporary folder: a program folder (set through
// platform::SetProgramFolder), APPDATA, ALLUSERSPROFILE and the registry key
// file, so that the shell starts on files the test prepared and writes its files
// where the test reads them. Message boxes are answered by a script.
#include "platform/gui/MessageBox.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace shell {
class TMainForm;
}
using shell::TMainForm;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Folders, each ending in '/'.
    QString Prog() const { return m_root.path() + QStringLiteral("/Program Files/Quorvel/"); }
    QString AppData() const { return m_root.path() + QStringLiteral("/Users/anna/AppData/Roaming"); }
    QString AllUsersProfile() const { return m_root.path() + QStringLiteral("/ProgramData"); }
    // What the shell derives from them.
    QString ExpectedUserFolder() const { return AppData() + QStringLiteral("/Quorvel/"); }
    QString ExpectedAllUsersFolder() const { return AllUsersProfile() + QStringLiteral("/Roaming/Quorvel/"); }
    QString AccessIni() const { return Prog() + QStringLiteral("ini/Access.ini"); }
    QString UserIni() const { return ExpectedUserFolder() + QStringLiteral("ini/Quorvel.ini"); }
    QString RegistryFile() const { return m_root.path() + QStringLiteral("/registry.ini"); }

    // Copies the laid-out language files of the build into the program folder.
    void CopyLanguageFiles();
    // The registry key file with Application_LanguageID = value (none: no file).
    void WriteRegistry(const QString &value);
    static void WriteFile(const QString &path, const QByteArray &bytes);
    static QByteArray ReadFile(const QString &path);

    // The unit's initialisation and the main window alone, as at program start.
    TMainForm *StartMainWindow();
    // Every window of the start order.
    void StartProgram();
    // The same in German (the registry's language), the main window shown.
    void StartShownGermanProgram();
    // Runs the event loop until the condition holds or a generous limit passes.
    static bool WaitFor(const std::function<bool()> &condition, int limitMs = 5000);

    // Answers of the next message boxes, in order; when none is queued a box
    // is answered with its first button's result.
    std::deque<int> Answers;
    const std::vector<platform::gui::MessageRequest> &Asked() const { return platform::gui::AskedMessages(); }

private:
    QTemporaryDir m_root;
    bool m_programStarted = false;
};
