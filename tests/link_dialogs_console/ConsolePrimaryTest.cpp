// Page "Primär" against the simulated logger: the commands the items and
// fields build, what "Senden und Lesen" sends and shows for each kind of
// command, the dump into the frame's table, and commands that do not go out.
#include "ConsoleFixture.h"

#include "link/Penta.h"
#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"

#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>

namespace {

class ConsolePrimaryTest : public ConsoleTest {
protected:
    void choose(PrimaryItem item) { radio("RadioGroupCommands", int(item))->setChecked(true); }

    // The fields shown on the page (the index edit lives in its up-down control).
    QStringList fieldsShown() const
    {
        QStringList shown;
        for (const char *name : {"EditAddr", "EditValueAddr", "EditIdx", "EditValueIdx", "EditOffset", "EditCount"}) {
            QWidget *field = form.findChild<QLineEdit *>(QString::fromLatin1(name));
            if (field == form.EditIdx)
                field = form.UpDownIdx;
            if (!field->isHidden())
                shown << QString::fromLatin1(name);
        }
        return shown;
    }

    QString send(const QString &command)
    {
        form.EditCommand->setText(command);
        sim.ClearTranscript();
        form.ButtonSend->click();
        EXPECT_TRUE(form.ButtonSend->isEnabled());
        EXPECT_FALSE(link.AppOwnsPort);
        return form.EditTextReceived->text();
    }
};

} // namespace

TEST_F(ConsolePrimaryTest, EachItemShowsItsFieldsAndBuildsItsCommand)
{
    EXPECT_TRUE(sent().isEmpty()) << "opening sends nothing";
    EXPECT_EQ(form.windowTitle(), "QZ_Log Test");
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a window of fixed size";
    EXPECT_EQ(form.FrameUlvra1->CurrentPage(), FramePage::LongS);
    EXPECT_EQ(form.PageControl2->currentWidget(), form.TabSheetCommands) << "the page shown first";
    EXPECT_EQ(form.EditCommand->text(), "*IDN?");
    EXPECT_TRUE(fieldsShown().isEmpty());
    form.EditAddr->setText("272");
    form.EditValueAddr->setText("258");
    form.UpDownIdx->setValue(7);
    form.EditValueIdx->setText("1");
    form.EditOffset->setText("5");
    form.EditCount->setText("10");

    struct Case { PrimaryItem item; QStringList fields; QString command; };
    const Case cases[] = {
        {PrimaryItem::Tst, {}, "*TST?"},
        {PrimaryItem::Rst, {}, "*RST"},
        {PrimaryItem::Get, {"EditAddr"}, "LOG:GET 272"},
        {PrimaryItem::Set, {"EditAddr", "EditValueAddr"}, "LOG:SET 272 " + platform::fromCp1252(EncodePenta(258))},
        {PrimaryItem::Cmd, {"EditIdx"}, "LOG:CMD 7"},
        {PrimaryItem::CmdValue, {"EditIdx", "EditValueIdx"}, "LOG:CMD 7 1"},
        {PrimaryItem::Addr, {"EditIdx"}, "LOG:ADDR 7"},
        {PrimaryItem::Dump, {}, "LOG:DUMP"},
        {PrimaryItem::DumpOffset, {"EditOffset"}, "LOG:DUMP 5"},
        {PrimaryItem::DumpOffsetCount, {"EditOffset", "EditCount"}, "LOG:DUMP 5 10"},
        {PrimaryItem::Idn, {}, "*IDN?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.item));
        choose(c.item);
        EXPECT_EQ(fieldsShown(), c.fields);
        EXPECT_EQ(form.EditCommand->text(), c.command);
    }
    EXPECT_EQ(form.UpDownIdx->maximum(), 255);
}

TEST_F(ConsolePrimaryTest, EditingAFieldRebuildsOnlyTheCommandOfAnItemThatUsesIt)
{
    choose(PrimaryItem::DumpOffsetCount);
    form.EditCount->setText("20");
    EXPECT_EQ(form.EditCommand->text(), "LOG:DUMP 0 20");
    form.EditAddr->setText("99");   // not a field of this item
    EXPECT_EQ(form.EditCommand->text(), "LOG:DUMP 0 20");

    choose(PrimaryItem::Addr);
    form.EditIdx->setText("4");   // typed into the up-down control's edit
    EXPECT_EQ(form.EditCommand->text(), "LOG:ADDR 4");
    form.EditCommand->setText("LOG:ADDR 5 typed");
    form.EditValueIdx->setText("3");   // used by item 6 only
    EXPECT_EQ(form.EditCommand->text(), "LOG:ADDR 5 typed");

    // The value of "LOG:SET": an integer, or the first four characters as bytes.
    choose(PrimaryItem::Set);
    form.EditValueAddr->setText("AB");
    EXPECT_EQ(form.EditCommand->text(), "LOG:SET 99 " + platform::fromCp1252(EncodePenta(0x4241)));
    EXPECT_TRUE(asked().isEmpty());

    // Chosen again with a value that is no integer: the conversion error, the command stays.
    choose(PrimaryItem::Get);
    const QString before = form.EditCommand->text();
    choose(PrimaryItem::Set);
    EXPECT_EQ(asked(), QStringList{"'AB' ist kein gültiger Integerwert"});
    EXPECT_EQ(form.EditCommand->text(), before);
}

TEST_F(ConsolePrimaryTest, SendingShowsTheReplyByTheKindOfCommand)
{
    // LOG:GET and LOG:SET: the payload, " -> " and the long hint of its value.
    sim.SetGroup(0, 258);
    EXPECT_EQ(send("LOG:GET 0"), platform::fromCp1252(EncodePenta(258)) + " -> 258 (00 00 01 02)");
    EXPECT_EQ(sent(), QStringList{"LOG:GET 0"});
    const QString set = "LOG:SET 16 " + platform::fromCp1252(EncodePenta(0x4241));
    EXPECT_EQ(send(set), platform::fromCp1252(EncodePenta(0x4241)) + " -> 16961 (00 00 42 41)");
    EXPECT_EQ(sim.Group(16), 0x4241u);
    // Penta bytes that Windows-1252 leaves unassigned (0x81) survive the edit.
    ASSERT_TRUE(EncodePenta(1).contains('\x81'));
    send("LOG:SET 20 " + platform::fromCp1252(EncodePenta(1)));
    EXPECT_EQ(sim.Group(20), 1u);

    // *TST?, LOG:ADDR: the payload; LOG:CMD: nothing; no pause for any of them.
    EXPECT_EQ(send("*TST?"), "0");
    EXPECT_EQ(send("LOG:ADDR 5"), QString::number(model.AreaAddress(ImageArea::LongS)));
    EXPECT_EQ(send("LOG:CMD 7 1"), "");
    EXPECT_EQ(sent(), QStringList{"LOG:CMD 7 1"});
    EXPECT_TRUE(sleeps.empty());

    // *IDN?: the payload, also stored in the identification record.
    model.SetIdentityReply("Bervik,\"QZ Mess\",77,4711,0612,0002,32");
    EXPECT_EQ(send("*IDN?"), "Bervik,\"QZ Mess\",77,4711,0612,0002,32");
    EXPECT_EQ(idnText(24), "Bervik");
    EXPECT_EQ(idnText(0), "QZ Mess");
    EXPECT_EQ(idnText(72), "0612");

    // *RST and unknown commands: 2.5 s of pause, nothing shown.
    EXPECT_EQ(send("*RST"), "");
    EXPECT_EQ(send("LOG:NEU"), "TimeOut") << "refused three times";
    EXPECT_EQ(sleeps, std::vector<int>{2500});

    // A failed query.
    sim.AddFault(fault(simlogger::FaultKind::Silence, 3));
    EXPECT_EQ(send("LOG:GET 0"), "TimeOut");
    EXPECT_EQ(sent().size(), 3);
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(ConsolePrimaryTest, ADumpFillsTheFramesTableAndTheSameCommandInLowerCaseIsAQuery)
{
    model.GenerateRecords(40);
    bool barShownDuringTheDump = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { barShownDuringTheDump |= !form.ProgressBarDump->isHidden(); });
    watch.start(0);
    EXPECT_EQ(send("LOG:DUMP 0 30").size(), 150);
    EXPECT_EQ(sent(), QStringList{"LOG:DUMP 0 30"});
    EXPECT_TRUE(barShownDuringTheDump);
    EXPECT_TRUE(form.ProgressBarDump->isHidden());
    const DumpTable &table = form.FrameUlvra1->DumpRows();
    EXPECT_EQ(table.RowCount(), 31);
    EXPECT_EQ(table.Cell(30, 0), "30");
    uint16_t internal = 0, humidity = 0, external = 0;
    QZLogDecode.SplitRecord(model.Records()[29], internal, humidity, external);
    EXPECT_EQ(table.Cell(30, 1), QString::number(internal));

    // Typed in lower case it is a query: the first reply line is its answer.
    EXPECT_EQ(send("log:dump 0 10"), "DUMP LOGGER 0");
    EXPECT_EQ(table.RowCount(), 31) << "the table keeps the last dump";

    // A dump the logger refuses every time.
    model.AddDumpFault({simlogger::DumpFaultKind::RefuseLine3, 16, 0});
    EXPECT_EQ(send("LOG:DUMP 0 10"), "TimeOut");
}

TEST_F(ConsolePrimaryTest, ACommandLongerThanTheLineTakesIsRefusedAndNothingGoesOut)
{
    const QString longest = "LOG:GET 0" + QString(52, ' ');   // 61 characters: the line's 63 bytes with CR LF
    EXPECT_NE(send(longest), "TimeOut");
    EXPECT_EQ(sent(), QStringList{longest});
    send(longest + "2");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(asked(), QStringList{"Das Kommando ist länger als 61 Zeichen und wird nicht gesendet."});

    link.ClosePort();
    platform::gui::ClearAskedMessages();
    EXPECT_EQ(send("*IDN?"), "");
    EXPECT_EQ(asked(), QStringList{"Schnittstelle nicht bereit!"});
}
