/*
 * Checks how requests for message boxes are filled in, answered and recorded, and how exceptions
 * turn into error boxes. The fixture installs a responder that returns m_answer in place of a real
 * box; the tests then read the recorded request to see title, buttons, type and default. One test
 * removes the responder and lets a timer operate the real modal box. The guard tests throw from a
 * callable or an event handler and look for the resulting box. Title, responder and recorded
 * requests outlive a single test, so they are set up before each test and reset after it.
 */
#include "tests/platform/PlatformTestSupport.h"
#include "platform/IniFile.h"
#include "platform/gui/Beep.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using namespace platform::gui;

namespace {

// Answers every box with a fixed result and restores real boxes afterwards.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearAskedMessages();
        SetApplicationTitle(QStringLiteral("Quorvel"));
        // The responder reads m_answer when a box is asked for, so a test can change the answer
        // between two calls.
        SetMessageResponder([this](const MessageRequest &) { return m_answer; });
    }
    void TearDown() override
    {
        // The responder holds a pointer to this fixture, which is destroyed after the test, so it
        // must not stay installed.
        SetMessageResponder({});
        SetApplicationTitle(QString());
        ClearAskedMessages();
    }
    // Needs at least one recorded request, which is why some tests assert the count first.
    const MessageRequest &last() const { return AskedMessages().back(); }
    int m_answer = mrOk;
};

} // namespace

TEST_F(MessageBoxTest, MessageDlgTakesItsTitleFromTheType)
{
    struct Case {
        MsgType type;
        unsigned buttons;
        QString title;
        int defaultButton, escapeButton;
    };
    // The default is OK or Yes. Escape takes Cancel if present, then No, then OK, so Yes and No
    // without Cancel gives No. Retry with Abort offers none of these, and both stay 0. The custom
    // type has no title of its own and takes the application's.
    const Case cases[] = {
        {MsgType::Warning, mbOK, QStringLiteral("Warnung"), mbOK, mbOK},
        {MsgType::Error, mbOK | mbCancel, QStringLiteral("Fehler"), mbOK, mbCancel},
        {MsgType::Information, mbOK, QStringLiteral("Information"), mbOK, mbOK},
        {MsgType::Confirmation, mbYes | mbNo | mbCancel, QStringLiteral("Bestätigen"), mbYes, mbCancel},
        {MsgType::Confirmation, mbYes | mbNo, QStringLiteral("Bestätigen"), mbYes, mbNo},
        {MsgType::Custom, mbRetry | mbAbort, QStringLiteral("Quorvel"), 0, 0},
    };
    for (const Case &c : cases) {
        // The responder's answer is passed on even where the box has no such button, as in the
        // rows with OK alone.
        m_answer = mrNo;
        EXPECT_EQ(MessageDlg("Text <b>not bold</b>", c.type, c.buttons), mrNo);
        const MessageRequest &r = last();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.text, "Text <b>not bold</b>");
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.defaultButton, c.defaultButton) << c.title.toStdString();
        EXPECT_EQ(r.escapeButton, c.escapeButton) << c.title.toStdString();
    }
    EXPECT_EQ(AskedMessages().size(), std::size(cases));
}

TEST_F(MessageBoxTest, ShowMessageUsesTheApplicationTitle)
{
    ShowMessage("Logger wurde gestoppt");
    ASSERT_EQ(AskedMessages().size(), 1u);
    EXPECT_EQ(last().title, "Quorvel");
    EXPECT_EQ(last().buttons, unsigned(mbOK));
    // With no application title set, the name known to Qt steps in. The request built by hand
    // below, whose title is empty, gets the same replacement.
    SetApplicationTitle(QString());
    QCoreApplication::setApplicationName("FromQt");
    ShowMessage("x");
    EXPECT_EQ(last().title, "FromQt");
    MessageRequest untitled;
    untitled.text = "y";
    ShowMessageBox(untitled);
    EXPECT_EQ(last().title, "FromQt");
}

TEST_F(MessageBoxTest, WinMessageBoxMapsItsFlags)
{
    struct Case {
        unsigned flags;
        unsigned buttons;
        MsgType type;
        int defaultButton;
    };
    // The lowest digit selects the set of buttons, the next one the icon, and the third counts the
    // default button from zero. So 0x03 | 0x20 | 0x100 is Yes, No, Cancel with a question, and its
    // second button, No, is the default.
    const Case cases[] = {
        {0x00, mbOK, MsgType::Custom, mbOK},
        {0x01 | 0x30, mbOK | mbCancel, MsgType::Warning, mbOK},
        {0x03 | 0x20 | 0x100, mbYes | mbNo | mbCancel, MsgType::Confirmation, mbNo},
        {0x03 | 0x200, mbYes | mbNo | mbCancel, MsgType::Custom, mbCancel},
        {0x04 | 0x40, mbYes | mbNo, MsgType::Information, mbYes},
        {0x05 | 0x10 | 0x100, mbRetry | mbCancel, MsgType::Error, mbCancel},
        {0x02, mbAbort | mbRetry | mbIgnore, MsgType::Custom, mbAbort},
        {0x06 | 0x30 | 0x100, mbCancel | mbTryAgain | mbContinue, MsgType::Warning, mbTryAgain},
        {0x04 | 0x300, mbYes | mbNo, MsgType::Custom, mbYes},   // a default beyond the buttons: the first
    };
    for (const Case &c : cases) {
        m_answer = mrYes;   // IDYES is 6, as mrYes
        EXPECT_EQ(WinMessageBox("text", "Caption", c.flags), 6);
        EXPECT_EQ(last().title, "Caption");
        EXPECT_EQ(last().buttons, c.buttons) << std::hex << c.flags;
        EXPECT_EQ(last().type, c.type) << std::hex << c.flags;
        EXPECT_EQ(last().defaultButton, c.defaultButton) << std::hex << c.flags;
    }
}

TEST_F(MessageBoxTest, TheRealBoxShowsPlainTextWithGermanButtons)
{
    SetMessageResponder({});
    QString shownText, title;
    Qt::TextFormat format = Qt::AutoText;
    QStringList captions;
    // The box is modal: a timer inspects it and presses "Nein".
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        title = box->windowTitle();
        format = box->textFormat();
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "&Nein")
                b->click();
    });
    EXPECT_EQ(MessageDlg("<i>1 < 2</i>", MsgType::Confirmation, mbYes | mbNo | mbCancel), mrNo);
    EXPECT_EQ(shownText, "<i>1 < 2</i>");
    EXPECT_EQ(title, "Bestätigen");
    // The text alone would compare equal even if it were rendered as markup; the format shows that
    // the tags appear literally.
    EXPECT_EQ(format, Qt::PlainText);
    // The order of the buttons in a box depends on the platform's style, so the captions are
    // sorted before comparing.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Ja", "&Nein", "Abbrechen"}));
    EXPECT_EQ(AskedMessages().size(), 1u);   // real boxes are recorded as well
    MessageBeep();   // offscreen: must simply return
}

TEST_F(MessageBoxTest, GuardShowsEscapingExceptionsAndGoesOn)
{
    struct Case {
        std::function<bool()> deliver;
        bool result;
        const char *shown;   // nullptr: no box
    };
    // A full stop is added only where the message does not already end in a punctuation mark:
    // "Halt!" stays as it is. Something thrown that is no standard exception has no message, yet
    // it still gives a box, with empty text, and the result false.
    const Case cases[] = {
        {[] { return true; }, true, nullptr},
        {[]() -> bool { throw std::runtime_error("Ungültiger Wert"); }, false, "Ungültiger Wert."},
        {[]() -> bool { throw std::runtime_error("Schon mit Punkt."); }, false, "Schon mit Punkt."},
        {[]() -> bool { throw std::runtime_error("Halt!"); }, false, "Halt!"},
        {[]() -> bool { throw IniWriteError("/opt/q/ini/Access.ini"); }, false,
         "Unable to write to /opt/q/ini/Access.ini."},
        {[]() -> bool { throw 42; }, false, ""},
    };
    for (const Case &c : cases) {
        // Cleared for each row, so that the count of one below refers to this call alone.
        ClearAskedMessages();
        EXPECT_EQ(RunGuarded(c.deliver), c.result);
        if (!c.shown) {
            EXPECT_TRUE(AskedMessages().empty());
            continue;
        }
        ASSERT_EQ(AskedMessages().size(), 1u);
        EXPECT_EQ(last().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(last().title, "Quorvel");
        EXPECT_EQ(last().type, MsgType::Error);
    }
}

TEST_F(MessageBoxTest, GuardCatchesAnExceptionFromAnEventHandler)
{
    // The test's application is a plain QApplication, so the guard's notify is
    // driven directly with an object whose handler throws.
    struct Thrower : QObject {
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::User)
                throw std::runtime_error("im Handler");
            return QObject::event(e);
        }
    } thrower;
    QEvent event(QEvent::User);
    // The qualified call skips any override of notify and delivers the event at once. The
    // exception leaves notify and reaches RunGuarded, which shows it and returns false. The event
    // may live on the stack, because notify does not delete it.
    EXPECT_FALSE(RunGuarded([&] { return QCoreApplication::instance()->QCoreApplication::notify(&thrower, &event); }));
    ASSERT_EQ(AskedMessages().size(), 1u);
    EXPECT_EQ(last().text, "im Handler.");
}
