/*
 * Drives three small link dialogs as a user would, by key presses, button clicks and the close
 * box, and checks the resulting choice, texts or callbacks. Since exec() and the port wait block
 * the test, each interaction is queued beforehand with whenShown or a single-shot timer and runs
 * inside the event loop of the blocking call. Checks on the outcome follow once that call has
 * returned.
 */
#include "link/dialogs/FormLogInUseMsg.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "link/dialogs/FormWaitForService.h"
#include "platform/LanguageText.h"

#include <QLabel>
#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qzlink;

namespace {
// Delivers the press straight to the widget and returns after it was handled, so the test needs
// neither keyboard focus nor an active window.
void pressKey(QWidget &w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// Runs f once the modal dialog has appeared.
void whenShown(QDialog &dialog, std::function<void()> f)
{
    // The dialog owns the timer, so a poll that never saw it visible goes away with it.
    auto *poll = new QTimer(&dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, f] {
        if (dialog.isVisible()) {
            // Stopped before f runs: f may process events itself, and another tick would then run
            // it twice. Deletion is deferred because the timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            f();
        }
    });
    poll->start();
}
}

TEST(LoggerInUse, KeysAndButtonsGiveTheirChoice)
{
    TFormLoggerInUse form;
    struct Case { const char *what; std::function<void()> act; int choice; };
    // One form serves all cases, so each also starts from what the last one left. Closing by the
    // box keeps the radio button's choice (2), while Esc and Abbrechen both give 255.
    const Case cases[] = {
        {"Enter", [&] { pressKey(form, Qt::Key_Return); }, 1},
        {"Esc", [&] { pressKey(form, Qt::Key_Escape); }, 255},
        {"stop only, close box", [&] { form.RadioButtonStopGo->setChecked(true); form.close(); }, 2},
        {"go on, Weiter", [&] { form.RadioButtonNoStopGo->setChecked(true); form.Button2->click(); }, 3},
        {"stop and read, Abbrechen", [&] { form.ButtonCancel->click(); }, 255},
    };
    for (const Case &c : cases) {
        form.Choice = 77;   // a left-over value; showing resets it to 1
        whenShown(form, c.act);
        form.exec();
        EXPECT_EQ(form.Choice, c.choice) << c.what;
        // Tests the radio button only for Enter, the one case that expects 1; for the others the
        // right-hand side is already true.
        EXPECT_TRUE(form.RadioButtonStopReadGo->isChecked() || c.choice != 1) << c.what;
    }
}

TEST(LoggerInUse, ShowingResetsChoiceAndTheWarnBoxFollows)
{
    TFormLoggerInUse form;
    whenShown(form, [&] {
        EXPECT_EQ(form.Choice, 1);
        EXPECT_FALSE(form.CheckBox1->isEnabled());
        form.RadioButtonStopGo->setChecked(true);
        EXPECT_TRUE(form.CheckBox1->isEnabled());
        EXPECT_TRUE(form.CheckBox1->isChecked());
        form.RadioButtonStopReadGo->setChecked(true);
        EXPECT_FALSE(form.CheckBox1->isEnabled());
        EXPECT_FALSE(form.CheckBox1->isChecked());
        form.RadioButtonNoStopGo->setChecked(true);
        form.close();
    });
    form.exec();
    // The 3 comes from the radio button checked just before close(), which leaves the choice as it
    // is.
    EXPECT_EQ(form.Choice, 3);
    // Shown again with the last radio button still checked: back to 1.
    whenShown(form, [&] { form.close(); });
    form.exec();
    EXPECT_EQ(form.Choice, 1);
}

TEST(WaitForService, ClosesWhenTheRefreshReleasesThePort)
{
    TFormWaitForService form;
    bool refreshOwns = true;
    int lampIdle = 0;
    form.RefreshOwnsPort = [&] { return refreshOwns; };
    form.ClearRefreshOwnsPort = [&] { refreshOwns = false; };
    form.ShowAutoRunLampIdle = [&] { ++lampIdle; };

    // The refresh cycle finishes its tick a moment later.
    QTimer::singleShot(60, [&] { refreshOwns = false; });
    // Must come after the single shot is queued: the call returns only when the flag drops, and it
    // has to process events for that timer to fire.
    form.WaitWhileRefreshOwnsPort();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.TimerWaitForService->isActive());
    EXPECT_EQ(lampIdle, 0) << "a release by the refresh cycle does not touch the lamp";

    // Already free: returns without showing anything.
    form.WaitWhileRefreshOwnsPort();
    EXPECT_FALSE(form.isVisible());
}

TEST(WaitForService, WeiterTakesThePortFromTheRefreshCycle)
{
    TFormWaitForService form;
    bool refreshOwns = true;
    int lampIdle = 0;
    form.RefreshOwnsPort = [&] { return refreshOwns; };
    form.ClearRefreshOwnsPort = [&] { refreshOwns = false; };
    form.ShowAutoRunLampIdle = [&] { ++lampIdle; };
    // Nothing else clears the flag here, so only this click can end the wait; it goes through both
    // callbacks, taking lampIdle from 0 to 1.
    whenShown(form, [&] { form.Button1->click(); });
    form.WaitWhileRefreshOwnsPort();
    EXPECT_FALSE(refreshOwns);
    EXPECT_EQ(lampIdle, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(LogInUseMsg, ShowsItsTextsFromTheLanguageFileAndClosesWithOk)
{
    QTemporaryDir dir;
    // Kept for the last line of the test, because the language setting outlives the form.
    const QString oldLanguage = platform::LanguageFile();
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_EN.ini"));
    platform::SetMissingKeyLog(dir.path() + "/Language.log");
    TFormLogInUseMsg form;
    EXPECT_EQ(form.windowTitle(), "Logger ist in Betrieb ...") << "German until it is shown";
    EXPECT_EQ(form.ButtonContinue->text(), "OK");

    struct Case { const char *what; std::function<void()> close; };
    const Case cases[] = {
        {"OK", [&] { form.ButtonContinue->click(); }},
        {"Enter", [&] { pressKey(form, Qt::Key_Return); }},
    };
    for (const Case &c : cases) {
        // Recorded while the dialog is open and checked after exec(); a wrong text still reaches
        // close(), so the test fails instead of hanging.
        bool sawEnglish = false;
        whenShown(form, [&] {
            sawEnglish = form.windowTitle() == "Logger is running ..." &&
                         form.Label7->text() == "All other settings can be changed at once." &&
                         form.Label3->text() == "- use of the external sensor";
            c.close();
        });
        form.exec();
        EXPECT_TRUE(sawEnglish) << c.what;
        EXPECT_FALSE(form.isVisible()) << c.what;
    }
    // Every key was found: nothing went into the missing-key log.
    EXPECT_FALSE(QFile::exists(dir.path() + "/Language.log"));
    platform::SetMissingKeyLog(QString());
    platform::SetLanguageFile(oldLanguage);
}
