// Page "Befehle" against the simulated logger: each area button reads its own
// areas and fills its pages, the status dump is read until the line is quiet,
// and the numbered commands go out with their values converted by kind.
#include "ConsoleFixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimeZone>

namespace {

class ConsoleCommandsTest : public ConsoleTest {
protected:
    QString box(const char *name) const { return form.FrameUlvra1->ValueBox(QString::fromLatin1(name))->text(); }

    // Sends the command as it stands in EditNewCommand.
    QString sendNew()
    {
        sim.ClearTranscript();
        form.ButtonSendNew->click();
        EXPECT_TRUE(form.ButtonSendNew->isEnabled());
        EXPECT_FALSE(link.AppOwnsPort);
        return form.EditTextNewCommands->text();
    }
    // How far the simulated logger's clock, counted in whole seconds that
    // are rounded, can have run on since the timer started.
    static unsigned secondsSince(const QElapsedTimer &timer) { return unsigned(timer.elapsed() / 1000) + 2; }
};

} // namespace

TEST_F(ConsoleCommandsTest, EachAreaButtonReadsOnlyItsAreasAndFillsTheirPages)
{
    struct Case {
        QPushButton *button;
        QStringList sent;
        const char *element;
        const char *box;
    };
    const Case cases[] = {
        {form.ButtonGetByteS, reads({ImageArea::ByteS}), "RTCMEASDISP", "ByteS_01"},
        {form.ButtonGetWordS, reads({ImageArea::WordS}), "ALARMDELAY", "WordS_07"},
        {form.ButtonGetLongS, reads({ImageArea::LongS}), "RTCMEAS", "LongS_07"},
        {form.ButtonGetStringS, reads({ImageArea::StringS}), nullptr, nullptr},
        {form.ButtonGetDataS, reads({ImageArea::DataS}), "NOW_TINT", "DataS_01"},
        {form.ButtonGetBlinkLedRdS, reads({ImageArea::BlinkLedRdS}), "BlinkLedRdS.DEV", "BlinkLedRdS_01"},
        {form.ButtonGetBeepS, reads({ImageArea::BeepS}), "BeepS.LOOP", "BeepS_03"},
        {form.ButtonGetStructure,
         reads({ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS, ImageArea::DataS,
                ImageArea::BlinkLedRdS}),
         "NOW_HUM", "DataS_03"},
    };
    int value = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        if (c.element)
            model.SetElement(c.element, ++value);
        sim.ClearTranscript();
        comList.shown = 0;
        form.EditTextReceived->setText("old");
        c.button->click();
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(comList.shown, 1) << "the exchange is listed in the main window";
        EXPECT_EQ(form.EditTextReceived->text(), "");
        if (c.box) {
            EXPECT_EQ(box(c.box), QString::number(value));
        }
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_FALSE(link.AppOwnsPort);
    }
    model.SetElementText("NAME", "Halle 7");
    form.ButtonGetStringS->click();
    EXPECT_EQ(box("StringS_02"), "Halle 7");
    EXPECT_TRUE(asked().isEmpty());

    // "IdnS" and "AddrS" read nothing and show their pages as the image holds them.
    link.ParseIdentification("Elvik,QZ,1,2,0700,3,4");
    image.AreaAddresses[0] = 0x123;
    sim.ClearTranscript();
    comList.shown = 0;
    form.ButtonGetIdnS->click();
    form.ButtonGetAddrS->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(comList.shown, 0);
    EXPECT_EQ(box("IDN_02"), "Elvik");
    EXPECT_EQ(box("AddrS_Idx3"), QString::number(0x123));
}

TEST_F(ConsoleCommandsTest, AnAreaButtonWithThePortClosedSaysSoAndShowsThePageAsItStands)
{
    link.ClosePort();
    image.ReadImage.ByteS[0] = 99;
    form.ButtonGetByteS->click();
    EXPECT_EQ(asked(), QStringList{"Schnittstelle nicht bereit!"});
    EXPECT_EQ(box("ByteS_01"), "99");
    EXPECT_TRUE(form.ButtonGetByteS->isEnabled());
}

TEST_F(ConsoleCommandsTest, TheStatusDumpIsReadUntilTheLineIsQuiet)
{
    form.ButtonStatusDump->click();
    EXPECT_EQ(sent(), QStringList{"LOG:CMD 28"});
    QStringList expected = QString::fromLatin1(model.StatusDumpText()).split("\r\n");
    expected.removeLast();
    EXPECT_EQ(comList.lines, expected);
    EXPECT_EQ(comList.lines.value(expected.size() - 2), "") << "an empty text line is an empty list line";
    EXPECT_EQ(comList.shown, 1);
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_TRUE(form.ButtonStatusDump->isEnabled());

    // A pause shorter than a read time-out belongs to the dump; after a longer one the dump has ended.
    sim.SetHandler("LOG:CMD 28", [](simlogger::SimLogger &logger, const QByteArray &, const QByteArray &) {
        logger.StreamFromHandler("first\r\n", ';');
        QThread::msleep(150);
        logger.StreamFromHandler("second\r\n", ';');
        QThread::msleep(900);
        return simlogger::Reply::raw("too late\r\n");
    });
    form.ButtonStatusDump->click();
    EXPECT_EQ(comList.lines, (QStringList{"first", "second"}));
}

TEST_F(ConsoleCommandsTest, NumberedCommandsGoOutWithTheirValuesConvertedByKind)
{
    struct Case {
        int number;
        const char *value;
        const char *command;
        QStringList reply;   // what the reply box may show
        const char *element;
        long long stored;
    };
    const Case cases[] = {
        // scaled: hundredths, half away from zero, limited to the alarm range
        {12, "0.125", "LOG:CMD 12 13", {"0"}, "ALARMLOW_TINT", 13},
        {13, "-0.125", "LOG:CMD 13 -13", {"0"}, "ALARMLOW_TEXT", -13},
        {15, "400", "LOG:CMD 15 30000", {"0"}, "ALARMHIGH_TINT", 30000},
        {14, "-400", "LOG:CMD 14 -30000", {"0"}, "ALARMLOW_HUM", -30000},
        {16, "20,3", "LOG:CMD 16 2030", {"0"}, "ALARMHIGH_TEXT", 2030},
        // integer: truncated, with a point or the system's decimal comma
        {18, "59.9", "LOG:CMD 18 59", {"0"}, "RTCMEAS", 59},
        {18, "59,9", "LOG:CMD 18 59", {"0"}, "RTCMEAS", 59},
        {19, "30", "LOG:CMD 19 30", {"0"}, "RTCLCDON", 30},
        // plain: as typed when chosen
        {27, "120", "LOG:CMD 27 120", {"0"}, "ALARMDELAY", 120},
        {3, "1.7", "LOG:CMD 3 1.7", {"-1"}, nullptr, 0},
        // none
        {11, "5", "LOG:CMD 11", {"0"}, nullptr, 0},
        // out of the logger's range: refused, the reply box shows the refusal
        {18, "0", "LOG:CMD 18 0", {"-1"}, "RTCMEAS", 59},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.value);
        form.EditNewCommandValue->setText(QString::fromLatin1(c.value));
        chooseCommand(c.number);
        EXPECT_EQ(form.EditNewCommand->text(), c.command);
        const QString reply = sendNew();
        EXPECT_EQ(sent().value(0), c.command);
        EXPECT_EQ(sent().size(), c.reply.front() == "-1" ? 3 : 1) << "a refusal is tried three times";
        EXPECT_TRUE(c.reply.contains(reply)) << reply.toStdString();
        if (c.element) {
            EXPECT_EQ(model.Element(c.element), c.stored);
        }
    }

    // Editing the value field sends the converted value, plain ones truncated.
    chooseCommand(3);
    form.EditNewCommandValue->setText("1.7");
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 3 1");
    form.EditNewCommandValue->setText("x");
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 3 1") << "no number: the command stays";

    // A number beyond the logger's 32 bits gives no command; nothing is sent.
    form.EditNewCommandValue->setText("1e12");
    chooseCommand(18);
    EXPECT_EQ(form.EditNewCommand->text(), "");
    EXPECT_EQ(sendNew(), "");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(asked().isEmpty());
}

// The date field is read at every key: a date on its way to a complete one
// ("31.12.20" of "31.12.2007 ...") builds no command, and a typed date before
// 2008 leaves the command as it was.
TEST_F(ConsoleCommandsTest, ADateTypedKeyByKeyBuildsTheCommandOnlyWhenComplete)
{
    form.PageControl2->setCurrentWidget(form.TabSheetCommands);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    chooseCommand(20);
    ASSERT_TRUE(form.EditDateTime->isVisible());
    auto type = [this](const char *text) {
        form.EditDateTime->setFocus();
        form.EditDateTime->selectAll();
        QTest::keyClick(form.EditDateTime, Qt::Key_Delete);
        QTest::keyClicks(form.EditDateTime, QString::fromLatin1(text));
        EXPECT_EQ(form.EditDateTime->text(), QString::fromLatin1(text));
        return form.EditNewCommand->text();
    };
    const QString chosen = form.EditNewCommand->text();
    ASSERT_TRUE(chosen.startsWith("LOG:CMD 20 "));
    EXPECT_EQ(type("31.12.2007 23:00:00"), chosen);
    EXPECT_EQ(type("01.01.2008 00:01:00"), "LOG:CMD 20 60");
    EXPECT_EQ(type("31.12.2007 23:59:59"), "LOG:CMD 20 60");
    EXPECT_EQ(type("05.03.2020"), "LOG:CMD 20 384220800");
    sendNew();
    EXPECT_EQ(sent(), QStringList{"LOG:CMD 20 384220800"});
}

TEST_F(ConsoleCommandsTest, EachKindShowsItsFieldAndDatesGoOutInLoggerSeconds)
{
    struct Case { int number; bool value; bool date; };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{12, true, false}, Case{18, true, false},
                         Case{20, false, true}, Case{21, false, false}, Case{22, false, true}, Case{28, false, false}}) {
        SCOPED_TRACE(c.number);
        chooseCommand(c.number);
        EXPECT_EQ(form.EditNewCommandValue->isVisibleTo(&form), c.value);
        EXPECT_EQ(form.EditDateTime->isVisibleTo(&form), c.date);
    }

    // A date command starts from the PC clock; a typed date before 2008 changes nothing.
    chooseCommand(20);
    EXPECT_TRUE(form.EditNewCommand->text().startsWith("LOG:CMD 20 "));
    form.EditDateTime->setText("01.01.2008 00:01:00");
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 20 60");
    form.EditDateTime->setText("31.12.2007 10:00:00");
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 20 60");
    QElapsedTimer setting;
    setting.start();
    sendNew();
    EXPECT_EQ(sent(), QStringList{"LOG:CMD 20 60"});
    EXPECT_GE(model.ClockSeconds(), 60u);
    EXPECT_LE(model.ClockSeconds(), 60u + secondsSince(setting));

    // The clock read shows the logger time as a date.
    model.SetClockSeconds(43200);
    QElapsedTimer reading;
    reading.start();
    chooseCommand(21);
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 21");
    const QString clock = sendNew();
    const QDateTime loggerEpoch(QDate(2008, 1, 1), QTime(0, 0), QTimeZone::utc());
    QDateTime shown = QDateTime::fromString(clock, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    shown.setTimeZone(QTimeZone::utc());
    ASSERT_TRUE(shown.isValid()) << clock.toStdString();
    EXPECT_GE(loggerEpoch.secsTo(shown), 43200) << clock.toStdString();
    EXPECT_LE(loggerEpoch.secsTo(shown), 43200 + secondsSince(reading)) << clock.toStdString();

    // A clock reply that is no integer: the conversion message, the reply as it came, the port free.
    sim.AddFault(fault(simlogger::FaultKind::Garbage, 1, "LOG:CMD 21", 0, simlogger::FrameReply("12:00")));
    EXPECT_EQ(sendNew(), "12:00");
    EXPECT_EQ(asked(), QStringList{"'12:00' ist kein gültiger Integerwert"});

    // A text that matches no item is command 0 with a plain value.
    form.EditNewCommandValue->setText("4");
    form.ComboBoxNewCommands->setEditText("LOG:CMD 99 neu");
    EXPECT_EQ(form.EditNewCommand->text(), "LOG:CMD 0 4");
    EXPECT_TRUE(form.EditNewCommandValue->isVisibleTo(&form));
}

TEST_F(ConsoleCommandsTest, ATypedNumberedCommandLongerThanTheLineIsRefused)
{
    form.EditNewCommand->setText("LOG:CMD 12 " + QString(51, '9'));
    EXPECT_EQ(sendNew(), "");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(asked(), QStringList{"Das Kommando ist länger als 61 Zeichen und wird nicht gesendet."});
}
