#pragma once
// The display-logger setup dialog on a link to the simulated logger: the
// simulator is linked as COM5 into a temporary ports folder, the link opens
// it and reads every area into an image holder of the test's own, and the
// dialog, the clock dialog and the logger-in-use message work on them. Texts
// come from the German language file laid out beside the program, the shared
// message texts too, whatever an earlier test loaded; every message box is
// answered by script and recorded.
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/FormLogInUseMsg.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "setup/FormSetupNew.h"
#include "setup/SetupTexts.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"
#include "tests/common/EnvScope.h"
#include "tests/common/WhenShown.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

using namespace qzlink;
using namespace setup;

// Lets events run while the link waits, as the program does.
class EventsHost : public LinkHost {
public:
    void Yield() override { QCoreApplication::processEvents(); }
};

class SetupDialogTest : public ::testing::Test {
protected:
    static constexpr int kCom = 5;
    static constexpr int kAllAreas = 255;

    void SetUp() override
    {
        ASSERT_TRUE(ports.isValid());
        m_portsVariable.emplace("QUORVEL_PORTS", ports.path().toLocal8Bit());
        m_oldSound = platform::App().PcSound;
        platform::App().PcSound = false;
        TQZLogCalls::PausePercent = 10;
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(QString());
        // The message texts that several windows share keep what the loader
        // that ran last read, in any earlier test too.
        LoadSetupDialogSharedTexts();
        LoadSetupNewOwnTexts();
        LoadNameDialogSharedTexts();
        LoadStatusViewSharedTexts();
        TQZLogCalls::LoadLanguageTexts();
        platform::gui::ClearAskedMessages();
        platform::gui::SetMessageResponder([this](const platform::gui::MessageRequest &r) {
            if (!Answers.empty()) {
                const int answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            return int(r.buttons & platform::gui::mbOK ? platform::gui::mrOk : platform::gui::mrYes);
        });
        ASSERT_TRUE(sim.Start(ports.path(), kCom)) << sim.ErrorText().toStdString();
        link.SetHost(&host);
        link.SetImageHolder(&holder);
        link.SetPortParameters(kCom, 115200, true, 1);
        link.OpenPort();
        ASSERT_TRUE(link.PortOpen);

        clock = std::make_unique<TFormSetLoggerDateTime>();
        clock->SetLink(&link);
        FormSetLoggerDateTime = clock.get();
        inUse = std::make_unique<TFormLogInUseMsg>();
        FormLogInUseMsg = inUse.get();
        form = std::make_unique<TFormSetupNew>();
        form->Logic().SetLink(&link);
        form->Logic().SetImageHolder(&holder);
    }

    void TearDown() override
    {
        form.reset();
        FormLogInUseMsg = nullptr;
        inUse.reset();
        FormSetLoggerDateTime = nullptr;
        clock.reset();
        link.ClosePort();
        sim.Stop();
        LoggerModelCode = TLoggerModel::None;
        LoggerMemorySize = 20480;
        IsDisplayLogger = 0;
        LoggerModelSuffix.clear();
        TQZLogCalls::PausePercent = 100;
        platform::gui::SetMessageResponder({});
        platform::gui::ClearAskedMessages();
        platform::App().PcSound = m_oldSound;
        platform::App().ExpertMode = false;
        m_portsVariable.reset();
    }

    // The logger as the main window's setup action leaves it: every area
    // read, the model values of its kind, EditImage a copy of ReadImage.
    void ReadLogger()
    {
        const bool elvik = model.GetModel() == simlogger::Model::Elvik;
        LoggerModelCode = elvik ? TLoggerModel::Elvik : TLoggerModel::CorvikDorvik;
        LoggerMemorySize = 60416;
        IsDisplayLogger = 1;
        LoggerModelSuffix = elvik ? QStringLiteral(" ELVIK") : QStringLiteral(" Corvik/Dorvik");
        holder.AddrS[0] = -1;
        ASSERT_TRUE(link.ReadAreas(kAllAreas));
        holder.CopyEditableAreasToEdit();
        sim.ClearTranscript();
    }

    // A control of the dialog by its name.
    template <class W = QWidget>
    W *control(SetupControl c) const
    {
        auto *w = qobject_cast<W *>(form->Widget(c));
        EXPECT_TRUE(w) << SetupControlName(c);
        return w;
    }

    QStringList messagesAsked() const
    {
        QStringList texts;
        for (const platform::gui::MessageRequest &r : platform::gui::AskedMessages())
            texts << r.text;
        return texts;
    }

    static void WhenShown(QDialog *dialog, std::function<void()> f) { test_common::WhenShown(dialog, std::move(f)); }

    QTemporaryDir ports;
    simlogger::SimLogger sim;
    simlogger::SimModel model{sim};
    TQZLogCalls link;
    EventsHost host;
    TFormUlvra holder;
    std::unique_ptr<TFormSetLoggerDateTime> clock;
    std::unique_ptr<TFormLogInUseMsg> inUse;
    std::unique_ptr<TFormSetupNew> form;
    std::deque<int> Answers;

private:
    std::optional<test_common::EnvScope> m_portsVariable;
    bool m_oldSound = true;
};
