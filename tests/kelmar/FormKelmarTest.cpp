// The Kelmar window driven by its object names: what it shows, the buttons of
// interactive mode, Cancel and Escape.
#include "FakeSystem.h"
#include "KelmarTestSupport.h"
#include "kelmar/FormKelmar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <gtest/gtest.h>

using namespace kelmar;
using kelmar::test::MakeSystem;

namespace {

class FormKelmarTest : public test::InCurrentFolder {
protected:
    void SetUp() override
    {
        InCurrentFolder::SetUp();
        // The tests close their only window, which would otherwise ask the shared application to
        // quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    template <class T> T *child(TFormKelmar &form, const char *name)
    {
        // Looks up by type and object name. A miss is a non-fatal failure that names the widget,
        // and null goes back to the caller.
        T *widget = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

} // namespace

// One system for each outcome of the detection: the amd64 choice, the x86 choice, and Itanium,
// where the choice stays on Cancel.
TEST_F(FormKelmarTest, ShowsTheDetectedSystem)
{
    const struct {
        const char *name;
        std::shared_ptr<test::FakeSystem> system;
        const char *description;
        const char *architecture;
        const char *version;
        const char *checked;
    } cases[] = {
        {"7 x64", MakeSystem(6, 1, 1, 9, 7601), "Microsoft Windows 7 Professional (build 7601), 64-bit", "amd64",
         "Version: 6.1.48", "RadioButtonamd64"},
        {"xp x86", MakeSystem(5, 1, 1, 0, 2600), "Microsoft Windows XP Professional (build 2600)", "x86",
         "Version: 5.1", "RadioButtonx86"},
        {"2003 itanium", MakeSystem(5, 2, 3, 6, 3790), "Microsoft Windows Server 2003,  (build 3790)", "ia64",
         "Version: 5.2", "RadioButtonCancel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every case but shown only for 6.1: the label reads 6.1.48 there and plain 5.1 or
        // 5.2 for the other two.
        c.system->productInfo = 48;
        TFormKelmar form({}, c.system);
        EXPECT_EQ(form.objectName(), QLatin1String("FormKelmar"));
        EXPECT_EQ(form.windowTitle(), QLatin1String("Kelmar (Driver selection and installation for embedded loggers)"));
        EXPECT_TRUE(child<QRadioButton>(form, "RadioButtonCancel")->isChecked());  // before it is shown
        form.show();
        EXPECT_EQ(child<QLabel>(form, "LabelFoundBS")->text().toStdString(), c.description);
        EXPECT_EQ(child<QLabel>(form, "LabelBsDef")->text().toStdString(), c.architecture);
        EXPECT_EQ(child<QLabel>(form, "LabelBsVersion")->text().toStdString(), c.version);
        EXPECT_TRUE(child<QRadioButton>(form, c.checked)->isChecked());
        EXPECT_TRUE(child<QPushButton>(form, "ButtonContinue")->isVisible());
        EXPECT_TRUE(child<QPushButton>(form, "ButtonCancel")->isVisible());
        form.close();
    }
}

TEST_F(FormKelmarTest, AutoModeHidesTheButtons)
{
    for (const char *option : {"/AUTO", "/s", "/silent"}) {
        SCOPED_TRACE(option);
        TFormKelmar form({QString::fromLatin1(option)}, MakeSystem(6, 1, 1, 9));
        // A child widget counts as visible only inside a shown form, so without show() the checks
        // below would pass for nothing.
        form.show();
        EXPECT_FALSE(child<QPushButton>(form, "ButtonContinue")->isVisible());
        EXPECT_FALSE(child<QPushButton>(form, "ButtonCancel")->isVisible());
        // Escape presses nothing while Cancel is hidden.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key at once, with no need for focus. A pressed Cancel would close
        // the form and ask a message, and both are ruled out below.
        QApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(askedTexts().isEmpty());
        form.close();
    }
}

TEST_F(FormKelmarTest, ContinueInLegacyModeStartsTheInstallerAndCloses)
{
    // Architecture 9 selects the amd64 installer, so the stub must carry that name and be there
    // before the click.
    writeStubInstaller(QStringLiteral("dpinstamd64.exe"));
    TFormKelmar form({QStringLiteral("/lm")}, MakeSystem(6, 1, 1, 9));
    form.show();
    auto *cont = child<QPushButton>(form, "ButtonContinue");
    ASSERT_TRUE(cont->isVisible());
    EXPECT_TRUE(cont->isDefault());
    cont->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(askedTexts().isEmpty());
    // The installer is a separate process that may still be running after the click returns, so
    // its output is polled for up to 10 seconds.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(folder.filePath(QStringLiteral("installer-args.txt"))) && !deadline.hasExpired())
        QThread::msleep(20);
    // The stub notes its own name and then each argument on a line; /lm arrives in capitals.
    EXPECT_EQ(readFile(QStringLiteral("installer-args.txt")), QByteArray("dpinstamd64.exe\n/F\n/LM\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("KelmarLog.txt"))));
}

TEST_F(FormKelmarTest, AFailedAttemptLeavesTheFormOpenForAnotherTry)
{
    TFormKelmar form({QStringLiteral("/LOG")}, MakeSystem(6, 1, 1, 0));
    form.show();
    child<QPushButton>(form, "ButtonContinue")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("File dpinstx86.exedoesn't exist!")});

    writeStubInstaller(QStringLiteral("dpinstx86.exe"));
    child<QPushButton>(form, "ButtonContinue")->click();
    EXPECT_FALSE(form.isVisible());
    // The whole log is compared: the failed first try leaves no line, and the successful one adds
    // the command as started.
    EXPECT_EQ(readFile(QStringLiteral("KelmarLog.txt")),
              QByteArray("LogMode: True\r\nAutoMode: False\r\nSilentMode: False\r\nLegacymode: False\r\n"
                         "started as: dpinstx86.exe /F\r\n"));
}

TEST_F(FormKelmarTest, CancelByButtonOrEscapeLogsTheOptionsOnly)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "button");
        // Both passes share the message list, which must be empty for the comparison with a single
        // text.
        platform::gui::ClearAskedMessages();
        // With an installer in place, the absent argument file shows that Cancel did not start it,
        // not that there was none to start.
        writeStubInstaller(QStringLiteral("dpinstamd64.exe"));
        TFormKelmar form({QStringLiteral("/Log"), QStringLiteral("/LM")}, MakeSystem(6, 1, 1, 9));
        form.show();
        if (byEscape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&form, &escape);
        } else {
            child<QPushButton>(form, "ButtonCancel")->click();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Driver installation will be cancelled ...")});
        // The second pass expects the same text although the first left its log in the folder, so
        // each form begins its log afresh.
        EXPECT_EQ(readFile(QStringLiteral("KelmarLog.txt")),
                  QByteArray("LogMode: True\r\nAutoMode: False\r\nSilentMode: False\r\nLegacymode: True\r\n"));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("installer-args.txt"))));
    }
}
