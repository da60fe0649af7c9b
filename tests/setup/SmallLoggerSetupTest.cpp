// The small-logger setup dialog against the simulated logger: the transfer
// of each start and stop mode with its fixed writes, the interval's limits
// typed and stepped, the humidity group by kind, the limit edits, the unit
// switch, a recording logger, the clock button and the names tab.
#include "SmallLoggerFixture.h"

#include "setup/NameSlots.h"

#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/gui/DateTimePicker.h"
#include "platform/gui/GuardedApplication.h"

using C = SetupControl;
namespace gui = platform::gui;

namespace {
const QString kTransferred = QString::fromUtf8("Alle Daten erfolgreich übertragen");
const QString kNoChanges = QString::fromUtf8("Keine neuen Einstellungen vorhanden ...");
constexpr int kModeGroup = 7 * 16;   // StringS offset of slot 7
} // namespace

class SmallLoggerSetup : public SmallLoggerTest {};

// Each start and stop mode writes its two digits into slot 7, the fixed
// values that differ from the logger's, then the start or the configured
// command; the logger holds the settings afterwards.
TEST_F(SmallLoggerSetup, EachStartAndStopModeIsTransferredWithTheFixedWrites)
{
    struct Case {
        C start, stop;
        const char *digits;
        const char *command;
        bool ring;
    };
    const Case cases[] = {
        {C::RadioButtonStartLater, C::RadioButtonIsRing, "00", "LOG:CMD 7 1", true},
        {C::RadioButtonStartLater, C::RadioButtonStoppIfFull, "01", "LOG:CMD 7 1", false},
        {C::RadioButtonStartImmediate, C::RadioButtonIsRing, "10", "LOG:CMD 3 1", true},
        {C::RadioButtonStartImmediate, C::RadioButtonStoppIfFull, "11", "LOG:CMD 3 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) {
            // Settings no small-logger dialog writes: a start and stop time,
            // a shorter memory, LED and beeper of other devices.
            m.SetElement("STARTTIME", 1000);
            m.SetElement("STOPTIME", 2000);
            m.SetElement("MEMORY", 500);
            m.SetElement("BlinkLedRdS.DEV", 7);
            m.SetElement("BeepS.DEV", 7);
            m.SetElementText("HISTORY 3", QStringLiteral("xy"));
        }));
        tick(c.start);
        tick(c.stop);
        alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();

        LoggerEditImage expected = holder.EditImage;   // ReadImage took the written values
        const QStringList sent = writesAndCommands();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last(), c.command);
        EXPECT_TRUE(sent.contains(setLineOf(expected, ImageArea::StringS, kModeGroup))) << sent.join('\n').toStdString();
        EXPECT_EQ(model.ElementText("HISTORY 3"), QString::fromLatin1(c.digits));
        EXPECT_EQ(model.Element("STARTTIME"), 0);
        EXPECT_EQ(model.Element("STOPTIME"), 0);
        EXPECT_EQ(model.Element("MEMORY"), SetupAlvik::kFixedMemory);
        EXPECT_EQ(model.Element("BlinkLedRdS.DEV"), 2);
        EXPECT_EQ(model.Element("BeepS.DEV"), 3);
        EXPECT_EQ(model.Flag("ISRING"), c.ring);
        EXPECT_EQ(messagesAsked().value(0).left(kTransferred.size()), kTransferred);
        EXPECT_FALSE(alvik->isVisible()) << "the dialog closes once a command was sent";
        gui::ClearAskedMessages();
    }
}

// The factory image (manual start, stop when full) holds what the dialog
// writes back: nothing is sent; a start at the transfer sends its digit
// and the start.
TEST_F(SmallLoggerSetup, WithoutChangesNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Bervik));
    tick(C::RadioButtonStartLater);
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(writesAndCommands().join('\n'), QString());
    EXPECT_EQ(messagesAsked(), QStringList{kNoChanges});
    EXPECT_TRUE(alvik->isVisible());

    tick(C::RadioButtonStartImmediate);
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(writesAndCommands().join('\n'),
              setLineOf(holder.EditImage, ImageArea::StringS, kModeGroup) + "\nLOG:CMD 3 1");
}

// A typed interval below 30 s becomes 30 s outside expert mode and stands in
// expert mode; one step of the up-down keeps at least 30 s unless the
// one-second option shows its warning. The transfer writes what stands.
TEST_F(SmallLoggerSetup, IntervalBelowThirtySecondsNeedsTheUsersLeave)
{
    struct Case {
        const char *name;
        bool expert;
        bool oneSecond;          // the warning label shown
        const char *typed;       // typed into the mask edit, or "" for a step
        int startSeconds;        // for a step: the interval before, stepped down once
        const char *shown;
    };
    const Case cases[] = {
        {"20 s typed outside expert mode", false, false, "00:00:20", 0, "00:00:30"},
        {"20 s typed in expert mode", true, false, "00:00:20", 0, "00:00:20"},
        {"5 s typed in expert mode with the option", true, true, "00:00:05", 0, "00:00:05"},
        {"25 hours typed", false, false, "25:00:00", 0, "24:00:00"},
        {"a step down from 30 s", true, false, "", 30, "00:00:30"},
        {"a step down from 1 s with the option", true, true, "", 1, "00:00:01"},
        {"a step down from 40 s", false, false, "", 40, "00:00:39"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenAlvik());
        platform::App().ExpertMode = c.expert;
        alvik->Label30secWarning->setVisible(c.oneSecond);
        auto *mask = alvikControl<gui::MaskEdit>(C::MaskEditInterval);
        if (*c.typed) {
            mask->setText(QString::fromLatin1(c.typed));
            alvik->Logic().MaskEditIntervalKeyUp();
        } else {
            alvik->Logic().SetInterval(c.startSeconds);
            alvikControl<gui::UpDown>(C::UpDownInterval)->SetPosition(alvik->Logic().IntervalParts[2] - 1);
            alvik->Logic().UpDownIntervalClick();
        }
        EXPECT_EQ(alvik->Text(C::MaskEditInterval), QString::fromLatin1(c.shown));
        EXPECT_EQ(alvik->Text(C::Labelhhmmss), QString::fromLatin1(c.shown));
        // A day of ten delay cycles would not fit the delay word.
        tick(C::CheckBoxUseAlarmDelay, false);
        alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
        const QStringList parts = QString::fromLatin1(c.shown).split(':');
        EXPECT_EQ(model.Element("RTCMEAS"), parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt());
        alvik->hide();
    }
}

// The humidity group belongs to the Bervik kind, whatever HASDS(R) says; the
// Alvik kind never writes humidity limits.
TEST_F(SmallLoggerSetup, HumidityGroupAndLimitsByKind)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Bervik, [](simlogger::SimModel &m) { m.SetFlag("HASDS", false); }));
    EXPECT_TRUE(alvik->IsVisible(C::GroupBoxHumidity));
    EXPECT_TRUE(alvik->IsEnabled(C::EditAlarmHumidityHi));
    alvik->SetText(C::EditAlarmHumidityHi, "75,5");
    alvik->Logic().EditAlarmHumidityHiExit();
    EXPECT_TRUE(alvik->IsChecked(C::CheckBoxAlarmHumidityHi));
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(model.Element("ALARMHIGH_HUM"), 7550);
    EXPECT_TRUE(model.Flag("ALARMHUMIDITYHI"));
    alvik->hide();

    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) { m.SetFlag("HASDS", true); }));
    EXPECT_FALSE(alvik->IsVisible(C::GroupBoxHumidity));
    const long long before = model.Element("ALARMHIGH_HUM");
    alvik->SetText(C::EditAlarmHumidityHi, "75,5");
    alvik->SetText(C::EditAlarmTintLo, "-5,5");
    alvik->Logic().EditAlarmTintLoExit();
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(model.Element("ALARMHIGH_HUM"), before);
    EXPECT_EQ(model.Element("ALARMLOW_TINT"), -550);
    EXPECT_TRUE(model.Flag("ALARMTINTLO"));
}

// Leaving an internal limit edit: a number from -120 to 253, as typed,
// ticks its box, anything else unticks it, without a message; a typed limit
// is stored to the nearest hundredth, and one the word cannot hold is
// refused before anything is sent.
TEST_F(SmallLoggerSetup, InternalLimitEditsAndTheirWords)
{
    struct Case {
        const char *typed;
        bool ticked;
    };
    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    for (const Case &c : {Case{"200", true}, Case{"260", false}, Case{"-120", true}, Case{"-120,5", false},
                          Case{"abc", false}, Case{"25,5", true}}) {
        alvik->SetText(C::EditAlarmTintHi, QString::fromLatin1(c.typed));
        alvik->Logic().EditAlarmTintHiExit();
        EXPECT_EQ(alvik->IsChecked(C::CheckBoxAlarmTintHi), c.ticked) << c.typed;
    }
    EXPECT_TRUE(messagesAsked().isEmpty());
    alvik->SetText(C::EditAlarmTintLo, "20,3");
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(model.Element("ALARMLOW_TINT"), 2030);
    EXPECT_EQ(model.Element("ALARMHIGH_TINT"), 2550);
    alvik->hide();

    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    alvik->SetText(C::EditAlarmTintHi, "400");
    EXPECT_THROW(alvik->Logic().ButtonExecuteTransmissionClick(), gui::EAbort);
    EXPECT_EQ(messagesAsked(), QStringList{QString::fromUtf8("Nur Zahlenwerte (von -120 bis 253) sind gültig ...")});
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(alvikControl<QPushButton>(C::ButtonExecuteTransmission)->isEnabled());
}

// The unit buttons show the limits in the other unit without touching the
// image: switching alone is no change for the close question.
TEST_F(SmallLoggerSetup, FahrenheitIsShownWithoutBeingAChange)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) {
        m.SetElement("ALARMHIGH_TINT", 2500);
    }));
    tick(C::RadioButtonIsFahrenheit);
    EXPECT_EQ(alvik->Text(C::EditAlarmTintHi), "77,0");
    EXPECT_EQ(alvik->Text(C::LabelAlarmTintHiUnit), QString::fromUtf8("°F"));
    alvikControl<QPushButton>(C::ButtonClose)->click();
    EXPECT_TRUE(messagesAsked().isEmpty());
    EXPECT_FALSE(alvik->isVisible());
}

// A recording logger: the stop button, the start settings and the interval
// locked, the stop buttons locked to the one ticked (memory full here); the clock button refuses and stays
// usable. An idle one: the clock dialog, and the clock read again after a send.
TEST_F(SmallLoggerSetup, RecordingLoggerLocksTheStartAndTheClock)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) { m.SetRecording(true); }));
    EXPECT_TRUE(alvik->IsVisible(C::ButtonStopLogger));
    for (C c : {C::RadioButtonStartLater, C::RadioButtonStartImmediate, C::MaskEditInterval, C::UpDownInterval})
        EXPECT_FALSE(alvik->IsEnabled(c)) << SetupControlName(c);
    EXPECT_TRUE(alvik->IsChecked(C::RadioButtonStoppIfFull));
    EXPECT_FALSE(alvik->IsEnabled(C::RadioButtonIsRing));
    EXPECT_TRUE(alvik->IsEnabled(C::RadioButtonStoppIfFull));

    alvik->BitBtnSetRtcClick();
    EXPECT_EQ(messagesAsked(), QStringList{msgNoTimeSetWhileRunning});
    EXPECT_TRUE(alvik->BitBtnSetRtc->isEnabled());
    EXPECT_FALSE(clock->isVisible());
    alvik->hide();

    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    EXPECT_FALSE(alvik->IsVisible(C::ButtonStopLogger));
    WhenShown(clock.get(), [&] {
        clock->RadioButtonSetFromManual->setChecked(true);
        clock->DateTimePickerDate->SetDateTime(platform::EncodeDate(2022, 3, 4));
        clock->DateTimePickerTime->SetDateTime(platform::EncodeTime(5, 6, 0, 0));
        clock->ButtonTransmitDateTime->click();
    });
    alvik->BitBtnSetRtcClick();
    const QString sent = "LOG:CMD 20 " + QString::number(QZLogDecode.DateTimeToLoggerSeconds(
                                             platform::EncodeDateTime(2022, 3, 4, 5, 6, 0)));
    EXPECT_EQ(sim.TranscriptText().count(sent), 1);
    EXPECT_EQ(sim.TranscriptText().count("LOG:CMD 21"), 3) << "the dialog's two reads and the button's";
}

// The names tab reads the logger once per showing; a failed read is told
// and tried again at the next showing of the tab. The name keeps what the
// dialog held.
TEST_F(SmallLoggerSetup, NamesTabReadsTheLoggersNamesUntilARead)
{
    ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Alvik, [](simlogger::SimModel &m) {
        m.SetElementText("StringS.COMPANY", QStringLiteral("Firma A"));
        m.SetElementText("HISTORY 1", QStringLiteral("Kühlraum 2"));
    }));
    SetSlotText(holder.EditImage, 0, QStringLiteral("aus Datei"));
    auto *pages = alvikControl<QTabWidget>(C::PageControl1);
    const QString stringSRead = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::StringS));

    sim.AddFault(fault(simlogger::FaultKind::Silence, stringSRead, 100));
    for (int showing = 0; showing < 2; ++showing) {
        pages->setCurrentIndex(1);
        pages->setCurrentIndex(0);
    }
    EXPECT_EQ(messagesAsked(), (QStringList{msgErrorOnReadingBlocStringS, msgErrorOnReadingBlocStringS}));
    EXPECT_EQ(alvik->Logic().NamesLoaded, 0);
    sim.ClearFaults();
    gui::ClearAskedMessages();
    pages->setCurrentIndex(1);
    EXPECT_TRUE(messagesAsked().isEmpty());
    EXPECT_EQ(alvik->Text(C::EditCompany), "Firma A");
    EXPECT_EQ(alvik->Text(C::EditHistory1), QString::fromUtf8("Kühlraum 2"));
    EXPECT_EQ(alvik->Text(C::EditName), "aus Datei");

    alvik->SetText(C::EditHistory0, "neu");
    alvikControl<QPushButton>(C::ButtonExecuteTransmission)->click();
    EXPECT_EQ(model.ElementText("HISTORY 0"), "neu");
    EXPECT_EQ(model.ElementText("NAME"), "aus Datei");
}

// The dialog reads the display dialog's section with the same keys; the
// values it shows keep their texts.
TEST_F(SmallLoggerSetup, TextsComeFromTheDisplayDialogsSection)
{
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_EN.ini"));
    LoggerModelSuffix = QStringLiteral(" Bervik");
    alvik->SetText(C::LabelAlarmTintLoUnit, QString::fromUtf8("°F"));
    alvik->LoadLanguageTexts();
    EXPECT_EQ(alvik->windowTitle(), "Logger setup");
    EXPECT_EQ(alvik->Text(C::LabelSetupHeadline), "Setup program for logger Bervik");
    EXPECT_EQ(alvik->Text(C::TabSheetSettings), "Display/Operation");
    EXPECT_EQ(alvik->Text(C::Label10), "internal:");
    EXPECT_EQ(alvik->Text(C::GroupBoxHumidity), "Humidity");
    EXPECT_EQ(alvik->Text(C::ButtonLoadSettings), "Load ...");
    EXPECT_EQ(alvik->Text(C::mnuNextFullHour), "set to the next full hour");
    EXPECT_EQ(alvik->Text(C::LabelAlarmTintLoUnit), QString::fromUtf8("°F"));
    EXPECT_EQ(alvik->Text(C::Label30secWarning), "(30 sec !)");
    EXPECT_EQ(msgSettingsFileNotSaved, "The settings could not be saved in %s!");
}
