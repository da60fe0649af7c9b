/*
 * Drives the message box functions and checks the request each call leaves in a process-wide
 * record: title, text, type, buttons and the default and escape button. In most tests a responder
 * answers in place of a real box, so nothing blocks; one test removes it and presses the buttons
 * of real modal boxes from a timer. The guard tests use the same record to see what an escaping
 * exception shows. Responder, application title, record and language outlive a test, so the
 * fixture sets or resets them around each one.
 */
#include "tests/platform/PlatformTestSupport.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/LanguageText.h"
#include "platform/QtTranslations.h"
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
        // The lambda reads m_answer when a box is asked, not here, so a test can change the answer
        // between two calls.
        SetMessageResponder([this](const MessageRequest &) { return m_answer; });
    }
    void TearDown() override
    {
        // The responder holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        SetMessageResponder({});
        SetApplicationTitle(QString());
        ClearAskedMessages();
        // The language test leaves its last language set. Other tests count on the built-in texts,
        // such as the title "Warnung", and on the English write error that applies without a
        // language file.
        SetQtLanguage(QStringLiteral("en"));
        SetLanguageFile(QString());
        UseBuiltInMessageBoxTexts();
    }
    // Needs at least one recorded box, since back() on an empty container is undefined.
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
        // The default is OK or Yes. Escape takes Cancel if offered, then No, then OK: Yes and No
        // give mbNo, and adding Cancel gives mbCancel. Retry with Abort has none of these, so both
        // stay 0.
        int defaultButton, escapeButton;
    };
    const Case cases[] = {
        {MsgType::Warning, mbOK, QStringLiteral("Warnung"), mbOK, mbOK},
        {MsgType::Error, mbOK | mbCancel, QStringLiteral("Fehler"), mbOK, mbCancel},
        {MsgType::Information, mbOK, QStringLiteral("Information"), mbOK, mbOK},
        {MsgType::Confirmation, mbYes | mbNo | mbCancel, QStringLiteral("Bestätigen"), mbYes, mbCancel},
        {MsgType::Confirmation, mbYes | mbNo, QStringLiteral("Bestätigen"), mbYes, mbNo},
        {MsgType::Custom, mbRetry | mbAbort, QStringLiteral("Quorvel"), 0, 0},
    };
    for (const Case &c : cases) {
        // Most cases offer no No button, yet mrNo must come back: the responder's answer is passed
        // on without a check against the buttons.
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
    // With an empty title the name given to Qt is used instead.
    SetApplicationTitle(QString());
    QCoreApplication::setApplicationName("FromQt");
    ShowMessage("x");
    EXPECT_EQ(last().title, "FromQt");
    // A request without a title gets one inside ShowMessageBox, before it is recorded, so the
    // fallback does not depend on ShowMessage.
    MessageRequest untitled;
    untitled.text = "y";
    ShowMessageBox(untitled);
    EXPECT_EQ(last().title, "FromQt");
}

TEST_F(MessageBoxTest, WinMessageBoxMapsItsFlags)
{
    // The lowest hex digit of the flags picks the button set, the next the type, and the third the
    // default by its position in the set. 0x03 | 0x20 | 0x100 is Yes, No, Cancel as a question
    // with the second button as default, so mbNo; with 0x06 the second button is mbTryAgain.
    struct Case {
        unsigned flags;
        unsigned buttons;
        MsgType type;
        int defaultButton;
    };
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

// The real box in each language the program can speak: Qt's translations
// give the standard buttons, the language file the titles, the buttons Qt has
// none for, the conversion error and the ini file's write error.
TEST_F(MessageBoxTest, TheRealBoxShowsPlainTextWithButtonsAndTitlesInTheProgramsLanguage)
{
    // SetUp has installed the responder; without it the calls below open real boxes.
    SetMessageResponder({});
    struct Case {
        const char *language;
        const char *title;
        QStringList questionButtons, tryAgainButtons;
        const char *conversionError;
        const char *writeError;
    };
    const Case cases[] = {
        {"de", "Bestätigen", {"&Ja", "&Nein", "Abbrechen"}, {"Abbrechen", "&Wiederholen", "&Weiter"},
         "'abcd' ist kein gültiger Integerwert", "Schreiben in /opt/q/a.ini nicht möglich"},
        {"en", "Confirm", {"&Yes", "&No", "Cancel"}, {"Cancel", "&Try Again", "&Continue"},
         "'abcd' is not a valid integer value", "Unable to write to /opt/q/a.ini"},
        {"fr", "Confirmation", {"&Oui", "&Non", "Annuler"}, {"Annuler", "&Réessayer", "&Continuer"},
         "'abcd' n'est pas une valeur entière valide", "Impossible d'écrire dans /opt/q/a.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        ASSERT_TRUE(SetQtLanguage(language));
        // The file name carries the language in capitals, so "de" reads Language_DE.ini. The file
        // has to be set before the box texts are loaded from it.
        SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_") + language.toUpper() + QStringLiteral(".ini"));
        LoadMessageBoxTexts();

        QString shownText, title;
        Qt::TextFormat format = Qt::AutoText;
        QStringList captions;
        // The box is modal: a timer inspects it and presses the button that
        // answers second.
        const auto inspectAndPress = [&](int pressed) {
            // The timer fires only once the box runs its own event loop, after this lambda has
            // returned. That is why pressed is captured by value, while the results go by
            // reference into variables that outlive the box.
            QTimer::singleShot(0, [&, pressed] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                shownText = box->text();
                title = box->windowTitle();
                format = box->textFormat();
                captions.clear();
                for (QAbstractButton *b : box->buttons())
                    captions << b->text();
                box->buttons().at(pressed)->click();
            });
        };
        // Must be armed before the call, because MessageDlg returns only when the box has been
        // closed.
        inspectAndPress(1);
        const int answer = MessageDlg("<i>1 < 2</i>", MsgType::Confirmation, mbYes | mbNo | mbCancel);
        EXPECT_EQ(shownText, "<i>1 < 2</i>");
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(format, Qt::PlainText);
        // Qt lays out the buttons in an order that depends on the platform's style, so the
        // captions are compared sorted.
        QStringList sorted = captions;
        sorted.sort();
        QStringList expected = c.questionButtons;
        expected.sort();
        EXPECT_EQ(sorted, expected);
        // The button pressed answers by its meaning, not by its caption.
        const int meant = captions.value(1) == c.questionButtons[0]   ? int(mrYes)
                          : captions.value(1) == c.questionButtons[1] ? int(mrNo)
                                                                      : int(mrCancel);
        // The unsorted captions keep the box's button order, so entry 1 is the button that was
        // clicked. In German, if it reads "&Nein", the answer has to be mrNo.
        EXPECT_EQ(answer, meant);

        MessageRequest request;
        request.text = "Laufwerk nicht bereit";
        request.type = MsgType::Warning;
        request.buttons = mbCancel | mbTryAgain | mbContinue;
        inspectAndPress(0);
        ShowMessageBox(request);
        sorted = captions;
        sorted.sort();
        expected = c.tryAgainButtons;
        expected.sort();
        EXPECT_EQ(sorted, expected);

        // The exceptions are built here, while this case's language is set, and their text is read
        // as UTF-8 so that the accented letters compare equal.
        EXPECT_EQ(QString::fromStdString(EConvertError("abcd").what()), QString::fromUtf8(c.conversionError));
        EXPECT_EQ(QString::fromStdString(IniWriteError("/opt/q/a.ini").what()), QString::fromUtf8(c.writeError));
    }
    EXPECT_EQ(AskedMessages().size(), 2 * std::size(cases));   // real boxes are recorded as well
    MessageBeep();   // offscreen: must simply return
}

TEST_F(MessageBoxTest, GuardShowsEscapingExceptionsAndGoesOn)
{
    struct Case {
        std::function<bool()> deliver;
        // What RunGuarded returns: the callable's own result, or false when it threw.
        bool result;
        const char *shown;   // nullptr: no box
    };
    // A full stop is added unless the text already ends in a full stop or an exclamation mark.
    // Only the end counts: the path ending in "Access.ini" contains a dot and still gets one. A
    // thrown int carries no text, so its box is empty, which differs from nullptr, where no box
    // may appear.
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
        // Empties the record so that the count of one below belongs to this case alone.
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
            // Only the User event throws; other events sent to the object keep QObject's handling.
            if (e->type() == QEvent::User)
                throw std::runtime_error("im Handler");
            return QObject::event(e);
        }
    } thrower;
    QEvent event(QEvent::User);
    // The qualified name bypasses virtual dispatch, so QCoreApplication's own notify delivers the
    // event and the exception reaches RunGuarded through it.
    EXPECT_FALSE(RunGuarded([&] { return QCoreApplication::instance()->QCoreApplication::notify(&thrower, &event); }));
    ASSERT_EQ(AskedMessages().size(), 1u);
    EXPECT_EQ(last().text, "im Handler.");
}
