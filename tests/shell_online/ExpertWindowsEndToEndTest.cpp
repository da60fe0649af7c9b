// The expert windows on the parameter image, opened from the main window's
// menu with the real windows of the start order against the simulated logger.
#include "OnlineFixture.h"

#include "link/dialogs/FormLoggerStructure.h"
#include "link/dialogs/FormModify.h"
#include "link/dialogs/FrameUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/Events.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

using namespace qzlink;
using namespace shell;

class ExpertWindowsEndToEnd : public OnlineFixture {};

// The window is modal: trigger() returns only once the callback has closed it. WhenShown must
// therefore be set up first, and what the callback sees is kept in locals and checked after the
// window has gone.
TEST_F(ExpertWindowsEndToEnd, InternalParametersShowTheConnectedLoggerAndReadItsPageAgain)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    // Set after the first connection, so a 77 in the window cannot come from anything read during
    // the start.
    model.SetElement("ALARMDELAY", 77);

    QStringList sent;
    QString shownFirmware, shownDelay;
    WhenShown(FormLoggerStructure, [&] {
        TFrameUlvra *frame = FormLoggerStructure->FrameUlvra1;
        shownFirmware = frame->ValueBox("IDN_05")->text();
        frame->SetCurrentPage(FramePage::WordS);
        // Set to 0 here so that the 1 expected at the end proves that something after this point
        // switched the refresh on again.
        MainForm->OnlineRefreshActive = 0;
        sim.ClearTranscript();
        FormLoggerStructure->ButtonReadRefresh->click();
        // Taken straight after click(), so the whole re-read has to be finished before the click
        // returns.
        sent = Commands();
        shownDelay = frame->ValueBox("WordS_07")->text();
        FormLoggerStructure->reject();
    });
    MainForm->mnuFormUlvra->trigger();

    EXPECT_EQ(shownFirmware, "0600");
    QStringList expected{"LOG:GET 0"};
    // One query covers four bytes, so the offsets run 0, 4, 8 and so on below kWordSSize. The
    // lists are compared as joined text, which makes the order and the number of queries count
    // too.
    for (int offset = 0; offset < kWordSSize; offset += 4)
        expected << GetCommand(ImageArea::WordS, offset);
    EXPECT_EQ(sent.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_EQ(shownDelay, "77");
    EXPECT_EQ(MainForm->OnlineRefreshActive, 1) << "the refresh cycle may read a recording logger again";
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_TRUE(MessagesAsked().isEmpty());
}

// "Aktualisieren" pressed while a refresh tick is inside its query: the click
// is delivered from inside the tick, and the re-read runs once the tick has
// returned, without waiting inside it.
TEST_F(ExpertWindowsEndToEnd, RefreshClickedDuringARefreshTickReadsAfterTheTick)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    TickClick click;
    WhenShown(FormLoggerStructure, [&] {
        // The page shown decides which area the button reads again, here LongS instead of the
        // WordS of the test above.
        FormLoggerStructure->FrameUlvra1->SetCurrentPage(FramePage::LongS);
        click = ClickDuringARefreshTick(FormLoggerStructure->ButtonReadRefresh);
        FormLoggerStructure->reject();
    });
    MainForm->mnuFormUlvra->trigger();

    EXPECT_TRUE(click.clickedInsideTheTick);
    EXPECT_FALSE(click.forced) << "the re-read waited inside the tick";
    // With an empty list the loop below would check nothing, and the tick would not have been
    // inside a query at all.
    ASSERT_FALSE(click.sentByTheTick.isEmpty());
    for (const QString &line : click.sentByTheTick)
        EXPECT_NE(line, GetCommand(ImageArea::LongS, 0)) << "nothing of the re-read is sent inside the tick";
    // The transcript is not cleared between the tick and the re-read, so the full list has to
    // begin with the tick's own commands.
    QStringList expected = click.sentByTheTick;
    expected << "LOG:GET 0";
    for (int offset = 0; offset < kLongSSize; offset += 4)
        expected << GetCommand(ImageArea::LongS, offset);
    EXPECT_EQ(click.sent.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_FALSE(QZLogCalls->RefreshOwnsPort);
    EXPECT_TRUE(MessagesAsked().isEmpty());
}

TEST_F(ExpertWindowsEndToEnd, ChangeableParametersSimulateTheGaugeFromTheLoggersVoltage)
{
    // Set before the start, so the program meets this voltage at its first connection.
    model.SetElement("VCC", 2400);
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);

    int width = 0, position = 0;
    WhenShown(FormModify, [&] {
        FormModify->PageControlLogger->setCurrentWidget(FormModify->TabSheetBattery);
        width = FormModify->ImageBatteryVoltage->width();
        position = FormModify->TrackBarBatteryVoltage->value();
        FormModify->reject();
    });
    MainForm->LoggerSonstigeParameter1->trigger();
    EXPECT_EQ(position, 2400);
    // The online panel's test expects the same 34 pixels for 2400 millivolts, so both gauges have
    // to agree.
    EXPECT_EQ(width, 34);
}
