// The load and save buttons of the setup dialogs: a file saved on one
// simulated logger and loaded on another of other firmware (the warning,
// the merge byte by byte, the transfer of what differs), the file's form
// as the viewer and the read-out's reader take it, the merge's edge cases,
// and the files and folders that are refused.
#include "SmallLoggerFixture.h"

#include "setup/NameSlots.h"

#include "link/SettingsFile.h"
#include "platform/gui/GuardedApplication.h"
#include "recordings/LoadSetAndDisplay.h"
#include "setup/SettingsMerge.h"
#include "setup/SettingsTransfer.h"
#include "tests/common/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

using C = SetupControl;
namespace gui = platform::gui;

class SettingsFiles : public SmallLoggerTest {
protected:
    void SetUp() override
    {
        SmallLoggerTest::SetUp();
        ASSERT_TRUE(data.isValid());
        m_oldDataDir = platform::App().DataDir;
        platform::App().DataDir = data.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        platform::App().DataDir = m_oldDataDir;
        SmallLoggerTest::TearDown();
    }
    QString settingsFolder() const { return data.path() + QStringLiteral("/Settings/"); }
    // The save dialog answered with its proposed name (kept in proposed).
    void answerSave(SetupDialogForm &form, const QString &name = QString())
    {
        form.SaveDialogResponder = [this, name](QFileDialog &dialog, QString &chosen) {
            proposedFolder = dialog.directory().absolutePath() + QLatin1Char('/');
            proposed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
            chosen = name.isEmpty() ? proposedFolder + proposed : name;
            return true;
        };
    }
    void answerOpen(SetupDialogForm &form, const QString &file)
    {
        form.OpenDialogResponder = [file](QFileDialog &, QString &chosen) {
            chosen = file;
            return !file.isEmpty();
        };
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(settingsFolder());
        QFile f(settingsFolder() + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray readFile(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir data;
    QString proposed, proposedFolder;

private:
    QString m_oldDataDir;
};

namespace {
uint16_t word(const QByteArray &area, int index)
{
    return uint16_t(uint8_t(area[2 * index]) | uint8_t(area[2 * index + 1]) << 8);
}
}

// Saved on a Bervik of firmware 600, loaded on an Alvik of firmware 522:
// the warning, then EditImage takes the settings from the file and keeps
// the logger's own values, byte by byte; the transfer sends only what differs.
TEST_F(SettingsFiles, SavedOnOneLoggerAndLoadedOnAnother)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Bervik));
    tick(C::RadioButtonIsRing);
    alvik->Logic().SetInterval(120);
    alvik->SetText(C::EditAlarmTintHi, "31,5");
    alvik->SetText(C::EditAlarmHumidityLo, "12,5");
    SetSlotText(holder.EditImage, kCompanySlot, "Firma aus Datei");
    answerSave(*alvik);
    alvikControl<QPushButton>(C::ButtonSaveSettings)->click();
    EXPECT_EQ(proposedFolder, settingsFolder());
    EXPECT_EQ(proposed, "SN_00120345_1.set");
    const QString file = settingsFolder() + proposed;
    const QByteArray bytes = readFile(file);
    ASSERT_EQ(bytes.size(), kSettingsShortSize);
    EXPECT_EQ(bytes.left(6), "0600\r\n");
    EXPECT_TRUE(messagesAsked().isEmpty());

    // The settings-image viewer and the read-out's reader take it whole.
    TFormUlvra viewer;
    EXPECT_EQ(recordings::LoadSettingsIntoReadImage(file, viewer), recordings::SettingsLoad::Loaded);
    EXPECT_EQ(GetElement(viewer.ReadImage, "RTCMEAS"), 120);
    LoggerFileImage fileImage;
    const SettingsFileRead read = ReadSettingsFile(file, fileImage, false);
    EXPECT_TRUE(read.Complete);
    EXPECT_EQ(GetElement(fileImage, "ALARMHIGH_TINT"), 3150);
    EXPECT_EQ(GetElement(fileImage, "ALARMLOW_HUM"), 1250);
    alvik->hide();

    // Another logger: its own identity, calibration, state and LED settings.
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) {
        m.SetElement("WordS.FIRMWARE", 522);
        m.SetElement("LongS.SERIAL", 777);
        m.SetElement("BlinkLedRdS.LOOP", 9);
        m.SetFlag("ISFULL", true);
    }));
    const LoggerParameterImage logger = holder.ReadImage;
    const LoggerEditImage before = holder.EditImage;
    answerOpen(*alvik, file);
    alvikControl<QPushButton>(C::ButtonLoadSettings)->click();
    ASSERT_EQ(gui::AskedMessages().size(), 1u);
    const gui::MessageRequest &warning = gui::AskedMessages()[0];
    EXPECT_EQ(warning.title, QString::fromUtf8("... erstellt für andere Firmware 0600"));
    EXPECT_EQ(warning.text, QString::fromUtf8("Der angeschlossene Logger verwendet die Firmware Version 522\r\n\r\n"
                                              "Beim Laden der Einstellungen können daher Fehler auftreten!\r\n"));
    EXPECT_EQ(warning.type, gui::MsgType::Warning);
    EXPECT_EQ(warning.buttons, gui::mbOK);

    // The merge, byte by byte.
    const QByteArray fileByteS = bytes.mid(6, 16), fileWordS = bytes.mid(22, 80), fileLongS = bytes.mid(102, 80);
    const LoggerEditImage &e = holder.EditImage;
    for (int i = 0; i < kByteSSize; ++i) {
        uint8_t loggerMask = i >= 7 && i <= 10 ? 0xFF : i == 12 ? 0x07 : i == 14 ? 0x20 : i == 15 ? 0x02 : 0;
        const uint8_t expected = uint8_t((uint8_t(fileByteS[i]) & ~loggerMask) | (logger.ByteS[i] & loggerMask));
        EXPECT_EQ(e.ByteS[i], expected) << "ByteS " << i;
    }
    for (int w = 0; w < kWordSSize / 2; ++w) {
        const bool fromFile = w <= 6 || w == 8 || w == 20;
        const uint16_t expected = fromFile ? word(fileWordS, w) : uint16_t(logger.WordS[2 * w] | logger.WordS[2 * w + 1] << 8);
        EXPECT_EQ(uint16_t(e.WordS[2 * w] | e.WordS[2 * w + 1] << 8), expected) << "WordS " << w;
    }
    for (int v = 0; v < kLongSSize / 4; ++v) {
        const bool fromFile = v == 3 || v == 4 || v == 6 || v == 7 || v == 13 || v == 14;
        const uint32_t expected = fromFile ? ReadGroup(std::span<const uint8_t>(
                                                           reinterpret_cast<const uint8_t *>(fileLongS.constData()), 80),
                                                       v * 4)
                                           : ReadGroup(logger.LongS, v * 4);
        EXPECT_EQ(ReadGroup(e.LongS, v * 4), expected) << "LongS " << v;
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(e.StringS.data()), kStringSSize), bytes.mid(182, 160));
    EXPECT_EQ(e.BlinkLedRdS, before.BlinkLedRdS);
    EXPECT_EQ(e.BeepS, before.BeepS);
    // And the dialog shows it.
    EXPECT_EQ(alvik->Text(C::MaskEditInterval), "00:02:00");
    EXPECT_EQ(alvik->Text(C::EditAlarmTintHi), "31,5");
    EXPECT_TRUE(alvik->IsChecked(C::RadioButtonIsRing));

    // The transfer writes exactly the groups that now differ from the logger.
    gui::ClearAskedMessages();
    alvik->ControlsToSettings();
    const LoggerEditImage toWrite = holder.EditImage;
    QStringList expected;
    for (const TransferArea &area : kSetupTransferAreas)
        for (int offset = 0; offset + kGroupSize <= int(toWrite.area(area.area).size()); offset += kGroupSize)
            if (!SettingsTransfer::NeverWritten(toWrite, area.area, offset)
                && SettingsTransfer::GroupChanged(holder, area.area, offset))
                expected << setLineOf(toWrite, area.area, offset);
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(writes(), expected);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(model.Element("WordS.FIRMWARE"), 522);
    EXPECT_EQ(model.Element("LongS.SERIAL"), 777);
    EXPECT_EQ(model.Element("RTCMEAS"), 120);
    EXPECT_EQ(model.ElementText("StringS.COMPANY"), "Firma aus Datei");
}

// Edge cases of the merge, on files made here: the interval by its
// remainder of a day, a long form like a short one, a header of the
// logger's firmware without a warning.
TEST_F(SettingsFiles, MergeEdgeCases)
{
    struct Case {
        const char *name;
        int32_t interval;
        bool longForm;
        int16_t fileFirmware;
        int32_t shownInterval;
        bool warned;
    };
    const Case cases[] = {
        {"a day is 0", 86400, false, 600, 0, false},
        {"25 hours are one", 90000, false, 600, 3600, false},
        {"a long form", 300, true, 600, 300, false},
        {"other firmware", 300, false, 522, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenAlvik());
        LoggerEditImage fileSettings = holder.EditImage;
        SetElement(fileSettings, "RTCMEAS", c.interval);
        SetElement(fileSettings, "WordS.FIRMWARE", c.fileFirmware);
        const std::array<uint8_t, kSettingsIdnSize> idn{};
        QByteArray bytes = SettingsFileBytes(SettingsAreasOf(fileSettings), c.longForm ? std::span<const uint8_t>(idn)
                                                                                        : std::span<const uint8_t>());
        ASSERT_EQ(bytes.size(), c.longForm ? kSettingsLongSize : kSettingsShortSize);
        alvik->Logic().LoadSettingsFile(writeFile(QStringLiteral("edge.set"), bytes));
        EXPECT_EQ(gui::AskedMessages().size(), c.warned ? 1u : 0u);
        EXPECT_EQ(GetElement(holder.EditImage, "RTCMEAS"), c.shownInterval);
        EXPECT_EQ(GetElement(holder.EditImage, "WordS.FIRMWARE"), 600) << "the logger's firmware stays";
        alvik->hide();
    }
}

// A file of neither form and a header that is no number change nothing; a
// missing folder is told; a cancelled dialog does nothing; a save that
// cannot be written is told and leaves no file.
TEST_F(SettingsFiles, RefusedFilesAndFailedSaves)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    const LoggerEditImage before = holder.EditImage;
    answerOpen(*alvik, QString());
    alvikControl<QPushButton>(C::ButtonLoadSettings)->click();
    EXPECT_EQ(messagesAsked(), QStringList{QString::fromUtf8("... noch keine Einstellungen vorhanden!")});
    EXPECT_FALSE(QDir(settingsFolder()).exists()) << "the load does not make the folder";
    gui::ClearAskedMessages();

    const QByteArray whole = SettingsFileBytes(SettingsAreasOf(holder.EditImage));
    for (const QByteArray &bytes : {whole.left(300), whole + QByteArray(10, 'x'), QByteArray()}) {
        const QString path = writeFile(QStringLiteral("odd.set"), bytes);
        answerOpen(*alvik, path);
        alvikControl<QPushButton>(C::ButtonLoadSettings)->click();
        EXPECT_EQ(messagesAsked(),
                  QStringList{QString::fromUtf8("%1 ist keine vollständige Einstellungsdatei und wird nicht geladen!").arg(path)})
            << bytes.size();
        EXPECT_EQ(holder.EditImage, before);
        gui::ClearAskedMessages();
    }
    QByteArray noNumber = whole;
    noNumber.replace(0, 4, "ab12");
    EXPECT_THROW(alvik->Logic().LoadSettingsFile(writeFile(QStringLiteral("header.set"), noNumber)),
                 platform::EConvertError);
    EXPECT_EQ(holder.EditImage, before);

    // Cancelled: the controls are in EditImage all the same, no file.
    alvik->Logic().SetInterval(600);
    alvik->SaveDialogResponder = [](QFileDialog &, QString &) { return false; };
    alvikControl<QPushButton>(C::ButtonSaveSettings)->click();
    EXPECT_EQ(GetElement(holder.EditImage, "RTCMEAS"), 600);
    EXPECT_EQ(QDir(settingsFolder()).entryList(QStringList{"SN_*"}), QStringList{});

    const QString blocked = settingsFolder() + QStringLiteral("no-folder/x.set");
    answerSave(*alvik, blocked);
    alvikControl<QPushButton>(C::ButtonSaveSettings)->click();
    EXPECT_EQ(messagesAsked(), QStringList{QString::fromUtf8("Die Einstellungen konnten nicht in %1 gespeichert werden!").arg(blocked)});
    EXPECT_FALSE(QFileInfo::exists(blocked));
}

// The display dialog has the same buttons.
TEST_F(SettingsFiles, DisplayDialogSavesAndLoadsAlike)
{
    ASSERT_NO_FATAL_FAILURE(ReadKind(simlogger::Model::Corvik));
    form->show();
    form->TimerStartUpTimer();
    form->Logic().SetInterval(900);
    answerSave(*form);
    qobject_cast<QPushButton *>(form->Widget(C::ButtonSaveSettings))->click();
    const QString file = settingsFolder() + proposed;
    EXPECT_EQ(QFileInfo(file).size(), kSettingsShortSize);
    form->Logic().SetInterval(60);
    answerOpen(*form, file);
    qobject_cast<QPushButton *>(form->Widget(C::ButtonLoadSettings))->click();
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:15:00");
}

// A shared settings folder where no file can be made, with a file of the
// user's that takes writes: saved over, the file is written in place. A full
// disk at its first write is reported and leaves the old file; a kill half
// way leaves it once the next start has recovered; a save that goes through
// leaves the new file whole and nothing beside it.
TEST_F(SettingsFiles, ASaveOverAFileInAFolderThatTakesNoNewFileIsOldOrNewAfterAKill)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    test_common::UserDirScope user(data.path() + QStringLiteral("/user/"));
    const QByteArray old = QByteArray(kSettingsShortSize, 'o');
    const QString file = writeFile(QStringLiteral("shared.set"), old);
    test_common::ReadOnlyFolderScope readOnly(settingsFolder());
    alvik->Logic().SetInterval(600);
    answerSave(*alvik, file);
    const QString failed = QString::fromUtf8("Die Einstellungen konnten nicht in %1 gespeichert werden!").arg(file);
    struct Case {
        platform::WriteFault::Kind fault;
        QStringList messages;
    };
    for (const Case &c : {Case{platform::WriteFault::Kind::DiskFull, {failed}}, Case{platform::WriteFault::Kind::Kill, {failed}}}) {
        gui::ClearAskedMessages();
        {
            test_common::WriteFaultScope scope(c.fault, 100, true);
            alvikControl<QPushButton>(C::ButtonSaveSettings)->click();
            ASSERT_TRUE(scope.Met());
        }
        EXPECT_EQ(messagesAsked(), c.messages);
        platform::RecoverInterruptedWrites();   // the next start
        EXPECT_EQ(readFile(file), old);
    }
    gui::ClearAskedMessages();
    alvikControl<QPushButton>(C::ButtonSaveSettings)->click();
    EXPECT_TRUE(messagesAsked().isEmpty());
    EXPECT_EQ(readFile(file), SettingsFileBytes(SettingsAreasOf(holder.EditImage)));
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.set"});
    EXPECT_TRUE(QDir(platform::RecoveryFolder()).isEmpty());
}
