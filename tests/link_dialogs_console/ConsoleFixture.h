#pragma once
// The test console against the simulated logger: the form is driven through
// its controls, the link talks to the simulator over a pseudo-terminal, and
// the tests assert the simulator's transcript, the console's boxes, what the
// main window's communication list was given and the messages asked.
#include "tests/link_dialogs/WindowFixture.h"

#include "link/dialogs/FormQZ_LogTest.h"
#include "link/dialogs/FrameUlvra.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The main window's communication list as the console fills it.
class RecordingLogTestHost : public qzlink::LogTestHost {
public:
    void ShowComLog() override
    {
        ++shown;
        lines.clear();
    }
    void SetComLogLines(const QStringList &l) override { lines = l; }

    int shown = 0;
    QStringList lines;
};

class ConsoleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        form.Logic.SetLink(&link);
        form.Logic.SetHost(&comList);
        form.Logic.Sleep = [this](int ms) { sleeps.push_back(ms); };
        form.FrameUlvra1->SetImageHolder(&image);
        form.show();
    }

    void TearDown() override
    {
        form.hide();
        WindowTest::TearDown();
    }

    QStringList sent() const { return sim.TranscriptText(); }

    QRadioButton *radio(const char *group, int item) const
    {
        return form.findChild<QRadioButton *>(QString::fromLatin1(group) + QStringLiteral("_") + QString::number(item));
    }

    // Chooses numbered command n from the list as the user does.
    void chooseCommand(int number)
    {
        form.ComboBoxNewCommands->setCurrentIndex(number - 1);
        emit form.ComboBoxNewCommands->activated(number - 1);
    }

    // Lets the event loop run until the condition holds (at most about 5 s).
    template <class Condition>
    bool waitFor(Condition condition)
    {
        for (int i = 0; i < 100 && !condition(); ++i)
            platform::SleepProcessing(50);
        return condition();
    }

    TFormQZ_LogTest form;
    RecordingLogTestHost comList;
    std::vector<int> sleeps;
};
