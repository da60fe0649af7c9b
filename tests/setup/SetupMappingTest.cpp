// The two mappings of the display-logger setup dialog against the simulated
// logger's images: filling the controls and writing them back leaves
// EditImage as it was read, and each control changed alone changes exactly
// the elements it stands for.
#include "SetupFixture.h"
#include "SetupImages.h"

#include "platform/gui/DateTimePicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using platform::gui::DateTimePicker;
using C = SetupControl;

namespace {

// Builds the expected side of a comparison. The areas in kEditableAreas are copied out of the read
// image into a copy returned by value, so a case can change its expectation without touching
// holder.ReadImage.
LoggerEditImage editCopyOf(const LoggerParameterImage &read)
{
    LoggerEditImage copy;
    for (ImageArea area : kEditableAreas)
        CopyArea(read, copy, area);
    return copy;
}

// Every byte of EditImage that is not the expected one, as "area+offset".
QStringList differences(const LoggerEditImage &actual, const LoggerEditImage &expected)
{
    // An empty list means that both images agree in every area of kEditableAreas; bytes outside
    // those areas are not compared. The loop's bound comes from the actual image and indexes the
    // expected one too, which relies on an area being equally long in both.
    QStringList out;
    for (ImageArea area : kEditableAreas) {
        const auto a = actual.area(area);
        const auto e = expected.area(area);
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != e[i])
                out << QStringLiteral("%1+%2: %3 instead of %4").arg(AreaName(area)).arg(i).arg(a[i]).arg(e[i]);
    }
    return out;
}

} // namespace

class SetupMapping : public SetupDialogTest {
protected:
    // A fresh filling from EditImage as the setup action leaves it.
    void fill()
    {
        // This has to come before the filling: the controls are filled from EditImage, which still
        // holds what the previous case wrote back. Without a fresh copy of the read areas one
        // case's change would show up in the next.
        holder.CopyEditableAreasToEdit();
        // Puts the dialog back to names not yet read, so ControlsToSettings leaves the name slots
        // alone. The case that sets NamesLoaded to 1 would otherwise make the following case write
        // its company name.
        form->Logic().NamesLoaded = 0;
        form->SettingsToControls();
    }
    void expectRoundTrip(const char *what)
    {
        // Nothing is touched between filling and writing back, so a difference can come only from
        // the two mappings: a value that loses digits on its way through a text, or a control that
        // cannot show what the image holds. The failure is not fatal, so the remaining cases still
        // run.
        fill();
        form->ControlsToSettings();
        const QStringList diff = differences(holder.EditImage, editCopyOf(holder.ReadImage));
        EXPECT_TRUE(diff.isEmpty()) << what << ": " << diff.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_F(SetupMapping, EachDisplayModelsImagesComeBackByteForByte)
{
    // A row's configure works on the simulated logger before it is read, so the settings take the
    // same way into ReadImage as a real reading. An empty function stands for the factory
    // settings.
    struct Case {
        const char *what;
        simlogger::Model model;
        std::function<void(simlogger::SimModel &)> configure;
    };
    const Case cases[] = {
        {"Corvik as from the factory", simlogger::Model::Corvik, {}},
        {"Elvik as from the factory", simlogger::Model::Elvik, {}},
        {"Corvik with every kind of setting", simlogger::Model::Corvik, setup_images::ConfigureEverySetting},
        {"Elvik with every kind of setting", simlogger::Model::Elvik, setup_images::ConfigureEverySetting},
        {"Corvik recording, ring memory", simlogger::Model::Corvik,
         [](simlogger::SimModel &m) {
             // The ring flag and the stop mode go together: the ring memory case further down
             // expects both ISRING and the mode character '0'. Setting one without the other would
             // describe a state the dialog does not write.
             m.SetFlag("ISRING", true);
             // HISTORY 3 carries the two modes as characters, start first and stop second. "10" is
             // a start at the transfer with ring memory, "14" below stops by record count and "03"
             // is a manual start stopped after a period.
             m.SetElementText("HISTORY 3", QStringLiteral("10"));
             m.GenerateRecords(40);
             m.SetRecording(true);
         }},
        {"Elvik started at once, stopped by record count", simlogger::Model::Elvik,
         [](simlogger::SimModel &m) {
             m.SetElementText("HISTORY 3", QStringLiteral("14"));
             m.SetElement("MEMORY", 500);
             // Zero switches the display sleep off, and ALARMDELAY 0 does the same for the delay.
             // Their edits then show "10" beside an unticked box, so the way back must take the
             // zero from the box and not the 10 from the edit.
             m.SetElement("RTCLCDON", 0);
             m.SetElement("ALARMDELAY", 0);
         }},
        {"Corvik stopped after a period", simlogger::Model::Corvik,
         [](simlogger::SimModel &m) {
             m.SetElementText("HISTORY 3", QStringLiteral("03"));
             // With 3600 s between records the delay of 7200 s is a whole number of cycles, 2, so
             // it survives being shown in cycles and multiplied back. A delay of 90 s at 60 s
             // would be shown as 2 cycles, and the writing would have no means of telling it from
             // 120 s.
             m.SetElement("RTCMEAS", 3600);
             m.SetElement("ALARMDELAY", 7200);
             m.SetElement("MEMORY", 1);   // the period controls keep their own "0" days and 00:00:00
         }},
    };
    for (const Case &c : cases) {
        // The model is shared by the cases; without the reset the flags and elements of the
        // previous one would remain and a factory case would no longer be one.
        model.Reset(c.model);
        // Calling an empty std::function throws std::bad_function_call, so the factory cases have
        // to be skipped here.
        if (c.configure)
            c.configure(model);
        // A fatal assertion inside ReadLogger leaves just that function. The wrapper ends the test
        // as well, so the mappings are not judged by the image of an earlier reading.
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
        expectRoundTrip(c.what);
    }
}

TEST_F(SetupMapping, FillingShowsTheImageAsTheControlsExpectIt)
{
    model.Reset(simlogger::Model::Corvik);
    setup_images::ConfigureEverySetting(model);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    fill();
    SetupNew &logic = form->Logic();
    EXPECT_EQ(logic.Interval, 300);
    EXPECT_EQ(control<QLineEdit>(C::MaskEditInterval)->text(), "00:05:00");
    // Mode 2 is a given time, for the start as for the stop; in the image it is the character '2'
    // in the HISTORY 3 slot.
    EXPECT_EQ(logic.StartMode, 2);
    EXPECT_EQ(logic.StopMode, 2);
    EXPECT_TRUE(control<QRadioButton>(C::RadioButtonIsFahrenheit)->isChecked());
    EXPECT_EQ(logic.ShowFahrenheit, 1);
    // Limits are stored in hundredths of a degree Celsius and converted for display when
    // Fahrenheit is set: -5.5 * 1.8 + 32 = 22.1, written with a decimal comma.
    EXPECT_EQ(control<QLineEdit>(C::EditAlarmTintLo)->text(), "22,1");   // -5,5 °C
    EXPECT_EQ(control<QLabel>(C::LabelAlarmTintHiUnit)->text(), QString::fromUtf8("°F"));
    EXPECT_EQ(control<QLineEdit>(C::EditAlarmHumidityHi)->text(), "90,5");
    EXPECT_TRUE(control<QCheckBox>(C::CheckBoxUseAlarmDelay)->isChecked());
    // The field counts measuring cycles, not seconds, whatever its name says: 3 cycles at the
    // interval of 300 s are 900 s.
    EXPECT_EQ(control<QLineEdit>(C::EditAlarmDelaySec)->text(), "3");
    // This box is the inverse of its flag: ALARMDELAYRESET set means unticked. The boxes for DARK
    // and MUTE are turned round in the same way.
    EXPECT_FALSE(control<QCheckBox>(C::CheckBoxCumulateAlarms)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(C::CheckBoxUsePattern)->isChecked());
    EXPECT_TRUE(form->IsVisible(C::TabSheetBlinkAndBeep)) << "a free pattern offers its tab";
    // A pattern text has 32 characters with the lowest bit on the left, so "1101" followed by
    // zeros is the value 0b1011.
    EXPECT_EQ(control<QLineEdit>(C::EditBlinkLedRdPatt_0)->text(), "1101" + QString(28, '0'));
    EXPECT_EQ(control<QLabel>(C::StaticTextBeepPatt_0)->text(), "111111" + QString(26, '0'));
    // The control counts seconds while the image's LOOP counts half seconds, so position 5 belongs
    // to a LOOP of 10.
    EXPECT_EQ(form->Position(C::UpDownBeepCycle), 5);
    EXPECT_EQ(form->windowTitle(), "Logger (bereit zur Programmierung)");
    EXPECT_FALSE(form->IsVisible(C::ButtonStopLogger));
    EXPECT_EQ(form->Widget(C::PageControl1)->property("currentIndex").toInt(), 0);
    // The expected start is decoded straight from the model's element and so does not pass through
    // the dialog. A TDateTime counts days, which makes the tolerance of 0.5 / 86400 half a second,
    // enough to absorb the rounding of a value put together from a date and a time.
    const platform::TDateTime start = QZLogDecode.LoggerSecondsToDateTime(int32_t(model.Element("STARTTIME")));
    EXPECT_NEAR(logic.StartDateTime(), start, 0.5 / 86400);
}

// What the dialog shows for the alarm delay and the display sleep, by the
// values of the image; and the recording state of ReadImage.
TEST_F(SetupMapping, DelaySleepAndRecordingStateAreShownAsTheirFields)
{
    struct Case {
        int delay, interval, lcdOn;
        bool delayTicked;
        const char *cycles;
        bool sleepTicked;
        const char *sleepText;
    };
    // The delay is shown as delay divided by interval: 600 / 60 gives 10 cycles. The "10" of the
    // second row is not computed but is what both edits show while their function is off, so the
    // tick has to be checked along with the text.
    const Case cases[] = {
        {600, 60, 30, true, "10", true, "30"},
        {0, 60, 0, false, "10", false, "10"},
        {90, 60, 5, true, "2", true, "5"},   // 1.5 cycles round away from zero
    };
    model.Reset(simlogger::Model::Corvik);
    for (const Case &c : cases) {
        // The model is reset once before the loop, so the elements keep their values from row to
        // row; every row therefore sets all three. The new reading is needed because the dialog is
        // filled from the holder's images and not from the model.
        model.SetElement("ALARMDELAY", c.delay);
        model.SetElement("RTCMEAS", c.interval);
        model.SetElement("RTCLCDON", c.lcdOn);
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
        fill();
        EXPECT_EQ(control<QCheckBox>(C::CheckBoxUseAlarmDelay)->isChecked(), c.delayTicked) << c.delay;
        EXPECT_EQ(control<QLineEdit>(C::EditAlarmDelaySec)->text(), c.cycles) << c.delay;
        EXPECT_EQ(control<QCheckBox>(C::CheckBoxRtcLcdOn)->isChecked(), c.sleepTicked) << c.lcdOn;
        EXPECT_EQ(control<QLineEdit>(C::EditRtcLcdOn)->text(), c.sleepText) << c.lcdOn;
        // The edit and its label follow the tick, so a sleep time cannot be typed while the
        // display sleep is off.
        EXPECT_EQ(control<QLineEdit>(C::EditRtcLcdOn)->isEnabled(), c.sleepTicked) << c.lcdOn;
        EXPECT_EQ(control(C::LabelNach)->isEnabled(), c.sleepTicked) << c.lcdOn;
    }

    // Recording is switched on after the loop because it locks the start settings and the interval
    // and changes the title, none of which the rows above expect.
    model.SetRecording(true);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    fill();
    EXPECT_EQ(form->windowTitle(), "Logger (... zeichnet zur Zeit auf)");
    EXPECT_TRUE(form->IsVisible(C::ButtonStopLogger));
    EXPECT_FALSE(control(C::RadioButtonStartImmediate)->isEnabled());
    EXPECT_FALSE(control(C::MaskEditInterval)->isEnabled());
    EXPECT_TRUE(control(C::GroupBoxStartSettings)->toolTip().contains("Aufzeichnung"));
    EXPECT_FALSE(control(C::RadioButtonIsRing)->isEnabled()) << "the logger does not record into a ring";
}

// Each control changed alone: EditImage is ReadImage with exactly the
// elements the control stands for changed (Corvik/Dorvik kind, factory
// image with 40 records stored).
TEST_F(SetupMapping, EachControlChangesExactlyItsElements)
{
    using Change = std::function<void(TFormSetupNew &)>;
    using Expect = std::function<void(LoggerEditImage &)>;
    // setChecked emits toggled when the state changes and does not emit clicked, so these cases
    // reach the code behind toggled. A case that sets the state the box already has would change
    // nothing.
    auto tick = [](C c, bool on = true) {
        return [c, on](TFormSetupNew &f) { qobject_cast<QAbstractButton *>(f.Widget(c))->setChecked(on); };
    };
    // The returned function keeps the pointer and not a copy of the text, so callers must pass
    // something that outlives it, such as a string literal. setText replaces the whole content and
    // works on a disabled edit too.
    auto type = [](C c, const char *text) {
        return [c, text](TFormSetupNew &f) { qobject_cast<QLineEdit *>(f.Widget(c))->setText(QString::fromUtf8(text)); };
    };
    auto set = [](std::initializer_list<std::pair<const char *, long long>> elements) {
        // The array behind an initializer_list is gone once the call has ended, while the returned
        // function runs much later. The pairs are therefore copied into a vector that the function
        // owns.
        std::vector<std::pair<std::string, long long>> list;
        for (const auto &[name, value] : elements)
            list.emplace_back(name, value);
        return [list](LoggerEditImage &e) {
            for (const auto &[name, value] : list)
                SetElement(e, name, value);
        };
    };
    auto flag = [](const char *name, bool value) { return [name, value](LoggerEditImage &e) { SetFlag(e, name, value); }; };
    auto modes = [](char start, char stop) {
        return [start, stop](LoggerEditImage &e) {
            // Slot 7 is HISTORY 3, as the order of the edits in the names case shows. Its first
            // two bytes are the modes as characters; the rest of the slot stays as read. Both are
            // always given, so a case that changes the stop mode repeats the factory's '0' for the
            // start.
            auto slot = StringSlot(std::span<uint8_t, kStringSSize>(e.StringS), 7);
            slot[0] = uint8_t(start);
            slot[1] = uint8_t(stop);
        };
    };
    auto both = [](Expect a, Expect b) { return [a, b](LoggerEditImage &e) { a(e); b(e); }; };
    const platform::TDateTime later = platform::EncodeDateTime(2031, 4, 5, 6, 7, 8);
    auto pick = [later](C date, C time, C mode) {
        // The two offsets make a mixed-up half visible: the date picker gets 5 April 2031 with
        // 21:36 as its time, the time picker 06:07:08 on a day 123 days after day zero. Only the
        // date of the first and the time of the second add up to the expected 06:07:08.
        return [=](TFormSetupNew &f) {
            qobject_cast<QAbstractButton *>(f.Widget(mode))->setChecked(true);
            // The date picker's time of day and the time picker's date do not count.
            f.SetDateTime(date, std::trunc(later) + 0.9);
            f.SetDateTime(time, later - std::trunc(later) + 123.0);
        };
    };

    struct Case {
        const char *what;
        Change change;
        Expect expect;
    };
    // The numbers start from the factory's interval of 60 s. The delay is shown in cycles but
    // stored in seconds, so 5 cycles become 300, and doubling the interval turns the one cycle
    // from 60 into 120. Blink and beep cycles are typed in seconds and stored twice, as seconds
    // and as a LOOP in half seconds: 3 s gives BLINKREDONALARM 3 and LOOP 6.
    const Case cases[] = {
        {"nothing changed", [](TFormSetupNew &) {}, [](LoggerEditImage &) {}},
        {"interval 2 min (the delay stays one cycle)", [](TFormSetupNew &f) { f.Logic().SetInterval(120); },
         set({{"RTCMEAS", 120}, {"ALARMDELAY", 120}})},
        {"delay unticked", tick(C::CheckBoxUseAlarmDelay, false), set({{"ALARMDELAY", 0}})},
        {"delay 5 cycles", type(C::EditAlarmDelaySec, "5"), set({{"ALARMDELAY", 300}})},
        {"cumulate unticked", tick(C::CheckBoxCumulateAlarms, false), flag("ALARMDELAYRESET", true)},
        {"start by key off", tick(C::CheckBoxCanStartBtn, false), flag("CANSTARTBTN", false)},
        {"start by reed", tick(C::CheckBoxCanStartReed), flag("CANSTARTREED", true)},
        {"stop by key off", tick(C::CheckBoxCanStoppBtn, false), flag("CANSTOPBTN", false)},
        {"stop by reed", tick(C::CheckBoxCanStoppReed), flag("CANSTOPREED", true)},
        {"second start protected: the count goes", tick(C::CheckBoxOnlyOnce),
         both(flag("ONLYONCE", true), set({{"FLCNT", 0}}))},
        {"start at the transfer", tick(C::RadioButtonStartImmediate), modes('1', '1')},
        {"start at a time", pick(C::DateTimePickerStartDate, C::DateTimePickerStartTime, C::RadioButtonCanStartTime),
         both(modes('2', '1'), set({{"STARTTIME", setup_images::LoggerSeconds(later)}}))},
        {"ring memory", tick(C::RadioButtonIsRing), both(modes('0', '0'), flag("ISRING", true))},
        {"stop at a time", pick(C::DateTimePickerStoppDate, C::DateTimePickerStoppTime, C::RadioButtonCanStoppTime),
         both(modes('0', '2'), set({{"STOPTIME", setup_images::LoggerSeconds(later)}}))},
        {"stop after 1000 records",
         [](TFormSetupNew &f) {
             qobject_cast<QAbstractButton *>(f.Widget(C::RadioButtonStoppCount))->setChecked(true);
             qobject_cast<QLineEdit *>(f.Widget(C::EditRecordsCount))->setText("1000");
         },
         both(modes('0', '4'), set({{"MEMORY", 1000}}))},
        {"stop after one day at 60 s",
         [](TFormSetupNew &f) {
             // A period is stored as a record count in MEMORY. One day at 60 s has 1440 intervals
             // and, with the record at the very start, 1441 records.
             qobject_cast<QAbstractButton *>(f.Widget(C::RadioButtonStoppPeriod))->setChecked(true);
             qobject_cast<QLineEdit *>(f.Widget(C::EditPeriodDaysCount))->setText("1");
         },
         both(modes('0', '3'), set({{"MEMORY", 1441}}))},
        {"LEDs off", tick(C::CheckBoxNoDark, false), flag("DARK", true)},
        {"green LED with each measurement", tick(C::CheckBoxBlinkGnOnMeasClk), flag("BLINKGNONMSCLK", true)},
        {"error blink 7 s", type(C::EditBlinkRedOnErr, "7"), set({{"BLINKREDONERR", 7}})},
        {"alarm blink every 3 s (both tabs' cycle)", type(C::EditBlinkRedOnAlarm, "3"),
         set({{"BLINKREDONALARM", 3}, {"BlinkLedRdS.LOOP", 6}})},
        {"armed blink 2 s", type(C::EditBlinkOnArmed, "2"), set({{"BLINKONARMED", 2}})},
        {"beeper off", tick(C::CheckBoxNoMute, false), flag("MUTE", true)},
        {"beep every 4 s (both tabs' cycle)", type(C::EditBeepOnErr, "4"), set({{"BEEPONERR", 4}, {"BeepS.LOOP", 8}})},
        {"LED cycle 4 s (both tabs' cycle)", type(C::EditLedRdCycle, "4"),
         set({{"BlinkLedRdS.LOOP", 8}, {"BLINKREDONALARM", 4}})},
        {"beeper cycle 5 s (both tabs' cycle)", type(C::EditBeepCycle, "5"), set({{"BeepS.LOOP", 10}, {"BEEPONERR", 5}})},
        {"LED on 1,5 s", type(C::EditBlinkRedOnAlarmPeriod, "1,5"), set({{"BlinkLedRdS.PATTERN[0]", 0b111}})},
        {"beeper on 1,0 s", type(C::EditBeepOnErrPeriod, "1,0"), set({{"BeepS.PATTERN[0]", 0b11}})},
        {"free LED pattern",
         [](TFormSetupNew &f) {
             qobject_cast<QAbstractButton *>(f.Widget(C::CheckBoxUsePattern))->setChecked(true);
             // The leftmost character is bit 0, so ones in second and fourth place give 0b1010.
             // The text is shorter than 32 characters and the missing ones count as zeros.
             qobject_cast<QLineEdit *>(f.Widget(C::EditBlinkLedRdPatt_0))->setText("0101");
         },
         set({{"BlinkLedRdS.PATTERN[0]", 0b1010}})},
        {"external sensor", tick(C::CheckBoxUseTe), flag("USETE", true)},
        {"mode key", tick(C::CheckBoxCanMode), flag("CANMODE", true)},
        {"Fahrenheit", tick(C::RadioButtonIsFahrenheit), flag("ISFAHR", true)},
        {"internal high 25,5", type(C::EditAlarmTintHi, "25,5"), set({{"ALARMHIGH_TINT", 2550}})},
        {"humidity low 20,3 (the nearest hundredth)", type(C::EditAlarmHumidityLo, "20,3"), set({{"ALARMLOW_HUM", 2030}})},
        {"external low -0,5", type(C::EditAlarmTextLo, "-0,5"), set({{"ALARMLOW_TEXT", -50}})},
        {"a limit that is no number is left", type(C::EditAlarmTintLo, "kalt"), [](LoggerEditImage &) {}},
        {"internal low alarm", tick(C::CheckBoxAlarmTintLo), flag("ALARMTINTLO", true)},
        {"external high alarm", tick(C::CheckBoxAlarmTextHi), flag("ALARMTEXTHI", true)},
        {"humidity low alarm", tick(C::CheckBoxAlarmHumidityLo), flag("ALARMHUMIDITYLO", true)},
        {"alarm reset on return", tick(C::CheckBoxAlarmResetOnDrop), flag("RESETALARMONDROP", true)},
        {"display sleep off", tick(C::CheckBoxRtcLcdOn, false), set({{"RTCLCDON", 0}})},
        {"display sleep 45 s", type(C::EditRtcLcdOn, "45"), set({{"RTCLCDON", 45}})},
        {"display fully off", tick(C::CheckBoxLowPower), flag("LOWPOWER", true)},
        {"display refresh 255 s, the byte's largest", type(C::EditRtcMeasDisp, "255"), set({{"RTCMEASDISP", 255}})},
        {"error blink 255 s, the byte's largest", type(C::EditBlinkRedOnErr, "255"), set({{"BLINKREDONERR", 255}})},
        {"read-only values are not written", type(C::EditRtcAutoScan, "99"), [](LoggerEditImage &) {}},
        {"names are written once they were read",
         [this](TFormSetupNew &f) {
             // The order is that of the string slots, so the index of an edit is the number of its
             // slot.
             const C edits[] = {C::EditName, C::EditCompany, C::EditLocation, C::EditOperator, C::EditHistory0,
                                C::EditHistory1, C::EditHistory2, C::EditHistory3, C::EditManufacturer, C::EditDeviceName};
             // Once NamesLoaded is set, the name edits are written to their slots. Each gets its
             // slot's present text first, so that the new name is the one difference left.
             for (int slot = 0; slot < kStringSlotCount; ++slot)
                 f.SetText(edits[slot], QZLogDecode.StringFieldText(
                                            StringSlot(std::span<const uint8_t, kStringSSize>(holder.EditImage.StringS), slot)));
             f.Logic().NamesLoaded = 1;
             f.SetText(C::EditName, QString::fromUtf8("Kühlraum 3"));
         },
         [](LoggerEditImage &e) { SetElementText(e, "NAME", QString::fromUtf8("Kühlraum 3")); }},
        {"names are not written before they were read", type(C::EditCompany, "Andere GmbH"), [](LoggerEditImage &) {}},
    };

    model.Reset(simlogger::Model::Corvik);
    // The stored records give the case with the protected second start a count to clear; the
    // expectation of FLCNT 0 would prove little on an empty logger.
    model.GenerateRecords(40);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    for (const Case &c : cases) {
        fill();
        c.change(*form);
        form->ControlsToSettings();
        // The expectation starts from ReadImage, which the writing leaves alone, and not from
        // EditImage, whose content is what is being tested.
        LoggerEditImage expected = editCopyOf(holder.ReadImage);
        c.expect(expected);
        const QStringList diff = differences(holder.EditImage, expected);
        EXPECT_TRUE(diff.isEmpty()) << c.what << ": " << diff.join(QStringLiteral("; ")).toStdString();
    }
}

// An integer field that holds no integer ends the writing with the class
// library's conversion error; what was written before it stays.
TEST_F(SetupMapping, AFieldThatIsNoIntegerEndsTheWriting)
{
    model.Reset(simlogger::Model::Corvik);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    struct Case {
        C field;
        const char *text;
        bool intervalWritten;   // RTCMEAS is written first of all
        bool ledWritten;        // BlinkLedRdS is written in the middle
    };
    // The rows follow the order of writing: the delay fails before the LED pattern is written, the
    // two display fields after it. "1e3" is refused although it reads as a number, and an empty
    // field is an error and not a zero.
    const Case cases[] = {
        {C::EditAlarmDelaySec, "zehn", true, false},
        {C::EditRtcLcdOn, "1e3", true, true},
        {C::EditRtcMeasDisp, "", true, true},
    };
    for (const Case &c : cases) {
        fill();
        // Both values differ from the factory's, 120 from 60 and a LOOP of 8 from 2, so the image
        // tells afterwards how far the writing got before the exception.
        form->Logic().SetInterval(120);
        form->SetText(C::EditLedRdCycle, "4");
        form->SetText(c.field, QString::fromUtf8(c.text));
        EXPECT_THROW(form->ControlsToSettings(), platform::EConvertError) << SetupControlName(c.field);
        EXPECT_EQ(GetElement(holder.EditImage, "RTCMEAS"), c.intervalWritten ? 120 : 60);
        // Nothing is rolled back: a caller that catches the error is left with an EditImage that
        // is partly new and has to fill it afresh or write it again in full.
        EXPECT_EQ(GetElement(holder.EditImage, "BlinkLedRdS.LOOP"), c.ledWritten ? 8 : 2) << SetupControlName(c.field);
    }
}
