// The LED and beeper controls of the display-logger setup dialog: the cycle
// and on-time rules of both tabs, the typed cycle checked on leaving, the
// pattern rows sized to the cycle, and cycles, on-times and free patterns
// transferred to the simulated logger and read back.
#include "SetupFixture.h"

#include "setup/SettingsTransfer.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolButton>

using C = SetupControl;
using platform::gui::UpDown;

namespace {
// The transfer as the dialog's "Einstellungen übertragen" runs it.
class FormTransfer : public SetupTransferDialog {
public:
    explicit FormTransfer(TFormSetupNew &form) : m_form(form) {}
    void ControlsToSettings() override { m_form.ControlsToSettings(); }
    void SettingsToControls() override { m_form.SettingsToControls(); }
    bool StartImmediately() const override { return m_form.IsChecked(C::RadioButtonStartImmediate); }
    void SetTransmissionEnabled(bool) override {}
    void CloseDialog() override {}
    unsigned char AskLoggerInUse() override { return 255; }
    void FollowLoggerState() override { m_form.Logic().FollowLoggerState(); }
    void SetStatusText(const QString &) override {}

private:
    TFormSetupNew &m_form;
};
} // namespace

class SetupLedBeeper : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        model.Reset(simlogger::Model::Corvik);
        ASSERT_NO_FATAL_FAILURE(ReadLogger());
        form->SettingsToControls();
    }
    void type(C edit, const QString &text) { control<QLineEdit>(edit)->setText(text); }
    QString text(C control) const { return form->Text(control); }
    UpDown *upDown(C c) const { return control<UpDown>(c); }
    // The focus goes from the edit to another control of the dialog.
    void leave(C edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(control(edit), &out);
    }
    // The user's arrow of an up-down.
    void arrowUp(C c) { upDown(c)->findChildren<QToolButton *>().first()->click(); }
    // The width in which an edit or a framed label draws its text, by the
    // style's own geometry: inside the frame, less the text margins and what
    // Qt keeps free before the text (an edit's fixed margin, a label's indent).
    static double textRoom(QWidget *w)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
            const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            constexpr int kQtMarginBeforeText = 2;
            return contents.width() - edit->textMargins().left() - edit->textMargins().right() - kQtMarginBeforeText;
        }
        auto *label = qobject_cast<QLabel *>(w);
        int indent = label->indent();
        if (indent < 0)
            indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin() : 0;
        return label->contentsRect().width() - 2 * label->margin() - std::max(indent, 0);
    }
};

// A cycle on "Grenzwerte" limits the on-time to half a second below it (at
// most 10 s) and shows on "Blink&&Beep" too; below 11 s the on-time is shown
// again as its up-down now holds it.
TEST_F(SetupLedBeeper, TheAlarmCycleLimitsTheOnTimeAndIsTheBlinkTabsCycle)
{
    struct Case {
        C cycleEdit, onTime, onTimeEdit, patternCycle;
        const char *cycle;
        int onTimeBefore;
        int max;
        const char *onTimeShown;   // nullptr: the edit keeps what it showed
    };
    const Case cases[] = {
        {C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod, C::UpDownLedRdCycle, "3", 40, 25, "2,5"},
        {C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod, C::UpDownLedRdCycle, "12", 40, 100, nullptr},
        {C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod, C::UpDownLedRdCycle, "1", 10, 5, "0,5"},
        {C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod, C::UpDownLedRdCycle, "10", 15, 95, "1,5"},
        {C::EditBeepOnErr, C::UpDownBeepOnErrPeriod, C::EditBeepOnErrPeriod, C::UpDownBeepCycle, "0", 30, 0, "0,0"},
        {C::EditBeepOnErr, C::UpDownBeepOnErrPeriod, C::EditBeepOnErrPeriod, C::UpDownBeepCycle, "5", 30, 45, "3,0"},
        {C::EditBeepOnErr, C::UpDownBeepOnErrPeriod, C::EditBeepOnErrPeriod, C::UpDownBeepCycle, "127", 30, 100, nullptr},
    };
    for (const Case &c : cases) {
        type(c.cycleEdit, QStringLiteral("20"));
        form->SetPosition(c.onTime, c.onTimeBefore);
        form->SetText(c.onTimeEdit, QStringLiteral("7,0"));
        type(c.cycleEdit, QString::fromLatin1(c.cycle));
        EXPECT_EQ(upDown(c.onTime)->Max(), c.max) << c.cycle;
        EXPECT_EQ(text(c.onTimeEdit), c.onTimeShown ? QString::fromLatin1(c.onTimeShown) : QStringLiteral("7,0")) << c.cycle;
        EXPECT_EQ(form->Position(c.patternCycle), QString::fromLatin1(c.cycle).toInt()) << c.cycle;
    }
}

// A typed on-time comes to whole half seconds; the beeper's to 10 s at most.
TEST_F(SetupLedBeeper, TypedOnTimesComeToHalfSeconds)
{
    struct Case {
        C edit;
        const char *typed, *shown;
    };
    const Case cases[] = {
        {C::EditBeepOnErrPeriod, "1,3", "1,5"},       {C::EditBlinkRedOnAlarmPeriod, "1,2", "1,0"},
        {C::EditBlinkRedOnAlarmPeriod, "0,7", "0,5"}, {C::EditBeepOnErrPeriod, "12", "10,0"},
        {C::EditBlinkRedOnAlarmPeriod, "12", "12"},   {C::EditBeepOnErrPeriod, "2,5", "2,5"},
        {C::EditBlinkRedOnAlarmPeriod, "kurz", "kurz"}, {C::EditBeepOnErrPeriod, "10,3", "10,0"},
    };
    for (const Case &c : cases) {
        type(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.edit), QString::fromLatin1(c.shown)) << SetupControlName(c.edit) << " " << c.typed;
    }
}

// The on-time's arrows count tenths in steps of half a second; code that
// sets a position shows nothing.
TEST_F(SetupLedBeeper, OnTimeArrowsShowTheirPositionInSeconds)
{
    form->SetChecked(C::CheckBoxAlarmTintLo, true);   // the alarm output is usable with an alarm on
    type(C::EditBlinkRedOnAlarm, QStringLiteral("12"));
    form->SetPosition(C::UpDownBlinkRedOnAlarmPeriod, 10);
    form->SetText(C::EditBlinkRedOnAlarmPeriod, QStringLiteral("4,0"));
    EXPECT_EQ(text(C::EditBlinkRedOnAlarmPeriod), "4,0");
    arrowUp(C::UpDownBlinkRedOnAlarmPeriod);
    EXPECT_EQ(form->Position(C::UpDownBlinkRedOnAlarmPeriod), 15);
    EXPECT_EQ(text(C::EditBlinkRedOnAlarmPeriod), "1,5");
    arrowUp(C::UpDownBeepOnErrPeriod);
    EXPECT_EQ(text(C::EditBeepOnErrPeriod), "0,5");
}

// "Blinkzyklus: " and "Beepzyklus: " set the cycle of "Grenzwerte" and size
// the pattern rows; a cycle the rows cannot show is replaced on leaving.
TEST_F(SetupLedBeeper, TheBlinkTabsCycleSizesThePatternRowsAndIsCheckedOnLeaving)
{
    // Fonts lay out in fractions of a pixel: a row is right when the room it
    // gives its text is within a pixel of that many slots.
    const auto expectSlots = [this](C row, int count) {
        QWidget *w = control(row);
        const QFontMetricsF metrics(w->font());
        const double room = textRoom(w);
        const double needed = metrics.horizontalAdvance(QString(count, QLatin1Char('0')));
        EXPECT_GE(room, needed - 0.01) << SetupControlName(row) << ": the last of " << count << " slots is cut";
        EXPECT_LT(room, needed + 1) << SetupControlName(row) << ": more than " << count << " slots";
    };
    type(C::EditLedRdCycle, QStringLiteral("20"));
    EXPECT_EQ(text(C::EditBlinkRedOnAlarm), "20");
    EXPECT_TRUE(form->IsVisible(C::EditBlinkLedRdPatt_1));
    EXPECT_TRUE(form->IsVisible(C::LabelLedRdPatt_1));
    for (C row : {C::EditBlinkLedRdPatt_0, C::StaticTextLedRdPatt_0})
        expectSlots(row, 32);
    for (C row : {C::EditBlinkLedRdPatt_1, C::StaticTextLedRdPatt_1})
        expectSlots(row, 8);
    const int full = control(C::EditBlinkLedRdPatt_0)->width();
    const int eight = control(C::EditBlinkLedRdPatt_1)->width();
    EXPECT_GT(full, eight);
    EXPECT_LE(std::abs(control(C::StaticTextLedRdPatt_0)->width() - control(C::StaticTextLedRdPatt_1)->width()
                       - (full - eight)), 1) << "the copies follow the rows";

    type(C::EditLedRdCycle, QStringLiteral("4"));
    EXPECT_EQ(text(C::EditBlinkRedOnAlarm), "4");
    EXPECT_FALSE(form->IsVisible(C::EditBlinkLedRdPatt_1));
    EXPECT_FALSE(form->IsVisible(C::StaticTextLedRdPatt_1));
    EXPECT_FALSE(form->IsVisible(C::LabelLedRdPatt_1));
    EXPECT_LE(std::abs(control(C::EditBlinkLedRdPatt_0)->width() - eight), 1) << "4 s are 8 slots";
    for (C row : {C::EditBlinkLedRdPatt_0, C::StaticTextLedRdPatt_0})
        expectSlots(row, 8);

    struct Case {
        C edit, other;
        const char *typed, *after;
        const char *message;
    };
    const Case cases[] = {
        {C::EditLedRdCycle, C::EditBlinkRedOnAlarm, "40", "32", "Eingabefehler: Wert wird auf 32 sec gesetzt"},
        {C::EditBeepCycle, C::EditBeepOnErr, "0", "0", nullptr},
        {C::EditBeepCycle, C::EditBeepOnErr, "32", "32", nullptr},
        {C::EditBeepCycle, C::EditBeepOnErr, "zwei", "1", "Eingabefehler: Wert wird auf 1 sec gesetzt"},
        {C::EditLedRdCycle, C::EditBlinkRedOnAlarm, "", "1", "Eingabefehler: Wert wird auf 1 sec gesetzt"},
    };
    for (const Case &c : cases) {
        platform::gui::ClearAskedMessages();
        type(c.edit, QString::fromLatin1(c.typed));
        leave(c.edit);
        EXPECT_EQ(text(c.edit), QString::fromLatin1(c.after)) << c.typed;
        EXPECT_EQ(text(c.other), QString::fromLatin1(c.after)) << c.typed;
        EXPECT_EQ(messagesAsked(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.typed;
    }
}

// Cycles, on-times and free patterns go through EditImage and the transfer to
// the logger and come back from a fresh read; a stored pattern that no
// on-time makes ticks CheckBoxUsePattern.
TEST_F(SetupLedBeeper, CyclesOnTimesAndPatternsComeBackFromTheLogger)
{
    struct Case {
        const char *what;
        bool usePattern;
        const char *ledCycle, *ledOnTime, *ledRow0, *ledRow1;
        const char *beepCycle, *beepOnTime, *beepRow0;
        long long ledLoop, led0, led1, beepLoop, beep0;
    };
    const Case cases[] = {
        {"on-times", false, "3", "2,5", "", "", "12", "10,0", "", 6, 0x1F, 0, 24, 0xFFFFF},
        {"long LED on-time", false, "30", "20,0", "", "", "1", "0,5", "", 60, 0xFFFFFFFF, 0xFF, 2, 0x1},
        {"free patterns", true, "20", "0,5", "10100000000000000000000000000001", "11110000", "5", "0,5", "0110011",
         40, 0x80000005, 0x0F, 10, 0x66},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::gui::ClearAskedMessages();
        holder.CopyEditableAreasToEdit();
        form->SettingsToControls();
        control<QCheckBox>(C::CheckBoxUsePattern)->setChecked(c.usePattern);
        type(C::EditLedRdCycle, QString::fromLatin1(c.ledCycle));
        type(C::EditBeepCycle, QString::fromLatin1(c.beepCycle));
        if (c.usePattern) {
            type(C::EditBlinkLedRdPatt_0, QString::fromLatin1(c.ledRow0));
            type(C::EditBlinkLedRdPatt_1, QString::fromLatin1(c.ledRow1));
            type(C::EditBeepPatt_0, QString::fromLatin1(c.beepRow0));
            type(C::EditBeepPatt_1, QString());
        } else {
            type(C::EditBlinkRedOnAlarmPeriod, QString::fromLatin1(c.ledOnTime));
            type(C::EditBeepOnErrPeriod, QString::fromLatin1(c.beepOnTime));
        }
        FormTransfer transfer(*form);
        uint32_t transferValue = 0;
        uint8_t writtenAreas = 0;
        ExecuteSetupTransfer(link, holder, transfer, transferValue, writtenAreas);
        EXPECT_EQ(messagesAsked(), QStringList{msgTransmissionSuccessful});
        EXPECT_EQ(model.Element("BLINKREDONALARM"), QByteArray(c.ledCycle).toInt());
        EXPECT_EQ(model.Element("BlinkLedRdS.LOOP"), c.ledLoop);
        EXPECT_EQ(model.Element("BlinkLedRdS.PATTERN[0]"), c.led0);
        EXPECT_EQ(model.Element("BlinkLedRdS.PATTERN[1]"), c.led1);
        EXPECT_EQ(model.Element("BEEPONERR"), QByteArray(c.beepCycle).toInt());
        EXPECT_EQ(model.Element("BeepS.LOOP"), c.beepLoop);
        EXPECT_EQ(model.Element("BeepS.PATTERN[0]"), c.beep0);

        // A fresh read fills the dialog with what the logger holds.
        control<QCheckBox>(C::CheckBoxUsePattern)->setChecked(!c.usePattern);
        ASSERT_TRUE(link.ReadAreas(kAllAreas));
        holder.CopyEditableAreasToEdit();
        form->SettingsToControls();
        EXPECT_EQ(form->IsChecked(C::CheckBoxUsePattern), c.usePattern);
        EXPECT_EQ(form->IsVisible(C::TabSheetBlinkAndBeep), c.usePattern);
        EXPECT_EQ(text(C::EditBlinkRedOnAlarm), c.ledCycle);
        EXPECT_EQ(text(C::EditLedRdCycle), c.ledCycle);
        EXPECT_EQ(text(C::EditBeepOnErr), c.beepCycle);
        EXPECT_EQ(text(C::EditBeepCycle), c.beepCycle);
        if (c.usePattern) {
            EXPECT_EQ(text(C::EditBlinkLedRdPatt_0), QString::fromLatin1(c.ledRow0));
            EXPECT_EQ(text(C::EditBlinkLedRdPatt_1), QString::fromLatin1(c.ledRow1).leftJustified(32, '0'));
            EXPECT_EQ(text(C::StaticTextBeepPatt_0), QString::fromLatin1(c.beepRow0).leftJustified(32, '0'));
        } else {
            EXPECT_EQ(text(C::EditBlinkRedOnAlarmPeriod), c.ledOnTime);
            EXPECT_EQ(text(C::EditBeepOnErrPeriod), c.beepOnTime);
        }
        // What is shown is what the logger holds: written back unchanged.
        form->ControlsToSettings();
        EXPECT_FALSE(holder.IsModified());
    }
}

// A pattern row shows its first slot at its left edge when the dialog fills
// it and when the cycle resizes it: 11010000 with a cycle of 4 s reads so.
TEST_F(SetupLedBeeper, APatternRowShowsItsFirstSlotsWhenFilledAndResized)
{
    SetElement(holder.EditImage, "BlinkLedRdS.PATTERN[0]", 0b1011);   // a free pattern, slot 0 first
    SetElement(holder.EditImage, "BlinkLedRdS.LOOP", 8);
    SetElement(holder.EditImage, "BLINKREDONALARM", 4);
    form->show();
    auto *pages = form->findChild<QTabWidget *>();
    ASSERT_TRUE(pages);
    auto *row = control<QLineEdit>(C::EditBlinkLedRdPatt_0);
    const auto expectFirstSlotsShown = [row](const char *when) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(row->text().startsWith("11010000")) << when;
        EXPECT_EQ(row->cursorPosition(), 0) << when;
        // The slot at the row's left edge is the first: the text is not scrolled.
        EXPECT_EQ(row->cursorPositionAt(QPoint(row->contentsRect().left() + 3, row->height() / 2)), 0) << when;
    };
    form->SettingsToControls();
    ASSERT_TRUE(form->IsVisible(C::TabSheetBlinkAndBeep));
    pages->setCurrentWidget(form->Widget(C::TabSheetBlinkAndBeep));
    expectFirstSlotsShown("filled");
    type(C::EditLedRdCycle, QStringLiteral("20"));
    expectFirstSlotsShown("widened");
    type(C::EditLedRdCycle, QStringLiteral("4"));
    expectFirstSlotsShown("narrowed");
}
