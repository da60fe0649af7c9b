// The display-logger setup dialog as a window: its texts, opening with and
// without a port, the start-up timer with a recording logger, activation,
// the close questions, the set-clock button and the control read; and the
// pattern and full-hour rules its filling uses.
#include "SetupFixture.h"

#include "platform/gui/DateTimePicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using C = SetupControl;
namespace gui = platform::gui;

// Each test starts from a Corvik logger already read through the open link: EditImage equals
// ReadImage and the transcript is empty, so the command counts cover only what the test itself
// causes. The tests set elements in three places with different meanings: the model is what the
// logger would answer, ReadImage is what was last read from it, and EditImage is what the dialog
// edits.
class SetupDialogLifecycle : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        model.Reset(simlogger::Model::Corvik);
        // The model has to be reset first, because ReadLogger derives the model globals from it
        // and reads its areas. The assertions inside ReadLogger leave only that function, so the
        // wrapper is what stops the set-up here when the read fails.
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
    }
    QStringList commandsSent() const { return sim.TranscriptText(); }
    // Matches by prefix, so a command counts whatever arguments follow it, such as the seconds
    // after "LOG:CMD 20". The sibling sent() compares the whole line instead.
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &line : commandsSent())
            n += line.startsWith(prefix);
        return n;
    }
    int sent(const QString &command) const { return int(commandsSent().count(command)); }
};

TEST_F(SetupDialogLifecycle, TextsComeFromTheLanguageFileButThoseThatShowValues)
{
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_EN.ini"));
    // Put in before the texts are loaded: a load that also overwrote the unit labels would replace
    // this value and fail the check below.
    form->SetText(C::LabelAlarmTintLoUnit, QString::fromUtf8("°F"));
    form->LoadLanguageTexts();
    EXPECT_EQ(form->windowTitle(), "Logger setup");
    EXPECT_EQ(form->Text(C::ButtonClose), "Close");
    EXPECT_EQ(form->Text(C::TabSheetGarbage), "Recycle bin");
    EXPECT_EQ(form->Text(C::LabelSetupHeadline), "Setup program for logger Corvik/Dorvik");
    EXPECT_EQ(form->Text(C::mnuNextFullHour), "set to the next full hour");
    EXPECT_EQ(form->Widget(C::CheckBoxUseTe)->toolTip(), "Use the external sensor?");
    EXPECT_EQ(form->OpenDialogSettingsFilter, "Settings (.set)|*.set");
    EXPECT_EQ(form->Text(C::GroupBoxBlinkPattern), "Flash pattern");
    // The unit labels, the pattern texts and the interval text keep what they show.
    EXPECT_EQ(form->Text(C::LabelAlarmTintLoUnit), QString::fromUtf8("°F"));
    EXPECT_EQ(form->Text(C::StaticTextLedRdPatt_0), QString(32, '0'));
    EXPECT_EQ(form->Text(C::Labelhhmmss), "00:00:01");
    EXPECT_EQ(msgStartManually, "Start manually");
    // A second load over the English texts shows that the captions can be switched while the
    // dialog exists, not just set once.
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
    form->LoadLanguageTexts();
    EXPECT_EQ(form->Text(C::ButtonClose), QString::fromUtf8("Schließen"));
}

TEST_F(SetupDialogLifecycle, OpeningFillsFromTheImageOnlyWithAnOpenPort)
{
    // Closed port: the controls keep what they show, no timer, usable at once.
    link.ClosePort();
    form->SetText(C::MaskEditInterval, "01:02:03");
    // A nonzero start value makes the reset visible: showing the dialog clears it even when the
    // closed port prevents the filling.
    form->Logic().NamesLoaded = 1;
    form->show();
    EXPECT_EQ(form->Logic().NamesLoaded, 0);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "01:02:03");
    EXPECT_FALSE(form->TimerStartUp->isActive());
    EXPECT_TRUE(form->isEnabled());
    form->hide();

    // Open port, idle logger: filled, disabled with the busy cursor for a second.
    link.OpenPort();
    // Only EditImage is changed, so the 3600 seconds shown as 01:00:00 prove that opening fills
    // the controls from there and not from ReadImage.
    SetElement(holder.EditImage, "RTCMEAS", 3600);
    form->show();
    EXPECT_EQ(form->Text(C::MaskEditInterval), "01:00:00");
    EXPECT_TRUE(form->TimerStartUp->isActive());
    EXPECT_EQ(form->TimerStartUp->interval(), 1000);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);
    // The handler is called directly instead of waiting out the 1000 ms. It has to stop the timer
    // itself, which the next check relies on.
    form->TimerStartUpTimer();
    EXPECT_FALSE(form->TimerStartUp->isActive());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_NE(form->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(inUse->isVisible());
    form->hide();

    // A recording logger: after the second the logger-in-use message, then usable.
    SetFlag(holder.ReadImage, "ISLOG", true);
    form->show();
    bool shownWhileDisabled = false;
    // Has to be arranged before the handler runs, since the message opens and is closed within
    // that call. The enabled state is sampled in here because the dialog is usable again by the
    // time the handler returns.
    WhenShown(inUse.get(), [&] {
        shownWhileDisabled = !form->isEnabled();
        inUse->close();
    });
    form->TimerStartUpTimer();
    EXPECT_TRUE(shownWhileDisabled);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(SetupDialogLifecycle, ActivationReleasesThePortAndCaptionFollowsTheLastOne)
{
    link.AppOwnsPort = true;
    form->SettingsToControls();
    EXPECT_EQ(form->windowTitle(), "Logger (bereit zur Programmierung)");
    form->FormActivate();
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_EQ(form->windowTitle(), "Logger-Setup") << "the loader's caption replaces the state";
    // Set again because the activation has just cleared it; without this the check after showing
    // the tab would pass even if the tab did nothing.
    link.AppOwnsPort = true;
    form->TabSheetStartStoppShow();
    EXPECT_FALSE(link.AppOwnsPort);
}

// The close button asks only when EditImage holds a change; the answers.
TEST_F(SetupDialogLifecycle, CloseAsksAboutChangesInTheImageOnly)
{
    // The answers are used up in the order the boxes appear, and boxes is the number of questions
    // expected. If a case asked more than it has answers for, the fixture's responder would supply
    // a default and the count would reveal it.
    struct Case {
        const char *what;
        std::function<void(TFormSetupNew &)> change;
        std::deque<int> answers;
        int boxes;
        bool closed;
    };
    // A typed limit stays in its control and raises no question, while the Fahrenheit button
    // reaches EditImage at once. With No then Yes, the first answer declines the transfer, the
    // second confirms closing: two boxes and a hidden window. Cancel ends it after one box with
    // the window still open.
    const Case cases[] = {
        {"nothing changed", [](TFormSetupNew &) {}, {}, 0, true},
        {"a limit typed only", [](TFormSetupNew &f) { f.SetText(C::EditAlarmTintHi, "33,0"); }, {}, 0, true},
        {"Fahrenheit, Cancel", [](TFormSetupNew &f) { f.SetChecked(C::RadioButtonIsFahrenheit, true); },
         {gui::mrCancel}, 1, false},
        {"Fahrenheit, No, close", [](TFormSetupNew &f) { f.SetChecked(C::RadioButtonIsFahrenheit, true); },
         {gui::mrNo, gui::mrYes}, 2, true},
        {"Fahrenheit, No, stay", [](TFormSetupNew &f) { f.SetChecked(C::RadioButtonIsFahrenheit, true); },
         {gui::mrNo, gui::mrNo}, 2, false},
    };
    for (const Case &c : cases) {
        // Drops the change the previous case left in EditImage; otherwise the "nothing changed"
        // rule could not be tested independently of the order of the cases. It must come before
        // show(), which fills the controls from that image.
        holder.CopyEditableAreasToEdit();
        form->show();
        form->TimerStartUpTimer();
        c.change(*form);
        gui::ClearAskedMessages();
        Answers = c.answers;
        form->ButtonCloseClick();
        const auto &asked = gui::AskedMessages();
        // Must be fatal, because the checks below index into the list of recorded boxes.
        ASSERT_EQ(int(asked.size()), c.boxes) << c.what;
        if (c.boxes > 0) {
            EXPECT_EQ(asked[0].title, "Geänderte Einstellung übertragen?") << c.what;
            EXPECT_EQ(asked[0].text, "Es wurden Änderungen an der Einstellung vorgenommen!\r\n\r\nÄnderungen jetzt übertragen?");
            EXPECT_EQ(asked[0].type, gui::MsgType::Warning);
            EXPECT_EQ(asked[0].buttons, unsigned(gui::mbYes | gui::mbNo | gui::mbCancel));
        }
        if (c.boxes > 1) {
            EXPECT_EQ(asked[1].title, "Einstellfenster jetzt schließen?");
            EXPECT_EQ(asked[1].text, "Die Einstellungen sollen beendet werden.\r\n\r\nFenster jetzt schließen?");
            EXPECT_EQ(asked[1].type, gui::MsgType::Confirmation);
        }
        EXPECT_EQ(form->isVisible(), !c.closed) << c.what;
        // Showing a window that is already visible has no effect in Qt, so a case that stayed open
        // must be hidden for the next one to go through the opening again.
        form->hide();
    }
}

TEST_F(SetupDialogLifecycle, EscIsTheCloseButtonAndTheCloseBoxClosesAtOnce)
{
    form->show();
    form->TimerStartUpTimer();
    form->SetChecked(C::RadioButtonIsFahrenheit, true);
    Answers = {gui::mrCancel};
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &esc);
    EXPECT_EQ(gui::AskedMessages().size(), 1u);
    EXPECT_TRUE(form->isVisible());
    gui::ClearAskedMessages();
    // The Fahrenheit change is still in EditImage, as Cancel discarded nothing, so the missing
    // question comes from the way of closing and not from an unchanged image.
    form->close();
    EXPECT_TRUE(gui::AskedMessages().empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SetupDialogLifecycle, SetClockRefusesWhileRecordingAndReadsTheClockAfterASend)
{
    auto *button = control<QAbstractButton>(C::BitBtnSetRtc);
    SetFlag(holder.ReadImage, "ISLOG", true);
    bool disabledMeanwhile = false;
    // Replaces the fixture's scripted answers for the rest of this test. The button is sampled
    // while the box is open, because it is enabled again once the click handler returns.
    gui::SetMessageResponder([&](const gui::MessageRequest &) {
        disabledMeanwhile = !button->isEnabled();
        return int(gui::mrOk);
    });
    form->BitBtnSetRtcClick();
    EXPECT_EQ(messagesAsked(), QStringList{msgNoTimeSetWhileRunning});
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(count("LOG:CMD 20"), 0);
    EXPECT_FALSE(clock->isVisible());

    // Idle: the clock dialog; its Cancel sends nothing and reads nothing again.
    SetFlag(holder.ReadImage, "ISLOG", false);
    WhenShown(clock.get(), [&] { clock->ButtonCancel->click(); });
    form->BitBtnSetRtcClick();
    EXPECT_EQ(count("LOG:CMD 20"), 0);
    EXPECT_EQ(count("LOG:CMD 21"), 1) << "only the dialog's own clock read";
    // Clears the cancelled round's clock read, so that the three reads expected below belong to
    // the sent clock alone.
    sim.ClearTranscript();

    // A sent clock is read back once more by the button.
    WhenShown(clock.get(), [&] {
        // The manual source is chosen before the values are entered. Date and time come from two
        // pickers and are joined for sending: 1 June 2021 and 08:30 give the one moment whose
        // logger seconds are expected in the command.
        clock->RadioButtonSetFromManual->setChecked(true);
        clock->DateTimePickerDate->SetDateTime(platform::EncodeDate(2021, 6, 1));
        clock->DateTimePickerTime->SetDateTime(platform::EncodeTime(8, 30, 0, 0));
        clock->ButtonTransmitDateTime->click();
    });
    form->BitBtnSetRtcClick();
    EXPECT_EQ(count("LOG:CMD 20 " + QString::number(QZLogDecode.DateTimeToLoggerSeconds(
                                       platform::EncodeDateTime(2021, 6, 1, 8, 30, 0)))),
              1);
    EXPECT_EQ(count("LOG:CMD 21"), 3) << "the dialog's read, its read after the send, the button's";
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(SetupDialogLifecycle, ControlReadReadsWhatTheButtonSays)
{
    const QString byteSGet = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::ByteS));
    const QString stringSGet = QStringLiteral("LOG:GET %1").arg(model.AreaAddress(ImageArea::StringS));
    // Before any transfer no area is written: nothing is read, the controls
    // are filled from EditImage again.
    SetElement(holder.EditImage, "RTCMEAS", 7200);
    form->ButtonReadRefreshClick();
    EXPECT_EQ(sent(byteSGet), 0);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "02:00:00");
    EXPECT_TRUE(control(C::ButtonReadRefresh)->isEnabled());

    // "alles lesen ...": the four parameter areas, and what the logger holds shows.
    model.SetElement("RTCMEAS", 30);
    control<QCheckBox>(C::CheckBoxReadAll)->setChecked(true);
    // The logger now holds 30 while EditImage still holds 7200, so 00:00:30 can appear only if the
    // areas were really read and copied on to the controls.
    form->ButtonReadRefreshClick();
    EXPECT_EQ(sent(byteSGet), 1);
    EXPECT_EQ(sent(stringSGet), 1);
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:00:30");
    EXPECT_TRUE(messagesAsked().isEmpty());

    // A failed read: the message, the controls stay, the button is usable again.
    simlogger::Fault refuse;
    refuse.kind = simlogger::FaultKind::Refuse;
    refuse.prefix = byteSGet.toLatin1();
    refuse.count = 3;
    sim.AddFault(refuse);
    // A value differing from the shown 30 seconds: had the failed read still refilled the controls
    // from the logger, 00:00:45 would appear.
    model.SetElement("RTCMEAS", 45);
    form->ButtonReadRefreshClick();
    EXPECT_EQ(messagesAsked(), QStringList{"Fehler beim Lesen der Strukturen"});
    EXPECT_EQ(form->Text(C::MaskEditInterval), "00:00:30");
    EXPECT_TRUE(control(C::ButtonReadRefresh)->isEnabled());
}

TEST_F(SetupDialogLifecycle, ExpertTabsAndThePatternTab)
{
    form->SetExpertTabs(true);
    EXPECT_TRUE(form->IsVisible(C::TabSheetGarbage));
    EXPECT_TRUE(form->IsVisible(C::TabSheetBlinkAndBeep));
    // Filling decides the pattern tab anew from the patterns in EditImage and overrides what the
    // expert switch showed, but leaves the recycle bin tab alone.
    form->SettingsToControls();
    EXPECT_TRUE(form->IsVisible(C::TabSheetGarbage));
    EXPECT_FALSE(form->IsVisible(C::TabSheetBlinkAndBeep)) << "the factory pattern is a plain on-time";
    // The box swaps two ways of entering a signal: ticked, the pattern tab appears and the plain
    // on-time field is locked; unticked, the reverse.
    control<QCheckBox>(C::CheckBoxUsePattern)->setChecked(true);
    EXPECT_TRUE(form->IsVisible(C::TabSheetBlinkAndBeep));
    EXPECT_FALSE(control(C::EditBlinkRedOnAlarmPeriod)->isEnabled());
    control<QCheckBox>(C::CheckBoxUsePattern)->setChecked(false);
    EXPECT_FALSE(form->IsVisible(C::TabSheetBlinkAndBeep));
    EXPECT_TRUE(control(C::EditBlinkRedOnAlarmPeriod)->isEnabled());
    form->SetExpertTabs(false);
    EXPECT_FALSE(form->IsVisible(C::TabSheetGarbage));

    // Outside expert mode a free pattern still offers its tab.
    SetElement(holder.EditImage, "BeepS.PATTERN[0]", 0b101);
    form->SettingsToControls();
    EXPECT_TRUE(form->IsVisible(C::TabSheetBlinkAndBeep));
    EXPECT_FALSE(form->IsVisible(C::TabSheetGarbage));
    EXPECT_EQ(form->Text(C::EditBeepOnErrPeriod), "0,5");
    // The up-down control counts in tenths of a second, so position 5 stands beside the text 0,5
    // with the German decimal comma.
    EXPECT_EQ(form->Position(C::UpDownBeepOnErrPeriod), 5);
}

TEST(SetupPatterns, FreePatternsAndOnTimes)
{
    // Slots are half seconds, numbered from bit 0 of the first word through to the second word. In
    // this table onTenths is the slot after the last lit one times 5: 0x00000F0F ends at slot 11,
    // giving 12 * 5 = 60. With nothing lit the result is 5, the length of one slot.
    struct Case {
        uint32_t pattern0, pattern1;
        bool free;
        int onTenths;
    };
    const Case cases[] = {
        {0x000000FF, 0, false, 40},   // slots 0 to 7
        {0x000000FE, 0, false, 40},   // slots 1 to 7: slot 0 is never a gap
        {0x000000F0, 0, true, 40},    // slots 4 to 7
        {0x00000F0F, 0, true, 60},    // slots 0 to 3 and 8 to 11
        {0, 0, false, 5},             // nothing on
        {0xFFFFFFFF, 0x1, false, 165},
        {0, 0x00000F00, true, 220},   // an empty first word is passed over; slot 32 is the gap
        {0x1, 0, false, 5},
    };
    for (const Case &c : cases) {
        // No case expects -1, so a call that left the output unset would fail.
        int onTenths = -1;
        EXPECT_EQ(SetupNew::ExaminePattern(c.pattern0, c.pattern1, onTenths), c.free) << std::hex << c.pattern0;
        EXPECT_EQ(onTenths, c.onTenths) << std::hex << c.pattern0;
    }
}

TEST(SetupPatterns, NextFullHourIsMoreThanTwoMinutesAhead)
{
    // ahead adds whole hours to the result. 10:57:30 is two and a half minutes before 11:00 and
    // gets it; 10:58:30 is too close and moves on to 12:00. expectedHour counts from midnight of
    // the given day and may therefore pass 24.
    struct Case {
        int h, m, s, ahead;
        int expectedHour;
    };
    const Case cases[] = {
        {10, 57, 30, 0, 11}, {10, 58, 30, 0, 12}, {10, 57, 30, 1, 12}, {10, 58, 30, 1, 13}, {10, 0, 0, 0, 11},
        {23, 59, 0, 0, 25},   // the next day's 01:00
    };
    const platform::TDateTime day = platform::EncodeDate(2024, 3, 9);
    for (const Case &c : cases) {
        const platform::TDateTime next = SetupNew::NextFullHour(day + platform::EncodeTime(c.h, c.m, c.s, 0), c.ahead);
        // Times are fractions of a day, so hours are divided by 24 and compared with a tolerance;
        // 1e-9 of a day is less than a tenth of a millisecond.
        EXPECT_NEAR(next, day + c.expectedHour / 24.0, 1e-9) << c.h << ":" << c.m << ":" << c.s << " +" << c.ahead;
    }
}
