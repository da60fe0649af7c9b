// Every value typed or picked in the setup and name dialogs fits its element
// in the simulated logger or is refused with a message before anything is
// sent: the display sleep and refresh, start and stop times, the record count
// of a long period (also in a saved settings file), the small loggers'
// limits, names with characters the code page lacks; limits nobody touched
// keep their hundredths; the close question's Yes refuses what the transfer
// button refuses.
#include "SmallLoggerFixture.h"

#include "setup/NameSlots.h"

#include "link/SettingsFile.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabWidget>

using C = SetupControl;
namespace gui = platform::gui;

namespace {
const QString kClockOutOfRange =
    QString::fromUtf8("Die Logger-Uhr kann nur Zeiten vom 01.01.2008 00:00:00 bis zum 19.01.2076 03:14:07 führen!");
QString rangeMessage(int low, int high)
{
    return QString::fromUtf8("Nur Zahlenwerte (von %1 bis %2) sind gültig ...").arg(low).arg(high);
}
const QString kTransferred = QString::fromUtf8("Alle Daten erfolgreich übertragen");
} // namespace

class TypedValuesFitTheLogger : public SmallLoggerTest {
protected:
    // The display-logger dialog shown as the setup action shows it.
    void openDisplay(const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        ASSERT_NO_FATAL_FAILURE(ReadKind(simlogger::Model::Corvik, configure));
        form->show();
        form->TimerStartUpTimer();
        gui::ClearAskedMessages();
        sim.ClearTranscript();
    }
    static QLineEdit *edit(SetupDialogForm &f, C c) { return qobject_cast<QLineEdit *>(f.Widget(c)); }
    static void type(SetupDialogForm &f, C c, const QString &text) { edit(f, c)->setText(text); }
    static void tickIn(SetupDialogForm &f, C c, bool on = true) { qobject_cast<QAbstractButton *>(f.Widget(c))->setChecked(on); }
    // A button pressed as the program delivers it: a refusal ends the handler.
    static void press(SetupDialogForm &f, C button)
    {
        gui::RunGuarded([&] {
            qobject_cast<QPushButton *>(f.Widget(button))->click();
            return true;
        });
    }
    // The focus leaves an edit for another control: its exit check runs.
    static void leave(SetupDialogForm &f, C c)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.Widget(c), &out);
    }
    static void pick(SetupDialogForm &f, C date, C time, platform::TDateTime value)
    {
        qobject_cast<gui::DateTimePicker *>(f.Widget(date))->SetDateTime(value);
        qobject_cast<gui::DateTimePicker *>(f.Widget(time))->SetDateTime(value);
    }
    static void showNamesTab(SetupDialogForm &f)
    {
        qobject_cast<QTabWidget *>(f.Widget(C::PageControl1))->setCurrentWidget(f.Widget(C::TabSheetMessages));
    }
};

// Refused before anything is sent, the logger neither written nor started,
// the dialog open with what was typed; the same values one step inside
// their elements reach the logger and come back as typed.
TEST_F(TypedValuesFitTheLogger, TheDisplayDialogRefusesWhatItsElementsCannotHold)
{
    using Change = std::function<void(TFormSetupNew &)>;
    auto sleep = [](const char *seconds) {
        return [seconds](TFormSetupNew &f) {
            tickIn(f, C::CheckBoxRtcLcdOn);
            type(f, C::EditRtcLcdOn, QString::fromLatin1(seconds));
        };
    };
    auto startAt = [](platform::TDateTime t) {
        return [t](TFormSetupNew &f) {
            tickIn(f, C::RadioButtonCanStartTime);
            tickIn(f, C::RadioButtonIsRing);
            pick(f, C::DateTimePickerStartDate, C::DateTimePickerStartTime, t);
        };
    };
    auto stopAt = [](platform::TDateTime t) {
        return [t](TFormSetupNew &f) {
            tickIn(f, C::RadioButtonStartImmediate);
            tickIn(f, C::RadioButtonCanStoppTime);
            pick(f, C::DateTimePickerStoppDate, C::DateTimePickerStoppTime, t);
        };
    };
    const platform::TDateTime lastSecond = platform::EncodeDateTime(2076, 1, 19, 3, 14, 7);
    const platform::TDateTime oneAfter = platform::EncodeDateTime(2076, 1, 19, 3, 14, 8);

    struct Refused {
        const char *what;
        Change change;
        QString message;
    };
    const Refused refused[] = {
        {"display sleep 70000 s", sleep("70000"), rangeMessage(0, 32767)},
        {"display sleep -1 s", sleep("-1"), rangeMessage(0, 32767)},
        {"display sleep 32768 s, negative when read back", sleep("32768"), rangeMessage(0, 32767)},
        {"display refresh 300 s", [](TFormSetupNew &f) { type(f, C::EditRtcMeasDisp, "300"); }, rangeMessage(0, 255)},
        {"error blink 999 s", [](TFormSetupNew &f) { type(f, C::EditBlinkRedOnErr, "999"); }, rangeMessage(0, 255)},
        {"start in 2080", startAt(platform::EncodeDateTime(2080, 6, 1, 12)), kClockOutOfRange},
        {"start a second after the clock's last", startAt(oneAfter), kClockOutOfRange},
        {"stop in 2080", stopAt(platform::EncodeDateTime(2080, 6, 1)), kClockOutOfRange},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(openDisplay());
        r.change(*form);
        ASSERT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled()) << "the summary has no objection";
        press(*form, C::ButtonExecuteTransmission);
        EXPECT_EQ(messagesAsked(), QStringList{r.message});
        EXPECT_EQ(writesAndCommands(), QStringList{});
        EXPECT_FALSE(model.Recording());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(control(C::ButtonExecuteTransmission)->isEnabled());
        form->hide();
    }

    struct Accepted {
        const char *what;
        Change change;
        const char *element;
        long long stored;
    };
    const Accepted accepted[] = {
        {"display sleep 32767 s", sleep("32767"), "RTCLCDON", 32767},
        {"display refresh 255 s", [](TFormSetupNew &f) { type(f, C::EditRtcMeasDisp, "255"); }, "RTCMEASDISP", 255},
        {"start at the clock's last second", startAt(lastSecond), "STARTTIME", 2147483647},
        {"stop at the clock's last second", stopAt(lastSecond), "STOPTIME", 2147483647},
    };
    for (const Accepted &a : accepted) {
        SCOPED_TRACE(a.what);
        ASSERT_NO_FATAL_FAILURE(openDisplay());
        a.change(*form);
        press(*form, C::ButtonExecuteTransmission);
        EXPECT_EQ(model.Element(a.element), a.stored);
        EXPECT_FALSE(form->isVisible()) << "transferred";
    }
    // Read back, the longest sleep is what was typed.
    ASSERT_NO_FATAL_FAILURE(openDisplay([](simlogger::SimModel &m) { m.SetElement("RTCLCDON", 32767); }));
    EXPECT_EQ(edit(*form, C::EditRtcLcdOn)->text(), "32767");
}

// The small loggers' display sleep is refused alike.
TEST_F(TypedValuesFitTheLogger, TheSmallDialogRefusesADisplaySleepTheWordCannotHold)
{
    for (const char *seconds : {"70000", "-1", "32768"}) {
        SCOPED_TRACE(seconds);
        ASSERT_NO_FATAL_FAILURE(OpenAlvik());
        tick(C::CheckBoxRtcLcdOn);
        type(*alvik, C::EditRtcLcdOn, QString::fromLatin1(seconds));
        press(*alvik, C::ButtonExecuteTransmission);
        EXPECT_EQ(messagesAsked(), QStringList{rangeMessage(0, 32767)});
        EXPECT_EQ(writesAndCommands(), QStringList{});
        EXPECT_TRUE(alvik->isVisible());
        alvik->hide();
    }
    ASSERT_NO_FATAL_FAILURE(OpenAlvik());
    tick(C::CheckBoxRtcLcdOn);
    type(*alvik, C::EditRtcLcdOn, "32767");
    press(*alvik, C::ButtonExecuteTransmission);
    EXPECT_EQ(model.Element("RTCLCDON"), 32767);
}

// A period of 32766 days at one second counts 2 830 982 401 records: beyond
// the memory and beyond the signed 32-bit element. The summary says so in
// full, the transfer is disabled, and "Speichern ..." writes no file either.
TEST_F(TypedValuesFitTheLogger, ACountBeyondTheMemoryIsNeitherSentNorSaved)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString oldDataDir = platform::App().DataDir;
    platform::App().DataDir = data.path() + QLatin1Char('/');
    int saveDialogs = 0;
    QString saved;
    form->SaveDialogResponder = [&](QFileDialog &dialog, QString &chosen) {
        ++saveDialogs;
        chosen = saved = dialog.directory().absoluteFilePath(QStringLiteral("period.set"));
        return true;
    };

    ASSERT_NO_FATAL_FAILURE(openDisplay([](simlogger::SimModel &m) { m.SetElement("RTCMEAS", 1); }));
    const long long memoryBefore = GetElement(holder.EditImage, "MEMORY");
    tickIn(*form, C::RadioButtonStoppPeriod);
    type(*form, C::EditPeriodDaysCount, "32766");
    EXPECT_EQ(form->Text(C::EditRecordsCountCalculated), "2830982401");
    EXPECT_FALSE(control(C::ButtonExecuteTransmission)->isEnabled());
    press(*form, C::ButtonSaveSettings);
    EXPECT_EQ(messagesAsked(),
              QStringList{QString::fromUtf8("Der Logger kann nicht 2830982401 Datensätze aufzeichnen: möglich sind 0 bis 60416.")});
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_TRUE(QDir(data.path() + QStringLiteral("/Settings")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(GetElement(holder.EditImage, "MEMORY"), memoryBefore);

    // A period the memory holds is saved with its count.
    gui::ClearAskedMessages();
    type(*form, C::EditPeriodDaysCount, "0");
    QLineEdit *period = edit(*form, C::MaskEditPeriod);
    period->setText("10:00:00");
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(period, &released);
    press(*form, C::ButtonSaveSettings);
    EXPECT_EQ(messagesAsked(), QStringList{});
    LoggerFileImage file;
    ASSERT_TRUE(ReadSettingsFile(saved, file, false).Complete);
    EXPECT_EQ(GetElement(file, "MEMORY"), 36001);
    platform::App().DataDir = oldDataDir;
}

// Yes to "Änderungen jetzt übertragen?" does what the transfer button would:
// while the summary's warning keeps the button disabled it says why, sends
// nothing and leaves the dialog open; once the warning is gone it transfers.
TEST_F(TypedValuesFitTheLogger, TheCloseQuestionsYesRefusesWhatTheButtonRefuses)
{
    ASSERT_NO_FATAL_FAILURE(openDisplay());
    tickIn(*form, C::RadioButtonIsFahrenheit);   // written into EditImage at once: a change
    tickIn(*form, C::RadioButtonStoppCount);
    type(*form, C::EditRecordsCount, "70000");
    ASSERT_FALSE(control(C::ButtonExecuteTransmission)->isEnabled());
    gui::ClearAskedMessages();
    Answers = {gui::mrYes};
    press(*form, C::ButtonClose);
    EXPECT_EQ(messagesAsked(),
              (QStringList{QString::fromUtf8("Es wurden Änderungen an der Einstellung vorgenommen!\r\n\r\nÄnderungen jetzt übertragen?"),
                           QString::fromUtf8("So können die Einstellungen nicht übertragen werden: !!! überschreitet Speicher !!!")}));
    EXPECT_EQ(writesAndCommands(), QStringList{});
    EXPECT_TRUE(form->isVisible());

    type(*form, C::EditRecordsCount, "1000");
    gui::ClearAskedMessages();
    Answers = {gui::mrYes, gui::mrYes};
    press(*form, C::ButtonClose);
    EXPECT_EQ(model.Element("MEMORY"), 1000);
    EXPECT_TRUE(model.Flag("ISFAHR"));
    EXPECT_EQ(writesAndCommands().value(writesAndCommands().size() - 1), "LOG:CMD 7 1");
    EXPECT_FALSE(form->isVisible());
}

// Limits stored in hundredths show one decimal; a transfer of another change
// sends no limit group while their edits show what they showed, in either
// unit, and the logger keeps every hundredth. A changed text is converted.
TEST_F(TypedValuesFitTheLogger, UntouchedLimitsKeepTheirHundredths)
{
    auto limits = [](bool fahrenheit) {
        return [fahrenheit](simlogger::SimModel &m) {
            m.SetFlag("ISFAHR", fahrenheit);
            m.SetElement("ALARMHIGH_TINT", 2567);
            m.SetElement("ALARMLOW_TINT", -1234);
            m.SetElement("ALARMHIGH_HUM", 8725);
        };
    };
    struct Case {
        const char *what;
        bool small, fahrenheit;
        const char *shownHigh;
    };
    const Case cases[] = {
        {"display dialog, Celsius", false, false, "25,7"},
        {"display dialog, Fahrenheit", false, true, "78,2"},
        {"small dialog, Celsius", true, false, "25,7"},
        {"small dialog, Fahrenheit", true, true, "78,2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetupDialogForm *f = nullptr;
        if (c.small) {
            ASSERT_NO_FATAL_FAILURE(OpenAlvik(simlogger::Model::Bervik, limits(c.fahrenheit)));
            f = alvik.get();
        } else {
            ASSERT_NO_FATAL_FAILURE(openDisplay(limits(c.fahrenheit)));
            f = form.get();
        }
        EXPECT_EQ(edit(*f, C::EditAlarmTintHi)->text(), c.shownHigh);
        tickIn(*f, C::CheckBoxOnlyOnce);
        press(*f, C::ButtonExecuteTransmission);
        for (const QString &line : writes())
            EXPECT_FALSE(line.startsWith(QStringLiteral("LOG:SET %1 ").arg(model.AreaAddress(ImageArea::WordS))))
                << line.toStdString();
        EXPECT_TRUE(model.Flag("ONLYONCE"));
        EXPECT_EQ(model.Element("ALARMHIGH_TINT"), 2567);
        EXPECT_EQ(model.Element("ALARMLOW_TINT"), -1234);
        EXPECT_EQ(model.Element("ALARMHIGH_HUM"), 8725);
    }
    // Typed, the text is the limit.
    ASSERT_NO_FATAL_FAILURE(openDisplay(limits(false)));
    type(*form, C::EditAlarmTintHi, "25,6");
    press(*form, C::ButtonExecuteTransmission);
    EXPECT_EQ(model.Element("ALARMHIGH_TINT"), 2560);
    EXPECT_EQ(model.Element("ALARMLOW_TINT"), -1234);
}

// The small loggers' internal limits: leaving the edit ticks the alarm for a
// number in the range of the unit shown, and the transfer refuses a number
// outside it with a message that names those same bounds.
TEST_F(TypedValuesFitTheLogger, SmallLoggerLimitsAreCheckedAndRefusedByTheSameBounds)
{
    struct Case {
        bool fahrenheit;
        const char *typed;
        bool ticked;
        long long stored;   // refused when 0
    };
    const Case cases[] = {
        {false, "253", true, 25300},   {false, "-120", true, -12000}, {false, "300", false, 0},
        {false, "-121", false, 0},     {true, "487", true, 25278},    {true, "-184", true, -12000},
        {true, "488", false, 0},       {true, "572", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fahrenheit ? "F " : "C ") + c.typed);
        ASSERT_NO_FATAL_FAILURE(OpenAlvik());
        if (c.fahrenheit)
            tick(C::RadioButtonIsFahrenheit);
        type(*alvik, C::EditAlarmTintHi, QString::fromLatin1(c.typed));
        leave(*alvik, C::EditAlarmTintHi);
        EXPECT_EQ(alvik->IsChecked(C::CheckBoxAlarmTintHi), c.ticked);
        EXPECT_EQ(messagesAsked(), QStringList{}) << "leaving the edit says nothing";
        press(*alvik, C::ButtonExecuteTransmission);
        if (c.stored != 0) {
            EXPECT_EQ(model.Element("ALARMHIGH_TINT"), c.stored);
            continue;
        }
        EXPECT_EQ(messagesAsked(), QStringList{c.fahrenheit ? rangeMessage(-184, 487) : rangeMessage(-120, 253)});
        EXPECT_EQ(writesAndCommands(), QStringList{});
        alvik->hide();
    }
}

// A name with characters the slots' code page lacks is told, character by
// character, before anything is sent; the edit keeps what was typed. The
// code page's own characters beyond ASCII are stored.
TEST_F(TypedValuesFitTheLogger, NamesOutsideTheCodePageAreToldNotStoredAsQuestionMarks)
{
    const QString lodz = QString::fromUtf8("Łódź");
    const QString told = QString::fromUtf8("Diese Zeichen kann der Logger nicht speichern: Ł ź");
    struct Case {
        const char *what;
        std::function<SetupDialogForm *()> open;
    };
    const Case cases[] = {
        {"TFormDefineNames",
         [this] {
             ReadKind(simlogger::Model::Corvik);
             defineNames->show();
             return defineNames.get();
         }},
        {"TFormDefAlvik",
         [this] {
             ReadKind(simlogger::Model::Alvik);
             defAlvik->show();
             return defAlvik.get();
         }},
        {"names tab of TFormSetupNew",
         [this] {
             openDisplay();
             showNamesTab(*form);
             return form.get();
         }},
        {"names tab of TFormSetupAlvik",
         [this] {
             OpenAlvik();
             showNamesTab(*alvik);
             return alvik.get();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetupDialogForm *f = c.open();
        gui::ClearAskedMessages();
        sim.ClearTranscript();
        const QString nameBefore = model.ElementText("NAME");
        type(*f, C::EditName, lodz);
        press(*f, C::ButtonExecuteTransmission);
        EXPECT_EQ(messagesAsked(), QStringList{told});
        EXPECT_EQ(writesAndCommands(), QStringList{});
        EXPECT_EQ(edit(*f, C::EditName)->text(), lodz);
        EXPECT_EQ(model.ElementText("NAME"), nameBefore);
        EXPECT_TRUE(f->isVisible());

        gui::ClearAskedMessages();
        type(*f, C::EditName, QString::fromUtf8("Kühl €"));
        press(*f, C::ButtonExecuteTransmission);
        EXPECT_EQ(model.ElementText("NAME"), QString::fromUtf8("Kühl €"));
        EXPECT_EQ(messagesAsked().value(0).left(kTransferred.size()), kTransferred);
        f->hide();
    }
}
