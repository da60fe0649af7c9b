// The logger clock dialog against the simulated logger: what it sends in
// each mode, what it refuses, its wait for the refresh cycle, the port owner
// it restores, and the clock read again afterwards.
#include "tests/link/ModelFixture.h"

#include "link/QZLogDecode.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace gui = platform::gui;

class LoggerClockDialog : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        gui::ClearAskedMessages();
        gui::SetMessageResponder([](const gui::MessageRequest &) { return int(gui::mrOk); });
        dialog = std::make_unique<TFormSetLoggerDateTime>();
        dialog->SetLink(&link);
    }
    void TearDown() override
    {
        dialog.reset();
        platform::SetClockOverride({});
        gui::SetMessageResponder({});
        gui::ClearAskedMessages();
        ModelTest::TearDown();
    }
    // The seconds of every clock command sent since the last ClearTranscript.
    QList<long long> clockCommands() const
    {
        QList<long long> seconds;
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:CMD 20 "))
                seconds << line.mid(11).toLongLong();
        return seconds;
    }
    void openDialog()
    {
        dialog->show();
        sim.ClearTranscript();
        host.lamps.clear();
    }
    void pick(double date, double time)
    {
        dialog->RadioButtonSetFromManual->setChecked(true);
        dialog->DateTimePickerDate->SetDateTime(date);
        dialog->DateTimePickerTime->SetDateTime(time);
    }
    static void waitMs(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::unique_ptr<TFormSetLoggerDateTime> dialog;
};

TEST_F(LoggerClockDialog, PcTimeIsSentAndTheClockReadAgain)
{
    model.SetClockSeconds(1000);   // the logger thinks it is 2008
    dialog->show();
    EXPECT_EQ(dialog->Transmitted, 0);
    EXPECT_LT(link.LoggerClock, 39449.0) << "the clock was read when the dialog opened";
    EXPECT_FALSE(dialog->DateTimePickerDate->isEnabled());
    sim.ClearTranscript();

    const long long before = QZLogDecode.DateTimeToLoggerSeconds(platform::Now());
    dialog->ButtonTransmitDateTime->click();
    const long long after = QZLogDecode.DateTimeToLoggerSeconds(platform::Now());
    const QList<long long> sent = clockCommands();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_GE(sent[0], before);
    EXPECT_LE(sent[0], after);
    EXPECT_EQ(sim.TranscriptText().last(), "LOG:CMD 21") << "the clock is read back last";
    EXPECT_EQ(dialog->Transmitted, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_LT(std::fabs(link.ClockOffset) * 86400, 2.0) << "the offset follows the new clock";
    // The logger's clock runs with the PC's from the moment it was set.
    const long long pcNow = QZLogDecode.DateTimeToLoggerSeconds(platform::Now());
    EXPECT_LE(std::llabs(static_cast<long long>(model.ClockSeconds()) - pcNow), 1);
}

TEST_F(LoggerClockDialog, TheSentNumberIsTheLoggerSecondsOfTheChoice)
{
    struct Case {
        const char *what;
        bool manual;
        double pcNow, date, time;
        long long seconds;
    };
    const Case cases[] = {
        {"PC clock 2008-01-02 00:00:00", false, platform::EncodeDate(2008, 1, 2), 0, 0, 86400},
        {"picked 2008-01-01 and 00:01:00, the date picker at 17:00", true, 0,
         platform::EncodeDateTime(2008, 1, 1, 17, 0, 0), platform::EncodeDateTime(2030, 5, 5, 0, 1, 0), 60},
        {"picked the last second the clock holds", true, 0, platform::EncodeDate(2076, 1, 19),
         platform::EncodeTime(3, 14, 7, 0), 2147483647},
    };
    for (const Case &c : cases) {
        if (!c.manual)
            platform::SetClockOverride([t = c.pcNow] { return t; });
        openDialog();
        if (c.manual)
            pick(c.date, c.time);
        else
            dialog->RadioButtonSetFromPC->setChecked(true);
        dialog->ButtonTransmitDateTime->click();
        EXPECT_EQ(clockCommands(), QList<long long>{c.seconds}) << c.what;
        EXPECT_EQ(dialog->Transmitted, 1) << c.what;
        platform::SetClockOverride({});
    }
}

TEST_F(LoggerClockDialog, CancelAndClocksTheLoggerCannotHoldSendNothing)
{
    openDialog();
    dialog->ButtonCancel->click();
    EXPECT_TRUE(clockCommands().isEmpty());
    EXPECT_EQ(dialog->Transmitted, 0);
    EXPECT_FALSE(dialog->isVisible());

    struct Case {
        const char *what;
        double date, time;
    };
    const Case cases[] = {
        {"before the logger's epoch", platform::EncodeDate(2007, 12, 31), platform::EncodeTime(23, 59, 59, 0)},
        {"beyond its 32 bits", platform::EncodeDate(2076, 1, 19), platform::EncodeTime(3, 14, 8, 0)},
        {"far beyond", platform::EncodeDate(2150, 6, 1), platform::EncodeTime(12, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        openDialog();
        gui::ClearAskedMessages();
        pick(c.date, c.time);
        dialog->ButtonTransmitDateTime->click();
        EXPECT_TRUE(sim.TranscriptText().isEmpty()) << c.what;
        ASSERT_EQ(gui::AskedMessages().size(), 1u) << c.what;
        EXPECT_EQ(gui::AskedMessages()[0].text, msgClockOutOfRange);
        EXPECT_EQ(dialog->Transmitted, 0) << c.what;
        EXPECT_TRUE(dialog->isVisible()) << c.what;
        dialog->ButtonCancel->click();
    }
    // The same holds for a PC clock outside the span.
    platform::SetClockOverride([] { return platform::EncodeDate(2001, 1, 1); });
    openDialog();
    gui::ClearAskedMessages();
    dialog->ButtonTransmitDateTime->click();
    EXPECT_TRUE(clockCommands().isEmpty());
    EXPECT_EQ(gui::AskedMessages().size(), 1u);
    EXPECT_EQ(dialog->Transmitted, 0);
}

// A click while the refresh cycle owns the port returns at once; the command
// follows once the cycle has released it, or never when Cancel comes first.
TEST_F(LoggerClockDialog, TheCommandWaitsForTheRefreshCycle)
{
    openDialog();
    link.RefreshOwnsPort = true;
    dialog->ButtonTransmitDateTime->click();
    EXPECT_TRUE(dialog->WaitingForPort());
    EXPECT_FALSE(dialog->ButtonTransmitDateTime->isEnabled());
    waitMs(250);
    EXPECT_TRUE(clockCommands().isEmpty());
    link.RefreshOwnsPort = false;
    waitMs(250);
    EXPECT_EQ(clockCommands().size(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Transmitted, 1);

    openDialog();
    link.RefreshOwnsPort = true;
    dialog->ButtonTransmitDateTime->click();
    dialog->ButtonCancel->click();
    link.RefreshOwnsPort = false;
    waitMs(250);
    EXPECT_TRUE(clockCommands().isEmpty());
    EXPECT_EQ(dialog->Transmitted, 0);
    EXPECT_FALSE(dialog->WaitingForPort());
}

TEST_F(LoggerClockDialog, ThePortOwnerIsRestored)
{
    for (const bool ownedBefore : {false, true}) {
        openDialog();
        link.AppOwnsPort = ownedBefore;
        dialog->ButtonTransmitDateTime->click();
        EXPECT_EQ(link.AppOwnsPort, ownedBefore);
        ASSERT_FALSE(host.lamps.empty());
        EXPECT_EQ(host.lamps.front(), std::make_pair(Lamp::AppCom, true));
        std::pair<Lamp, bool> lastAppCom{Lamp::AppCom, !ownedBefore};
        for (const auto &lamp : host.lamps)
            if (lamp.first == Lamp::AppCom)
                lastAppCom = lamp;
        EXPECT_EQ(lastAppCom.second, ownedBefore);
    }
}

// The refresh tick's clock texts; the pickers follow the PC clock only while
// it is the source.
TEST_F(LoggerClockDialog, ClockFieldsFollowTheRefreshTick)
{
    openDialog();
    platform::SetClockOverride([] { return platform::EncodeDateTime(2024, 2, 3, 4, 5, 6); });
    dialog->ShowClocks("01.01.2020 10:00:00");
    EXPECT_EQ(dialog->EditLoggerDateTime->text(), "01.01.2020 10:00:00");
    EXPECT_EQ(dialog->EditPCDateTime->text(), "03.02.2024 04:05:06");
    EXPECT_DOUBLE_EQ(dialog->DateTimePickerTime->DateTime(), platform::EncodeDateTime(2024, 2, 3, 4, 5, 6));
    pick(platform::EncodeDate(2010, 1, 1), platform::EncodeTime(1, 0, 0, 0));
    EXPECT_FALSE(dialog->EditPCDateTime->isEnabled());
    EXPECT_TRUE(dialog->DateTimePickerDate->isEnabled());
    dialog->ShowClocks("01.01.2020 10:00:01");
    EXPECT_DOUBLE_EQ(dialog->DateTimePickerDate->DateTime(), platform::EncodeDate(2010, 1, 1));
}

// Its clock read on showing lets events run: a Cancel that comes in there
// still ends the modal showing.
TEST_F(LoggerClockDialog, CancelWhileTheClockIsReadOnShowingEndsTheShowing)
{
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialog->isVisible() && !cancelled) {
            cancelled = true;
            dialog->ButtonCancel->click();
        }
    });
    sim.ClearTranscript();
    poll.start();
    dialog->exec();
    poll.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Transmitted, 0);
    EXPECT_TRUE(clockCommands().isEmpty());
}
