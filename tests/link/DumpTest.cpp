#include "ModelFixture.h"

#include "link/Penta.h"
#include "link/QZLogTexts.h"
#include "platform/Cp1252.h"

#include <QTimer>

using namespace qzlink;

using simlogger::DumpFault;
using simlogger::DumpFaultKind;
using simlogger::FaultKind;

namespace {

const QByteArray kReadOut = "LOG:DUMP 0 60416";

QByteArray pentaOf(const std::vector<uint32_t> &records)
{
    QByteArray out;
    for (uint32_t r : records)
        out += qzlink::EncodePenta(r);
    return out;
}

DumpFault dumpFault(DumpFaultKind kind, int count = 1, int param = 0)
{
    DumpFault f;
    f.kind = kind;
    f.count = count;
    f.param = param;
    return f;
}

} // namespace

TEST_F(ModelTest, DumpOfThreeRecords)
{
    model.GenerateRecords(3);
    QByteArray data;
    ASSERT_TRUE(link.ReadDump(kReadOut, data));
    EXPECT_EQ(data, pentaOf(model.Records()));
    EXPECT_EQ(data.size(), 15);
    EXPECT_EQ(link.ReportedCount, 3);
    EXPECT_EQ(link.ReceivedCount, 3);
    EXPECT_GE(link.DumpLength, 15);
    EXPECT_FALSE(link.Aborted);
    ASSERT_EQ(host.comLog.size(), 5);
    EXPECT_EQ(host.comLog[0], QString::fromLatin1(kReadOut));
    EXPECT_EQ(host.comLog[2], "3");
    EXPECT_EQ(host.comLog[3], platform::fromCp1252(data + ',' + qzlink::DumpCheckText(data) + ",3"));
    EXPECT_EQ(host.comLog[4], "OK");
    EXPECT_EQ(sim.TranscriptText(), QStringList{QString::fromLatin1(kReadOut)});
}

// A recording the size of a small logger's memory, paced as on the line,
// arrives whole and checked.
TEST_F(ModelTest, FullSmallLoggerDumpAtLineSpeed)
{
    model.Reset(simlogger::Model::Bervik);
    model.GenerateRecords(simlogger::ModelMemorySize(simlogger::Model::Bervik));
    sim.SetBaudRate(921600);
    QByteArray data;
    ASSERT_TRUE(link.ReadDump("LOG:DUMP 0 20480", data));
    EXPECT_EQ(link.ReceivedCount, 20480);
    EXPECT_EQ(data, pentaOf(model.Records()));
    for (int i : {0, 777, 20479})
        EXPECT_EQ(qzlink::DecodePenta(data.mid(i * 5, 5)), simlogger::SimModel::GeneratedRecord(simlogger::Model::Bervik, i));
}

TEST_F(ModelTest, EmptyRecordingAndUnreadableCount)
{
    QByteArray data = "x";
    ASSERT_TRUE(link.ReadDump(kReadOut, data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(link.ReceivedCount, 0);

    // A count line that is no number fails the attempt as a cut-off one
    // does: its records line is read and listed, and the dump is sent again.
    model.GenerateRecords(2);
    model.AddDumpFault(dumpFault(DumpFaultKind::BadCountLine));
    sim.ClearTranscript();
    host.comLog.clear();
    ASSERT_TRUE(link.ReadDump(kReadOut, data));
    EXPECT_EQ(sim.Transcript().size(), 2u);
    EXPECT_EQ(host.comLog.count(QString::fromLatin1(kReadOut)), 2);
    EXPECT_TRUE(host.comLog.contains("count?"));
    EXPECT_EQ(link.ReportedCount, 2);
    EXPECT_EQ(link.ReceivedCount, 2);
    EXPECT_EQ(data, pentaOf(model.Records()));

    // Never a number: the attempts are used up, the dump fails.
    model.AddDumpFault(dumpFault(DumpFaultKind::BadCountLine, TQZLogCalls::kDumpAttempts));
    sim.ClearTranscript();
    EXPECT_FALSE(link.ReadDump(kReadOut, data));
    EXPECT_EQ(int(sim.Transcript().size()), TQZLogCalls::kDumpAttempts);
}

// More whole records than counted, with a right check: the dump succeeds with
// the count as the logger gave it, and the surplus is listed.
TEST_F(ModelTest, SurplusRecordsAreListed)
{
    model.GenerateRecords(5);
    model.AddDumpFault(dumpFault(DumpFaultKind::CountMismatch, 1, -2));
    QByteArray data;
    ASSERT_TRUE(link.ReadDump(kReadOut, data));
    EXPECT_EQ(link.ReportedCount, 3);
    EXPECT_EQ(link.ReceivedCount, 5);
    EXPECT_EQ(data, pentaOf(model.Records()));
    ASSERT_GE(host.comLog.size(), 2);
    EXPECT_EQ(host.comLog[host.comLog.size() - 2], QString(msgDumpSurplus).replace("%s", "2"));
    EXPECT_EQ(host.comLog.last(), "OK");
}

// Which faults end the dump at once as a failure, which are tried again, and
// what the caller is left with.
TEST_F(ModelTest, DumpFaults)
{
    struct Case {
        const char *name;
        DumpFault fault;
        bool success;
        int commandsSent;
    };
    const Case cases[] = {
        // Damaged on the way: not repeated, the data is returned but marked failed.
        {"wrong check", dumpFault(DumpFaultKind::WrongCheck), false, 1},
        // Fewer records than the logger counted: a failure, though the check matches.
        {"count mismatch", dumpFault(DumpFaultKind::CountMismatch, 1, 2), false, 1},
        // Refused once, then served: the second attempt decides.
        {"one refusal", dumpFault(DumpFaultKind::RefuseLine3), true, 2},
        {"no check fields", dumpFault(DumpFaultKind::NoCheck), true, 2},
        // The line stops part-way and stays quiet: tried again.
        {"line closed part-way", dumpFault(DumpFaultKind::CutLine3, 1, 12), true, 2},
        {"sixteen refusals", dumpFault(DumpFaultKind::RefuseLine3, 16), false, 16},
    };
    model.GenerateRecords(9);
    const QByteArray records = pentaOf(model.Records());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearTranscript();
        host.comLog.clear();
        model.ClearDumpFaults();
        model.AddDumpFault(c.fault);
        QByteArray data;
        EXPECT_EQ(link.ReadDump(kReadOut, data), c.success);
        EXPECT_EQ(static_cast<int>(sim.Transcript().size()), c.commandsSent);
        if (c.success || c.fault.kind == DumpFaultKind::WrongCheck) {
            EXPECT_EQ(data, records);
        }
        EXPECT_EQ(host.comLog.last(),
                  c.success && c.commandsSent == 1 ? QString("OK") : QStringLiteral("%1 ").arg(c.commandsSent) + msgTrials);
        if (c.fault.kind == DumpFaultKind::RefuseLine3 && !c.success) {
            EXPECT_EQ(data, QByteArray("-1"));
        }
    }
}

// The abort byte stops the logger; what it still sends is drained and thrown
// away, the dump ends with no data and Aborted set.
TEST_F(ModelTest, AbortInTheMiddleOfTheRecords)
{
    model.GenerateRecords(4000);
    sim.SetBaudRate(57600);   // 20000 record bytes take about 3.5 s on the line
    QTimer abortTimer;
    abortTimer.setInterval(5);
    QObject::connect(&abortTimer, &QTimer::timeout, [&] {
        if (link.DumpLength >= 2000 && !link.AbortRequest) {
            link.WriteRaw(QByteArray(1, TQZLogCalls::kDumpAbortByte));
            link.AbortRequest = true;
        }
    });
    abortTimer.start();
    QByteArray data = "x";
    EXPECT_TRUE(link.ReadDump(kReadOut, data));
    abortTimer.stop();
    EXPECT_TRUE(link.Aborted);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(link.DumpLength, 1);
    EXPECT_EQ(link.ReportedCount, 4000);
    EXPECT_EQ(model.DumpsAborted(), 1);
    EXPECT_EQ(model.DumpsServed(), 0);

    // The logger answers normally afterwards.
    sim.SetBaudRate(0);
    QByteArray payload;
    EXPECT_TRUE(link.Query("*TST?", payload));
}

// Pulling the plug in the middle of the records ends the dump as a failure at
// once instead of trying a dead port sixteen times.
TEST_F(ModelTest, UnplugInTheMiddleOfTheRecords)
{
    model.GenerateRecords(50);
    model.AddDumpFault(dumpFault(DumpFaultKind::UnplugInLine3, 1, 100));
    QByteArray data;
    EXPECT_FALSE(link.ReadDump(kReadOut, data));
    EXPECT_TRUE(link.PortLost());
    EXPECT_EQ(sim.Transcript().size(), 1u);
    EXPECT_NE(host.comLog.last(), "OK");
}

TEST_F(ModelTest, DumpOnAClosedPortSendsNothing)
{
    link.ClosePort();
    QByteArray data = "x";
    EXPECT_FALSE(link.ReadDump(kReadOut, data));
    EXPECT_EQ(data, "x");
    EXPECT_TRUE(host.comLog.isEmpty());
    EXPECT_TRUE(host.reports.isEmpty());
}
