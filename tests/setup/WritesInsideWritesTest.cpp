// A press that comes in while a write lets events run (the user's second
// click, a close) never starts another exchange inside it: each window's
// write sends, says and leaves behind exactly what it does alone, and the
// press is either dropped (a second write) or follows the write (a close).
#include "SmallLoggerFixture.h"

#include "platform/DateTime.h"
#include "platform/Events.h"
#include "setup/FormSensCal.h"

#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

using C = SetupControl;
namespace gui = platform::gui;

namespace {

// What a write left behind: its commands, its boxes, and the window's state.
struct Outcome {
    QStringList sent;
    QStringList messages;
    QString state;
};

// EXPECT_EQ on two outcomes needs this. All three parts must match, so a press that adds one
// command, raises one extra box or leaves the window in another state fails its case.
bool operator==(const Outcome &a, const Outcome &b)
{
    return a.sent == b.sent && a.messages == b.messages && a.state == b.state;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Outcome. Without it a failed comparison would print raw bytes.
void PrintTo(const Outcome &o, std::ostream *out)
{
    *out << "sent: " << o.sent.join(", ").toStdString() << "\nmessages: " << o.messages.join(" | ").toStdString()
         << "\nstate: " << o.state.toStdString();
}

} // namespace

class WritesInsideWrites : public SmallLoggerTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the link and the image holder handed to the
        // calibration window below come from the fixture.
        SmallLoggerTest::SetUp();
        cal = std::make_unique<TFormSensCal>();
        cal->Logic().SetLink(&link);
        cal->Logic().SetImageHolder(&holder);
    }
    void TearDown() override
    {
        // The clock case replaces the program-wide clock and never restores it itself, so it is
        // put back here even when an assertion ended the test early.
        platform::SetClockOverride({});
        // The window was given pointers to the fixture's link and holder, so it goes before the
        // base tears down.
        cal.reset();
        SmallLoggerTest::TearDown();
    }

    struct Case {
        const char *what;
        std::function<void()> open;     // the window shown and changed, ready to write
        std::function<void()> write;    // the press that starts the write
        // Compared as a prefix: "LOG:SET" matches the first sent line that begins with it,
        // whatever follows.
        QString pressAfter;             // the second press comes once this line was sent ...
        std::function<void()> press;    // ... and is this one
        std::function<QString()> state;
    };

    // Runs one case from opening to settled state. The press comes from a timer, so it can only
    // land inside the write if the write itself processes events.
    Outcome run(const Case &c, bool withPress)
    {
        c.open();
        gui::ClearAskedMessages();
        // Opening may already have talked to the logger. Those lines must neither count as sent by
        // the write nor set off the press early.
        sim.ClearTranscript();
        bool writing = true;
        m_pressedInside = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const QStringList sent = sim.TranscriptText();
            // True for an empty transcript as well, so the timer keeps polling until the awaited
            // line appears.
            if (std::none_of(sent.begin(), sent.end(), [&](const QString &line) { return line.startsWith(c.pressAfter); }))
                return;
            // Stopped before the press, since the press may process events too and a further tick
            // would then press again.
            poll.stop();
            // Records whether write() was still on the stack at the moment of the press.
            m_pressedInside = writing;
            c.press();
        });
        if (withPress)
            poll.start();
        c.write();
        writing = false;
        // If the awaited line never came, this keeps a late press out of the wait below, and
        // m_pressedInside stays false.
        poll.stop();
        // What a press left to follow the write gets its turn.
        platform::SleepProcessing(3 * PortTurn::kPortWaitMs);
        return {writesAndCommands(), messagesAsked(), c.state()};
    }

    QPushButton *button(SetupDialogForm *f, C c) const { return qobject_cast<QPushButton *>(f->Widget(c)); }
    QString visible(QWidget *w) const { return w->isVisible() ? QStringLiteral("shown") : QStringLiteral("closed"); }

    std::unique_ptr<TFormSensCal> cal;
    bool m_pressedInside = false;
};

TEST_F(WritesInsideWrites, APressDuringAWriteStartsNoSecondExchange)
{
    const QString firstSet = QStringLiteral("LOG:SET");
    auto openSetup = [this](bool recording) {
        // The inner lambda runs long after openSetup has returned, so it holds its own copy of
        // recording.
        return [this, recording] {
            model.Reset(simlogger::Model::Corvik);
            model.SetRecording(recording);
            ReadLogger();
            form->show();
            if (recording)
                WhenShown(inUse.get(), [this] { inUse->close(); });
            form->TimerStartUpTimer();
            // Several groups of several areas.
            form->SetText(C::EditAlarmTintLo, "14,0");
            form->Logic().EditAlarmTintLoExit();
            form->SetChecked(C::CheckBoxNoMute, false);
            form->SetText(C::EditRtcMeasDisp, "20");
            form->Logic().TabSheetMessagesShow();
            form->SetText(C::EditLocation, QString::fromUtf8("Kühlhaus Süd"));
        };
    };
    auto setupState = [this] {
        return visible(form.get()) + (holder.IsModified() ? " modified" : " as written")
            + QStringLiteral(" mask %1").arg(form->Logic().WrittenAreasMask);
    };
    auto transfer = [this] { button(form.get(), C::ButtonExecuteTransmission)->click(); };

    const Case cases[] = {
        {"setup: Close, Yes", openSetup(false), transfer, firstSet, [this] { button(form.get(), C::ButtonClose)->click(); },
         setupState},
        {"setup: Stop", openSetup(true), transfer, firstSet,
         [this] {
             // Arranged before the click, so that the answer is ready when the question shows.
             WhenShown(inUseQuestion.get(), [this] {
                 inUseQuestion->RadioButtonStopGo->click();
                 inUseQuestion->Button2->click();
             });
             button(form.get(), C::ButtonStopLogger)->click();
         },
         setupState},
        {"names: Close, Yes",
         [this] {
             ReadKind(simlogger::Model::Corvik);
             defineNames->show();
             defineNames->SetText(C::EditCompany, "Firma Nord");
             defineNames->SetText(C::EditHistory1, "Halle 7");
         },
         [this] { button(defineNames.get(), C::ButtonExecuteTransmission)->click(); }, firstSet,
         [this] { button(defineNames.get(), C::ButtonClose)->click(); },
         [this] { return visible(defineNames.get()) + (holder.StringsModified() ? " modified" : " as written"); }},
        {"calibration: Berechnen und speichern again",
         [this] {
             model.Reset(simlogger::Model::Corvik);
             ReadLogger();
             cal->show();
             for (SensorGroup g : {SensorGroup::TempInt, SensorGroup::TempExt})
                 for (int point = 1; point <= kCalibrationPoints; ++point) {
                     // With the line below, each point gets a deviation of 0,40: point 1 is set to
                     // 10,00 and measured as 10,40.
                     cal->Grid(g)->item(point, kNewSetPoint)->setText(QString::number(point * 10) + ",00");
                     cal->Grid(g)->item(point, kNewMeasured)->setText(QString::number(point * 10) + ",40");
                 }
         },
         [this] { cal->ButtonCalcAndSave->click(); }, firstSet, [this] { cal->ButtonCalcAndSave->click(); },
         [this] { return visible(cal.get()); }},
        {"clock: Abbrechen",
         [this] {
             model.Reset(simlogger::Model::Corvik);
             ReadLogger();
             // The PC clock stands still, so that both runs send the same time.
             platform::SetClockOverride([] { return platform::EncodeDateTime(2024, 5, 1, 12, 0, 0); });
             clock->show();
             clock->RadioButtonSetFromPC->setChecked(true);
         },
         [this] { clock->ButtonTransmitDateTime->click(); }, QStringLiteral("LOG:CMD 20"),
         [this] { clock->ButtonCancel->click(); },
         [this] {
             return visible(clock.get()) + QStringLiteral(" result %1 transmitted %2").arg(clock->result()).arg(clock->Transmitted);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The undisturbed run comes first and is the yardstick. Each run calls open() again, so
        // both start from a freshly prepared window.
        const Outcome alone = run(c, false);
        // Two runs that sent nothing would compare equal and prove nothing.
        ASSERT_FALSE(alone.sent.isEmpty());
        const Outcome pressed = run(c, true);
        // Guards the comparison below, which would also hold if the press had never come or had
        // come only after the write.
        EXPECT_TRUE(m_pressedInside) << "the second press came inside the write";
        EXPECT_EQ(pressed, alone);
        for (QWidget *w : std::initializer_list<QWidget *>{form.get(), defineNames.get(), cal.get(), clock.get()})
            w->hide();
    }
}
