/*
 * Checks how the program finds its folders and settings through environment variables and a
 * registry kept as an INI file. Each test sets the variables it depends on through EnvScope
 * objects, so the results do not hang on the machine's own environment. The folder lookups build
 * on the rule for reading a single variable, and the registry calls read the file that another
 * variable names.
 */
#include "PlatformTestSupport.h"
#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using platform_test::EnvScope;
using platform_test::writeBytes;

TEST(Environment, ValuesOf256CharactersOrMoreReadAsEmpty)
{
    struct Case {
        int length;
        bool readable;
    };
    // 255 characters is the longest value still read; a longer one is not cut but counts as empty.
    const Case cases[] = {{0, true}, {1, true}, {255, true}, {256, false}, {5000, false}};
    for (const Case &c : cases) {
        const QByteArray value(c.length, 'x');
        EnvScope env("QUORVEL_TEST_VARIABLE", value);
        EXPECT_EQ(GetEnvironmentVariable("QUORVEL_TEST_VARIABLE"), c.readable ? QString(value) : QString())
            << c.length;
    }
    // nullopt stands for a variable that is not set at all, as opposed to one set to an empty
    // value.
    EnvScope unset("QUORVEL_TEST_VARIABLE", std::nullopt);
    EXPECT_TRUE(GetEnvironmentVariable("QUORVEL_TEST_VARIABLE").isEmpty());
    // The rule holds for the folders as well.
    EnvScope appData("APPDATA", QByteArray(300, 'a'));
    EXPECT_TRUE(AppDataFolder().isEmpty());
}

TEST(Environment, FoldersFallBackToTheXdgDataFolder)
{
    struct Case {
        std::optional<QByteArray> appData, allUsers, xdg, home;
        QString expectedAppData, expectedAllUsers;
    };
    // Without its own variable the all-users folder is the parent of the data folder: /x/data
    // gives /x, with a trailing slash dropped first. An empty or relative XDG_DATA_HOME is ignored
    // in favour of .local/share under HOME. Each folder falls back on its own, as the last row
    // shows.
    const Case cases[] = {
        {"/win/Users/me/AppData/Roaming", "/win/ProgramData", "/x/data", "/home/me",
         "/win/Users/me/AppData/Roaming", "/win/ProgramData"},
        {"", "", "/x/data", "/home/me", "", ""},   // set but empty stays empty
        {std::nullopt, std::nullopt, "/x/data", "/home/me", "/x/data", "/x"},
        {std::nullopt, std::nullopt, "/x/data/", "/home/me", "/x/data", "/x"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/me", "/home/me/.local/share", "/home/me/.local"},
        {std::nullopt, std::nullopt, "", "/home/me", "/home/me/.local/share", "/home/me/.local"},
        {std::nullopt, std::nullopt, "relative/path", "/home/me", "/home/me/.local/share", "/home/me/.local"},
        {std::nullopt, "/shared", std::nullopt, "/home/me", "/home/me/.local/share", "/shared"},
    };
    for (const Case &c : cases) {
        EnvScope a("APPDATA", c.appData), u("ALLUSERSPROFILE", c.allUsers), x("XDG_DATA_HOME", c.xdg),
            h("HOME", c.home);
        EXPECT_EQ(AppDataFolder(), c.expectedAppData);
        EXPECT_EQ(AllUsersFolder(), c.expectedAllUsers);
    }
}

TEST(Environment, UnsetVariablesGiveOneFolderForUserAndAllUsers)
{
    // The program's folder rules: the user folder is APPDATA + "/Quorvel/"; the
    // all-users folder is ALLUSERSPROFILE + the last component of APPDATA + "/Quorvel/".
    EnvScope a("APPDATA", std::nullopt), u("ALLUSERSPROFILE", std::nullopt), x("XDG_DATA_HOME", std::nullopt),
        h("HOME", QByteArray("/home/tester"));
    // Here the data folder is /home/tester/.local/share, so the suffix is "/share". The all-users
    // folder is its parent, and adding the suffix leads back to the same place, which is why both
    // rules must end in one folder.
    const QString appData = AppDataFolder();
    const qsizetype slash = appData.lastIndexOf('/');
    const QString suffix = slash > 0 ? appData.mid(slash) : QString();
    EXPECT_EQ(appData + "/Quorvel/", "/home/tester/.local/share/Quorvel/");
    EXPECT_EQ(AllUsersFolder() + suffix + "/Quorvel/", "/home/tester/.local/share/Quorvel/");
}

TEST(Environment, ProgramFolderCanBeLaidOutByTests)
{
    // Read before the override is set, as it is the value that the last check must get back.
    const QString real = ProgramFolder();
    EXPECT_TRUE(real.endsWith('/'));
    EXPECT_TRUE(QDir(real).exists());
    // Given without a trailing slash; the getter has to add it, since callers append file names
    // directly.
    SetProgramFolder("/tmp/layout");
    EXPECT_EQ(ProgramFolder(), "/tmp/layout/");
    // An empty path ends the override.
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), real);
}

TEST(Registry, ReadsTheLanguageValueFromTheKeyFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.ini");
    // The same value name stands under two keys, so reading 12 would mean that the section was
    // ignored. The right section is in lower case to show that key names match without regard to
    // case, as value names do below.
    writeBytes(file,
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
               "Application_LanguageID=12\r\n"
               "[hkey_local_machine\\software\\qz_oem\\quorvel]\r\n"
               "Application_LanguageID=7\r\n"
               "Text=abc\r\n"
               "Hex=0xC\r\n");
    EnvScope env("QUORVEL_REGISTRY", file.toLocal8Bit());
    EXPECT_EQ(RegistryFilePath(), file);
    QString text;
    int value = 0;
    EXPECT_TRUE(ReadRegistryString("Application_LanguageID", text));
    EXPECT_EQ(text, "7");
    EXPECT_TRUE(ReadRegistryInteger("application_languageid", value));
    EXPECT_EQ(value, 7);
    // Integers may also be written in hex: 0xC is 12.
    EXPECT_TRUE(ReadRegistryInteger("Hex", value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(ReadRegistryInteger("Text", value));   // not an integer
    EXPECT_FALSE(ReadRegistryString("Missing", text));

    // The file is rewritten while the variable still points to it, so the next read must see the
    // new content and not values kept from before.
    writeBytes(file, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\nApplication_LanguageID=7\r\n");
    EXPECT_FALSE(ReadRegistryString("Application_LanguageID", text));   // the key is missing
    // A file that does not exist behaves like a missing value: the read returns false.
    EnvScope missing("QUORVEL_REGISTRY", dir.filePath("absent.ini").toLocal8Bit());
    EXPECT_FALSE(ReadRegistryInteger("Application_LanguageID", value));
}

TEST(Registry, DefaultsToTheSystemConfigurationFolder)
{
    // With the variable unset the path is fixed and does not depend on the user's home folder.
    EnvScope env("QUORVEL_REGISTRY", std::nullopt);
    EXPECT_EQ(RegistryFilePath(), "/etc/xdg/Quorvel/registry.ini");
}
