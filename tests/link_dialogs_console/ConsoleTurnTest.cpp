// The console's turn on the port: an action asked for while the refresh cycle
// owns the port (the click came inside one of its queries) or while another
// action of the console is inside its exchange goes on afterwards from the
// event loop, in order; closing the console drops what still waits, but its
// own check for the Penta format still runs once the port is free.
#include "ConsoleFixture.h"

#include <QTimer>

namespace {
class ConsoleTurnTest : public ConsoleTest {};
} // namespace

TEST_F(ConsoleTurnTest, ActionsWaitForTheRefreshCycleAndFollowEachOtherInOrder)
{
    link.RefreshOwnsPort = true;
    host.lamps.clear();
    form.EditCommand->setText("*TST?");
    form.ButtonSend->click();
    form.ButtonStatusDump->click();
    platform::SleepProcessing(3 * PortTurn::kPortWaitMs);
    EXPECT_TRUE(sent().isEmpty()) << "nothing goes out while the tick owns the port";
    EXPECT_FALSE(form.ButtonSend->isEnabled());
    EXPECT_TRUE(host.lamps.empty());

    link.RefreshOwnsPort = false;   // the tick has returned
    EXPECT_TRUE(waitFor([&] { return form.ButtonSend->isEnabled() && form.ButtonStatusDump->isEnabled(); }));
    EXPECT_EQ(sent(), (QStringList{"*TST?", "LOG:CMD 28"}));
    EXPECT_EQ(form.EditTextReceived->text(), "0");
    EXPECT_EQ(host.waits, 0) << "no wait dialog inside the tick";
    ASSERT_FALSE(host.lamps.empty());
    EXPECT_EQ(host.lamps.front(), std::make_pair(Lamp::AppCom, true));
    EXPECT_EQ(host.lamps.back(), std::make_pair(Lamp::AppCom, false));

    // A click that comes in while the console's own dump lets events run follows the dump.
    model.GenerateRecords(40);
    sim.SetBaudRate(9600);   // the record line takes a while, so the click comes inside it
    sim.ClearTranscript();
    bool clickedInsideTheDump = false;
    QTimer::singleShot(20, form.ButtonGetByteS, [this, &clickedInsideTheDump] {
        clickedInsideTheDump = !form.ButtonSend->isEnabled();
        form.ButtonGetByteS->click();
    });
    form.EditCommand->setText("LOG:DUMP 0 40");
    form.ButtonSend->click();
    EXPECT_TRUE(clickedInsideTheDump);
    EXPECT_EQ(form.FrameUlvra1->DumpRows().RowCount(), 41);
    EXPECT_TRUE(waitFor([&] { return form.ButtonGetByteS->isEnabled(); }));
    EXPECT_EQ(sent(), QStringList{"LOG:DUMP 0 40"} + reads({ImageArea::ByteS}));
}

TEST_F(ConsoleTurnTest, ClosingDropsWaitingActionsButSwitchesBackToPentaOnceThePortIsFree)
{
    sim.SetOutputFormat(simlogger::kIntegerFormat);
    link.RefreshOwnsPort = true;
    form.ButtonGetWordS->click();
    form.reject();
    platform::SleepProcessing(3 * PortTurn::kPortWaitMs);
    EXPECT_TRUE(sent().isEmpty());

    link.RefreshOwnsPort = false;
    EXPECT_TRUE(waitFor([&] { return sim.OutputFormat() == simlogger::kPentaFormat; }));
    EXPECT_EQ(sent(), (QStringList{"LOG:GET 0", "LOG:CMD 2 0"})) << "the area read was dropped";
    EXPECT_FALSE(link.AppOwnsPort);
    form.show();
    EXPECT_TRUE(form.ButtonGetWordS->isEnabled()) << "opened again, the console is usable";
}
