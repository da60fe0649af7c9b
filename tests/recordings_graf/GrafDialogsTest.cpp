// The measurement window's chart settings, alarm limits and zoom-range
// dialogs, offscreen and answered from inside their modal loops: what each
// shows, what OK applies to the window and what Cancel and invalid entries
// leave as it was.
#include "GrafTestSupport.h"
#include "platform/chart/Chart.h"
#include "platform/DateTime.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/UpDown.h"
#include "recordings/FormGrafTabLimits.h"
#include "recordings/FormNewDateTime.h"
#include "recordings/FormSetZoomFromTo.h"
#include "recordings/GrafSettings.h"
#include "recordings/GrafTabForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>

using namespace recordings;
using namespace graf_fixtures;
using platform::EncodeDateTime;

namespace {

// The dialogs block until they are closed, so the tests here hand their clicks and checks to
// Answer, which runs them while the dialog is open. What has to be compared afterwards is copied
// out into locals of the test.
class GrafDialogs : public GrafWindowTest {
protected:
    // Temperatures 10 to 30 and humidity 40 to 60 over 300 minutes.
    TGrafTabForm *OpenSwing()
    {
        std::vector<std::vector<double>> values;
        for (int i = 0; i < 300; ++i)
            values.push_back({20.0 + 10.0 * std::sin(i * 0.05), 50.0 + 10.0 * std::sin(i * 0.05), 5.0});
        TGrafTabForm *w = OpenWindow(WriteRecords(QStringLiteral("swing.dbf"), ReadOutFields(true, false), values), true);
        w->ChartMeas->RepaintNow();
        return w;
    }
    // Runs the command and answers its dialog with `answer` from inside the
    // dialog's modal loop.
    static void Answer(const std::function<void()> &command, const std::function<void()> &answer)
    {
        // The timer must be set before the command runs, because the command does not return until
        // its dialog closes. With a delay of 0 the answer waits in the event queue and is run by
        // the dialog's own loop. It has to close the dialog, or the command never comes back.
        QTimer::singleShot(0, answer);
        command();
    }
    QToolButton *ToolButton(TGrafTabForm *w, const char *name)
    {
        // The result is null when the toolbar has no button of that name.
        return w->ToolBarGraphTab->findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

// A file over three calendar days, a record every 30 minutes from 10:00 on
// March 1st to 09:30 on March 3rd.
const double kDay1 = EncodeDateTime(2024, 3, 1);

} // namespace

TEST_F(GrafDialogs, ChartSettingsApplyWhatWasChangedAndCancelNothing)
{
    // The numbers min and max are read only when at least one end is set. The minimum is then
    // compared in any case, so a new row that sets the maximum alone must still give the minimum
    // it expects.
    struct Case {
        const char *what;
        const char *minText, *maxText;  // nullptr: left as the dialog filled it
        bool swapTimes;                 // the start moved after the stop
        bool cancel;
        int messages;                   // "Falsches Datenformat"
        bool minSet, maxSet;            // the auto button went up
        double min, max;                // the value axes afterwards, when set
    };
    // Texts are typed with the decimal comma. An entry that is no number gives one message; a
    // minimum of 95 above a maximum of 80 gives two, and neither end is taken. The cancelled row
    // changes texts and times together, to show that nothing of it gets through.
    const Case cases[] = {
        {"unchanged", nullptr, nullptr, false, false, 0, false, false, 0, 0},
        {"cancelled", "0,5", "90", true, true, 0, false, false, 0, 0},
        {"minimum", "-5", nullptr, false, false, 0, true, false, -5, 0},
        {"both ends", "-12,5", "77,25", false, false, 0, true, true, -12.5, 77.25},
        {"no number", "abc", nullptr, false, false, 1, false, false, 0, 0},
        {"minimum above maximum", "95", "80", false, false, 2, false, false, 0, 0},
        {"start after stop", nullptr, nullptr, true, false, 0, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The messages are counted exactly below, so those of the case before must be gone.
        platform::gui::ClearAskedMessages();
        TGrafTabForm *w = OpenSwing();
        TGrafTab &tab = w->Tab();
        platform::chart::TChartModel &m = w->ChartMeas->Model();
        const double min0 = m.LeftAxis().Minimum(), max0 = m.LeftAxis().Maximum();
        const double t0 = m.BottomAxis().Minimum(), t1 = m.BottomAxis().Maximum();
        const int ticks0 = m.LeftAxis().MinorTickCount(), bottomTicks0 = m.BottomAxis().MinorTickCount();
        // The form is reached through a reference and outlives its modal run, so its fields can
        // still be read after the command has returned.
        TGrafSettings &d = GrafSettingsForm();
        Answer([w] { w->Action(QStringLiteral("AnsichtSettings"))->trigger(); },
               [&] {
                   // What the dialog shows of the window.
                   EXPECT_EQ(d.EditTempMinimum->text(), GrafSettingsValues::ValueText(min0));
                   EXPECT_EQ(d.StaticTextDateMinimum->text(), platform::DateToStr(t0));
                   EXPECT_EQ(d.StaticTextTimeMaximum->text(), platform::TimeToStr(t1));
                   // The width of 2 and the length of 10 are the new window's own. After a case
                   // that set 5 and 90, they show that the dialog is filled from the window on
                   // each opening and does not keep its last entries.
                   EXPECT_EQ(d.UpDownLineWidth->Position(), 2);
                   EXPECT_EQ(d.UpDownTimeLength->Position(), 10);
                   EXPECT_TRUE(d.Label1->text().endsWith(QStringLiteral("swing.dbf")));
                   // All four positions differ from what the window had, so both an applied and a
                   // discarded change can be told from no change.
                   d.UpDownLeftTicks->SetPosition(3);
                   d.UpDownBottomTicks->SetPosition(4);
                   d.UpDownLineWidth->SetPosition(5);
                   d.UpDownTimeLength->SetPosition(90);
                   if (c.minText)
                       d.EditTempMinimum->setText(QString::fromUtf8(c.minText));
                   if (c.maxText)
                       d.EditTempMaximum->setText(QString::fromUtf8(c.maxText));
                   // Exchanged in the open dialog, as if the start had been put after the stop. OK
                   // has to bring them back into order, which the time axis and the new times
                   // below confirm.
                   if (c.swapTimes)
                       std::swap(d.StartTime, d.StopTime);
                   (c.cancel ? d.ButtonCancel : d.ButtonAccept)->click();
               });
        EXPECT_EQ(MessagesAsked(), size_t(c.messages));
        for (const auto &asked : platform::gui::AskedMessages())
            EXPECT_EQ(asked.text, QStringLiteral("Falsches Datenformat"));
        if (c.cancel) {
            EXPECT_EQ(m.LeftAxis().MinorTickCount(), ticks0);
            EXPECT_EQ(m.BottomAxis().MinorTickCount(), bottomTicks0);
            EXPECT_EQ(tab.LineWidth, 2);
            EXPECT_EQ(tab.FixedAxisMinutes, 10);
            EXPECT_EQ(m.LeftAxis().Minimum(), min0);
            EXPECT_EQ(m.BottomAxis().Minimum(), t0);
            EXPECT_TRUE(w->SpeedButtonAutoMin->isChecked() && w->SpeedButtonAutoTimeMin->isChecked());
            w->close();
            // The rest of the loop is about OK only, so the cancelled case ends here, after
            // closing its own window.
            continue;
        }
        // Ticks, line width and time length are always applied.
        EXPECT_EQ(m.LeftAxis().MinorTickCount(), 3);
        EXPECT_EQ(m.RightAxis().MinorTickCount(), 3);
        EXPECT_EQ(m.BottomAxis().MinorTickCount(), 4);
        EXPECT_EQ(tab.LineWidth, 5);
        EXPECT_EQ(tab.SeriesTint.LineWidth(), 5);
        EXPECT_EQ(tab.FixedAxisMinutes, 90);
        // Minutes are turned into days: 90 / 1440 is 0.0625.
        EXPECT_DOUBLE_EQ(tab.FixedAxisSpan, 90.0 / 1440.0);
        // A button comes up only for an end whose entry was changed and accepted; rejected entries
        // leave it down like untouched ones.
        EXPECT_EQ(w->SpeedButtonAutoMin->isChecked(), !c.minSet);
        EXPECT_EQ(w->SpeedButtonAutoMax->isChecked(), !c.maxSet);
        if (c.minSet || c.maxSet) {
            // Setting one end fixes both value axes at both ends. The end that was not typed comes
            // back from the dialog as it was shown there, hence ShownValue(max0); with no end set,
            // the axes keep their exact old values, as the other branch checks.
            for (const platform::chart::TChartAxis *a : {&m.LeftAxis(), &m.RightAxis()}) {
                EXPECT_DOUBLE_EQ(a->Minimum(), c.min);
                EXPECT_DOUBLE_EQ(a->Maximum(), c.maxSet ? c.max : GrafSettingsValues::ShownValue(max0));
            }
        } else {
            EXPECT_DOUBLE_EQ(m.LeftAxis().Minimum(), min0);
            EXPECT_DOUBLE_EQ(m.LeftAxis().Maximum(), max0);
        }
        // The time axis keeps its range, in the right order when the two
        // ends were exchanged; its auto buttons stay down.
        EXPECT_DOUBLE_EQ(m.BottomAxis().Minimum(), t0);
        EXPECT_DOUBLE_EQ(m.BottomAxis().Maximum(), t1);
        EXPECT_TRUE(w->SpeedButtonAutoTimeMin->isChecked() && w->SpeedButtonAutoTimeMax->isChecked());
        EXPECT_TRUE(d.NewStartTime < d.NewStopTime);
        w->close();
    }
}

TEST_F(GrafDialogs, ChartSettingsChangeTheTimeAxisThroughTheDateTimeDialog)
{
    TGrafTabForm *w = OpenSwing();
    platform::chart::TChartModel &m = w->ChartMeas->Model();
    TGrafSettings &d = GrafSettingsForm();
    TFormNewDateTime &dt = NewDateTimeForm();
    const double t0 = m.BottomAxis().Minimum();
    // Caption and label are copied while the inner dialog is open and compared after both have
    // closed.
    QString caption, current;
    Answer([w] { w->Action(QStringLiteral("AnsichtSettings"))->trigger(); },
           [&] {
               // The start moves one hour on through the date-time dialog.
               QTimer::singleShot(0, [&] {
                   // This part runs in the loop of the second dialog. Its timer is set from inside
                   // the first dialog's answer, just before the click that opens the second, by
                   // the same order as in Answer.
                   caption = dt.windowTitle();
                   current = dt.LabelCurrentDate->text();
                   // Only the hour is typed anew, so the start must lie before 23:00 for the sum
                   // to be a valid hour of the same day.
                   dt.EditSetTimeHours->setText(QString::number(platform::DecodeDateTime(t0).hour + 1));
                   dt.ButtonAccept->click();
               });
               d.ButtonChangeMinDateTime->click();
               // The click above returns once the inner dialog has closed. The new time then
               // stands in the settings dialog, but the chart's axis is checked only after OK here
               // as well.
               EXPECT_EQ(d.StaticTextTimeMinimum->text(), platform::TimeToStr(t0 + 1.0 / 24));
               d.ButtonAccept->click();
           });
    EXPECT_EQ(caption, QStringLiteral("Zeitachse: Anfangszeit einstellen"));
    EXPECT_EQ(current, QStringLiteral("Aktuelles Anfangsdatum und -uhrzeit"));
    EXPECT_NEAR(m.BottomAxis().Minimum(), t0 + 1.0 / 24, 1e-6);
    // Only the changed start leaves the automatic mode, and its button comes up with it.
    EXPECT_FALSE(m.BottomAxis().AutomaticMinimum());
    EXPECT_FALSE(w->SpeedButtonAutoTimeMin->isChecked());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("GrafSettings"));
    EXPECT_EQ(d.ButtonChangeMinDateTime->text(), QStringLiteral("M&in. ändern"));
    w->close();
}

TEST_F(GrafDialogs, LimitsShowTheFileSensorsCheckAllEditsAndApplyOnlyOnOk)
{
    // Internal temperature only, in Fahrenheit, low 16 and high 24 °C
    // (60.8 and 75.2 °F) enabled.
    std::vector<std::vector<double>> values;
    // From 60.0 to 71.8 in steps of 0.2, so the file has a curve for the limit lines to run
    // across.
    for (int i = 0; i < 60; ++i)
        values.push_back({60.0 + i * 0.2});
    const QString file = WriteRecords(QStringLiteral("f.dbf"), ReadOutFields(false, false, true), values);
    SetImage set;
    // The words hold hundredths, lows in 0 to 2 and highs in 3 to 5. The 1600 is 16.00 °C, and 16
    // * 1.8 + 32 gives 60.8 °F; 2400 gives 75.2 °F in the same way. The humidity in word 5 is
    // 70.00 and is not converted.
    set.words[0] = 1600;
    set.words[3] = 2400;
    set.words[5] = 7000;
    // One bit for each word, in the same order: bit 0 enables the low temperature limit and bit 3
    // the high one.
    set.enables = 0x01 | 0x08;
    set.fahrenheit = true;
    // The settings are written under the file's name before the window opens it, so the limits are
    // there when the window is filled.
    WriteSet(QStringLiteral("f.dbf"), set);
    TGrafTabForm *w = OpenWindow(file, true);
    TGrafTab &tab = w->Tab();
    TFormGrafTabLimits &d = GrafTabLimitsForm();
    QToolButton *button = ToolButton(w, "ToolButtonLimits");
    ASSERT_TRUE(button);

    struct Case {
        const char *what;
        QString texts[6];  // Tint, Text, Humidity low, then high; empty: as filled
        bool cancel;
        bool warns;
    };
    // An empty string leaves an edit as the dialog filled it, so a single blank stands for an edit
    // that has been emptied. The second row shows that an edit in a hidden group is checked too,
    // and can keep the dialog open.
    const Case cases[] = {
        {"an empty visible edit", {QStringLiteral(" "), {}, {}, {}, {}, {}}, false, true},
        {"a hidden edit that is no number", {{}, {}, {}, {}, {}, QStringLiteral("x")}, false, true},
        {"cancelled", {QStringLiteral("1,0"), {}, {}, QStringLiteral("99,0"), {}, {}}, true, false},
        {"accepted", {QStringLiteral("50,5"), {}, {}, QStringLiteral("70,0"), {}, {}}, false, false},
    };
    // All cases share one window. The accepted one has to stay last, since the others expect the
    // limits of the file and it replaces them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::gui::ClearAskedMessages();
        bool stayed = false;
        Answer([button] { button->click(); },
               [&] {
                   EXPECT_TRUE(d.GroupBoxTint->isVisible());
                   EXPECT_FALSE(d.GroupBoxText->isVisible());
                   EXPECT_FALSE(d.GroupBoxHumidity->isVisible());
                   EXPECT_EQ(d.LabelAlarmTintLoUnit->text(), QStringLiteral("°F"));
                   // The hidden groups get their units as well: the temperature unit follows the
                   // file, the humidity unit does not.
                   EXPECT_EQ(d.LabelAlarmTextHiUnit->text(), QStringLiteral("°F"));
                   EXPECT_EQ(d.LabelAlarmHumidityHiUnit->text(), QStringLiteral("%r.F."));
                   EXPECT_EQ(d.windowTitle(), QStringLiteral("Grenzwerte bearbeiten"));
                   EXPECT_EQ(d.EditAlarmTintLo->text(), QStringLiteral("60,8"));
                   EXPECT_EQ(d.EditAlarmTintHi->text(), QStringLiteral("75,2"));
                   EXPECT_TRUE(d.CheckBoxAlarmTintLo->isChecked());
                   EXPECT_TRUE(d.CheckBoxAlarmTintHi->isChecked());
                   EXPECT_FALSE(d.CheckBoxAlarmHumidityHi->isChecked());
                   for (int i = 0; i < 6; ++i)
                       if (!c.texts[i].isEmpty())
                           d.LimitEdit(i)->setText(c.texts[i]);
                   // Done in each case, so the ones that end in Cancel also show that a changed
                   // tick is discarded: the alarm stays enabled and its line keeps its two points.
                   d.CheckBoxAlarmTintLo->setChecked(false);
                   if (c.warns) {
                       d.ButtonAccept->click();
                       // Whether the dialog is still open has to be noted between the two clicks.
                       // The Cancel after it is needed, because the refused OK leaves the modal
                       // loop running.
                       stayed = d.isVisible();
                       d.ButtonCancel->click();
                   } else {
                       (c.cancel ? d.ButtonCancel : d.ButtonAccept)->click();
                   }
               });
        if (c.warns) {
            EXPECT_TRUE(stayed);
            ASSERT_EQ(MessagesAsked(), 1u);
            EXPECT_EQ(platform::gui::AskedMessages()[0].text, QStringLiteral("Prüfung fehlgeschlagen!"));
            EXPECT_EQ(platform::gui::AskedMessages()[0].title, QStringLiteral("Ungültige Zahlen-Einträge"));
        } else {
            EXPECT_EQ(MessagesAsked(), 0u);
        }
        if (c.cancel || c.warns) {
            EXPECT_NEAR(tab.LowLimits[0], 60.8, 1e-9);
            EXPECT_NEAR(tab.HighLimits[0], 75.2, 1e-9);
            EXPECT_EQ(tab.AlarmEnabled[0], 1);
            EXPECT_EQ(tab.LimitLines[3]->Count(), 2);
            continue;
        }
        // OK: the limits and enables; the high line at the new limit across
        // the curve, the low line gone with its enable.
        EXPECT_DOUBLE_EQ(tab.LowLimits[0], 50.5);
        EXPECT_DOUBLE_EQ(tab.HighLimits[0], 70.0);
        // This 70 is the humidity limit from the file, taken over from its untouched hidden edit;
        // that it equals the new temperature limit is chance.
        EXPECT_DOUBLE_EQ(tab.HighLimits[2], 70.0);
        EXPECT_EQ(tab.AlarmEnabled[0], 0);
        // The two arrays are ordered differently. In AlarmEnabled, 0 is the low temperature limit
        // and 3 the high one; in LimitLines, 0 is the high line and 3 the low one.
        EXPECT_EQ(tab.AlarmEnabled[3], 1);
        // The ASSERT guards the readings below: a level line needs its two points, one at each end
        // of the curve.
        ASSERT_EQ(tab.LimitLines[0]->Count(), 2);
        EXPECT_DOUBLE_EQ(tab.LimitLines[0]->MinYValue(), 70.0);
        EXPECT_DOUBLE_EQ(tab.LimitLines[0]->MaxYValue(), 70.0);
        EXPECT_DOUBLE_EQ(tab.LimitLines[0]->MinXValue(), tab.SeriesTint.MinXValue());
        EXPECT_DOUBLE_EQ(tab.LimitLines[0]->MaxXValue(), tab.SeriesTint.MaxXValue());
        EXPECT_EQ(tab.LimitLines[3]->Count(), 0);
    }
    w->close();
}

TEST_F(GrafDialogs, ZoomRangeChoosesDaysAndTimesAndMarksTheRows)
{
    std::vector<QStringList> rows;
    // 96 half hours from 10:00 on the first day end at 09:30 on the third. The days hold 28, 48
    // and 20 records, so the first and the last are only partly covered and a time of day can be
    // invalid for them.
    for (int i = 0; i < 96; ++i)
        rows.push_back(Row(i + 1, kDay1 + 10.0 / 24 + i / 48.0, {20.0 + i % 7, 50.0, 5.0}));
    const QString file = Write(QStringLiteral("days.dbf"), MeasurementBytes(ReadOutFields(true, false), rows));
    TGrafTabForm *w = OpenWindow(file, true);
    TGrafTab &tab = w->Tab();
    TFormSetZoomFromTo &d = SetZoomFromToForm();
    QToolButton *button = ToolButton(w, "ToolButtonMarkTable");
    ASSERT_TRUE(button);

    // Cancel after trying the lists and an invalid time: nothing is marked.
    QStringList items;
    QString caption, status;
    // The starting values here and below are ones the later checks would refuse, so an answer that
    // never ran cannot pass unseen.
    bool acceptEnabled = true;
    int fromAfterThirdDay = -1;
    double correctedFrom = -1;
    Answer([button] { button->click(); },
           [&] {
               for (int i = 0; i < d.ComboBoxDateFrom->count(); ++i)
                   items << d.ComboBoxDateFrom->itemText(i);
               caption = d.GroupBoxFromTo->title();
               EXPECT_EQ(d.ComboBoxDateFrom->currentIndex(), 0);
               // With nothing marked, the dialog opens on the whole file: the first day at its
               // first record up to the last day.
               EXPECT_EQ(d.ComboBoxDateTo->currentIndex(), 2);
               EXPECT_EQ(d.DateTimePickerTimeFrom->DateTime(), 10.0 / 24);
               EXPECT_TRUE(d.LabelStatus->text().isEmpty());
               // The to list on the second day: the from list cannot pass it.
               d.ComboBoxDateTo->setCurrentIndex(1);
               // The change handlers are called by hand after setCurrentIndex, as for a choice
               // made by the user; Qt emits activated only for the latter.
               d.ComboBoxDateToChange(1);
               d.ComboBoxDateFrom->setCurrentIndex(2);
               d.ComboBoxDateFromChange(2);
               // The third day was chosen as the start while the end stood on the second, so the
               // start is pulled back to index 1.
               fromAfterThirdDay = d.ComboBoxDateFrom->currentIndex();
               // 05:00 on the first day is before its first record.
               d.ComboBoxDateFrom->setCurrentIndex(0);
               d.ComboBoxDateFromChange(0);
               // Setting the time is enough here: the status text and the disabled OK button
               // follow without a further call.
               d.DateTimePickerTimeFrom->SetDateTime(5.0 / 24);
               status = d.LabelStatus->text();
               acceptEnabled = d.ButtonAccept->isEnabled();
               // Choosing the day again puts the time at its first record.
               d.ComboBoxDateFromChange(0);
               correctedFrom = d.DateTimePickerTimeFrom->DateTime();
               EXPECT_TRUE(d.ButtonAccept->isEnabled());
               d.ButtonCancel->click();
           });
    EXPECT_EQ(items, (QStringList{QStringLiteral("01.03.2024 (10:00:00 ... 23:30:00)"),
                                  QStringLiteral("02.03.2024 (00:00:00 ... 23:30:00)"),
                                  QStringLiteral("03.03.2024 (00:00:00 ... 09:30:00)")}));
    EXPECT_EQ(caption, QStringLiteral(" Auswahl im Zeitraum vom 01.03.2024 bis 03.03.2024 "));
    EXPECT_EQ(fromAfterThirdDay, 1);
    EXPECT_EQ(status, QStringLiteral("Die Start-Uhrzeit ist für dieses Datum ungültig!"));
    EXPECT_FALSE(acceptEnabled);
    EXPECT_NEAR(correctedFrom, 10.0 / 24, 1e-9);
    EXPECT_EQ(tab.SelAnchorRow, 0);
    // The list of days was built for the first opening and stays after Cancel, although nothing
    // was marked.
    EXPECT_EQ(tab.DayListBuilt, 1);

    // 12:00 on the first day to 08:00 on the second: rows 5 to 45 marked,
    // their statistics shown.
    Answer([w] { w->findChild<QAction *>(QStringLiteral("mnuManualSelect"))->trigger(); },
           [&] {
               d.DateTimePickerTimeFrom->SetDateTime(12.0 / 24);
               d.ComboBoxDateTo->setCurrentIndex(1);
               // The day is chosen before its time is set. Choosing a start day was just seen to
               // move the time to a record of that day, so the other order could lose the time.
               d.ComboBoxDateToChange(1);
               d.DateTimePickerTimeTo->SetDateTime(8.0 / 24);
               d.ButtonAccept->click();
           });
    EXPECT_EQ(d.Accepted, 1);
    EXPECT_NEAR(d.FromTime, kDay1 + 0.5, 1e-9);
    EXPECT_NEAR(d.ToTime, kDay1 + 1 + 8.0 / 24, 1e-9);
    // Each row is checked, so a mark outside the range shows too. 12:00 is four half hours after
    // the first record, hence row 5; 08:00 on the next day is 44 after it, hence row 45. Both ends
    // count, which makes 41 rows.
    for (int r = 1; r <= tab.LastTableRow(); ++r)
        EXPECT_EQ(tab.RowMarked(r), r >= 5 && r <= 45) << r;
    EXPECT_EQ(tab.SelectionStats.Count[GrafTint], 41);

    // Opened again, the dialog starts from the marked rows.
    Answer([button] { button->click(); },
           [&] {
               EXPECT_EQ(d.ComboBoxDateFrom->currentIndex(), 0);
               EXPECT_EQ(d.ComboBoxDateTo->currentIndex(), 1);
               // The times come back from the stored rows, whose decimals are limited, so they are
               // compared with a tolerance of 1e-6 day, under a tenth of a second.
               EXPECT_NEAR(d.DateTimePickerTimeFrom->DateTime(), 0.5, 1e-6);
               EXPECT_NEAR(d.DateTimePickerTimeTo->DateTime(), 8.0 / 24, 1e-6);
               d.ButtonCancel->click();
           });
    // Cancel resets the flag of the earlier OK, while the marked rows stay as they were.
    EXPECT_EQ(d.Accepted, 0);
    EXPECT_EQ(tab.SelStartRow, 5);
    EXPECT_EQ(tab.SelEndRow, 45);
    w->close();
}

// The dialog accepted at once takes the whole table: its times are whole
// seconds, which the stored nine-decimal times lie a moment beside, above
// them as often as below; the last row is marked either way.
TEST_F(GrafDialogs, ZoomRangeAcceptedAtOnceMarksEveryRow)
{
    TFormSetZoomFromTo &d = SetZoomFromToForm();
    for (const int seconds : {10, 60, 600}) {
        // The different counts move the last record to both sides of its whole second. At 10 s
        // apart, five records end at 10:00:40, or 0.41712962963 of a day, stored above it as
        // 0.417129630; six end at 10:00:50, or 0.41724537037, stored below it as 0.417245370.
        for (int count = 5; count <= 12; ++count) {
            SCOPED_TRACE(QStringLiteral("%1 records %2 s apart").arg(count).arg(seconds).toStdString());
            std::vector<QStringList> rows;
            for (int i = 0; i < count; ++i)
                rows.push_back(Row(i + 1, kDay1 + 10.0 / 24 + i * seconds / 86400.0, {20.0, 50.0, 5.0}));
            // Spacing and count are part of the file name, so each round reads a file of its own.
            TGrafTabForm *w = OpenWindow(
                Write(QStringLiteral("every%1_%2.dbf").arg(seconds).arg(count), MeasurementBytes(ReadOutFields(true, false), rows)),
                true);
            Answer([this, w] { ToolButton(w, "ToolButtonMarkTable")->click(); }, [&d] { d.ButtonAccept->click(); });
            // An ASSERT, since the rows say nothing about the time range if the dialog was not
            // accepted.
            ASSERT_EQ(d.Accepted, 1);
            TGrafTab &tab = w->Tab();
            EXPECT_EQ(tab.SelStartRow, 1);
            // The last row is the one at risk: its stored time may lie a moment after the whole
            // second the dialog returns as the end.
            EXPECT_EQ(tab.SelEndRow, count);
            EXPECT_EQ(tab.SelectionStats.Count[GrafTint], count);
            w->close();
        }
    }
}
