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
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace gui = platform::gui;

// The dialog gets the fixture's link by pointer, so it is built after the base SetUp and destroyed
// before the base TearDown. Message boxes are answered by a responder, which lets a refusal run
// through without a user.
class LoggerClockDialog : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        gui::ClearAskedMessages();
        // Every message box is answered with OK at once; the request is still recorded, and the
        // tests read it through gui::AskedMessages.
        gui::SetMessageResponder([](const gui::MessageRequest &) { return int(gui::mrOk); });
        dialog = std::make_unique<TFormSetLoggerDateTime>();
        dialog->SetLink(&link);
    }
    void TearDown() override
    {
        // The dialog goes first, while the link, the clock override and the responder it may use
        // are still in place.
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
        // The prefix is 11 characters long, so "LOG:CMD 20 86400" yields 86400. The clock query
        // "LOG:CMD 21" does not match and is not counted.
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:CMD 20 "))
                seconds << line.mid(11).toLongLong();
        return seconds;
    }
    // Clearing comes after show(), because showing already queries the clock. What the transcript
    // and the lamps then hold stems from the test's own clicks.
    void openDialog()
    {
        dialog->show();
        sim.ClearTranscript();
        host.lamps.clear();
    }
    // Manual mode is chosen first, since the pickers are disabled while the PC clock is the
    // source. Both arguments are full date-times; the dialog takes the day from one and the time
    // of day from the other.
    void pick(double date, double time)
    {
        dialog->RadioButtonSetFromManual->setChecked(true);
        dialog->DateTimePickerDate->SetDateTime(date);
        dialog->DateTimePickerTime->SetDateTime(time);
    }
    // Runs the event loop instead of sleeping, so that the dialog's delayed work can happen during
    // the wait.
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
    // The logger counts seconds from 2008-01-01 00:00:00, so one day later is 86400. In the second
    // case the 17:00 of the date picker and the 2030 date of the time picker are both dropped,
    // which leaves 00:01:00, or 60. The last case is 24855 days * 86400 + 11647 s = 2147483647,
    // the largest signed 32-bit value.
    const Case cases[] = {
        {"PC clock 2008-01-02 00:00:00", false, platform::EncodeDate(2008, 1, 2), 0, 0, 86400},
        {"picked 2008-01-01 and 00:01:00, the date picker at 17:00", true, 0,
         platform::EncodeDateTime(2008, 1, 1, 17, 0, 0), platform::EncodeDateTime(2030, 5, 5, 0, 1, 0), 60},
        {"picked the last second the clock holds", true, 0, platform::EncodeDate(2076, 1, 19),
         platform::EncodeTime(3, 14, 7, 0), 2147483647},
    };
    for (const Case &c : cases) {
        // Set before the dialog is shown, and taken back at the end of the pass so that the next
        // case starts from the real clock.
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
    // The same holds for a PC clock outside the span, also a fraction of a
    // second before its start that would round up to it.
    for (const double pcNow : {platform::EncodeDate(2001, 1, 1), platform::EncodeDateTime(2007, 12, 31, 23, 59, 59, 600)}) {
        platform::SetClockOverride([pcNow] { return pcNow; });
        openDialog();
        gui::ClearAskedMessages();
        dialog->ButtonTransmitDateTime->click();
        EXPECT_TRUE(clockCommands().isEmpty());
        EXPECT_EQ(gui::AskedMessages().size(), 1u);
        EXPECT_EQ(dialog->Transmitted, 0);
        dialog->ButtonCancel->click();
    }
}

// A click while the refresh cycle owns the port returns at once; the command
// follows once the cycle has released it, or never when Cancel comes first.
TEST_F(LoggerClockDialog, TheCommandWaitsForTheRefreshCycle)
{
    openDialog();
    // Stands in for a refresh cycle in progress; the test holds and releases the port by this flag
    // alone.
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

    // Second round: Cancel comes while the command still waits. Transmitted must be 0 again
    // although the first round left it at 1.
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
    // Both earlier states are tried, since a dialog that simply cleared the flag afterwards would
    // pass with false alone.
    for (const bool ownedBefore : {false, true}) {
        openDialog();
        link.AppOwnsPort = ownedBefore;
        dialog->ButtonTransmitDateTime->click();
        EXPECT_EQ(link.AppOwnsPort, ownedBefore);
        ASSERT_FALSE(host.lamps.empty());
        EXPECT_EQ(host.lamps.front(), std::make_pair(Lamp::AppCom, true));
        // Starts with the opposite of the expected state, so that a missing lamp report cannot
        // pass as a restored one. The loop then keeps the last AppCom entry, because other lamps
        // may be reported after it.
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
    // The time picker receives the full date-time, not just the time of day.
    EXPECT_DOUBLE_EQ(dialog->DateTimePickerTime->DateTime(), platform::EncodeDateTime(2024, 2, 3, 4, 5, 6));
    pick(platform::EncodeDate(2010, 1, 1), platform::EncodeTime(1, 0, 0, 0));
    EXPECT_FALSE(dialog->EditPCDateTime->isEnabled());
    EXPECT_TRUE(dialog->DateTimePickerDate->isEnabled());
    // A tick in manual mode must leave the picked 2010 date alone, although the PC clock still
    // says 2024.
    dialog->ShowClocks("01.01.2020 10:00:01");
    EXPECT_DOUBLE_EQ(dialog->DateTimePickerDate->DateTime(), platform::EncodeDate(2010, 1, 1));
}

// Its clock read on showing lets events run: a Cancel that comes in there
// still ends the modal showing.
TEST_F(LoggerClockDialog, CancelWhileTheClockIsReadOnShowingEndsTheShowing)
{
    bool cancelled = false;
    QTimer poll;
    // With interval 0 the timer fires whenever events are processed, so also during the clock read
    // inside the showing. The flag limits it to one click.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialog->isVisible() && !cancelled) {
            cancelled = true;
            dialog->ButtonCancel->click();
        }
    });
    sim.ClearTranscript();
    poll.start();
    // Returns only when the modal showing ends; a Cancel that got lost would leave the test
    // hanging here.
    dialog->exec();
    poll.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Transmitted, 0);
    EXPECT_TRUE(clockCommands().isEmpty());
}

// The pickers open on the PC clock with its milliseconds; what the user types
// into them is whole seconds, and the range check compares those.
TEST_F(LoggerClockDialog, TypedTimesAreWholeSecondsWhateverTheOpeningMillisecond)
{
    struct Case {
        const char *date, *time;
        QList<long long> sent;   // empty: refused with msgClockOutOfRange
    };
    const Case cases[] = {
        {"01.01.2008", "00:01:00", {60}},
        {"01.01.2008", "00:00:00", {0}},
        {"31.12.2007", "23:59:59", {}},
        {"19.01.2076", "03:14:07", {2147483647}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        platform::SetClockOverride([] { return platform::EncodeDateTime(2024, 3, 5, 10, 20, 30, 600); });
        openDialog();
        gui::ClearAskedMessages();
        QTest::mouseClick(dialog->RadioButtonSetFromManual, Qt::LeftButton);
        ASSERT_TRUE(dialog->DateTimePickerDate->isEnabled());
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        for (auto [picker, text] : {std::pair{dialog->DateTimePickerDate, c.date}, std::pair{dialog->DateTimePickerTime, c.time}}) {
            // Into the picker with the keyboard, which selects its first section; a
            // full section moves on to the next.
            picker->setFocus(Qt::TabFocusReason);
            QString digits = QString::fromLatin1(text);
            digits.remove(QLatin1Char('.')).remove(QLatin1Char(':'));
            QTest::keyClicks(picker, digits);
            ASSERT_EQ(picker->text(), QString::fromLatin1(text));
        }
        QTest::mouseClick(dialog->ButtonTransmitDateTime, Qt::LeftButton);
        EXPECT_EQ(clockCommands(), c.sent);
        EXPECT_EQ(dialog->Transmitted, c.sent.isEmpty() ? 0 : 1);
        EXPECT_EQ(gui::AskedMessages().size(), c.sent.isEmpty() ? 1u : 0u);
        if (dialog->isVisible())
            dialog->ButtonCancel->click();
    }
}

// The frame cuts a caption it cannot show beside its icon and three buttons
// (about a title bar's height each); measured with the dialog's own font in
// bold, as frames draw captions, so that it holds whatever font is installed.
TEST_F(LoggerClockDialog, TheCaptionFitsTheFrameInEveryLanguage)
{
    for (const char *language : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(language);
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_") + QLatin1String(language) + ".ini");
        openDialog();
        QFont bold = dialog->font();
        bold.setBold(true);
        const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog.get());
        EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 4 * titleBar)
            << dialog->windowTitle().toStdString();
        // Still a fixed size that its contents fill.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_LE(dialog->GroupBox2->width() + dialog->layout()->contentsMargins().left()
                      + dialog->layout()->contentsMargins().right(),
                  dialog->width());
        dialog->ButtonCancel->click();
    }
}
