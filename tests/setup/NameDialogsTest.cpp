// The two name dialogs against the simulated logger: the names read when
// shown, the StringS groups a change sends with the configured command,
// the change tests of each dialog, a logger that does not answer, a group
// that fails, and the close question.
#include "SmallLoggerFixture.h"

#include "setup/NameSlots.h"
#include "setup/SettingsTransfer.h"

using C = SetupControl;
namespace gui = platform::gui;

namespace {
const QString kTransferred = QString::fromUtf8("Alle Daten erfolgreich übertragen");
const QString kNoChanges = QString::fromUtf8("Keine neuen Einstellungen vorhanden ...");
} // namespace

class NameDialogs : public SmallLoggerTest {
protected:
    struct Dialog {
        const char *name;
        simlogger::Model kind;
        NamesDialogForm *form;
    };
    std::vector<Dialog> dialogs()
    {
        return {{"TFormDefineNames", simlogger::Model::Corvik, defineNames.get()},
                {"TFormDefAlvik", simlogger::Model::Alvik, defAlvik.get()}};
    }
    // The dialog shown (its names read) with the logger of its kind.
    void open(const Dialog &d, const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        ASSERT_NO_FATAL_FAILURE(ReadKind(d.kind, configure));
        d.form->show();
        gui::ClearAskedMessages();
        sim.ClearTranscript();
    }
    void transfer(const Dialog &d)
    {
        qobject_cast<QPushButton *>(d.form->Widget(C::ButtonExecuteTransmission))->click();
    }
};

// "Info 2" alone changed: only the groups of slot 5 (offsets 80 to 92) that
// differ are sent, then the configured mark; the logger holds the text, the
// dialog closes.
TEST_F(NameDialogs, AChangedTextSendsOnlyItsGroups)
{
    for (const Dialog &d : dialogs()) {
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(open(d, [](simlogger::SimModel &m) { m.SetElementText("HISTORY 1", "Halle 1"); }));
        EXPECT_EQ(d.form->Text(C::EditHistory1), "Halle 1");
        // "Halle 1" and "Halle 2" differ in the group at 84 only.
        d.form->SetText(C::EditHistory1, "Halle 2");
        transfer(d);
        EXPECT_EQ(writesAndCommands(), (QStringList{setLineOf(holder.EditImage, ImageArea::StringS, 84), "LOG:CMD 7 1"}));
        EXPECT_EQ(model.ElementText("HISTORY 1"), "Halle 2");
        EXPECT_EQ(messagesAsked(), QStringList{kTransferred});
        EXPECT_FALSE(d.form->isVisible());
        EXPECT_FALSE(holder.StringsModified()) << "ReadImage took the written texts";
        // A 16-character text fills its slot without a zero byte.
        ASSERT_NO_FATAL_FAILURE(open(d));
        d.form->SetText(C::EditCompany, "ABCDEFGHIJKLMNOP");
        transfer(d);
        EXPECT_EQ(model.ElementText("StringS.COMPANY"), "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(writes().size(), 4);
    }
}

// Nothing typed: no change, no command, the dialog stays open. A logger
// that does not answer the first read: no message, and typed texts are not
// written.
TEST_F(NameDialogs, NothingToSendWithoutAChangeOrWithoutTheNames)
{
    for (const Dialog &d : dialogs()) {
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(ReadKind(d.kind));
        gui::ClearAskedMessages();
        const QString stringSRead = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::StringS));
        sim.AddFault(fault(simlogger::FaultKind::Silence, stringSRead, 100));
        d.form->show();
        sim.ClearFaults();
        EXPECT_TRUE(messagesAsked().isEmpty());
        EXPECT_EQ(d.form->Logic().NamesLoaded, 0);
        d.form->SetText(C::EditHistory0, "nicht gelesen");
        transfer(d);
        EXPECT_EQ(messagesAsked(), QStringList{kNoChanges});
        EXPECT_TRUE(writesAndCommands().isEmpty());
        EXPECT_TRUE(d.form->isVisible());
        d.form->hide();
        gui::ClearAskedMessages();

        ASSERT_NO_FATAL_FAILURE(open(d));
        EXPECT_EQ(d.form->Logic().NamesLoaded, 1);
        transfer(d);
        EXPECT_EQ(messagesAsked(), QStringList{kNoChanges});
        EXPECT_TRUE(writesAndCommands().isEmpty());
        EXPECT_TRUE(d.form->isVisible());
        d.form->hide();
    }
}

// The display dialog shows the logger's name; the small one keeps the name
// EditImage held (a loaded settings file's, say). Bytes after a slot's
// first zero are cleared in slots 0 and 7, so those groups are written.
TEST_F(NameDialogs, TheNameShownAndTheSlotsCleared)
{
    auto untidy = [](simlogger::SimModel &m) {
        QByteArray bytes = m.AreaBytes(ImageArea::StringS);
        bytes.replace(0, 16, QByteArray("Logger\0xyz\0\0\0\0\0\0", 16));
        m.SetAreaBytes(ImageArea::StringS, bytes);
    };
    const Dialog display = dialogs()[0];
    ASSERT_NO_FATAL_FAILURE(ReadKind(display.kind, untidy));
    SetSlotText(holder.EditImage, kNameSlot, "aus Datei");
    display.form->show();
    EXPECT_EQ(display.form->Text(C::EditName), "Logger");
    transfer(display);
    EXPECT_EQ(writes(), (QStringList{setLineOf(holder.EditImage, ImageArea::StringS, 4),
                                     setLineOf(holder.EditImage, ImageArea::StringS, 8)}));

    const Dialog small = dialogs()[1];
    ASSERT_NO_FATAL_FAILURE(ReadKind(small.kind, untidy));
    SetSlotText(holder.EditImage, kNameSlot, "aus Datei");
    small.form->show();
    EXPECT_EQ(small.form->Text(C::EditName), "aus Datei");
    transfer(small);
    EXPECT_EQ(model.ElementText("NAME"), "aus Datei");
}

// The small loggers' dialog counts every editable area: a difference left
// in WordS asks on closing, and its Yes finds no StringS group to send.
TEST_F(NameDialogs, SmallDialogCountsOtherAreasOnClosing)
{
    const Dialog small = dialogs()[1];
    ASSERT_NO_FATAL_FAILURE(open(small));
    SetElement(holder.EditImage, "ALARMDELAY", 99);
    Answers = {gui::mrYes, gui::mrYes};
    qobject_cast<QPushButton *>(small.form->Widget(C::ButtonClose))->click();
    ASSERT_EQ(gui::AskedMessages().size(), 3u);
    EXPECT_EQ(gui::AskedMessages()[0].title, msgTransmitChangedSettings);
    EXPECT_EQ(gui::AskedMessages()[1].text, kNoChanges);
    EXPECT_EQ(gui::AskedMessages()[2].title, msgCloseSettingsWindow);
    EXPECT_TRUE(writesAndCommands().isEmpty());
    EXPECT_FALSE(small.form->isVisible());

    // The display dialog looks at StringS alone and closes at once.
    const Dialog display = dialogs()[0];
    ASSERT_NO_FATAL_FAILURE(open(display));
    SetElement(holder.EditImage, "ALARMDELAY", 99);
    qobject_cast<QPushButton *>(display.form->Widget(C::ButtonClose))->click();
    EXPECT_TRUE(messagesAsked().isEmpty());
    EXPECT_FALSE(display.form->isVisible());
}

// A group the logger never echoes ends the transfer after 11 sends with the
// area's message; nothing after it is sent, ReadImage stays old, the dialog open.
TEST_F(NameDialogs, AFailedGroupEndsTheTransfer)
{
    const Dialog d = dialogs()[0];
    ASSERT_NO_FATAL_FAILURE(open(d));
    d.form->SetText(C::EditCompany, "Neue Firma");
    d.form->SetText(C::EditHistory1, "Neue Info");
    const QString firstGroup = setLine(ImageArea::StringS, 16, 0).section(' ', 0, 1);
    sim.AddFault(fault(simlogger::FaultKind::WrongEcho, firstGroup, 100));
    transfer(d);
    EXPECT_EQ(writes().size(), SettingsTransfer::kGroupSends);
    EXPECT_EQ(messagesAsked(), (QStringList{QString::fromUtf8("Übertragungsfehler bei StringS"),
                                            QString::fromUtf8("Es sind Fehler beim Übertragen aufgetreten!")}));
    EXPECT_TRUE(holder.StringsModified());
    EXPECT_TRUE(d.form->isVisible());
}

TEST_F(NameDialogs, TextsComeFromTheirSection)
{
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_EN.ini"));
    LoggerModelSuffix = QStringLiteral(" Alvik");
    defAlvik->LoadLanguageTexts();
    EXPECT_EQ(defAlvik->windowTitle(), "Set up logger names");
    EXPECT_EQ(defAlvik->Text(C::LabelDefinesHeadline), "Setup of the logger names Alvik");
    EXPECT_EQ(defAlvik->Text(C::LabelHistory1), "Info 2:");
    EXPECT_EQ(defAlvik->Text(C::GroupBoxIdentify), "Own logger name");
    EXPECT_EQ(msgNoChangedSettings, "There are no new settings ...");
    EXPECT_FALSE(defAlvik->Widget(C::EditLocation)) << "four texts only";
    defineNames->LoadLanguageTexts();
    EXPECT_EQ(defineNames->Text(C::LabelManufacturer), "Manufacturer name:");
}
