// The first tab of the display-logger setup dialog: the summary's arithmetic
// as tables of cases (interval and record count to duration, the stop
// conditions' texts and warnings, the battery warning), the interval's
// limits per model and mode, and the interval, period and record-count
// fields as the user works them.
#include "SetupFixture.h"

#include "platform/gui/UpDown.h"
#include "setup/SetupNewPeriod.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using C = SetupControl;
using platform::TDateTime;

namespace {
// A fixed logger clock, so no expected text depends on the day of the run. Days are added as plain
// numbers: kClock + 1.5 is 10 March 2024, 22:00.
const TDateTime kClock = platform::EncodeDateTime(2024, 3, 9, 10, 0, 0);

QString dateTimeText(TDateTime t)
{
    // In this format language mm is the month, so the minutes need nn.
    return platform::FormatDateTime("dd.mm.yyyy hh:nn:ss", t);
}
} // namespace

TEST(SetupSummary, DurationsOfRecordCountsAndPeriods)
{
    // The duration runs from the first record to the last, so n records span n - 1 intervals: 100
    // records at 60 s take 99 * 60 = 5940 s, which is 01:39:00. A single record has no duration.
    struct Case {
        int interval;
        int records;
        const char *duration;
        int days;
    };
    const Case cases[] = {
        {60, 100, "01:39:00", 0},
        {60, 1441, "1 Tag, 00:00:00", 1},
        {60, 1, "00:00:00", 0},
        {300, 60416, "209 Tage, 18:35:00", 209},
        {1, 86401, "1 Tag, 00:00:00", 1},
        {86400, 3, "2 Tage, 00:00:00", 2},
        {60, 0, "00:00:00", 0},   // a negative duration
    };
    for (const Case &c : cases) {
        // The start value is one that no row expects, so a call that leaves the output parameter
        // unwritten fails the comparison.
        int32_t days = -7;
        // The cast makes the whole expression floating point. In integers 60 * 99 / 86400 would be
        // 0 and the time of day would be lost. No records give -60 s, which is shown as zero time.
        EXPECT_EQ(DurationText(static_cast<long double>(c.interval) * (c.records - 1) / 86400, days), c.duration)
            << c.interval << " s x " << c.records;
        EXPECT_EQ(days, c.days) << c.interval << " s x " << c.records;
    }

    // The days come as the text of their edit and the rest as seconds. The count is the number of
    // intervals plus one: 2 days and 3600 s at 3600 s are 49 intervals and 50 records. A negative
    // period shows zero time, but its days and its record count stay negative, so the summary can
    // still tell it from an empty one.
    struct Period {
        const char *days;
        int seconds;
        int interval;
        const char *text;
        long long records;
        int recordingDays;
    };
    const Period periods[] = {
        {"1", 0, 3600, "1 Tag 00:00:00", 25, 1},
        {"2", 3600, 3600, "2 Tage 01:00:00", 50, 2},
        {"0", 5400, 60, "01:30:00", 91, 0},
        {"zwei", 60, 60, "00:01:00", 2, 0},     // days that are no number count as none
        {"-1", 0, 60, "00:00:00", -1438, -1},
        {"0", 0, 0, "00:00:00", 0, 0},          // no interval: no records
    };
    for (const Period &p : periods) {
        int32_t days = -7;
        EXPECT_EQ(PeriodText(p.days, p.seconds, days), p.text) << p.days << " " << p.seconds;
        EXPECT_EQ(days, p.recordingDays) << p.days;
        // The interval goes into the count but not into the text. An interval of 0 has to give 0
        // records here instead of a division by zero.
        EXPECT_EQ(RecordsForPeriod(p.interval, p.days, p.seconds), p.records) << p.days << " " << p.seconds;
    }
}

TEST(SetupSummary, TheIntervalsLimitsByModelAndMode)
{
    struct Case {
        qzlink::TLoggerModel model;
        bool expert;
        int typed, limited;
    };
    // The lower limit is 10 s for an Elvik outside expert mode and 1 s in the other combinations
    // shown, the upper one a day for both models: 25 h are 90000 s and become 86400.
    const Case cases[] = {
        {qzlink::TLoggerModel::Elvik, false, 5, 10},   {qzlink::TLoggerModel::Elvik, true, 5, 5},
        {qzlink::TLoggerModel::CorvikDorvik, false, 5, 5},
        {qzlink::TLoggerModel::Elvik, false, 0, 10},   {qzlink::TLoggerModel::CorvikDorvik, false, 0, 1},
        {qzlink::TLoggerModel::Elvik, true, 0, 1},     {qzlink::TLoggerModel::CorvikDorvik, false, 25 * 3600, 86400},
        {qzlink::TLoggerModel::Elvik, false, 86400, 86400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LimitInterval(c.typed, c.model, c.expert), c.limited) << int(c.model) << c.expert << " " << c.typed;
}

// The summary of each start and stop condition: the stop field, the lines,
// the warning, and whether the transfer is allowed with what the status line says.
TEST(SetupSummary, EachStartAndStopConditionsSummary)
{
    // Two days after the clock, which leaves room for a stop that lies before the start but still
    // ahead of the clock, as start - 0.5 does.
    const TDateTime start = kClock + 2.0;
    struct Case {
        const char *what;
        // Start modes are 0 by hand, 1 at the transfer and 2 at a time; stop modes are 0 ring, 1
        // memory full, 2 at a time, 3 after a period and 4 after a record count.
        int startMode, stopMode, interval;
        // When a stop lies before both the clock and the start, the clock's warning wins: kClock -
        // 1 is reported as passed although it is also earlier than the start. A time that a mode
        // does not use is left at 0.
        TDateTime start, stop;
        const char *records;
        const char *days;
        int periodSeconds;
        QString stopText;
        bool lines;
        // A duration worked out from records has a comma after the days, one typed as a period has
        // none: "1 Tag, 00:00:00" against "1 Tag 00:00:00". Both forms occur in the rows and must
        // not be made alike.
        QString duration, recordsShown;
        QString warning;
        QString status;   // with no start warning
    };
    // 60416 records at 60 s span 60415 * 60 = 3624900 s, which is 41 days and 22:55:00. For the
    // ring the duration is not shown but still counts for the battery: at 300 s a full memory
    // covers 209 days, at 600 s 419 days, and that brings the warning.
    const Case cases[] = {
        {"ring, 300 s", 1, 0, 300, 0, 0, "", "", 0, "endlos (Ringspeicher)", false, {}, {}, {}, {}},
        {"ring, 600 s: more than a year", 1, 0, 600, 0, 0, "", "", 0, "endlos (Ringspeicher)", false, {}, {}, {},
         QString::fromUtf8("Warnung: Aufzeichnungsdauer kann die Batterielebensdauer überschreiten!")},
        {"manual start, memory full", 0, 1, 60, 0, 0, "", "", 0, "wenn Speicher voll", true, "41 Tage, 22:55:00",
         "60416", {}, {}},
        {"immediate start, stop time later", 1, 2, 60, 0, kClock + 1.5, "", "", 0, dateTimeText(kClock + 1.5), false,
         {}, {}, {}, {}},
        {"immediate start, stop time passed", 1, 2, 60, 0, kClock - 0.01, "", "", 0, dateTimeText(kClock - 0.01), false,
         {}, {}, "!!! Stoppzeit <= Logger-Uhr !!!", "Unzulässige Eingabe"},
        {"manual start, period of 1 day at 3600 s", 0, 3, 3600, 0, 0, "", "1", 0, "ergibt sich", true,
         "1 Tag 00:00:00", "25", {}, {}},
        {"manual start, a negative period", 0, 3, 60, 0, 0, "", "-1", 0, "ergibt sich", true, "00:00:00", "-1438",
         "!!! Dauer < Messintervall !!!", "Unzulässige Eingabe"},
        {"manual start, 100 records at 60 s", 0, 4, 60, 0, 0, "100", "", 0, "ergibt sich", true, "01:39:00", "100", {}, {}},
        {"manual start, 0 records", 0, 4, 60, 0, 0, "0", "", 0, "ergibt sich", true, "00:00:00", "0",
         QString::fromUtf8("!!! 0 Datensätze !!!"), "Unzulässige Eingabe"},
        {"immediate start, more records than memory", 1, 4, 60, 0, 0, "60417", "", 0, "ergibt sich", true,
         "41 Tage, 22:56:00", "60417", QString::fromUtf8("!!! überschreitet Speicher !!!"), "Unzulässige Eingabe"},
        {"at a time, memory full", 2, 1, 60, start, 0, "", "", 0, dateTimeText(start + 60415 * 60 / 86400.0), true,
         "41 Tage, 22:55:00", "60416", {}, {}},
        {"at a time, stop a day later", 2, 2, 3600, start, start + 1, "", "", 0, dateTimeText(start + 1), true,
         "1 Tag, 00:00:00", "25", {}, {}},
        {"at a time, stop before the start", 2, 2, 60, start, start - 0.5, "", "", 0, dateTimeText(start - 0.5), true,
         "00:00:00", "0", "!!! Stoppzeit <= Startzeit !!!", "Unzulässige Eingabe"},
        {"at a time, stop already passed", 2, 2, 60, start, kClock - 1, "", "", 0, dateTimeText(kClock - 1), true,
         "00:00:00", "0", "!!! Stoppzeit <= Logger-Uhr !!!", "Unzulässige Eingabe"},
        {"at a time, period of 1 day", 2, 3, 3600, start, 0, "", "1", 0, dateTimeText(start + 1), true,
         "1 Tag 00:00:00", "25", {}, {}},
        {"at a time, 100 records", 2, 4, 60, start, 0, "100", "", 0, dateTimeText(start + 99 * 60 / 86400.0), true,
         "01:39:00", "100", {}, {}},
    };
    for (const Case &c : cases) {
        SummaryInput in;
        in.startMode = c.startMode;
        in.stopMode = c.stopMode;
        in.interval = c.interval;
        in.loggerNow = kClock;
        in.start = c.start;
        in.stop = c.stop;
        // The limit itself is allowed: 60416 records fill the memory without a warning, 60417 are
        // one too many.
        in.memorySize = 60416;
        in.recordsText = c.records;
        in.daysText = c.days;
        in.periodSeconds = c.periodSeconds;
        const StopSummary s = ComputeStopSummary(in);
        EXPECT_EQ(s.stopText, c.stopText) << c.what;
        EXPECT_EQ(s.linesShown, c.lines) << c.what;
        // Where the two lines are hidden the texts are not part of the result, so the rows leave
        // them empty and they are not compared.
        if (c.lines) {
            EXPECT_EQ(s.durationText, c.duration) << c.what;
            EXPECT_EQ(s.recordsText, c.recordsShown) << c.what;
        }
        EXPECT_EQ(s.warning, c.warning) << c.what;
        // The start's share is held at no warning and 0 days, so the status depends on the stop's
        // warning and the recording's length alone.
        const SummaryStatus status = ComputeSummaryStatus(false, !s.warning.isEmpty(), 0, s.recordingDays);
        // Tied to the stop's warning and not to the status text: the battery warning of the long
        // ring recording fills the status line but neither blocks the transfer nor sets the text
        // bold.
        EXPECT_EQ(status.transferEnabled, c.warning.isEmpty()) << c.what;
        EXPECT_EQ(status.bold, !c.warning.isEmpty()) << c.what;
        EXPECT_EQ(status.text, c.status) << c.what;
    }
}

// The start field, its warning and the battery warning of a late start.
TEST(SetupSummary, TheStartAndTheBatteryWarning)
{
    struct Case {
        int startMode;
        bool laterTicked, immediateTicked;
        TDateTime start;
        QString text, warning;
        int daysUntilStart;
    };
    // With start mode 0 or 1 the text follows the ticked button, and with neither ticked it is
    // "--"; with mode 2 it is the time itself. A start equal to the clock already counts as
    // passed, and 400.25 days are cut to 400 whole ones.
    const Case cases[] = {
        {0, true, false, 0, "Manuell starten", {}, 0},
        {1, false, true, 0, QString::fromUtf8("Start bei Übertragung"), {}, 0},
        {0, false, false, 0, "--", {}, 0},
        {2, false, false, kClock + 400.25, dateTimeText(kClock + 400.25), {}, 400},
        {2, false, false, kClock, dateTimeText(kClock), "!!! Startzeit <= Logger-Uhr !!!", 0},
    };
    for (const Case &c : cases) {
        SummaryInput in;
        in.startMode = c.startMode;
        in.startLaterTicked = c.laterTicked;
        in.startImmediateTicked = c.immediateTicked;
        in.start = c.start;
        in.loggerNow = kClock;
        const StartSummary s = ComputeStartSummary(in);
        EXPECT_EQ(s.startText, c.text);
        EXPECT_EQ(s.warning, c.warning);
        EXPECT_EQ(s.daysUntilStart, c.daysUntilStart);
    }

    struct Status {
        bool startWarning;
        int daysUntilStart, recordingDays;
        bool enabled;
        QString text;
    };
    // The battery warning begins above 365 days, so 365 is still silent and 366 is not. With both
    // spans too long the start's text is shown, and an invalid input comes with a blocked
    // transfer.
    const Status statuses[] = {
        {false, 400, 10, true, QString::fromUtf8("Warnung: Startzeit kann die Batterielebensdauer überschreiten!")},
        {false, 400, 400, true, QString::fromUtf8("Warnung: Startzeit kann die Batterielebensdauer überschreiten!")},
        {false, 365, 366, true, QString::fromUtf8("Warnung: Aufzeichnungsdauer kann die Batterielebensdauer überschreiten!")},
        {false, 365, 365, true, {}},
        {true, 0, 0, false, QString::fromUtf8("Unzulässige Eingabe")},
    };
    for (const Status &s : statuses) {
        const SummaryStatus status = ComputeSummaryStatus(s.startWarning, false, s.daysUntilStart, s.recordingDays);
        EXPECT_EQ(status.transferEnabled, s.enabled) << s.daysUntilStart << " " << s.recordingDays;
        EXPECT_EQ(status.text, s.text) << s.daysUntilStart << " " << s.recordingDays;
    }
}

class SetupFirstTab : public SetupDialogTest {
protected:
    void open(simlogger::Model kind = simlogger::Model::Corvik)
    {
        // A failed reading returns from this helper only, so the tests wrap the call to open in
        // ASSERT_NO_FATAL_FAILURE once more.
        model.Reset(kind);
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
        form->show();
        // The start-up timer's handler is called directly, so the tests need not wait for the
        // timer. They read the fields right after open returns.
        form->TimerStartUpTimer();
    }
    // A user's click on an up-down's arrow.
    void arrow(C upDown, bool up)
    {
        // The arrows are told apart by their direction, not by their order among the children.
        // click() takes the button's normal way through its signals and does nothing on a disabled
        // button, so an up-down that is locked would leave the value as it was.
        for (auto *button : form->Widget(upDown)->findChildren<QToolButton *>())
            if (button->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow))
                button->click();
    }
    // A click released over the character at position in a mask edit.
    void clickAt(C maskEdit, int position)
    {
        auto *edit = control<QLineEdit>(maskEdit);
        // The pixel is searched for instead of computed, as it depends on font and margins: x
        // moves right until Qt reports the wanted caret position. The edit's width ends the search
        // when the text is shorter than that.
        int x = 0;
        while (x < edit->width() && edit->cursorPositionAt(QPoint(x, edit->height() / 2)) < position)
            ++x;
        const QPointF at(x, edit->height() / 2);
        // Just the release is sent, without a press before it. sendEvent delivers at once, so the
        // event may live on the stack.
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
    }
    QString statusText() const { return form->Widget(C::StatusBarLogger)->findChild<QLabel *>()->text(); }
    void typeInterval(const char *text)
    {
        // Setting the text from code brings no key event, so the key-up handler that reads the
        // field is called by hand afterwards.
        form->SetText(C::MaskEditInterval, text);
        form->Logic().MaskEditIntervalKeyUp();
    }
};

// Digits typed key by key go where the caret is, also after a key that
// changed the interval and so rewrote the field.
TEST_F(SetupFirstTab, TheIntervalTakesDigitsTypedKeyByKey)
{
    // The keys are six digits without colons; the mask's separators are stepped over while typing.
    struct Case {
        const char *keys, *shown;
        int seconds;
    };
    const Case cases[] = {
        {"001000", "00:10:00", 600},
        {"000010", "00:00:10", 10},
        {"120000", "12:00:00", 43200},
    };
    // On this model the lower limit is 1 s. Typing "000010" over 01:02:05 passes through 00:00:05,
    // which an Elvik outside expert mode would lift to 10 s in the middle of the typing.
    ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik));
    auto *edit = control<QLineEdit>(C::MaskEditInterval);
    for (const Case &c : cases) {
        // Hours, minutes and seconds all start different from zero, so a digit that lands in the
        // wrong place or is dropped leaves a trace in the result.
        form->Logic().SetInterval(3725);   // 01:02:05
        edit->setFocus();
        // The caret is placed once, before the first key. From there on it has to stay right by
        // itself, even though the field is rewritten whenever a key changes the interval.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(form->Text(C::MaskEditInterval).toStdString(), c.shown) << c.keys;
        EXPECT_EQ(form->Text(C::Labelhhmmss).toStdString(), c.shown) << c.keys;
        EXPECT_EQ(form->Logic().Interval, c.seconds) << c.keys;
    }
}

TEST_F(SetupFirstTab, TheIntervalTypedAndSteppedStaysInItsLimits)
{
    // Parts beyond their range are carried before the limits apply: 90 minutes become 01:30:00,
    // while 25 hours are cut to the 24 allowed.
    struct Typed {
        simlogger::Model kind;
        bool expert;
        const char *typed, *shown;
        int seconds;
    };
    const Typed typed[] = {
        {simlogger::Model::Elvik, false, "00:00:05", "00:00:10", 10},
        {simlogger::Model::Elvik, true, "00:00:05", "00:00:05", 5},
        {simlogger::Model::Corvik, false, "00:00:05", "00:00:05", 5},
        {simlogger::Model::Corvik, false, "00:00:00", "00:00:01", 1},
        {simlogger::Model::Elvik, false, "00:00:00", "00:00:10", 10},
        {simlogger::Model::Corvik, false, "25:00:00", "24:00:00", 86400},
        {simlogger::Model::Corvik, false, "00:90:00", "01:30:00", 5400},
    };
    for (const Typed &t : typed) {
        // Expert mode belongs to the application and not to the form, so it outlasts the row. Each
        // row sets it before opening, and it is switched off again after the loop for the steps
        // that follow.
        platform::App().ExpertMode = t.expert;
        ASSERT_NO_FATAL_FAILURE(open(t.kind));
        typeInterval(t.typed);
        EXPECT_EQ(form->Text(C::MaskEditInterval), t.shown) << t.typed;
        EXPECT_EQ(form->Text(C::Labelhhmmss), t.shown) << t.typed;
        EXPECT_EQ(form->Logic().Interval, t.seconds) << t.typed;
        // The same form serves all rows; hiding it lets the next open really show it again.
        form->hide();
    }
    platform::App().ExpertMode = false;

    // The arrows on the seconds part borrow and carry; the lower limit holds.
    ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik));
    typeInterval("00:01:00");
    // In hh:mm:ss the positions 6 and 7 belong to the seconds, so the arrows now step by one
    // second: 60 s less one is 00:00:59.
    clickAt(C::MaskEditInterval, 7);
    EXPECT_EQ(form->Logic().Interval, 60);
    arrow(C::UpDownInterval, false);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:00:59");
    EXPECT_EQ(form->Text(C::Labelhhmmss), "00:00:59");
    arrow(C::UpDownInterval, true);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:01:00");
    EXPECT_EQ(form->Position(C::UpDownInterval), 0) << "the position is the part's new value";
    typeInterval("00:00:01");
    // One second less would be 0, which the lower limit turns back into 1, so the field stays as
    // it is.
    arrow(C::UpDownInterval, false);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:00:01");

    // The minutes part: a click on it selects it; the arrows step it.
    typeInterval("00:59:30");
    clickAt(C::MaskEditInterval, 4);
    // The tag is the position of the selected part's first character, 3 for the minutes, although
    // the click went to position 4.
    EXPECT_EQ(form->Tag(C::MaskEditInterval), 3);
    EXPECT_EQ(form->Position(C::UpDownInterval), 59);
    // Stepping the minutes adds 60 s to the whole interval: 3570 s become 3630 s, so the hour
    // changes and the seconds stay at 30.
    arrow(C::UpDownInterval, true);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "01:00:30");
    EXPECT_EQ(form->Logic().Interval, 3630);
    EXPECT_EQ(control<QLineEdit>(C::MaskEditInterval)->selectedText(), "00");

    // A part that is no number keeps its value.
    form->SetText(C::MaskEditInterval, "01:0_:30");
    // The minutes hold the mask's blank and cannot be read, so the 0 they had before is used: 3600
    // + 0 + 30 = 3630.
    form->Logic().MaskEditIntervalKeyUp();
    EXPECT_EQ(form->Logic().Interval, 3630);
}

TEST_F(SetupFirstTab, PeriodDaysAndRecordCountFollowTheirFields)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // One record a minute keeps the counts below easy to follow: minutes plus one.
    typeInterval("00:01:00");
    control<QRadioButton>(C::RadioButtonStoppPeriod)->setChecked(true);
    EXPECT_TRUE(control(C::MaskEditPeriod)->isEnabled());
    EXPECT_FALSE(control(C::EditRecordsCount)->isEnabled());

    // Typed into the period: the caret's part is the tagged one.
    auto *period = control<QLineEdit>(C::MaskEditPeriod);
    form->SetText(C::MaskEditPeriod, "01:30:00");
    // Has to come after the text, since setText moves the caret to the end. Position 4 lies in the
    // minutes, so the handler tags 3 and gives the up-down 30.
    period->setCursorPosition(4);
    form->Logic().MaskEditPeriodKeyUp();
    EXPECT_EQ(form->Logic().PeriodSeconds, 5400);
    EXPECT_EQ(form->Tag(C::MaskEditPeriod), 3);
    EXPECT_EQ(form->Position(C::UpDownPeriod), 30);
    EXPECT_EQ(form->Text(C::EditPeriodCalculated), "01:30:00");
    // 5400 s at 60 s are 90 intervals and so 91 records.
    EXPECT_EQ(form->Text(C::EditRecordsCountCalculated), "91");
    EXPECT_EQ(form->Text(C::EditStoppCalculated), "ergibt sich");

    // The arrows keep the period within a day.
    form->SetText(C::MaskEditPeriod, "23:59:00");
    period->setCursorPosition(4);
    form->Logic().MaskEditPeriodKeyUp();
    // A minute more would be 86400 s, a full day. The period stops at 86399 instead of wrapping
    // round to zero or raising the day count; whole days have their own field.
    arrow(C::UpDownPeriod, true);
    EXPECT_EQ(form->Text(C::MaskEditPeriod), "23:59:59");
    EXPECT_EQ(form->Logic().PeriodSeconds, 86399);

    // The days' up-down writes its edit, whose change renews the summary.
    form->SetText(C::MaskEditPeriod, "00:00:00");
    form->Logic().MaskEditPeriodKeyUp();
    // No handler is called by hand here: the click alone has to reach the summary through the
    // edit's change. With the time part at zero, one day gives 1440 intervals and 1441 records.
    arrow(C::UpDownPeriodDaysCount, true);
    EXPECT_EQ(form->Text(C::EditPeriodDaysCount), "1");
    EXPECT_EQ(form->Text(C::EditPeriodCalculated), "1 Tag 00:00:00");
    EXPECT_EQ(form->Text(C::EditRecordsCountCalculated), "1441");

    // The record count steps by tens; a text that is no number becomes 0.
    control<QRadioButton>(C::RadioButtonStoppCount)->setChecked(true);
    form->SetText(C::EditRecordsCount, "100");
    // The up-down counts in tens, so 100 records are position 10 and one step up is 110. Their 109
    // intervals of a minute make 01:49:00.
    EXPECT_EQ(form->Position(C::UpDownRecordsCount), 10);
    arrow(C::UpDownRecordsCount, true);
    EXPECT_EQ(form->Text(C::EditRecordsCount), "110");
    EXPECT_EQ(form->Text(C::EditPeriodCalculated), "01:49:00");
    form->SetText(C::EditRecordsCount, "abc");
    // The edit is rewritten while its own change is being handled, and the summary then treats the
    // 0 as a real count: it warns and locks the transfer.
    EXPECT_EQ(form->Text(C::EditRecordsCount), "0");
    EXPECT_EQ(form->Text(C::LabelDateTimeStoppWarning), QString::fromUtf8("!!! 0 Datensätze !!!"));
    EXPECT_TRUE(form->IsVisible(C::LabelDateTimeStoppWarning));
    EXPECT_FALSE(control(C::ButtonExecuteTransmission)->isEnabled());
    EXPECT_EQ(statusText(), QString::fromUtf8("Unzulässige Eingabe"));
    EXPECT_TRUE(control(C::StatusBarLogger)->findChild<QLabel *>()->font().bold());
    // A valid count has to undo everything the error switched on: the warning, the lock and the
    // bold status text.
    form->SetText(C::EditRecordsCount, "500");
    EXPECT_FALSE(form->IsVisible(C::LabelDateTimeStoppWarning));
    EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
    EXPECT_FALSE(control(C::StatusBarLogger)->findChild<QLabel *>()->font().bold());
}

// The filled dialog shows the summary of the image: the start field and
// its warning follow the start pickers and the logger clock.
TEST_F(SetupFirstTab, TheStartPickersDriveTheStartSummary)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(form->Text(C::EditStartCalculated), "Manuell starten");
    EXPECT_EQ(form->Text(C::EditStoppCalculated), "wenn Speicher voll");
    control<QRadioButton>(C::RadioButtonCanStartTime)->setChecked(true);
    // Taken from the logger's clock, which the warning compares with, and not from the computer's,
    // which may differ.
    const TDateTime past = link.LoggerNow() - 1.0;
    form->SetDateTime(C::DateTimePickerStartDate, past);
    // Both pickers get the full value because the start is put together from the date of one and
    // the time of the other.
    form->SetDateTime(C::DateTimePickerStartTime, past);
    EXPECT_TRUE(form->IsVisible(C::LabelDateTimeStartWarning));
    EXPECT_EQ(form->Text(C::LabelDateTimeStartWarning), "!!! Startzeit <= Logger-Uhr !!!");
    EXPECT_FALSE(control(C::ButtonExecuteTransmission)->isEnabled());
    // The extra half day keeps the whole days at 400 while the clock runs on during the test; a
    // plain 400 could fall to 399.
    const TDateTime later = link.LoggerNow() + 400.5;
    form->SetDateTime(C::DateTimePickerStartDate, later);
    form->SetDateTime(C::DateTimePickerStartTime, later);
    EXPECT_FALSE(form->IsVisible(C::LabelDateTimeStartWarning));
    EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
    EXPECT_EQ(form->Logic().DaysUntilStart, 400);
    EXPECT_EQ(statusText(),
              QString::fromUtf8("Warnung: Startzeit kann die Batterielebensdauer überschreiten!"));
    // Compared with the start that the logic itself puts together from the pickers, so a rounding
    // in them does not disturb the comparison.
    EXPECT_EQ(form->Text(C::EditStartCalculated), dateTimeText(form->Logic().StartDateTime()));
}
