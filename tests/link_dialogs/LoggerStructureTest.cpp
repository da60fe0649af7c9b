// The internal-parameters window against the simulated logger: what it shows
// when it opens, and which reads its refresh sends for the page in view.
#include "tests/link_dialogs/WindowFixture.h"

#include "link/dialogs/FormLoggerStructure.h"
#include "link/dialogs/FrameUlvra.h"
#include "link/QZLogDecode.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qzlink;

namespace {

// LoggerModelSuffix is a global, so its old value is saved and put back for the tests that follow.
// The form is a plain member that outlives TearDown, which is why it is hidden there before the
// base fixture is taken down.
class LoggerStructureTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_oldSuffix = LoggerModelSuffix;
        LoggerModelSuffix = QStringLiteral(" Corvik/Dorvik");
        form.Logic.SetLink(&link);
        form.Logic.AllowOnlineRefresh = [this] { ++refreshAllowed; };
        form.FrameUlvra1->SetImageHolder(&image);
    }

    void TearDown() override
    {
        form.hide();
        LoggerModelSuffix = m_oldSuffix;
        WindowTest::TearDown();
    }

    TFormLoggerStructure form;
    // Counts the calls of the AllowOnlineRefresh hook; a finished refresh, good or failed, must
    // make exactly one.
    int refreshAllowed = 0;

private:
    QString m_oldSuffix;
};

} // namespace

TEST_F(LoggerStructureTest, ShowingFillsTheImagePagesAndHidesDumpAndAddresses)
{
    form.show();
    EXPECT_EQ(form.windowTitle(), "Interne Struktur der Logger-Parameter");
    // The suffix brings its own leading space and is appended to the caption's translated text.
    EXPECT_EQ(form.Label7->text(), "Interne Parameter von Logger Corvik/Dorvik");
    EXPECT_EQ(form.CheckBoxReadAll->text(), "alles lesen ...");
    EXPECT_EQ(form.ButtonReadRefresh->text(), "Aktualisieren");
    EXPECT_FALSE(form.FrameUlvra1->PageVisible(FramePage::Dump));
    EXPECT_FALSE(form.FrameUlvra1->PageVisible(FramePage::AddrS));
    EXPECT_TRUE(form.FrameUlvra1->PageVisible(FramePage::BlinkBeepS));
    EXPECT_EQ(form.FrameUlvra1->ValueBox("WordS_08")->text(), "3000");
    EXPECT_EQ(form.FrameUlvra1->ValueBox("IDN_02")->text(), "LOGGER");
    EXPECT_EQ(form.FrameUlvra1->ValueBox("BlinkLedRdS_01")->text(),
              QString::number(model.Element("BlinkLedRdS.DEV")));
    // The boxes above are filled all the same, so their values come from the image already in
    // memory.
    EXPECT_TRUE(sim.TranscriptText().isEmpty()) << "showing reads nothing from the logger";

    // A second showing does not add the model's name twice.
    form.hide();
    form.show();
    EXPECT_EQ(form.Label7->text(), "Interne Parameter von Logger Corvik/Dorvik");
}

TEST_F(LoggerStructureTest, RefreshReadsTheAreasOfThePageInViewAndUpdatesTheBoxes)
{
    form.show();
    struct Case { FramePage page; bool all; QStringList sent; const char *box; const char *element; };
    // The flag pages have no area of their own: their bits come from ByteS, so a refresh there
    // also renews the ByteS boxes. The blink and beep page needs two areas. The last case ticks
    // "read all" and checks a DataS box while BoolS1 is in view, so pages out of view are refilled
    // too.
    const Case cases[] = {
        {FramePage::BoolS2, false, reads({ImageArea::ByteS}), "ByteS_01", "RTCMEASDISP"},
        {FramePage::ByteS, false, reads({ImageArea::ByteS}), "ByteS_02", "RTCAUTOSCAN"},
        {FramePage::WordS, false, reads({ImageArea::WordS}), "WordS_07", "ALARMDELAY"},
        {FramePage::LongS, false, reads({ImageArea::LongS}), "LongS_07", "RTCMEAS"},
        {FramePage::StringS, false, reads({ImageArea::StringS}), nullptr, nullptr},
        {FramePage::DataS, false, reads({ImageArea::DataS}), "DataS_01", "NOW_TINT"},
        {FramePage::Idn, false, reads({ImageArea::IDN}), nullptr, nullptr},
        {FramePage::BlinkBeepS, false, reads({ImageArea::BlinkLedRdS, ImageArea::BeepS}), "BeepS_03", "BeepS.LOOP"},
        {FramePage::BoolS1, true,
         reads({ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS, ImageArea::DataS,
                ImageArea::IDN, ImageArea::BlinkLedRdS, ImageArea::BeepS}),
         "DataS_03", "NOW_HUM"},
    };
    // Counts up with each case that has an element: 41 for RTCMEASDISP, 42 for RTCAUTOSCAN and so
    // on. A box therefore cannot pass by showing a value left from an earlier case.
    int value = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.page));
        if (c.element)
            model.SetElement(c.element, ++value);
        form.FrameUlvra1->SetCurrentPage(c.page);
        form.CheckBoxReadAll->setChecked(c.all);
        // Cleared after the page change, so that the comparison covers just what the click sends.
        sim.ClearTranscript();
        refreshAllowed = 0;
        form.ButtonReadRefresh->click();
        EXPECT_EQ(sim.TranscriptText(), c.sent);
        if (c.box) {
            EXPECT_EQ(form.FrameUlvra1->ValueBox(QString::fromLatin1(c.box))->text(), QString::number(value));
        }
        EXPECT_TRUE(form.ButtonReadRefresh->isEnabled());
        EXPECT_FALSE(link.AppOwnsPort);
        EXPECT_EQ(refreshAllowed, 1);
        EXPECT_TRUE(asked().isEmpty());
    }
    // Both pages are hidden in this window, so their mask is asked for directly instead of through
    // a click. It is 1, not an empty mask.
    EXPECT_EQ(LoggerStructureLogic::AreaMask(FramePage::AddrS, false), 1);
    EXPECT_EQ(LoggerStructureLogic::AreaMask(FramePage::Dump, false), 1);
}

// A click that comes in while the refresh cycle owns the port came inside one
// of its queries: the re-read waits for the tick to return, from the event loop.
TEST_F(LoggerStructureTest, RefreshWaitsUntilTheRefreshCycleHasReleasedThePort)
{
    form.show();
    form.FrameUlvra1->SetCurrentPage(FramePage::ByteS);
    link.RefreshOwnsPort = true;
    host.lamps.clear();
    form.ButtonReadRefresh->click();
    // Three wait intervals pass with the port still taken, so the waiting re-read has had time to
    // look again and must still hold back.
    platform::SleepProcessing(3 * LoggerStructureLogic::kPortWaitMs);
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
    EXPECT_FALSE(form.ButtonReadRefresh->isEnabled());

    link.RefreshOwnsPort = false;   // the tick has returned
    // Bounded to 50 intervals: the loop ends as soon as the button is enabled again, and a re-read
    // that never finishes fails the test instead of blocking it.
    for (int i = 0; i < 50 && !form.ButtonReadRefresh->isEnabled(); ++i)
        platform::SleepProcessing(LoggerStructureLogic::kPortWaitMs);
    EXPECT_TRUE(form.ButtonReadRefresh->isEnabled());
    EXPECT_EQ(sim.TranscriptText(), reads({ImageArea::ByteS}));
    EXPECT_EQ(host.waits, 0) << "no wait dialog inside the tick";
    ASSERT_FALSE(host.lamps.empty());
    EXPECT_EQ(host.lamps.front(), std::make_pair(Lamp::AppCom, true));
    EXPECT_EQ(host.lamps.back(), std::make_pair(Lamp::AppCom, false));
    EXPECT_EQ(refreshAllowed, 1);

    // Closing the window ends a re-read that still waits.
    sim.ClearTranscript();
    link.RefreshOwnsPort = true;
    form.ButtonReadRefresh->click();
    // Hiding drops the pending re-read. The hook's count stays at the 1 from the first refresh,
    // and the button is usable again for the next showing.
    form.hide();
    link.RefreshOwnsPort = false;
    platform::SleepProcessing(3 * LoggerStructureLogic::kPortWaitMs);
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
    EXPECT_EQ(refreshAllowed, 1);
    EXPECT_TRUE(form.ButtonReadRefresh->isEnabled());
}

TEST_F(LoggerStructureTest, AFailedRefreshIsReportedAndStillReleasesThePort)
{
    form.show();
    form.FrameUlvra1->SetCurrentPage(FramePage::WordS);
    const QString before = form.FrameUlvra1->ValueBox("WordS_07")->text();
    // The model now differs from the image, so a box that was refilled despite the failure could
    // show 99 instead of the old value.
    model.SetElement("ALARMDELAY", 99);
    // The fault matches the query 4 past the start of WordS, not the one at the start, so the
    // failure strikes inside the area.
    const QByteArray second = "LOG:GET " + QByteArray::number(model.AreaAddress(ImageArea::WordS) + 4);
    sim.AddFault(fault(simlogger::FaultKind::Refuse, 3, second));
    form.ButtonReadRefresh->click();
    EXPECT_EQ(asked(), QStringList{"Fehler beim Lesen der Strukturen"});
    EXPECT_EQ(form.FrameUlvra1->ValueBox("WordS_07")->text(), before) << "the boxes keep the old image";
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_EQ(host.lamps.back(), std::make_pair(Lamp::AppCom, false));
    EXPECT_EQ(refreshAllowed, 1);
    EXPECT_TRUE(form.ButtonReadRefresh->isEnabled());
}
