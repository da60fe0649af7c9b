// The limits, display and names tabs of the display-logger setup dialog:
// the checks on leaving a limit edit, the limits shown and written in each
// unit and scale, the refusals of values their words cannot hold, the
// enabling chain of the alarm controls, the display and LED switches, and
// the names read once per showing.
#include "SetupFixture.h"

#include "platform/gui/GuardedApplication.h"
#include "setup/SetupHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using C = SetupControl;
namespace gui = platform::gui;

class SetupLimits : public SetupDialogTest {
protected:
    void TearDown() override
    {
        MainWindowForSetup = SetupHost{};
        SetupDialogTest::TearDown();
    }
    void open(simlogger::Model kind = simlogger::Model::Corvik,
              const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        // A plain logger of the kind read just before is not read again.
        if (configure || m_plainRead != kind) {
            model.Reset(kind);
            if (configure)
                configure(model);
            ASSERT_NO_FATAL_FAILURE(ReadLogger());
            m_plainRead = configure ? std::nullopt : std::optional(kind);
        }
        holder.CopyEditableAreasToEdit();
        form->Logic().NamesLoaded = 0;
        form->SettingsToControls();
        gui::ClearAskedMessages();
        sim.ClearTranscript();
    }
    std::optional<simlogger::Model> m_plainRead;
    bool enabled(C c) const { return form->Widget(c)->isEnabled(); }
    void leave(C edit, const char *text)
    {
        form->SetText(edit, QString::fromUtf8(text));
        SetupNew &logic = form->Logic();
        const std::pair<C, void (SetupNew::*)()> exits[] = {
            {C::EditAlarmTintLo, &SetupNew::EditAlarmTintLoExit},       {C::EditAlarmTintHi, &SetupNew::EditAlarmTintHiExit},
            {C::EditAlarmTextLo, &SetupNew::EditAlarmTextLoExit},       {C::EditAlarmTextHi, &SetupNew::EditAlarmTextHiExit},
            {C::EditAlarmHumidityLo, &SetupNew::EditAlarmHumidityLoExit}, {C::EditAlarmHumidityHi, &SetupNew::EditAlarmHumidityHiExit},
        };
        for (const auto &[e, exit] : exits)
            if (e == edit)
                (logic.*exit)();
    }
};

// Leaving a limit edit: a number in its range switches its alarm on; a
// temperature outside it switches it off silently; humidity outside 0 to 100
// is refused and corrected; a temperature no limit word holds is refused too.
TEST_F(SetupLimits, LeavingALimitEditChecksItsRange)
{
    const QString range0to100 = QString::fromUtf8("Nur Zahlenwerte (von 0 bis 100) sind gültig ...");
    struct Case {
        simlogger::Model kind;
        bool fahrenheit;
        C edit, box;
        const char *typed;
        bool ticked;
        QString message;   // empty: none
        const char *shown; // the edit afterwards
    };
    const Case cases[] = {
        {simlogger::Model::Corvik, false, C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, "75", false, {}, "75,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, "-30", true, {}, "-30,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmTintHi, C::CheckBoxAlarmTintHi, "kalt", false, {}, "kalt"},
        {simlogger::Model::Corvik, false, C::EditAlarmTextLo, C::CheckBoxAlarmTextLo, "-200", false, {}, "-200,0"},
        {simlogger::Model::Elvik, false, C::EditAlarmTextLo, C::CheckBoxAlarmTextLo, "-200", true, {}, "-200,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmTextHi, C::CheckBoxAlarmTextHi, "253", true, {}, "253,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo, "120", false, range0to100, "100,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo, "", false, range0to100, "0,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo, "-1", false, range0to100, "0,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi, "", false, range0to100, "100,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi, "-5", false, range0to100, "0,0"},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi, "100", true, {}, "100,0"},
        // Shown in Fahrenheit, the range is the same temperatures.
        {simlogger::Model::Corvik, true, C::EditAlarmTintHi, C::CheckBoxAlarmTintHi, "100", true, {}, "100,0"},
        {simlogger::Model::Corvik, true, C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, "-25", false, {}, "-25,0"},
        // Beyond the word (hundredths of a degree): refused, the nearer bound.
        {simlogger::Model::Corvik, false, C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, "400", false,
         QString::fromUtf8("Nur Zahlenwerte (von -30 bis 70) sind gültig ..."), "70,0"},
        {simlogger::Model::Corvik, true, C::EditAlarmTintHi, C::CheckBoxAlarmTintHi, "-1000", false,
         QString::fromUtf8("Nur Zahlenwerte (von -22 bis 158) sind gültig ..."), "-22,0"},
        // The Elvik kind counts tenths: 400 °C fits its word.
        {simlogger::Model::Elvik, false, C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, "400", false, {}, "400,0"},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(open(c.kind));
        form->SetChecked(c.fahrenheit ? C::RadioButtonIsFahrenheit : C::RadioButtonIsCelsius, true);
        form->SetChecked(c.box, !c.ticked);
        leave(c.edit, c.typed);
        EXPECT_EQ(form->IsChecked(c.box), c.ticked) << SetupControlName(c.edit) << " " << c.typed;
        EXPECT_EQ(messagesAsked(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << SetupControlName(c.edit) << " " << c.typed;
        EXPECT_EQ(form->Text(c.edit), QString::fromUtf8(c.shown)) << SetupControlName(c.edit) << " " << c.typed;
    }
}

// The limits shown in each unit and scale, and written back as the nearest
// step of the logger's scale.
TEST_F(SetupLimits, LimitsAreShownAndWrittenInTheirUnitAndScale)
{
    struct Shown {
        simlogger::Model kind;
        bool fahrenheit;
        int raw;
        const char *text;
    };
    const Shown shown[] = {
        {simlogger::Model::Corvik, false, 2500, "25,0"},
        {simlogger::Model::Corvik, true, 2500, "77,0"},
        {simlogger::Model::Elvik, false, 2500, "250,0"},
        {simlogger::Model::Corvik, false, -55, "-0,6"},   // one decimal, away from zero
    };
    for (const Shown &s : shown) {
        ASSERT_NO_FATAL_FAILURE(open(s.kind));
        SetElement(holder.EditImage, "ALARMHIGH_TINT", s.raw);
        SetFlag(holder.EditImage, "ISFAHR", s.fahrenheit);
        form->SettingsToControls();
        EXPECT_EQ(form->Text(C::EditAlarmTintHi), s.text) << s.raw;
        EXPECT_EQ(form->Text(C::LabelAlarmTintHiUnit), QString::fromUtf8(s.fahrenheit ? "°F" : "°C"));
    }

    struct Written {
        simlogger::Model kind;
        bool fahrenheit;
        C edit;
        const char *typed;
        const char *element;
        int raw;
    };
    const Written written[] = {
        {simlogger::Model::Corvik, false, C::EditAlarmTintHi, "25,5", "ALARMHIGH_TINT", 2550},
        {simlogger::Model::Elvik, false, C::EditAlarmTintHi, "25,5", "ALARMHIGH_TINT", 255},
        {simlogger::Model::Corvik, false, C::EditAlarmTintLo, "-0,5", "ALARMLOW_TINT", -50},
        {simlogger::Model::Corvik, false, C::EditAlarmTextLo, "20,3", "ALARMLOW_TEXT", 2030},
        {simlogger::Model::Corvik, false, C::EditAlarmHumidityHi, "20,3", "ALARMHIGH_HUM", 2030},
        {simlogger::Model::Elvik, false, C::EditAlarmHumidityHi, "90,5", "ALARMHIGH_HUM", 905},
        {simlogger::Model::Corvik, true, C::EditAlarmTintHi, "77,0", "ALARMHIGH_TINT", 2500},
        {simlogger::Model::Corvik, true, C::EditAlarmTintLo, "-0,4", "ALARMLOW_TINT", -1800},
        {simlogger::Model::Corvik, false, C::EditAlarmTextHi, "327,67", "ALARMHIGH_TEXT", 32767},
    };
    for (const Written &w : written) {
        ASSERT_NO_FATAL_FAILURE(open(w.kind));
        SetFlag(holder.EditImage, "ISFAHR", w.fahrenheit);
        form->SettingsToControls();
        form->SetText(w.edit, w.typed);
        form->ControlsToSettings();
        EXPECT_EQ(GetElement(holder.EditImage, w.element), w.raw) << w.typed;
    }

    // Switching the unit shows the limit EditImage holds, not the one typed.
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetText(C::EditAlarmTintHi, "33,3");
    form->SetChecked(C::RadioButtonIsFahrenheit, true);
    EXPECT_EQ(form->Text(C::EditAlarmTintHi), "86,0");
    EXPECT_EQ(form->Text(C::LabelAlarmTextLoUnit), QString::fromUtf8("°F"));
    EXPECT_TRUE(GetFlag(holder.EditImage, "ISFAHR")) << "written at once";
}

// Values their words cannot hold are refused with a message and end the
// writing (the transfer sends nothing); they never reach the image wrapped.
TEST_F(SetupLimits, ValuesBeyondTheirWordsAreRefusedNotWrapped)
{
    struct Case {
        const char *what;
        std::function<void(TFormSetupNew &)> change;
        QString message;
    };
    const Case cases[] = {
        {"a limit of 400 degrees",
         [](TFormSetupNew &f) { f.SetText(C::EditAlarmTintLo, "400"); },
         QString::fromUtf8("Nur Zahlenwerte (von -30 bis 70) sind gültig ...")},
        {"a humidity limit of 500 per cent",
         [](TFormSetupNew &f) { f.SetText(C::EditAlarmHumidityLo, "500"); },
         QString::fromUtf8("Nur Zahlenwerte (von 0 bis 100) sind gültig ...")},
        {"10 cycles of an hour's interval",
         [](TFormSetupNew &f) {
             f.Logic().SetInterval(3600);
             f.SetChecked(C::CheckBoxUseAlarmDelay, true);
             f.SetText(C::EditAlarmDelaySec, "10");
         },
         QString::fromUtf8("Die Alarmverzögerung ist zu lang: bei diesem Messintervall sind höchstens 9 Zyklen möglich.")},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(open());
        const LoggerEditImage before = holder.EditImage;
        c.change(*form);
        EXPECT_THROW(form->Logic().ButtonExecuteTransmissionClick(), gui::EAbort) << c.what;
        EXPECT_EQ(messagesAsked(), QStringList{c.message}) << c.what;
        EXPECT_EQ(GetElement(holder.EditImage, "ALARMLOW_TINT"), GetElement(before, "ALARMLOW_TINT")) << c.what;
        EXPECT_EQ(GetElement(holder.EditImage, "ALARMLOW_HUM"), GetElement(before, "ALARMLOW_HUM")) << c.what;
        EXPECT_EQ(GetElement(holder.EditImage, "ALARMDELAY"), GetElement(before, "ALARMDELAY")) << c.what;
        EXPECT_FALSE(sim.TranscriptText().join('\n').contains("LOG:SET")) << c.what;
        EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled()) << c.what;
    }
    // The guard shows nothing more for such a refusal.
    gui::ClearAskedMessages();
    EXPECT_FALSE(gui::RunGuarded([]() -> bool { throw gui::EAbort(); }));
    EXPECT_TRUE(gui::AskedMessages().empty());
}

// The enabling chain: the alarm output and evaluation follow whether any
// alarm is on; the external limits count only while the image says the
// sensor is used; the delay's edit follows its box.
TEST_F(SetupLimits, TheAlarmControlsEnableOneAnother)
{
    ASSERT_NO_FATAL_FAILURE(open());   // factory: no alarm on, no external sensor
    EXPECT_FALSE(form->Logic().AnyAlarmEnabled);
    EXPECT_FALSE(enabled(C::EditBlinkRedOnAlarm));
    EXPECT_FALSE(enabled(C::CheckBoxUseAlarmDelay));
    EXPECT_FALSE(enabled(C::EditAlarmDelaySec));
    EXPECT_FALSE(enabled(C::CheckBoxUsePattern));

    // An internal alarm switches the output and the evaluation on.
    form->SetChecked(C::CheckBoxAlarmTintHi, true);
    EXPECT_TRUE(form->Logic().AnyAlarmEnabled);
    for (C c : {C::EditBlinkRedOnAlarm, C::UpDownBeepOnErr, C::LabelBeepOnErrPeriodSec, C::CheckBoxUseAlarmDelay,
                C::CheckBoxAlarmResetOnDrop, C::LabelAlarmMessageReset, C::CheckBoxUsePattern})
        EXPECT_TRUE(enabled(c)) << SetupControlName(c);
    EXPECT_EQ(enabled(C::EditAlarmDelaySec), form->IsChecked(C::CheckBoxUseAlarmDelay));
    form->SetChecked(C::CheckBoxUseAlarmDelay, true);
    EXPECT_TRUE(enabled(C::EditAlarmDelaySec));
    EXPECT_TRUE(enabled(C::CheckBoxCumulateAlarms));
    form->SetChecked(C::CheckBoxUseAlarmDelay, false);
    EXPECT_FALSE(enabled(C::EditAlarmDelaySec));
    form->SetChecked(C::CheckBoxUseAlarmDelay, true);
    form->SetChecked(C::CheckBoxAlarmTintHi, false);
    EXPECT_FALSE(enabled(C::EditAlarmDelaySec)) << "no alarm: no delay, even with its box ticked";

    // External alarms do not count while EditImage's USETE is clear; the
    // box enables and disables the external controls at once.
    form->SetChecked(C::CheckBoxUseTe, true);
    EXPECT_TRUE(enabled(C::EditAlarmTextLo));
    form->SetChecked(C::CheckBoxAlarmTextLo, true);
    EXPECT_FALSE(form->Logic().AnyAlarmEnabled);
    form->SetChecked(C::CheckBoxUseTe, false);
    for (C c : {C::EditAlarmTextLo, C::CheckBoxAlarmTextHi, C::LabelAlarmTextHiUnit})
        EXPECT_FALSE(enabled(c)) << SetupControlName(c);

    // With the sensor in use in the image, they count.
    ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik, [](simlogger::SimModel &m) {
        m.SetFlag("USETE", true);
        m.SetFlag("ALARMTEXTHI", true);
    }));
    EXPECT_TRUE(form->IsChecked(C::CheckBoxUseTe));
    EXPECT_TRUE(form->Logic().AnyAlarmEnabled);
    EXPECT_TRUE(enabled(C::EditBeepOnErr));

    // A recording logger: the external sensor and its limits are start settings.
    ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik, [](simlogger::SimModel &m) {
        m.SetFlag("USETE", true);
        m.SetRecording(true);
    }));
    for (C c : {C::CheckBoxUseTe, C::EditAlarmTextLo, C::CheckBoxAlarmTextHi})
        EXPECT_FALSE(enabled(c)) << SetupControlName(c);
    EXPECT_TRUE(enabled(C::EditAlarmTintLo));

    // A logger without humidity sensor: its limits are disabled.
    ASSERT_NO_FATAL_FAILURE(open(simlogger::Model::Corvik, [](simlogger::SimModel &m) { m.SetFlag("HASDS", false); }));
    EXPECT_FALSE(enabled(C::EditAlarmHumidityLo));
    EXPECT_FALSE(enabled(C::LabelUseHumidity));
}

TEST_F(SetupLimits, DisplaySleepAndTheLedsSwitchTheirControls)
{
    ASSERT_NO_FATAL_FAILURE(open());
    form->SetChecked(C::CheckBoxRtcLcdOn, true);
    for (C c : {C::EditRtcLcdOn, C::UpDownRtcLcdOn, C::LabelNach, C::LabelSec, C::CheckBoxLowPower})
        EXPECT_TRUE(enabled(c)) << SetupControlName(c);
    form->SetChecked(C::CheckBoxRtcLcdOn, false);
    for (C c : {C::EditRtcLcdOn, C::UpDownRtcLcdOn, C::LabelNach, C::LabelSec, C::CheckBoxLowPower})
        EXPECT_FALSE(enabled(c)) << SetupControlName(c);

    form->SetChecked(C::CheckBoxAlarmTintLo, true);   // the alarm blink row enabled by an alarm
    form->SetChecked(C::CheckBoxNoDark, false);
    for (C c : {C::GroupBoxLEDBlink, C::CheckBoxBlinkGnOnMeasClk, C::EditBlinkRedOnErr, C::EditBlinkRedOnAlarm,
                C::UpDownBlinkOnArmed, C::LabelBlinkOnArmedSec})
        EXPECT_FALSE(enabled(c)) << SetupControlName(c);
    form->SetChecked(C::CheckBoxNoDark, true);
    for (C c : {C::GroupBoxLEDBlink, C::CheckBoxBlinkGnOnMeasClk, C::EditBlinkRedOnErr, C::EditBlinkRedOnAlarm})
        EXPECT_TRUE(enabled(c)) << SetupControlName(c);
}

// The names are read from the logger when their tab is first shown in a
// showing, behind the busy window; the name and the mode notes of EditImage win.
TEST_F(SetupLimits, TheNamesAreReadOnceWhenTheirTabIsFirstShown)
{
    QList<int> busy;
    MainWindowForSetup.ShowBusy = [&](int kind) { busy << kind; };
    MainWindowForSetup.CloseBusy = [&] { busy << -1; };
    ASSERT_NO_FATAL_FAILURE(open());
    const QString stringSRead = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::StringS) + 16);
    model.SetElementText("StringS.COMPANY", "Neue Firma");
    model.SetElementText("NAME", "Anderer Name");
    SetElementText(holder.EditImage, "NAME", "Datei-Name");
    form->show();
    form->TimerStartUpTimer();
    form->SetText(C::EditLocation, "getippt");
    form->Logic().TabSheetMessagesShow();
    EXPECT_EQ(busy, (QList<int>{10, -1}));
    EXPECT_EQ(form->Text(C::EditCompany), "Neue Firma");
    EXPECT_EQ(form->Text(C::EditName), "Datei-Name");
    EXPECT_EQ(form->Text(C::EditHistory3), "01") << "the mode notes as this dialog holds them";
    EXPECT_EQ(form->Text(C::EditLocation), model.ElementText("LOCATION"));
    EXPECT_EQ(form->Logic().NamesLoaded, 1);
    form->Logic().TabSheetMessagesShow();
    form->SetChecked(C::RadioButtonIsRing, true);
    EXPECT_EQ(int(sim.TranscriptText().count(stringSRead)), 1) << "read once per showing";
    // Written back with the mode notes of the controls.
    form->ControlsToSettings();
    EXPECT_EQ(GetElementText(holder.EditImage, "HISTORY 3"), "00");
    EXPECT_EQ(GetElementText(holder.EditImage, "StringS.COMPANY"), "Neue Firma");

    // Shown again: read again. A failed read says so; the edits show EditImage.
    form->hide();
    sim.AddFault([&] {
        simlogger::Fault f;
        f.kind = simlogger::FaultKind::Refuse;
        f.prefix = stringSRead.toLatin1();
        f.count = 3;
        return f;
    }());
    model.SetElementText("StringS.COMPANY", "Dritte Firma");
    form->show();
    form->TimerStartUpTimer();
    gui::ClearAskedMessages();
    form->Logic().TabSheetMessagesShow();
    EXPECT_EQ(messagesAsked(), QStringList{"Fehler bei Lesen von BlocStringS"});
    EXPECT_EQ(form->Text(C::EditCompany), "Neue Firma");
    EXPECT_EQ(form->Logic().NamesLoaded, 1);
}
