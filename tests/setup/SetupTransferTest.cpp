// The transfer of the display-logger setup dialog and its stop button
// against the simulated logger: the ordered LOG:SET and LOG:CMD lines it
// sends for each kind of change, the repetitions of a group and the first
// failure that ends the transfer, the command's messages, the read check,
// and the logger's memory after a clean transfer.
#include "SetupFixture.h"
#include "SetupImages.h"

#include "link/Penta.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "platform/gui/GuardedApplication.h"
#include "setup/SettingsTransfer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using C = SetupControl;
namespace gui = platform::gui;

namespace {
using Group = std::pair<ImageArea, int>;   // area and byte offset

// The messages are compared as whole strings, so a changed dot, blank or umlaut in the dialog's
// text fails these tests.
const QString kTransferred = QString::fromUtf8("Alle Daten erfolgreich übertragen");
const QString kNoChanges = QString::fromUtf8("Keine neuen Einstellungen vorhanden ...");
const QString kFailed = QString::fromUtf8("Es sind Fehler beim Übertragen aufgetreten!");
// Reading the clock is itself a LOG:CMD line, so writesAndCommands() picks it up. That is why the
// expected lists end with it, even when nothing was changed or a group failed.
const QString kClockRead = QStringLiteral("LOG:CMD 21");
} // namespace

// Adds the stop button's question dialog to the setup fixture, along with helpers that build the
// expected protocol lines from an image. A test calls open(), edits through the form or the
// holder's EditImage, triggers a click handler and then compares the transcript, the messages and
// the images.
class SetupTransfer : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        inUseQuestion = std::make_unique<TFormLoggerInUse>();
        // The dialog code reaches its question through this global, which only borrows the object;
        // the fixture owns it.
        FormLoggerInUse = inUseQuestion.get();
    }
    void TearDown() override
    {
        // The global is cleared before its object is destroyed, so it does not dangle between
        // tests, and the base fixture goes down last, in the reverse order of SetUp().
        FormLoggerInUse = nullptr;
        inUseQuestion.reset();
        SetupDialogTest::TearDown();
    }

    // The logger read and the dialog filled and shown, as the setup action leaves it.
    void open(simlogger::Model kind = simlogger::Model::Corvik,
              const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        // Reset comes first, then the case's own configuration, then the read-out. A configuration
        // made after ReadLogger() would be in the simulated logger but not in the images the
        // dialog works on.
        model.Reset(kind);
        if (configure)
            configure(model);
        // A fatal failure inside open() leaves only open() itself, so callers wrap the call in the
        // same macro; otherwise a test would go on with a half-prepared dialog.
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
        form->show();
        // A recording logger's notice comes after the first second.
        if (model.Recording())
            WhenShown(inUse.get(), [this] { inUse->close(); });
        // The start-up timer's handler is called directly, so no test waits for the second to
        // pass. The closer for a recording logger's notice has to be registered before this call.
        form->TimerStartUpTimer();
        // What opening the dialog asked and sent is dropped here. Without this the LOG:GET lines
        // of the read-out would be counted as the read check, which the tests expect to find
        // exactly once.
        gui::ClearAskedMessages();
        sim.ClearTranscript();
    }

    // The commands that write or command, in the order sent.
    QStringList writesAndCommands() const
    {
        // LOG:GET lines are left out on purpose of the comparison: reads are checked separately
        // through sentCount(), and the order of writes and commands stays exact, repetitions
        // included.
        QStringList out;
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:SET") || line.startsWith("LOG:CMD"))
                out << line;
        return out;
    }
    // Counts whole lines that are equal, not prefixes, so a LOG:SET with another value at the same
    // address does not count.
    int sentCount(const QString &line) const { return int(sim.TranscriptText().count(line)); }

    QString setLine(ImageArea area, int offset, uint32_t value) const
    {
        // The address is the area's start in the current model plus the byte offset, and the value
        // is the whole four-byte group in its Penta text form. The model must already be reset to
        // the kind under test, since the area addresses are asked from it.
        return QStringLiteral("LOG:SET %1 ").arg(model.AreaAddress(area) + offset)
            + QString::fromLatin1(EncodePenta(value));
    }
    // The LOG:SET lines of the groups, with their values in the image given.
    QStringList setLines(const LoggerEditImage &image, const std::vector<Group> &groups) const
    {
        QStringList out;
        // The order of the groups given is the order expected on the line, so callers list them in
        // the areas' order: ByteS, WordS, LongS, StringS.
        for (const auto &[area, offset] : groups)
            out << setLine(area, offset, ReadGroup(image.area(area), offset));
        return out;
    }
    LoggerEditImage readImageCopy() const
    {
        // A separate copy lets a test set the expected values without touching the holder, whose
        // ReadImage the transfer itself uses. Areas that are not editable keep the copy's initial
        // content.
        LoggerEditImage copy;
        for (ImageArea area : kEditableAreas)
            CopyArea(holder.ReadImage, copy, area);
        return copy;
    }
    QStringList byteSReads() const
    {
        QStringList out;
        // One read per group of the area. front() marks the beginning of a ByteS read and back()
        // shows that it ran through to the last group.
        for (int offset = 0; offset < kByteSSize; offset += kGroupSize)
            out << QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::ByteS) + offset);
        return out;
    }
    // The fault hits commands that begin with the prefix, for the given number of times. A
    // complete LOG:SET line as prefix therefore singles out one group with one value.
    static simlogger::Fault fault(simlogger::FaultKind kind, const QString &prefix, int count)
    {
        simlogger::Fault f;
        f.kind = kind;
        f.prefix = prefix.toLatin1();
        f.count = count;
        return f;
    }
    static std::function<void(TFormSetupNew &)> tick(C c, bool on = true)
    {
        // The control and the state are captured by value, so the returned change can sit in a
        // case table and run later.
        return [c, on](TFormSetupNew &f) { qobject_cast<QAbstractButton *>(f.Widget(c))->setChecked(on); };
    }

    std::unique_ptr<TFormLoggerInUse> inUseQuestion;
};

// Each kind of change sends exactly its groups in the areas' order, then the
// start or the configured command, reads ByteS back and reads the clock.
TEST_F(SetupTransfer, EachChangeSendsItsGroupsAndItsCommand)
{
    using Change = std::function<void(TFormSetupNew &)>;
    using Expect = std::function<void(LoggerEditImage &)>;
    // Setting the text from code does not move the focus, so the exit handler that takes the typed
    // value over is called by hand. The text pointer is kept as it is, which needs a string that
    // lives on, such as a literal.
    auto typeAndLeave = [](C edit, const char *text, void (SetupNew::*exit)()) {
        return [=](TFormSetupNew &f) {
            f.SetText(edit, QString::fromUtf8(text));
            (f.Logic().*exit)();
        };
    };
    // Every field differs from the others (4, 5, 6, 7, 8), so a swapped day and month or a lost
    // time part would show in the seconds expected. Both pickers get the full value.
    const platform::TDateTime later = platform::EncodeDateTime(2031, 4, 5, 6, 7, 8);
    auto pickAt = [later](C mode, C date, C time) {
        return [=](TFormSetupNew &f) {
            qobject_cast<QAbstractButton *>(f.Widget(mode))->setChecked(true);
            f.SetDateTime(date, later);
            f.SetDateTime(time, later);
        };
    };
    // The two digits hold the start and the stop choice. In the cases below the first is 0 for a
    // manual start, 1 for a start at the transfer and 2 for a start at a time; the second becomes
    // 2 for a stop date and 4 for a number of records.
    auto modes = [](const char *digits) {
        return [digits](LoggerEditImage &e) { SetElementText(e, "HISTORY 3", QString::fromLatin1(digits)); };
    };
    auto elements = [](std::vector<std::pair<const char *, long long>> list) {
        return [list](LoggerEditImage &e) {
            for (const auto &[name, value] : list)
                SetElement(e, name, value);
        };
    };
    // Applies several expectations to the same image one after the other, for changes that touch
    // more than one element.
    auto all = [](std::vector<Expect> parts) {
        return [parts](LoggerEditImage &e) {
            for (const Expect &p : parts)
                p(e);
        };
    };
    const QString configured = kTransferred;
    const QString started = kTransferred + "\r\n\r\nLogger wurde gestartet";
    // ByteS 12 is the group with the flags changed here. A text slot takes 16 bytes, so slot 7
    // begins at 7 * 16 = 112, and the two digits of HISTORY 3 lie in its first group; the other
    // three groups of the slot do not change and are not sent.
    const Group byteS12{ImageArea::ByteS, 12}, slot7{ImageArea::StringS, 112};

    // One change with what it must cause. The expectation edits a copy of the image as read, while
    // the groups name which parts of it may appear on the line; a group sent in addition fails the
    // case just like a missing one.
    struct Case {
        const char *what;
        std::function<void(simlogger::SimModel &)> configure;
        Change change;
        Expect expect;
        std::vector<Group> groups;
        QString command;   // empty: none
        QString message;
    };
    // Limits are stored in hundredths of a degree or percent and typed with a decimal comma: 25,5
    // becomes 2550, and 20,3 must become 2030, so a conversion that cuts off at 2029 fails.
    // Setting a limit also sets its alarm flag, hence the ByteS group beside the WordS group. A
    // start choice of 1 on an idle logger ends with the start command, even without edits; other
    // changes end with "LOG:CMD 7 1".
    const Case cases[] = {
        {"no edits: only the clock is read", {}, [](TFormSetupNew &) {}, [](LoggerEditImage &) {}, {}, {}, kNoChanges},
        {"a start without edits", [](simlogger::SimModel &m) { m.SetElementText("HISTORY 3", "11"); },
         [](TFormSetupNew &) {}, [](LoggerEditImage &) {}, {}, "LOG:CMD 3 1", started},
        {"the interval alone (the delay of one cycle follows)", {},
         [](TFormSetupNew &f) {
             // Two minutes are 120 seconds. RTCMEAS in LongS takes them, and ALARMDELAY in WordS
             // follows with the same number, so one edit sends two groups.
             f.SetText(C::MaskEditInterval, "00:02:00");
             f.Logic().MaskEditIntervalKeyUp();
         },
         elements({{"ALARMDELAY", 120}, {"RTCMEAS", 120}}), {{ImageArea::WordS, 12}, {ImageArea::LongS, 24}},
         "LOG:CMD 7 1", configured},
        {"degrees Fahrenheit alone", {}, tick(C::RadioButtonIsFahrenheit),
         [](LoggerEditImage &e) { SetFlag(e, "ISFAHR", true); }, {byteS12}, "LOG:CMD 7 1", configured},
        {"an internal limit typed as 25,5", {},
         typeAndLeave(C::EditAlarmTintHi, "25,5", &SetupNew::EditAlarmTintHiExit),
         all({elements({{"ALARMHIGH_TINT", 2550}}), [](LoggerEditImage &e) { SetFlag(e, "ALARMTINTHI", true); }}),
         {{ImageArea::ByteS, 12}, {ImageArea::WordS, 4}}, "LOG:CMD 7 1", configured},
        {"a humidity limit typed as 20,3 is its nearest hundredth", {},
         typeAndLeave(C::EditAlarmHumidityLo, "20,3", &SetupNew::EditAlarmHumidityLoExit),
         all({elements({{"ALARMLOW_HUM", 2030}}), [](LoggerEditImage &e) { SetFlag(e, "ALARMHUMIDITYLO", true); }}),
         {byteS12, {ImageArea::WordS, 4}}, "LOG:CMD 7 1", configured},
        {"start at the transfer", {}, tick(C::RadioButtonStartImmediate), modes("11"), {slot7}, "LOG:CMD 3 1", started},
        {"start at a time", {}, pickAt(C::RadioButtonCanStartTime, C::DateTimePickerStartDate, C::DateTimePickerStartTime),
         all({modes("21"), elements({{"STARTTIME", setup_images::LoggerSeconds(later)}})}),
         {{ImageArea::LongS, 12}, slot7}, "LOG:CMD 7 1", configured},
        {"wait for a manual start", [](simlogger::SimModel &m) { m.SetElementText("HISTORY 3", "11"); },
         tick(C::RadioButtonStartLater), modes("01"), {slot7}, "LOG:CMD 7 1", configured},
        {"stop after a number of records",
         {},
         [](TFormSetupNew &f) {
             // The choice changes the second digit in slot 7 and the count goes to MEMORY in LongS
             // 28. LongS precedes StringS, so the count is sent before the mode.
             tick(C::RadioButtonStoppCount)(f);
             f.SetText(C::EditRecordsCount, "500");
         },
         all({modes("04"), elements({{"MEMORY", 500}})}), {{ImageArea::LongS, 28}, slot7}, "LOG:CMD 7 1", configured},
        {"stop at a date", {}, pickAt(C::RadioButtonCanStoppTime, C::DateTimePickerStoppDate, C::DateTimePickerStoppTime),
         all({modes("02"), elements({{"STOPTIME", setup_images::LoggerSeconds(later)}})}),
         {{ImageArea::LongS, 16}, slot7}, "LOG:CMD 7 1", configured},
        {"second start protected on an idle logger: its count is emptied",
         [](simlogger::SimModel &m) { m.GenerateRecords(40); }, tick(C::CheckBoxOnlyOnce),
         all({[](LoggerEditImage &e) { SetFlag(e, "ONLYONCE", true); }, elements({{"FLCNT", 0}})}),
         {byteS12, {ImageArea::LongS, 40}}, "LOG:CMD 7 1", configured},
        {"second start protected on a recording logger: its count stays, no start",
         [](simlogger::SimModel &m) {
             // The same "11" makes an idle logger start, as in the second case. Here the logger
             // already records, so the transfer must end with the configuring command instead.
             m.SetElementText("HISTORY 3", "11");
             m.GenerateRecords(40);
             m.SetRecording(true);
         },
         [](TFormSetupNew &f) {
             tick(C::CheckBoxOnlyOnce)(f);
             // Even a count differing in EditImage is the logger's own while it records.
             SetElement(f.Logic().Image().EditImage, "FLCNT", 7);
         },
         [](LoggerEditImage &e) { SetFlag(e, "ONLYONCE", true); }, {byteS12}, "LOG:CMD 7 1", configured},
        {"only the clock and the memory positions differ: nothing is sent", {},
         [](TFormSetupNew &f) {
             // These elements belong to the logger: its clock runs on and its memory positions
             // move by themselves. A difference in them alone must not count as a change, or an
             // untouched dialog would overwrite them.
             LoggerEditImage &e = f.Logic().Image().EditImage;
             SetElement(e, "RTC", 12345);
             SetElement(e, "FLSTART", 4);
             SetElement(e, "FLEND", 8);
         },
         [](LoggerEditImage &) {}, {}, {}, kNoChanges},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik, c.configure));
        // Taken after the read-out and before the change. The unchanged bytes of a group thus come
        // from the logger, as they must on the line: a LOG:SET carries all four bytes, including
        // the neighbours of the element edited.
        LoggerEditImage expected = readImageCopy();
        c.expect(expected);
        c.change(*form);
        form->Logic().ButtonExecuteTransmissionClick();

        // Groups, then the command, then the clock read. The comparison covers the complete list,
        // so a command sent before its groups would fail too.
        QStringList lines = setLines(expected, c.groups);
        if (!c.command.isEmpty())
            lines << c.command;
        lines << kClockRead;
        EXPECT_EQ(writesAndCommands(), lines);
        EXPECT_EQ(messagesAsked(), QStringList{c.message});
        // A start without edits sends a command but writes no group, so it closes the dialog
        // without a read check. Without a command the dialog stays open and nothing is read back.
        const bool commandSent = !c.command.isEmpty();
        EXPECT_EQ(form->isVisible(), !commandSent) << "the dialog closes once a command was sent";
        EXPECT_EQ(sentCount(byteSReads().front()), commandSent && !c.groups.empty() ? 1 : 0) << "the read check";
        EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
        EXPECT_TRUE(form->Text(C::StatusBarLogger).isEmpty());
        // The cases without a command leave the dialog open, and open() shows it again for the
        // next case.
        form->hide();
    }
}

// A clean transfer leaves the logger's memory as EditImage and ReadImage
// say, and a fresh read-out of its settings shows what the dialog showed.
TEST_F(SetupTransfer, AfterACleanTransferTheLoggerHoldsWhatTheDialogShows)
{
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetText(C::MaskEditInterval, "00:05:00");
    form->Logic().MaskEditIntervalKeyUp();
    form->SetChecked(C::RadioButtonIsFahrenheit, true);
    // Typed after the switch to Fahrenheit, so the limit counts in the new unit: 14 °F are (14 -
    // 32) * 5 / 9 = -10 °C. The text must come back as "14,0" after the round trip through the
    // logger's stored value.
    form->SetText(C::EditAlarmTintLo, "14,0");
    form->Logic().EditAlarmTintLoExit();
    form->SetChecked(C::CheckBoxNoMute, false);
    form->SetText(C::EditRtcMeasDisp, "20");
    form->SetChecked(C::RadioButtonStoppCount, true);
    form->SetText(C::EditRecordsCount, "2000");
    // Showing this tab reads the names. Without it the location typed next would not be written,
    // as names that were not read are left alone.
    form->Logic().TabSheetMessagesShow();
    form->SetText(C::EditLocation, QString::fromUtf8("Kühlhaus Süd"));
    form->SetText(C::EditBlinkRedOnAlarmPeriod, "1,5");
    form->Logic().ButtonExecuteTransmissionClick();
    ASSERT_EQ(messagesAsked(), QStringList{kTransferred});
    EXPECT_FALSE(holder.IsModified());
    // The mask has one bit for each area written completely; 1 stands for ByteS, 2 for WordS and 8
    // for StringS. The edits above are spread so that five areas take part.
    EXPECT_EQ(form->Logic().WrittenAreasMask, 1 | 2 | 4 | 8 | 64);

    // The memory is compared byte by byte, not element by element, so a write that spoils a
    // neighbouring element is found as well.
    for (ImageArea area : kEditableAreas) {
        const QByteArray logger = model.AreaBytes(area);
        const auto edit = holder.EditImage.area(area);
        EXPECT_EQ(logger, QByteArray(reinterpret_cast<const char *>(edit.data()), qsizetype(edit.size())))
            << AreaName(area);
    }

    // Another dialog on a fresh read of the logger.
    const C shown[] = {C::MaskEditInterval, C::EditAlarmTintLo, C::LabelAlarmTintLoUnit, C::EditRecordsCount,
                       C::EditRtcMeasDisp, C::EditStoppCalculated, C::EditPeriodCalculated,
                       C::EditBlinkRedOnAlarmPeriod};
    const C ticked[] = {C::RadioButtonIsFahrenheit, C::CheckBoxAlarmTintLo, C::CheckBoxNoMute, C::RadioButtonStoppCount};
    form->Logic().NamesLoaded = 0;
    // The first dialog is filled again from its images before its texts are noted. Both sides of
    // the comparison are then texts made from stored values, not texts as they were typed.
    form->SettingsToControls();
    QStringList before;
    for (C c : shown)
        before << form->Text(c);
    std::vector<bool> beforeTicked;
    for (C c : ticked)
        beforeTicked.push_back(form->IsChecked(c));

    TFormUlvra fresh;
    // The link now fills another holder, so the second dialog depends on what the logger returns
    // and on nothing the first dialog left in memory.
    link.SetImageHolder(&fresh);
    ASSERT_TRUE(link.ReadAreas(kAllAreas));
    // Reading fills the read copy; the editable copy has to be set from it before a dialog works
    // on this holder.
    fresh.CopyEditableAreasToEdit();
    TFormSetupNew second;
    second.Logic().SetLink(&link);
    second.Logic().SetImageHolder(&fresh);
    second.SettingsToControls();
    second.Logic().TabSheetMessagesShow();
    for (size_t i = 0; i < std::size(shown); ++i)
        EXPECT_EQ(second.Text(shown[i]), before[int(i)]) << SetupControlName(shown[i]);
    for (size_t i = 0; i < std::size(ticked); ++i)
        EXPECT_EQ(second.IsChecked(ticked[i]), beforeTicked[i]) << SetupControlName(ticked[i]);
    EXPECT_EQ(second.Text(C::EditLocation), QString::fromUtf8("Kühlhaus Süd"));
    EXPECT_EQ(second.Text(C::EditAlarmTintLo), "14,0");
    // The holder read into is local to this test, so the link gets the fixture's holder back
    // before the local one is destroyed.
    link.SetImageHolder(&holder);
}

// The repetitions of one group: a send whose echo differs counts as failed
// and is repeated, up to 11 sends; the first group that fails ends the
// transfer and nothing after it is sent.
TEST_F(SetupTransfer, AGroupIsSentUntilEchoedAndTheFirstFailureEndsTheTransfer)
{
    struct Case {
        const char *what;
        simlogger::FaultKind kind;
        int faults;        // armed for the first group's LOG:SET
        int lines;         // of the first group: each send, and each attempt of a send's query
        bool written;
    };
    // Two loops are nested here. A wrong echo uses up one send with one line, so 10 faults and a
    // good echo make 11 lines, and an eleventh fault uses the last send. Silence or a refusal is
    // repeated inside the send's query, up to three attempts: 3 silent lines are one failed send,
    // and the fourth line is the second send.
    const Case cases[] = {
        {"wrong echoes twice, then right: 3 sends", simlogger::FaultKind::WrongEcho, 2, 3, true},
        {"the eleventh send is the first echoed", simlogger::FaultKind::WrongEcho, 10, 11, true},
        {"always a wrong echo: 11 sends", simlogger::FaultKind::WrongEcho, 11, 11, false},
        // A silent logger fails the three attempts of one send's query.
        {"silence for one send, then the echo", simlogger::FaultKind::Silence, 3, 4, true},
        {"refused once: the query's second attempt", simlogger::FaultKind::Refuse, 1, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open());
        LoggerEditImage expected = readImageCopy();
        SetFlag(expected, "ISFAHR", true);
        SetElement(expected, "RTCMEAS", 120);
        SetElement(expected, "ALARMDELAY", 120);
        form->SetChecked(C::RadioButtonIsFahrenheit, true);
        // Adds a WordS and a LongS group after the faulty ByteS group, so that there is something
        // later to be sent or held back.
        form->Logic().SetInterval(120);
        const QString first = setLine(ImageArea::ByteS, 12, ReadGroup(expected.ByteS, 12));
        sim.AddFault(fault(c.kind, first, c.faults));
        form->Logic().ButtonExecuteTransmissionClick();

        const QStringList sent = writesAndCommands();
        EXPECT_EQ(int(sent.count(first)), c.lines);
        if (c.written) {
            const QStringList rest = setLines(expected, {{ImageArea::WordS, 12}, {ImageArea::LongS, 24}})
                + QStringList{"LOG:CMD 7 1", kClockRead};
            // Everything after the last repetition is compared, so neither a later group nor the
            // command may be missing or come in between.
            EXPECT_EQ(sent.mid(sent.lastIndexOf(first) + 1), rest);
            EXPECT_EQ(messagesAsked(), QStringList{kTransferred});
            EXPECT_FALSE(form->isVisible());
        } else {
            EXPECT_EQ(sent.mid(sent.lastIndexOf(first) + 1), QStringList{kClockRead}) << "nothing later is written";
            // The area's own message comes first and the closing one second. The command is left
            // out after a failure, and the dialog stays open so that the transfer can be tried
            // again.
            EXPECT_EQ(messagesAsked(), (QStringList{QString::fromUtf8("Übertragungsfehler bei ByteS"), kFailed}));
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->Logic().WrittenAreasMask, 0);
            EXPECT_TRUE(holder.IsModified()) << "ReadImage keeps the old values";
        }
        form->hide();
        // Faults that were not used up would otherwise hit the same line in the next case.
        sim.ClearFaults();
    }
}

// The failure lies in the middle: one area is complete, the failing one has a second changed group
// waiting, and a later area has a change too. ByteS must be sent once, and neither WordS 12 nor
// LongS 24 may appear.
TEST_F(SetupTransfer, AFailureInWordSKeepsByteSWrittenAndSendsNoLaterArea)
{
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetChecked(C::RadioButtonIsFahrenheit, true);             // ByteS
    form->SetText(C::EditAlarmTintHi, "77,0");                      // WordS 4: 25 °C
    form->Logic().SetInterval(3600);                                 // WordS 12 and LongS 24
    LoggerEditImage expected = readImageCopy();
    SetFlag(expected, "ISFAHR", true);
    // 77 °F are (77 - 32) * 5 / 9 = 25 °C, stored as 2500 hundredths. The expected interval is not
    // set in this image because its groups are never sent.
    SetElement(expected, "ALARMHIGH_TINT", 2500);
    const QString byteS = setLine(ImageArea::ByteS, 12, ReadGroup(expected.ByteS, 12));
    const QString wordS = setLine(ImageArea::WordS, 4, ReadGroup(expected.WordS, 4));
    // More faults than a group has sends, so the group cannot succeed whatever the limit is.
    sim.AddFault(fault(simlogger::FaultKind::WrongEcho, wordS, 100));
    form->Logic().ButtonExecuteTransmissionClick();

    QStringList lines{byteS};
    for (int i = 0; i < SettingsTransfer::kGroupSends; ++i)
        lines << wordS;
    lines << kClockRead;
    EXPECT_EQ(writesAndCommands(), lines);
    EXPECT_EQ(messagesAsked(), (QStringList{QString::fromUtf8("Übertragungsfehler bei WordS"), kFailed}));
    // Just the bit of ByteS: WordS failed at its first changed group, and LongS was not reached.
    EXPECT_EQ(form->Logic().WrittenAreasMask, 1);
    EXPECT_TRUE(model.Flag("ISFAHR")) << "ByteS stays written in the logger";
    EXPECT_FALSE(GetFlag(holder.ReadImage, "ISFAHR")) << "ReadImage is not updated";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
}

// The message of the command after the groups, by the logger's answer.
TEST_F(SetupTransfer, TheCommandsMessageFollowsTheLoggersAnswer)
{
    // A well-formed reply with a matching check text, whose content is "1" instead of the
    // acknowledging "0". It arrives as an answer, so it leads to another message than a refusal
    // does.
    const QByteArray unacknowledged = "1," + ReplyCheckText("1") + "\r\n";
    struct Case {
        const char *what;
        bool start;
        std::optional<simlogger::FaultKind> answer;   // none: acknowledged with "0"
        QString message;
    };
    // The texts differ in more than their last line: a start answered with "1" has no comma before
    // the line break, while the other unacknowledged cases have one. They are compared exactly.
    const Case cases[] = {
        {"configured, acknowledged", false, {}, kTransferred},
        {"configured, answered 1", false, simlogger::FaultKind::Garbage,
         kTransferred + ",\r\nLogger sendet keine Bestätigung!"},
        {"configured, refused", false, simlogger::FaultKind::Refuse,
         kTransferred + ",\r\njedoch keine Bestätigung erhalten!"},
        {"started, answered 1", true, simlogger::FaultKind::Garbage, kTransferred + "\r\nLogger sendet keine Bestätigung!"},
        {"start refused", true, simlogger::FaultKind::Refuse, kTransferred + ",\r\nDer Loggerstart ist fehlgeschlagen!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open());
        form->SetChecked(c.start ? C::RadioButtonStartImmediate : C::RadioButtonIsFahrenheit, true);
        if (c.answer) {
            // Three faults cover the three attempts of the command's query. With fewer, a refusal
            // would be made good by the next attempt and the case would see an acknowledged
            // command.
            simlogger::Fault f = fault(*c.answer, c.start ? "LOG:CMD 3 1" : "LOG:CMD 7 1", 3);
            f.text = unacknowledged;
            sim.AddFault(f);
        }
        form->Logic().ButtonExecuteTransmissionClick();
        EXPECT_EQ(messagesAsked(), QStringList{c.message});
        EXPECT_FALSE(form->isVisible()) << "the command never stops the transfer";
        // The groups were written before the command, so the read check runs even when the command
        // was refused.
        EXPECT_EQ(sentCount(byteSReads().front()), 1);
        form->hide();
        sim.ClearFaults();
    }
}

// After the command ByteS is read again and the result goes into both copies, since a start
// changes the logger's own flags. If that read fails, the transfer has still succeeded: its
// message comes first, the failure of the check second, and the dialog closes all the same.
TEST_F(SetupTransfer, TheReadCheckBringsBothCopiesUpToDateOrSaysItFailed)
{
    // A start: the re-read ByteS says the logger records, in both copies.
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetChecked(C::RadioButtonStartImmediate, true);
    form->SetText(C::EditCompany, "nicht gelesen");   // names not read: not written
    form->Logic().ButtonExecuteTransmissionClick();
    EXPECT_TRUE(GetFlag(holder.ReadImage, "ISLOG"));
    EXPECT_TRUE(GetFlag(holder.EditImage, "ISLOG"));
    EXPECT_EQ(GetElementText(holder.ReadImage, "HISTORY 3"), "11");
    EXPECT_FALSE(holder.IsModified());
    EXPECT_EQ(form->windowTitle(), "Logger (... zeichnet zur Zeit auf)") << "the controls are filled again";
    // The company typed above never reached the logger, and it does not count as an open change
    // either.
    EXPECT_EQ(model.ElementText("StringS.COMPANY"), "QZ Messtechnik");

    // A read check that fails: its message; EditImage stays changed.
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetChecked(C::RadioButtonIsFahrenheit, true);
    // Refuses all three attempts for the first ByteS group. One refusal less and the read check
    // would succeed.
    sim.AddFault(fault(simlogger::FaultKind::Refuse, byteSReads().front(), 3));
    form->Logic().ButtonExecuteTransmissionClick();
    EXPECT_EQ(messagesAsked(), (QStringList{kTransferred, "Fehler bei Lesekontrolle"}));
    EXPECT_TRUE(holder.IsModified()) << "closing will ask again";
    EXPECT_FALSE(form->isVisible());
}

// The status bar and the expert memo follow each group.
TEST_F(SetupTransfer, StatusAndMemoLinesNameEachGroup)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto *memo = control<QPlainTextEdit>(C::Memo1);
    // Leaves the lines of this transfer alone in the memo, so the full text can be compared.
    memo->clear();
    const int32_t wordS = int32_t(model.AreaAddress(ImageArea::WordS));
    const int32_t longS = int32_t(model.AreaAddress(ImageArea::LongS));
    form->Logic().SetInterval(3600);                   // ALARMDELAY 3600 s beside VCC 3000 mV
    SetElement(holder.EditImage, "LongS.LOT", -1);   // bytes FF FF FF FF
    // Eleven wrong echoes use up all sends of the group. The interval's own group at LongS 24
    // comes later in the area and must not show up in the memo.
    sim.AddFault(fault(simlogger::FaultKind::WrongEcho, setLine(ImageArea::LongS, 4, 0xFFFFFFFFu), 11));
    form->Logic().ButtonExecuteTransmissionClick();
    // A failed group is logged too; the transfer ends with it.
    EXPECT_EQ(memo->toPlainText().split('\n'),
              (QStringList{QStringLiteral("-> %1: %2").arg(wordS + 12).arg(3000 * 65536 + 3600),
                           QStringLiteral("-> %1: -1").arg(longS + 4)}));
    EXPECT_EQ(SettingsTransfer::GroupText(1024, 8, 600), "1024, 8, 600");
    EXPECT_EQ(SettingsTransfer::GroupText(1024, 8, 0xFFFFFFFFu), "1024, 8, -1");
}

// The stop button asks what to do; only a stop sends "LOG:CMD 3 0", and
// ByteS is read again after it, whether it was answered or not. A logger
// that stopped is shown as one ready to program at once.
TEST_F(SetupTransfer, TheStopButtonsChoices)
{
    struct Case {
        const char *what;
        std::function<void(TFormLoggerInUse &)> answer;
        // Whether a stop is asked for at all; loggerAnswers says whether it is carried out. The
        // dialog changes over only if both are true.
        bool stopped;
        bool loggerAnswers;
        QStringList messages;
    };
    const Case cases[] = {
        {"stop and read out", [](TFormLoggerInUse &d) { d.Button2->click(); }, true, true,
         {"Stoppen und auslesen", "Logger wurde gestoppt, Auslesen startet ..."}},
        {"stop only", [](TFormLoggerInUse &d) { d.RadioButtonStopGo->click(); d.Button2->click(); }, true, true,
         {"Logger wurde gestoppt, Daten wurden nicht gelesen!"}},
        {"stop only, the logger does not answer",
         [](TFormLoggerInUse &d) { d.RadioButtonStopGo->click(); d.Button2->click(); }, true, false, {}},
        {"on with the settings", [](TFormLoggerInUse &d) { d.RadioButtonNoStopGo->click(); d.Button2->click(); },
         false, true, {}},
        {"cancelled", [](TFormLoggerInUse &d) { d.ButtonCancel->click(); }, false, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recording state is set before the read-out, so the dialog opens with the stop button
        // visible and the settings locked.
        ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik, [](simlogger::SimModel &m) { m.SetRecording(true); }));
        const QString caption = form->windowTitle();
        if (!c.loggerAnswers)
            sim.AddFault(fault(simlogger::FaultKind::Refuse, "LOG:CMD 3 0", 3));
        // Registered before the click, because the handler waits for the answer to the question it
        // shows.
        WhenShown(inUseQuestion.get(), [&] { c.answer(*inUseQuestion); });
        form->Logic().ButtonStopLoggerClick();
        // One line if the logger answers, three if it refuses, as the query makes three attempts.
        // Without a stop the list is empty: this button does not read the clock.
        EXPECT_EQ(writesAndCommands(), c.stopped ? QStringList(3, "LOG:CMD 3 0").mid(0, c.loggerAnswers ? 1 : 3)
                                                 : QStringList{});
        EXPECT_EQ(messagesAsked(), c.messages);
        // The last group is looked for, so the whole area must have been read again, also after a
        // refused stop.
        EXPECT_EQ(sentCount(byteSReads().back()), c.stopped ? 1 : 0);
        const bool stoppedNow = c.stopped && c.loggerAnswers;
        // After a refused stop the logger still records, and the re-read flag says so; title, stop
        // button and locked fields then stay as they were.
        EXPECT_EQ(GetFlag(holder.EditImage, "ISLOG"), !stoppedNow);
        EXPECT_EQ(form->windowTitle(), stoppedNow ? QStringLiteral("Logger (bereit zur Programmierung)") : caption);
        EXPECT_EQ(form->IsVisible(C::ButtonStopLogger), !stoppedNow);
        EXPECT_EQ(form->IsEnabled(C::MaskEditInterval), stoppedNow);
        EXPECT_EQ(form->Widget(C::StatusBarLogger)->findChild<QLabel *>()->text(),
                  stoppedNow ? QStringLiteral("Der Logger hat die Aufzeichnung beendet.") : QString());
        form->hide();
        sim.ClearFaults();
    }
}

// The group write as the name and calibration dialogs use it: one area,
// plain sends, and (calibration) a failed group that does not stop the others.
TEST_F(SetupTransfer, TheGroupWriteForOneAreaAndWithoutStopping)
{
    // Stands in for a dialog as the transfer's view and collects the status texts in the order
    // they come.
    class StatusLines : public TransferView {
    public:
        QStringList lines;
        void SetStatusText(const QString &text) override { lines << text; }
    };
    ASSERT_NO_FATAL_FAILURE(open());
    const int32_t stringS = int32_t(model.AreaAddress(ImageArea::StringS));
    // The four letters fill exactly the group at offset 80, so one group is written and the rest
    // of the slot is left out.
    SetElementText(holder.EditImage, "HISTORY 1", "Info");   // slot 5: offsets 80 to 92
    SetFlag(holder.EditImage, "ISFAHR", true);              // not an area of the names
    StatusLines names;
    SettingsTransfer write(link, holder, names);
    SettingsTransfer::Options plain;
    plain.send = SettingsTransfer::Send::Plain;
    // Only the area passed in is looked at. The changed flag in ByteS stays in EditImage and does
    // not reach the logger, which the check of ISFAHR at the end of this part confirms.
    const auto outcome = write.WriteChangedAreas(std::span(&kNamesTransferArea, 1), plain);
    EXPECT_TRUE(outcome.anyChanged && outcome.anyWritten && !outcome.failed);
    EXPECT_EQ(outcome.writtenAreas, 8);
    EXPECT_EQ(names.lines, (QStringList{QStringLiteral("%1, 80, %2").arg(stringS).arg(ReadGroup(holder.EditImage.StringS, 80)) + ": OK",
                                        "Daten in StringS geändert"}));
    EXPECT_EQ(model.ElementText("HISTORY 1"), "Info");
    EXPECT_FALSE(model.Flag("ISFAHR"));

    // Calibration: WordS alone, a failed group leaves the next one written.
    SetElement(holder.EditImage, "TIOFS[0]", 15);   // group 16
    SetElement(holder.EditImage, "TEOFS[0]", 25);   // group 24
    const QString failing = setLine(ImageArea::WordS, 16, ReadGroup(holder.EditImage.WordS, 16));
    sim.AddFault(fault(simlogger::FaultKind::WrongEcho, failing, 11));
    StatusLines calibration;
    SettingsTransfer calibrate(link, holder, calibration);
    SettingsTransfer::Options onward;
    onward.send = SettingsTransfer::Send::Plain;
    // Without this the failure at group 16 would end the write and TEOFS[0] would keep its old
    // value in the logger.
    onward.stopAtFailure = false;
    onward.areaMessages = false;
    onward.failedSuffix = ": Fehler";
    const TransferArea wordS{ImageArea::WordS, "WordS", 2};
    // Messages from the write of the names must not be taken for those of the calibration, which
    // has to run without any.
    gui::ClearAskedMessages();
    const auto result = calibrate.WriteChangedAreas(std::span(&wordS, 1), onward);
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(result.anyWritten);
    // The area's bit is missing although one of its groups was written: an area counts as written
    // only when none of its groups failed. anyWritten reports the single group.
    EXPECT_EQ(result.writtenAreas, 0);
    EXPECT_TRUE(calibration.lines.front().endsWith(": Fehler"));
    EXPECT_TRUE(calibration.lines.back().endsWith(": OK"));
    EXPECT_EQ(model.Element("TEOFS[0]"), 25);
    EXPECT_TRUE(messagesAsked().isEmpty());
}

// A field that is no integer ends the transfer before anything is sent; the
// button is usable again once the field is corrected.
TEST_F(SetupTransfer, AConversionErrorEndsTheTransferBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // A real change is pending, so the empty transcript proves that the conversion comes before
    // the first write.
    form->SetChecked(C::RadioButtonIsFahrenheit, true);
    form->SetText(C::EditRtcMeasDisp, "zehn");
    EXPECT_THROW(form->Logic().ButtonExecuteTransmissionClick(), platform::EConvertError);
    // Not even the clock is read, unlike after a failed group.
    EXPECT_TRUE(writesAndCommands().isEmpty());
    // The exception leaves the click handler early, and the button must be released on that way
    // out too, or the dialog could not transfer again.
    EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
    EXPECT_TRUE(form->isVisible());
}
