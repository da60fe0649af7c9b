/*
 * Runs the simulated logger as a separate process and talks to it through the real port code, from
 * opening COM7 to identification and a record dump. The port is closed before the process is asked
 * to stop, and the exit code and the removed link are checked last.
 */
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "tests/common/EnvScope.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using namespace qzlink;

// The program started as the README shows it: it links its COM number into
// the folder, answers the link, and removes the link again when it is stopped.
TEST(SimLoggerProgram, ServesUntilStoppedAndCleansUp)
{
    const QString program = QStringLiteral(QUORVEL_PROGRAM_DIR "/QuorvelSimLogger");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "QuorvelSimLogger is not built";
    QTemporaryDir ports;
    QProcess sim;
    sim.start(program, {"--folder", ports.path(), "--com", "7", "--model", "bervik", "--records", "5", "--baud", "0"});
    ASSERT_TRUE(sim.waitForStarted());
    const QString link = ports.filePath("COM7");
    // The link appears some time after the process has started, so it is polled for up to five
    // seconds.
    for (int i = 0; i < 100 && !QFileInfo::exists(link); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QFileInfo::exists(link));

    const test_common::EnvScope portsVariable("QUORVEL_PORTS", ports.path().toLocal8Bit());
    const bool oldSound = platform::App().PcSound;
    platform::App().PcSound = false;
    TQZLogCalls calls;
    calls.SetPortParameters(7, 115200, true, 1);
    calls.OpenPort();
    ASSERT_TRUE(calls.PortOpen);
    EXPECT_FALSE(calls.SelfTest().isEmpty());
    QByteArray payload;
    ASSERT_TRUE(calls.Query("*IDN?", payload));
    EXPECT_TRUE(payload.startsWith("Bervik,"));
    QByteArray data;
    EXPECT_TRUE(calls.ReadDump("LOG:DUMP 0 20480", data));
    // The count must equal the --records argument, whatever range the dump command names.
    EXPECT_EQ(calls.ReceivedCount, 5);
    calls.ClosePort();
    platform::App().PcSound = oldSound;

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
    // QFileInfo::exists follows links and would also be false for a dangling one, so the link
    // itself is tested.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}
