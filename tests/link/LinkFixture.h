#pragma once
// A link object talking to the simulated logger over a real pseudo-terminal:
// the simulator is linked as COM5 into a temporary ports folder that
// QUORVEL_PORTS names, and the link opens COM5 as the program would.
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "simlogger/SimLogger.h"
#include "tests/common/EnvScope.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace qzlink;

// Records what the link shows: lamps switched, communication-list lines and
// messages; while the link waits, events run as in the program.
class RecordingHost : public LinkHost {
public:
    void SetLamp(Lamp lamp, bool lit) override { lamps.emplace_back(lamp, lit); }
    bool ComLogVisible() const override { return listVisible; }
    void AppendComLog(const QString &line) override { comLog << line; }
    void WaitWhileRefreshOwnsPort(TQZLogCalls &link) override
    {
        ++waits;
        link.RefreshOwnsPort = false;   // as the wait dialog's "Weiter ..." does
    }
    void Report(const QString &text) override { reports << text; }
    void Yield() override { QCoreApplication::processEvents(); }

    bool listVisible = true;
    int waits = 0;
    QStringList comLog;
    QStringList reports;
    std::vector<std::pair<Lamp, bool>> lamps;
};

class LinkTest : public ::testing::Test {
protected:
    static constexpr int kCom = 5;

    void SetUp() override
    {
        ASSERT_TRUE(ports.isValid());
        m_portsVariable.emplace("QUORVEL_PORTS", ports.path().toLocal8Bit());
        m_oldSound = platform::App().PcSound;
        platform::App().PcSound = false;
        ASSERT_TRUE(sim.Start(ports.path(), kCom)) << sim.ErrorText().toStdString();
        link.SetHost(&host);
        link.SetPortParameters(kCom, 115200, true, 1);
        link.OpenPort();
        ASSERT_TRUE(link.PortOpen);
    }

    void TearDown() override
    {
        link.ClosePort();
        sim.Stop();
        platform::App().PcSound = m_oldSound;
        m_portsVariable.reset();
    }

    static simlogger::Fault fault(simlogger::FaultKind kind, int count = 1, const QByteArray &prefix = {},
                                  int param = 0, const QByteArray &text = {})
    {
        simlogger::Fault f;
        f.kind = kind;
        f.count = count;
        f.prefix = prefix;
        f.param = param;
        f.text = text;
        return f;
    }

    QTemporaryDir ports;
    simlogger::SimLogger sim;
    TQZLogCalls link;
    RecordingHost host;

private:
    std::optional<test_common::EnvScope> m_portsVariable;
    bool m_oldSound = true;
};
