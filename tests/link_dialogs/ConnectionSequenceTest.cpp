/*
 * Runs the connection sequence against scripted steps instead of a logger and compares its rows,
 * messages and final state. StartConnectionLogic calls the functions in its Steps in turn, adds a
 * row for the stage it has reached and stops at the first failure; TFormStartConnection runs the
 * same sequence from a timer and from its button. FakeSteps supplies these functions, records the
 * calls and keeps the state that they share: port open, addresses read and image valid. Message
 * boxes are answered by a responder, which lets the tests run unattended and check the texts
 * afterwards.
 */
#include "link/dialogs/FormStartConnection.h"

#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QTemporaryDir>

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qzlink;

namespace {
// Steps that succeed unless named in `failing`; the log shows what ran.
struct FakeSteps {
    // Read when a step runs, not when steps() is called, so a test may change it between two
    // attempts.
    QStringList failing;
    QStringList log;
    bool portOpen = true;
    bool addressesRead = false;
    bool imageValid = false;
    int closes = 0;

    // The returned functions hold a pointer to this object, so it must stay in place for as long
    // as they are called.
    ConnectionSteps steps()
    {
        ConnectionSteps s;
        // Builds a step that logs its name and succeeds unless the name is in failing. The inner
        // function keeps the bare pointer to the name, which is fine for the string literals used
        // here.
        auto step = [this](const char *name) {
            return [this, name] {
                log << name;
                return !failing.contains(name);
            };
        };
        // State queries like this one write nothing to the log, so an empty log means that no
        // reading step was tried.
        s.PortOpen = [this] { return portOpen; };
        s.IsPentaActive = step("penta");
        s.ReadIdentification = step("idn");
        s.AddressesRead = [this] { return addressesRead; };
        s.ReadAccessAddresses = [this] {
            log << "addresses";
            // A failed read also clears the flag, so the table never counts as read after an
            // error.
            addressesRead = !failing.contains("addresses");
            return addressesRead;
        };
        s.MarkAddressesUnread = [this] { addressesRead = false; };
        s.ReadStringSName = step("name");
        s.ReadStringSPcInfo = step("pcinfo");
        s.ReadByteS = step("ByteS");
        s.ReadWordS = step("WordS");
        s.ReadLongS = step("LongS");
        s.ReadBlinkLedRdS = step("BlinkLedRdS");
        s.ReadBeepS = step("BeepS");
        // Closing has a lasting effect: a later attempt finds the port closed until a test opens
        // it again.
        s.ClosePort = [this] { ++closes; portOpen = false; };
        s.ImageValid = [this] { return imageValid; };
        s.SetImageValid = [this](bool v) { imageValid = v; };
        s.DeviceName = [] { return QStringLiteral("LOGGER"); };
        s.Serial = [] { return QStringLiteral("345"); };
        s.Firmware = [] { return QStringLiteral("0600"); };
        s.Name = [] { return QStringLiteral("Kühlraum"); };
        return s;
    }
};

// The texts of the message boxes since the last clearing, in the order asked, so a comparison also
// checks their sequence.
QStringList messages()
{
    QStringList m;
    for (const auto &r : platform::gui::AskedMessages())
        m << r.text;
    return m;
}

class ConnectionSequenceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        // The German language file as the build lays it out; the form reloads its texts when shown.
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(dir.path() + "/Language.log");
        // Answers OK at once; a real modal box would wait for a click.
        platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
        platform::gui::ClearAskedMessages();
    }
    void TearDown() override { platform::gui::SetMessageResponder(nullptr); }
};
} // namespace

TEST_F(ConnectionSequenceTest, CleanRunTicksElevenRowsAndEndsAt150)
{
    FakeSteps fake;
    StartConnectionLogic logic;
    logic.Steps = fake.steps();
    ASSERT_TRUE(logic.RunSequence());
    // Row 0 is the port, row 2 the Penta step, row 3 the identification, row 4 the addresses and
    // row 5 the two strings; rows 6 to 10 are ByteS, WordS, LongS, BlinkLedRdS and BeepS.
    ASSERT_EQ(logic.Rows.size(), 11u);
    for (const auto &row : logic.Rows)
        EXPECT_EQ(row.State, StartConnectionLogic::RowState::Ticked);
    EXPECT_EQ(logic.Rows[5].Text, "Datenbereich [1] lesen");
    EXPECT_EQ(logic.Rows[10].Text, "Datenbereich [6] lesen");
    EXPECT_EQ(logic.Progress, 150);
    EXPECT_TRUE(fake.imageValid);
    EXPECT_EQ(logic.ButtonCaption, "... weiter");
    EXPECT_TRUE(logic.ButtonEnabled);
    EXPECT_EQ(logic.DeviceText, "LOGGER");
    EXPECT_EQ(logic.NameText, "Kühlraum");
    EXPECT_TRUE(messages().isEmpty());

    // A second run in the same connection does not read the address table again.
    fake.log.clear();
    ASSERT_TRUE(logic.RunSequence());
    EXPECT_FALSE(fake.log.contains("addresses"));
    // The skipped address step still gets its row and its tick, so the row numbers are the same in
    // both runs.
    EXPECT_EQ(logic.Rows[4].State, StartConnectionLogic::RowState::Ticked);
}

TEST_F(ConnectionSequenceTest, AFailingRowGreysItReportsAndClosesThePort)
{
    struct Case { const char *fail; size_t rows; QString message; };
    // rows is the index of the failing row plus one, since no row is added after it: "WordS"
    // belongs to row 7 and leaves 8 rows. "name" and "pcinfo" share row 5, so both leave 6 and
    // differ by their message alone.
    const Case cases[] = {
        {"penta", 3, "Fehler beim Setzen des Penta-Modus"},
        {"idn", 4, "Fehler beim Lesen der Gerätekennung"},
        {"addresses", 5, "Fehler beim Lesen der Zugriffsadressen"},
        {"name", 6, "Fehler beim Lesen von StringS.Name"},
        {"pcinfo", 6, "Fehler beim Lesen von StringS.PcInfo"},
        {"ByteS", 7, "Fehler beim Lesen von ByteS"},
        {"WordS", 8, "Fehler beim Lesen von WordS"},
        {"LongS", 9, "Fehler beim Lesen von LongS"},
        {"BlinkLedRdS", 10, "Fehler beim Lesen von BlinkAndBeepS"},
        {"BeepS", 11, "Fehler beim Lesen von BeepS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fail);
        platform::gui::ClearAskedMessages();
        FakeSteps fake;
        fake.failing << c.fail;
        // The table counts as already read except where reading it is the step under test;
        // otherwise that step would be skipped and could not fail.
        fake.addressesRead = QString(c.fail) != "addresses";
        // Starts as valid, so that the check for false below proves that the failure cleared it.
        fake.imageValid = true;
        StartConnectionLogic logic;
        logic.Steps = fake.steps();
        EXPECT_FALSE(logic.RunSequence());
        ASSERT_EQ(logic.Rows.size(), c.rows);
        EXPECT_EQ(logic.Rows.back().State, StartConnectionLogic::RowState::Greyed);
        for (size_t i = 0; i + 1 < logic.Rows.size(); ++i)
            EXPECT_EQ(logic.Rows[i].State, StartConnectionLogic::RowState::Ticked);
        // The message of the step comes first, then the general one that ends a failed run.
        EXPECT_EQ(messages(), QStringList({c.message, "Es sind Fehler aufgetreten"}));
        EXPECT_EQ(fake.closes, 1);
        EXPECT_FALSE(fake.imageValid);
        EXPECT_FALSE(fake.addressesRead) << "the next connection reads the addresses again";
        EXPECT_EQ(logic.ButtonCaption, "neuer Versuch ...");
        EXPECT_FALSE(fake.log.contains("BeepS") && QString(c.fail) != "BeepS") << "the sequence ends at the failure";
    }
}

TEST_F(ConnectionSequenceTest, ClosedPortShowsOnlyRowZero)
{
    FakeSteps fake;
    fake.portOpen = false;
    StartConnectionLogic logic;
    logic.Steps = fake.steps();
    EXPECT_FALSE(logic.RunSequence());
    ASSERT_EQ(logic.Rows.size(), 1u);
    EXPECT_EQ(logic.Rows[0].State, StartConnectionLogic::RowState::Greyed);
    // A closed port has no message of its own, so the general one stands alone.
    EXPECT_EQ(messages(), QStringList{"Es sind Fehler aufgetreten"});
    EXPECT_TRUE(fake.log.isEmpty());
}

TEST_F(ConnectionSequenceTest, DialogClosesByItselfOrOffersANewAttempt)
{
    FakeSteps fake;
    TFormStartConnection form;
    form.Steps = fake.steps();
    form.exec();   // the timer runs the sequence, which succeeds: closes without a click
    EXPECT_EQ(form.ProgressBarRead->value(), 150);
    // The bar's maximum lies above the 150 that a complete run reaches, so it does not end full.
    EXPECT_EQ(form.ProgressBarRead->maximum(), 168);
    EXPECT_EQ(form.CheckListBoxProgress->count(), 11);
    EXPECT_EQ(form.CheckListBoxProgress->item(10)->checkState(), Qt::Checked);

    // A failure: the dialog stays, the button offers a new attempt; the retry
    // fails at row 0 because the sequence closed the port itself.
    FakeSteps failing;
    failing.failing << "WordS";
    form.Steps = failing.steps();
    bool buttonShown = false;
    // exec() does not return while the dialog is open, so the clicks must come from a timer that
    // fires inside its event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (form.isVisible() && form.ButtonStartConnection->isVisible()) {
            // Stopped before the clicks, so that this function cannot run a second time for the
            // same dialog.
            poll.stop();
            buttonShown = true;
            EXPECT_EQ(form.ButtonStartConnection->text(), "neuer Versuch ...");
            // Row 7 is WordS, and a partly checked box is how the list shows a greyed row.
            EXPECT_EQ(form.CheckListBoxProgress->item(7)->checkState(), Qt::PartiallyChecked);
            form.ButtonStartConnection->click();
            EXPECT_TRUE(form.isVisible());
            // The click has already run the sequence when it returns, so the single row of the
            // failed attempt can be checked at once.
            EXPECT_EQ(form.CheckListBoxProgress->count(), 1);
            // The main window has connected again meanwhile: the next attempt succeeds.
            failing.portOpen = true;
            failing.failing.clear();
            form.ButtonStartConnection->click();
        }
    });
    poll.start(10);
    form.exec();
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(failing.imageValid);
    // Reached when the successful third attempt has closed the dialog and so ended exec().
    EXPECT_FALSE(form.isVisible());
}
