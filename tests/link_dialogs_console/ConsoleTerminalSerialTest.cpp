// The terminal in every output format of the logger, closing the console
// (back to the Penta format, the port released), the lot and serial number,
// the transfer test and the stored settings, against the simulated logger.
#include "ConsoleFixture.h"

#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "link/Penta.h"

#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

namespace {

class ConsoleTerminalTest : public ConsoleTest {
protected:
    QString memo() const { return form.MemoTerminal->toPlainText(); }

    // The click returns after the terminal has read the immediate reply, so callers can compare
    // the memo straight away.
    void terminalSend(const QString &text)
    {
        form.Edit1->setText(text);
        form.Button4->click();
    }
};

} // namespace

TEST_F(ConsoleTerminalTest, TheSameReplyInEachOutputFormat)
{
    form.PageControl2->setCurrentWidget(form.TabSheetTerminal);
    EXPECT_TRUE(form.TimerTerminal->isActive()) << "the page reads what comes while it is shown";
    EXPECT_TRUE(form.Button4->isDefault());
    // The serial number sits in the first group of LongS, so reading the area's start address
    // returns the 300 set below.
    const QString serialRead = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::LongS));
    model.SetElement("LongS.SERIAL", 300);
    model.GenerateRecords(2);

    struct Case {
        int item;
        const char *command;
        QString value;      // the serial number read with LOG:GET
        QStringList records;   // the lines of a two-record dump after its count
    };
    // The same 300 appears as decimal, as eight hex digits (0x12C = 256 + 44), with three decimals
    // and as a named value. The records follow suit: raw number, padded hex, then measured values
    // with --- for the one that is absent.
    const Case cases[] = {
        {1, "LOG:CMD 2 2", "300", {QString::number(model.Records()[0]), QString::number(model.Records()[1])}},
        {2, "LOG:CMD 2 4", "0000012C",
         {QString::number(model.Records()[0], 16).toUpper().rightJustified(8, '0'),
          QString::number(model.Records()[1], 16).toUpper().rightJustified(8, '0')}},
        {3, "LOG:CMD 2 8", "300.000", {"20.00 --- 55.00", "20.10 --- 55.00"}},
        {4, "LOG:CMD 2 16", "VALUE=300", {"Nr 1: Ti=20.0 Te=--- RH=55.0", "Nr 2: Ti=20.1 Te=--- RH=55.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Empties the memo, so the expected text can begin with this format's own command.
        form.Button5->click();
        sim.ClearTranscript();
        // Checking the item sends its command at once; no click on Button4 is needed.
        radio("RadioGroup1", c.item)->setChecked(true);
        // The format number is the command's last field, 8 for "LOG:CMD 2 8".
        EXPECT_EQ(sim.OutputFormat(), QByteArray(c.command).split(' ').last().toInt());
        EXPECT_TRUE(link.AppOwnsPort) << "a terminal command keeps the port";
        terminalSend(serialRead);
        terminalSend("LOG:DUMP 0 2");
        // Each command goes out with the terminal's CR LF and the link's.
        EXPECT_EQ(sent(), (QStringList{c.command, "", serialRead, "", "LOG:DUMP 0 2", ""}));
        // A framed reply is the payload, a comma and its check text. The dump's count and record
        // lines come without this frame, which is why they are listed bare below.
        const auto framed = [](const QString &payload) {
            return payload + "," + QString::fromLatin1(qzlink::ReplyCheckText(payload.toLatin1()));
        };
        // The closing empty string stands for the memo's final line break, which split turns into
        // one more entry.
        const QStringList expected = QStringList{QStringLiteral("=>") + c.command, framed("0"), "=>" + serialRead,
                                                 framed(c.value), "=>LOG:DUMP 0 2", framed("DUMP LOGGER 0"), "2"}
            + c.records + QStringList{""};
        EXPECT_EQ(memo().split('\n'), expected);
    }

    // Back to the Penta format from the list; values come as five bytes again.
    form.Button5->click();
    radio("RadioGroup1", 0)->setChecked(true);
    EXPECT_EQ(sim.OutputFormat(), simlogger::kPentaFormat);
    terminalSend(serialRead);
    // Entry 3 is the value, after the format command, its reply and the echoed query. Its length
    // is five Penta bytes plus four for the comma and the check text.
    EXPECT_EQ(memo().split('\n').value(3).size(), 5 + 4);

    form.PageControl2->setCurrentWidget(form.TabSheetSerial);
    EXPECT_FALSE(form.TimerTerminal->isActive());
    EXPECT_FALSE(form.Button4->isDefault());
}

TEST_F(ConsoleTerminalTest, TheTimerShowsWhatTheLoggerSendsByItself)
{
    form.PageControl2->setCurrentWidget(form.TabSheetTerminal);
    form.Button5->click();
    terminalSend("LOG:CMD 28");
    // The memo separates lines with a bare line feed, so the carriage returns are dropped before
    // comparing.
    const QString whole = QString::fromLatin1(model.StatusDumpText()).remove('\r');
    EXPECT_EQ(memo(), "=>LOG:CMD 28\n" + whole);
    // A line the logger sends later is picked up by the timer.
    sim.SetHandler("LOG:CMD 29", [](simlogger::SimLogger &logger, const QByteArray &, const QByteArray &) {
        logger.StreamFromHandler("saved\r\n", ';');
        // Holds the second line back for 700 ms, long after "saved" has gone out.
        QThread::msleep(700);
        return simlogger::Reply::raw("later\r\n");
    });
    terminalSend("LOG:CMD 29");
    // waitFor keeps the event loop turning; without that the terminal's timer could not fire.
    EXPECT_TRUE(waitFor([&] { return memo().endsWith("later\n"); })) << memo().toStdString();
}

TEST_F(ConsoleTerminalTest, ClosingSwitchesBackToPentaAndReleasesThePort)
{
    // Left in another format by the terminal.
    form.PageControl2->setCurrentWidget(form.TabSheetTerminal);
    // Puts the logger into format 2 and leaves the port taken, the two things closing has to undo.
    radio("RadioGroup1", 1)->setChecked(true);
    ASSERT_TRUE(link.AppOwnsPort);
    sim.ClearTranscript();
    // Emptied so that the last lamp entry checked below stems from the closing.
    host.lamps.clear();
    form.reject();
    // The read of group 0 is the Penta check. It fails in format 2, so the switch back to format 0
    // follows.
    EXPECT_EQ(sent(), (QStringList{"LOG:GET 0", "LOG:CMD 2 0"}));
    EXPECT_EQ(sim.OutputFormat(), simlogger::kPentaFormat);
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_EQ(host.lamps.back(), std::make_pair(Lamp::AppCom, false));
    EXPECT_FALSE(form.TimerTerminal->isActive());

    // In the Penta format only the check goes out.
    form.show();
    sim.ClearTranscript();
    form.reject();
    EXPECT_EQ(sent(), QStringList{"LOG:GET 0"});

    // With the port closed nothing goes out at all.
    form.show();
    link.ClosePort();
    sim.ClearTranscript();
    // Closing with no port has to be silent too: no command and no message box.
    form.reject();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(ConsoleTerminalTest, ATerminalLineLongerThanTheLineTakesIsRefused)
{
    form.PageControl2->setCurrentWidget(form.TabSheetTerminal);
    form.Button5->click();
    terminalSend("LOG:GET " + QString(51, '1'));   // 59 characters and two CR LF: the line's 63 bytes
    // Two transcript entries for one line: the text itself and the empty line made by the second
    // CR LF.
    EXPECT_EQ(sent().size(), 2);
    sim.ClearTranscript();
    // One digit more gives 8 + 52 = 60 characters. The limit is two below the command field's 61
    // because the terminal adds a CR LF of its own.
    terminalSend("LOG:GET " + QString(52, '1'));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(asked(), QStringList{"Das Kommando ist länger als 59 Zeichen und wird nicht gesendet."});
    EXPECT_FALSE(memo().contains(QString(52, '1'))) << "nothing is written for a line that is not sent";
}

TEST_F(ConsoleTerminalTest, LotAndSerialAreWrittenAndReadBack)
{
    form.PageControl2->setCurrentWidget(form.TabSheetSerial);
    // Both the edits and the static texts are filled from the image already read. Opening the page
    // sends nothing, as the exact transcript after the write shows.
    EXPECT_EQ(form.EditSerial->text(), "345");
    EXPECT_EQ(form.StaticTextSerial->text(), "345");
    EXPECT_EQ(form.EditCharge->text(), "12");
    EXPECT_EQ(form.StaticTextCharge->text(), "12");
    EXPECT_EQ(form.EditSerial->maxLength(), 4);

    form.EditSerial->setText("5");
    form.EditCharge->setText("12");
    // Another page is chosen first, so that finding LongS in front afterwards proves the button
    // switched to it.
    form.FrameUlvra1->SetCurrentPage(FramePage::DataS);
    form.ButtonChargeSerial->click();
    // Lot and serial travel as one number, lot * 10000 + serial: 12 and 5 give 120005. The whole
    // LongS area is then read back, and the static texts show what came from the logger.
    EXPECT_EQ(sent(), QStringList{"LOG:CMD 38 120005"} + reads({ImageArea::LongS}));
    EXPECT_EQ(model.Element("LongS.SERIAL"), 5);
    EXPECT_EQ(form.StaticTextSerial->text(), "5");
    EXPECT_EQ(form.StaticTextCharge->text(), "12");
    EXPECT_EQ(form.FrameUlvra1->CurrentPage(), FramePage::LongS);
    EXPECT_EQ(form.FrameUlvra1->Page(FramePage::LongS)->findChild<QTabWidget *>()->currentIndex(), 0);
    EXPECT_EQ(asked(), QStringList{"Übertragung abgeschlossen"});
    EXPECT_TRUE(form.ButtonChargeSerial->isEnabled());
    EXPECT_FALSE(link.AppOwnsPort);

    // "Neu Lesen" reads LongS again.
    model.SetElement("LongS.LOT", 77);
    sim.ClearTranscript();
    form.ButtonNewChargeSerial->click();
    EXPECT_EQ(sent(), reads({ImageArea::LongS}));
    EXPECT_EQ(form.StaticTextCharge->text(), "77");
    EXPECT_EQ(form.EditCharge->text(), "12") << "the values to send stay as typed";
    EXPECT_TRUE(form.ButtonNewChargeSerial->isEnabled());
}

TEST_F(ConsoleTerminalTest, ALotOrSerialThatIsNoIntegerInItsRangeIsRefusedAndTheConsoleStaysUsable)
{
    form.PageControl2->setCurrentWidget(form.TabSheetSerial);
    struct Case { const char *serial; const char *charge; const char *message; };
    // The lot's upper limit keeps the combined number within 32 signed bits: 214747 with serial
    // 9999 gives 2147479999, whereas 214748 with 9999 would give 2147489999, above 2147483647.
    const Case cases[] = {
        {"5x", "12", "Die Serien-Nr. muss eine ganze Zahl von 0 bis 9999 sein."},
        {"-1", "12", "Die Serien-Nr. muss eine ganze Zahl von 0 bis 9999 sein."},
        {"5", "zwölf", "Die Chargen-Nr. muss eine ganze Zahl von 0 bis 214747 sein."},
        {"5", "214748", "Die Chargen-Nr. muss eine ganze Zahl von 0 bis 214747 sein."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.serial) + "/" + c.charge);
        platform::gui::ClearAskedMessages();
        form.EditSerial->setText(QString::fromUtf8(c.serial));
        form.EditCharge->setText(QString::fromUtf8(c.charge));
        form.ButtonChargeSerial->click();
        EXPECT_EQ(asked(), QStringList{QString::fromUtf8(c.message)});
        // The transcript is not cleared between cases, so this covers the earlier ones as well.
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_TRUE(form.ButtonChargeSerial->isEnabled());
        EXPECT_FALSE(link.AppOwnsPort);
    }
    form.EditSerial->setText("7");
    form.EditCharge->setText("3");
    platform::gui::ClearAskedMessages();
    form.ButtonChargeSerial->click();
    // First entry ever sent in this test: 3 * 10000 + 7 = 30007.
    EXPECT_EQ(sent().value(0), "LOG:CMD 38 30007");
}

TEST_F(ConsoleTerminalTest, TheTransferTestRunsWhileTickedAndCountsItsPasses)
{
    form.PageControl2->setCurrentWidget(form.TabSheetTransferTest);
    EXPECT_EQ(form.LabelPentaReadCount->text(), "0");
    // A leftover entry, to show that starting the test clears the list.
    form.ListBox1->addItem("old");
    // The user unticks the box during the third pass; one of its queries needs a second attempt.
    sim.AddFault(fault(simlogger::FaultKind::Refuse, 1, "LOG:GET " + QByteArray::number(model.AreaAddress(ImageArea::WordS))));
    QTimer untick;
    // The click on Button6 blocks for the whole test, so the box is unticked from a timer. Each
    // pass lists its exchange once, and the third listing triggers it; the pass under way still
    // counts, hence 3 read.
    QObject::connect(&untick, &QTimer::timeout, [&] {
        if (comList.shown >= 3)
            form.CheckBoxLifeTest->setChecked(false);
    });
    untick.start(5);
    form.Button6->click();
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(form.LabelPentaReadCount->text(), "gelesen: 3");
    EXPECT_EQ(form.LabelPentaReadErrCnt->text(), "Fehler: 0");
    // The single refusal is made good by the second attempt, so it counts as a repetition and not
    // as an error.
    EXPECT_EQ(form.LabelPentaReadRetryCnt->text(), "Wiederholungen: 1");
    EXPECT_TRUE(form.Button6->isEnabled());

    // With the port closed the first pass says so and the test ends.
    link.ClosePort();
    form.CheckBoxLifeTest->setChecked(true);
    // shown is still 3, so a running timer would untick the box at once and hide whether the
    // closed port ends the test.
    untick.stop();
    form.Button6->click();
    EXPECT_EQ(asked(), QStringList{"Schnittstelle nicht bereit!"});
    // The counters start afresh with each run, and a failed pass counts both as read and as an
    // error.
    EXPECT_EQ(form.LabelPentaReadCount->text(), "gelesen: 1");
    EXPECT_EQ(form.LabelPentaReadErrCnt->text(), "Fehler: 1");
}

TEST_F(ConsoleTerminalTest, ThePositionButtonsShowTheImageDistances)
{
    form.ButtonGetPointer->click();
    ASSERT_EQ(asked().size(), 4);
    // The first two messages are positions that may differ from run to run, so just their distance
    // is compared, and it must equal the 18 of the third message.
    EXPECT_EQ(asked().mid(2), (QStringList{"18", "4"}));
    EXPECT_EQ(asked()[1].toInt() - asked()[0].toInt(), 18);
    platform::gui::ClearAskedMessages();
    form.ButtonGetOfs->click();
    form.Button2->click();
    EXPECT_EQ(asked(), (QStringList{"4", "10"}));
}

TEST_F(ConsoleTerminalTest, SpeichernWritesSectionGeneralOfThePerUserSettings)
{
    // The settings path is shared by the whole process: it is pointed into the temporary directory
    // for this test and put back at the end.
    const QString oldIni = platform::App().UserIniFile;
    platform::App().UserIniFile = logs.filePath("Quorvel.ini");
    form.CheckBoxReadAllLongS->setChecked(true);
    form.ButtonSaveComIni->click();
    const platform::TIniFile ini(platform::App().UserIniFile);
    // The default "?" would show up if the key had not been written.
    EXPECT_EQ(ini.ReadString("GENERAL", "UlvraIndex", "?"), "0");
    EXPECT_EQ(ini.ReadString("GENERAL", "ReadAllLongS", "?"), "1");
    EXPECT_FALSE(form.ButtonComSearch->isEnabled()) << "the button has no action";

    // A file that cannot be written: a warning box with its title.
    platform::App().UserIniFile = logs.filePath("missing/Quorvel.ini");
    form.ButtonSaveComIni->click();
    const auto &boxes = platform::gui::AskedMessages();
    // One box in total also proves that the successful save before it asked nothing.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, ".ini-Datei schreiben ...");
    EXPECT_EQ(boxes[0].type, platform::gui::MsgType::Warning);
    EXPECT_TRUE(boxes[0].text.contains("missing/Quorvel.ini"));
    platform::App().UserIniFile = oldIni;
}
