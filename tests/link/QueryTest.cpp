#include "LinkFixture.h"

#include "link/Penta.h"
#include "link/QZLogTexts.h"
#include "platform/Cp1252.h"

using namespace qzlink;

using simlogger::FaultKind;
using simlogger::Reply;

namespace {
QString shown(const QByteArray &bytes)
{
    return platform::fromCp1252(bytes);
}
} // namespace

TEST_F(LinkTest, CleanQueryFramesCommandAndChecksReply)
{
    sim.SetGroup(0x120, 0xDEADBEEF);
    QByteArray payload;
    ASSERT_TRUE(link.Query("LOG:GET 288", payload));
    EXPECT_EQ(payload, qzlink::EncodePenta(0xDEADBEEF));
    EXPECT_EQ(sim.TranscriptText(), QStringList{"LOG:GET 288"});

    const QByteArray framed = qzlink::EncodePenta(0xDEADBEEF) + ',' + qzlink::ReplyCheckText(payload);
    EXPECT_EQ(host.comLog, (QStringList{"LOG:GET 288", shown(framed), "OK"}));
    EXPECT_EQ(link.TransferState, 0);
    // "R" lit for the query, "W" for the one send inside it, both back off.
    const std::vector<std::pair<Lamp, bool>> lamps = {
        {Lamp::Read, true}, {Lamp::Send, true}, {Lamp::Send, false}, {Lamp::Read, false}};
    EXPECT_EQ(host.lamps, lamps);

    // The payload may hold commas itself: only the last one splits off the check.
    sim.SetIdentity("LOGGER,\"QZ Messtechnik\",12,345,0600,0001,64");
    ASSERT_TRUE(link.Query("*IDN?", payload));
    EXPECT_EQ(payload, QByteArray("LOGGER,\"QZ Messtechnik\",12,345,0600,0001,64"));

    // ",000" is an empty payload with a right check.
    sim.SetHandler("LOG:CMD 99", [](simlogger::SimLogger &, const QByteArray &, const QByteArray &) {
        return Reply::payload({});
    });
    payload = "x";
    EXPECT_TRUE(link.Query("LOG:CMD 99", payload));
    EXPECT_TRUE(payload.isEmpty());

    EXPECT_TRUE(link.QueryPenta("LOG:GET 288", payload));
    EXPECT_FALSE(link.QueryPenta("*IDN?", payload));   // checked fine, but no Penta value
}

// Replies that arrive but are no good are retried up to three times; the last
// stored text is what the caller sees, and the list counts the attempts.
TEST_F(LinkTest, BadRepliesAreRetriedThreeTimes)
{
    struct Case {
        const char *name;
        simlogger::Fault fault;
        QByteArray payloadAfter;   // what the failed query leaves in the payload
    };
    const QByteArray value = qzlink::EncodePenta(7);
    const Case cases[] = {
        {"refusal", fault(FaultKind::Refuse, 3), "-1"},
        {"wrong check", fault(FaultKind::WrongCheck, 3), value},
        // Without its CR the line loses its last check digit.
        {"LF only", fault(FaultKind::LfOnly, 3), value},
        {"one character", fault(FaultKind::Garbage, 3, {}, 0, "5\r\n"), "5"},
        {"empty line", fault(FaultKind::Garbage, 3, {}, 0, "\r\n"), ""},
    };
    sim.SetGroup(0x40, 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearTranscript();
        sim.AddFault(c.fault);
        host.comLog.clear();
        QByteArray payload = "unchanged";
        EXPECT_FALSE(link.Query("LOG:GET 64", payload));
        EXPECT_EQ(payload, c.payloadAfter);
        EXPECT_EQ(sim.TranscriptText(), QStringList({"LOG:GET 64", "LOG:GET 64", "LOG:GET 64"}));
        ASSERT_EQ(host.comLog.size(), 7);
        EXPECT_EQ(host.comLog.last(), "3 " + msgTrials);
        EXPECT_EQ(link.TransferState, 0);
    }
}

TEST_F(LinkTest, SuccessOnSecondAttemptListsTwoAttempts)
{
    sim.SetGroup(0x40, 300);
    sim.AddFault(fault(FaultKind::Refuse));
    QByteArray payload;
    ASSERT_TRUE(link.Query("LOG:GET 64", payload));
    EXPECT_EQ(qzlink::DecodePenta(payload), 300u);
    const QByteArray line = qzlink::EncodePenta(300) + ',' + qzlink::ReplyCheckText(qzlink::EncodePenta(300));
    EXPECT_EQ(host.comLog, (QStringList{"LOG:GET 64", "-1", "LOG:GET 64", shown(line), "2 " + msgTrials}));
}

// A reply that comes with pauses between its bytes still counts when each
// pause is shorter than a read time-out.
TEST_F(LinkTest, SlowBytesWithinTheReadTimeoutAreOneLine)
{
    sim.SetGroup(0x40, 12345);
    sim.AddFault(fault(FaultKind::Gap, 1, {}, 30));
    QByteArray payload;
    ASSERT_TRUE(link.Query("LOG:GET 64", payload));
    EXPECT_EQ(qzlink::DecodePenta(payload), 12345u);
    EXPECT_EQ(host.comLog.last(), "OK");
}

// A silent logger costs three attempts in the checked query and two in the
// time-bounded one; each attempt waits out its reads.
TEST_F(LinkTest, SilentLogger)
{
    sim.AddFault(fault(FaultKind::Silence, 100));
    QByteArray payload = "unchanged";
    EXPECT_FALSE(link.Query("LOG:GET 0", payload));
    EXPECT_EQ(payload, "unchanged");
    EXPECT_EQ(host.comLog, (QStringList{"LOG:GET 0", "LOG:GET 0", "LOG:GET 0", "3 " + msgTrials}));

    sim.ClearTranscript();
    EXPECT_TRUE(link.SelfTest().isEmpty());
    EXPECT_EQ(sim.TranscriptText(), QStringList({"*TST?", "*TST?"}));

    sim.ClearFaults();
    EXPECT_EQ(link.SelfTest(), QByteArray("0"));
}

TEST_F(LinkTest, SetValueNeedsTheEcho)
{
    const QByteArray penta = qzlink::EncodePenta(0x8000FF01u);
    ASSERT_TRUE(link.SetValue(0x100, 8, 0x8000FF01u));
    EXPECT_EQ(sim.Group(0x108), 0x8000FF01u);
    EXPECT_EQ(sim.Transcript(), std::vector<QByteArray>{"LOG:SET 264 " + penta});

    // The logger stores the value but echoes another one: right check digits,
    // and still a failed write.
    sim.ClearTranscript();
    sim.AddFault(fault(FaultKind::WrongEcho, 1, "LOG:SET"));
    EXPECT_FALSE(link.SetValue(0x100, 12, 42));
    EXPECT_EQ(sim.Transcript().size(), 1u);    // the callers decide about sending again
    EXPECT_EQ(host.comLog.last(), "OK");   // the query itself succeeded
    EXPECT_TRUE(link.SetValue(0x100, 12, 42));
}

// With the port closed nothing is written and nothing listed: no "OK" for a
// query that never ran. A command sent on a closed port shows "break".
TEST_F(LinkTest, ClosedPortQueriesFailWithoutAnyExchange)
{
    link.ClosePort();
    host.comLog.clear();
    QByteArray payload = "unchanged";
    EXPECT_FALSE(link.Query("*IDN?", payload));
    EXPECT_FALSE(link.TimedQuery("*TST?", payload));
    EXPECT_FALSE(link.QueryPenta("LOG:GET 0", payload));
    EXPECT_FALSE(link.SetValue(0, 0, 1));
    EXPECT_EQ(payload, "unchanged");
    EXPECT_TRUE(host.comLog.isEmpty());
    EXPECT_EQ(link.TransferState, 0);
    EXPECT_TRUE(host.reports.isEmpty());

    link.SendCommand("LOG:CMD 3 1");
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_EQ(host.reports[0], "break");
    EXPECT_TRUE(sim.Transcript().empty());
}

// A command longer than the logger's line is not sent at all, and a reply line
// longer than the receive buffer is cut there instead of overrunning it.
TEST_F(LinkTest, LongCommandsAndRepliesAreBounded)
{
    QByteArray payload;
    EXPECT_FALSE(link.Query("LOG:CMD 38 " + QByteArray(51, '1'), payload));
    EXPECT_TRUE(sim.Transcript().empty());
    EXPECT_TRUE(link.Query("LOG:CMD 38 " + QByteArray(50, '1'), payload));   // 61 + CR LF fits

    const QByteArray flood(TQZLogCalls::kReceiveBufferSize + 100, 'x');
    sim.AddFault(fault(FaultKind::Garbage, 1, "LOG:GET", 0, flood + "\r\n"));
    link.Query("LOG:GET 0", payload);
    EXPECT_LE(link.ReceiveBuffer.size(), TQZLogCalls::kReceiveBufferSize);
    EXPECT_LE(payload.size(), TQZLogCalls::kReceiveBufferSize);
}

// Pulling the plug in the middle of a reply ends the query as a failure at
// once; after a replug under another number the link works again there.
TEST_F(LinkTest, UnplugDuringQueryFailsAndReplugWorks)
{
    sim.AddFault(fault(FaultKind::UnplugInReply, 1, "LOG:GET", 3));
    QByteArray payload;
    EXPECT_FALSE(link.Query("LOG:GET 0", payload));
    EXPECT_TRUE(link.PortLost());
    EXPECT_EQ(sim.Transcript().size(), 1u);   // no retries into a dead port
    EXPECT_NE(host.comLog.last(), "OK");
    EXPECT_FALSE(link.Query("LOG:GET 0", payload));

    ASSERT_TRUE(sim.Replug(9));
    link.ClosePort();
    link.SetPortParameters(kCom, 115200, true, 1);
    link.OpenPort();
    EXPECT_FALSE(link.PortOpen);   // COM5 has gone
    link.SetPortParameters(9, 115200, true, 1);
    link.OpenPort();
    ASSERT_TRUE(link.PortOpen);
    EXPECT_TRUE(link.Query("LOG:GET 0", payload));
}

// The simulated logger outlives the PC side closing and reopening the port.
TEST_F(LinkTest, ReopenKeepsTheLoggerAlive)
{
    QByteArray payload;
    for (int i = 0; i < 3; ++i) {
        link.ClosePort();
        link.OpenPort();
        ASSERT_TRUE(link.PortOpen);
        EXPECT_TRUE(link.Query("*TST?", payload)) << i;
    }
}

// The test console's raw line read: the text as it came, CR LF included.
TEST_F(LinkTest, ReadLineTakesOneRawLine)
{
    link.SendCommand("LOG:CMD 7 1");
    QByteArray line;
    EXPECT_EQ(link.ReadLine(line), 7);
    EXPECT_EQ(line, QByteArray("0,048\r\n"));
    EXPECT_EQ(link.ReadLine(line), 0);   // nothing more: one read time-out
}
