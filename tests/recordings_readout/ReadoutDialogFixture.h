#pragma once
// The read-out dialog against a whole simulated logger over a real
// pseudo-terminal: the simulator is linked as COM7 into a temporary ports
// folder, the link opens it and reads the parameter image as the connection
// sequence would, and a host plays the main window's part (the two counter
// writes as the main window makes them, the measurement window, the busy
// window). Message boxes and the save dialog are answered by the test.
#include "ReadoutTestSupport.h"

#include "link/FormUlvra.h"
#include "link/dialogs/ProgramLinkHost.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "recordings/FormLogDump.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <deque>
#include <functional>

using namespace qzlink;
using namespace recordings;

namespace readouttest {

// The main window's side, recording what the dialog asked of it.
class TestHost : public ReadoutHost {
public:
    TQZLogCalls *link = nullptr;
    TFormUlvra *image = nullptr;
    int memorySize = 60416;
    QStringList calls;
    // The files of the save existed when the logger's counter was cleared.
    std::function<bool()> savedFilesExist;
    bool filesExistedAtClear = false;

    int32_t longSAddress() const { return image->AreaAddresses[int(ImageArea::LongS)]; }

    bool WriteRecordCount() override
    {
        calls << QStringLiteral("WriteRecordCount");
        LoggerParameterImage &img = image->ReadImage;
        const int32_t n = (int32_t(GetElement(img, "FLEND")) - int32_t(GetElement(img, "FLSTART"))) / 4;
        SetElement(img, "FLCNT", n);
        return link->SetValue(longSAddress(), ElementMap::get("FLCNT").offset, uint32_t(n));
    }
    bool ClearRecordCount() override
    {
        calls << QStringLiteral("ClearRecordCount");
        filesExistedAtClear = savedFilesExist && savedFilesExist();
        const uint32_t count = uint32_t(GetElement(image->ReadImage, "FLCNT"));
        return link->SetValue(longSAddress(), ElementMap::get("ERRCNT").offset, count)
            && link->SetValue(longSAddress(), ElementMap::get("FLCNT").offset, 0);
    }
    bool AskOpenDiagramAgain(const QString &path) override
    {
        calls << QStringLiteral("AskOpenDiagramAgain ") + path;
        return true;
    }
    void NoteOpenedFile(const QString &path) override { calls << QStringLiteral("NoteOpenedFile ") + path; }
    void OpenMeasurementWindow(const QString &path, const QString &caption) override
    {
        calls << QStringLiteral("OpenMeasurementWindow ") + path + QStringLiteral(" | ") + caption;
    }
    void ShowBusy(int kind) override { calls << QStringLiteral("ShowBusy %1").arg(kind); }
    void CloseBusy() override { calls << QStringLiteral("CloseBusy"); }
    int LoggerMemorySize() const override { return memorySize; }
    QString LoggerModelSuffix() const override { return QStringLiteral(" CORVIK"); }
};

class ReadoutDialog : public ::testing::Test {
protected:
    static constexpr int kCom = 7;

    void SetUp() override
    {
        ASSERT_TRUE(ports.isValid() && data.isValid());
        m_oldPorts = qgetenv("QUORVEL_PORTS");
        m_oldAppData = qgetenv("APPDATA");
        qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
        qputenv("APPDATA", data.filePath(QStringLiteral("appdata")).toLocal8Bit());
        m_oldApp = platform::App();
        platform::App().DataDir = data.path() + QLatin1Char('/');
        platform::App().PcSound = false;
        m_oldLanguage = platform::LanguageFile();
        m_oldLog = platform::MissingKeyLog();
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog({});
        platform::gui::SetMessageResponder([this](const platform::gui::MessageRequest &r) { return answer(r); });
        platform::gui::ClearAskedMessages();
        m_oldModel = LoggerModelCode;

        ASSERT_TRUE(sim.Start(ports.path(), kCom)) << sim.ErrorText().toStdString();
        connectTo(simlogger::Model::Corvik);

        form.Logic.SetLink(&link);
        form.Logic.SetImageHolder(&image);
        form.SetHost(&host);
        host.link = &link;
        host.image = &image;
        // Pauses are noted, not waited for; the event loop still turns.
        form.Logic.Sleep = [this](int ms) {
            sleeps.push_back(ms);
            platform::ProcessMessages();
        };
        // A call the read-out queues while the refresh cycle's tick owns the
        // port; that tick returns after releasePortAfter of them.
        form.Logic.Turn.QueueCall = [this](std::function<void()> call) {
            if (++portWaits >= releasePortAfter)
                link.RefreshOwnsPort = false;
            queued.push_back(std::move(call));
        };
        form.SaveDialogResponder = [this](QFileDialog &dialog, QString &chosen) {
            proposed = dialog.selectedFiles().value(0);
            proposedFolder = dialog.directory().absolutePath();
            if (saveAnswers.empty())
                return false;
            chosen = saveAnswers.front().isEmpty() ? proposed : saveAnswers.front();
            saveAnswers.pop_front();
            return true;
        };
        host.savedFilesExist = [this] {
            const QString f = form.Logic.SavedFileName;
            return !f.isEmpty() && QFileInfo::exists(f) && QFileInfo::exists(recordings::ChangeFileExt(f, ".bin"))
                && QFileInfo::exists(recordings::ChangeFileExt(f, ".set"));
        };
    }

    void TearDown() override
    {
        form.hide();
        link.ClosePort();
        sim.Stop();
        platform::gui::SetMessageResponder(nullptr);
        platform::SetLanguageFile(m_oldLanguage);
        platform::SetMissingKeyLog(m_oldLog);
        platform::App() = m_oldApp;
        LoggerModelCode = m_oldModel;
        qputenv("QUORVEL_PORTS", m_oldPorts);
        qputenv("APPDATA", m_oldAppData);
    }

    // A fresh logger of the model, connected and read as the connection sequence reads it.
    void connectTo(simlogger::Model kind)
    {
        link.ClosePort();
        model.Reset(kind);
        switch (kind) {
        case simlogger::Model::Corvik: LoggerModelCode = TLoggerModel::CorvikDorvik; break;
        case simlogger::Model::Elvik: LoggerModelCode = TLoggerModel::Elvik; break;
        case simlogger::Model::Bervik: LoggerModelCode = TLoggerModel::Bervik; break;
        case simlogger::Model::Alvik: LoggerModelCode = TLoggerModel::Alvik; break;
        }
        host.memorySize = simlogger::ModelMemorySize(kind);
        image = TFormUlvra();
        link.SetImageHolder(&image);
        link.SetHost(&linkHost);
        link.SetPortParameters(kCom, 115200, true, 1);
        link.OpenPort();
        ASSERT_TRUE(link.PortOpen);
        rereadImage();
    }

    // The image as the connection sequence leaves it, taken straight from the
    // logger's memory: reading it over the line costs seconds and is the
    // link's business, tested there.
    void rereadImage()
    {
        for (ImageArea area : {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS,
                               ImageArea::DataS, ImageArea::BlinkLedRdS, ImageArea::BeepS}) {
            const QByteArray bytes = model.AreaBytes(area);
            std::span<uint8_t> target = image.ReadImage.area(area);
            ASSERT_EQ(size_t(bytes.size()), target.size());
            std::copy(bytes.begin(), bytes.end(), target.begin());
            image.AreaAddresses[int(area)] = int32_t(model.AreaAddress(area));
        }
        link.ParseIdentification(sim.Identity());
        image.ImageValid = 1;
        sim.ClearTranscript();
    }

    int answer(const platform::gui::MessageRequest &r)
    {
        if (!boxAnswers.empty()) {
            const int a = boxAnswers.front();
            boxAnswers.pop_front();
            return a;
        }
        return (r.buttons & platform::gui::mbYes) ? platform::gui::mrYes : platform::gui::mrOk;
    }

    // The queued calls, as the event loop runs them once the handler that
    // queued them has returned.
    void runQueued()
    {
        while (!queued.empty()) {
            const std::function<void()> call = std::move(queued.front());
            queued.pop_front();
            call();
        }
    }

    QString measure() const { return data.filePath(QStringLiteral("Measure")); }
    QStringList measureFiles() const
    {
        return QDir(measure()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const platform::gui::MessageRequest &r : platform::gui::AskedMessages())
            texts << r.title + QStringLiteral(" | ") + r.text;
        return texts;
    }
    QStringList transcript() const { return sim.TranscriptText(); }

    template <class W>
    W *child(const char *name)
    {
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    QString status() { return child<QStatusBar>("StatusBarDump")->currentMessage(); }

    PinnedEnvironment env;
    QTemporaryDir ports;
    QTemporaryDir data;
    simlogger::SimLogger sim;
    simlogger::SimModel model{sim};   // destroyed before sim, which it stops
    TQZLogCalls link;
    TFormUlvra image;
    ProgramLinkHost linkHost;   // the program's wiring: messages, events, the wait dialog
    TestHost host;
    TFormLogDump form;

    std::vector<int> sleeps;
    int portWaits = 0;
    int releasePortAfter = 1;
    std::deque<std::function<void()>> queued;
    std::deque<int> boxAnswers;
    std::deque<QString> saveAnswers;   // empty text: take the proposed name
    QString proposed;
    QString proposedFolder;

private:
    QByteArray m_oldPorts;
    QByteArray m_oldAppData;
    platform::AppContext m_oldApp;
    QString m_oldLanguage;
    QString m_oldLog;
    TLoggerModel m_oldModel = TLoggerModel::None;
};

} // namespace readouttest
