// The dump: the read-out command and its three reply lines, the abort and
// the check of the records.
#include "link/QZLogCalls.h"

#include "link/Penta.h"
#include "link/QZLogCallsInternal.h"
#include "link/QZLogTexts.h"
#include "platform/AppContext.h"

namespace qzlink {

using namespace qzlink::detail;
using platform::ReadStatus;

namespace {
constexpr int kDumpPauseAfterSendMs = 20;
constexpr int kDumpDrainPauseMs = 200;
constexpr int kDumpProgressEvery = 100;
} // namespace

// --- Dump ---

TQZLogCalls::LineResult TQZLogCalls::readDumpLine(bool dataLine)
{
    LineResult result;
    ReceiveBuffer.clear();
    if (!dataLine) {
        result.end = readLineBytes();
        result.text = receivedLineText(result.end);
        return result;
    }
    DumpLength = 0;
    result.end = readLineBytes([this] {
        ++DumpLength;
        if (DumpLength % kDumpProgressEvery != 0)
            return true;
        // Here the read-out dialog shows its progress and takes its abort button.
        yield();
        if (!AbortRequest)
            return true;
        // Drain: the logger stops on the abort byte; whatever it still sends
        // is thrown away until the line stays quiet for one read time-out.
        char c = 0;
        while (readOneByte(c) == ReadStatus::Ok) {
            PurgeInput();
            yield();
            pause(kDumpDrainPauseMs);
        }
        Aborted = true;
        DumpLength = 1;
        ReceiveBuffer.clear();
        return false;
    });
    // An aborted line is empty.
    if (result.end != LineEnd::Stopped)
        result.text = receivedLineText(result.end);
    return result;
}

bool TQZLogCalls::ReadDump(const QByteArray &command, QByteArray &data)
{
    if (!PortOpen || command.isEmpty() || !commandFits(command))
        return false;
    bool refused = false;
    bool success = false;
    int attempts = 0;
    for (;;) {
        ++attempts;
        SendCommand(command);
        comLog(command);
        pause(kDumpPauseAfterSendMs);

        bool attemptFailed = true;
        bool ended = false;
        const LineResult header = readDumpLine(false);
        if (!ReceiveBuffer.isEmpty()) {
            data = header.text;
            comLog(header.text);
        }
        if (header.end == LineEnd::Lf) {
            const LineResult countLine = readDumpLine(false);
            data = countLine.text;
            comLog(countLine.text);
            long long reported = 0;
            const bool counted = decimalInteger(countLine.text, reported) && reported >= 0;
            ReportedCount = counted ? static_cast<int32_t>(reported) : 0;
            // A count line that does not arrive whole leaves the records
            // unknown: a failed attempt, not an empty recording.
            if (countLine.end == LineEnd::Lf) {
                const LineResult records = readDumpLine(true);
                const bool abortedNow = records.end == LineEnd::Stopped;
                data = records.text;
                if (abortedNow) {
                    ended = true;
                    success = !refused;
                } else if (records.end == LineEnd::Overflow) {
                    ended = true;   // longer than any recording: damaged
                } else if (!counted) {
                    // A count that is no number tells no more than one cut
                    // off: which records the logger holds is not known, so
                    // this attempt fails (its records line is read and listed).
                    if (!records.text.isEmpty())
                        comLog(records.text);
                } else if (records.end != LineEnd::Lf) {
                    if (!records.text.isEmpty())
                        comLog(records.text);
                    // cut off part-way: try again
                } else if (records.text.isEmpty()) {
                    // An empty recording; but a logger that counted records
                    // and sent none has lost them on the way.
                    ended = true;
                    success = !refused && ReportedCount <= 0;
                } else {
                    comLog(records.text);
                    const int second = SecondLastCommaPos(records.text);
                    if (second > 0) {
                        const QByteArray recordText = records.text.left(second - 1);
                        ReceivedCount = (second - 1) / qzlink::kPentaLength;
                        const QByteArray check = records.text.mid(second, 8);
                        data = recordText;
                        ended = true;
                        success = check == qzlink::DumpCheckText(recordText) && ReceivedCount >= ReportedCount;
                        // More records than counted: the count is what the
                        // logger holds as its recording; the rest is listed.
                        if (success && ReceivedCount > ReportedCount)
                            comLogText(QString(msgDumpSurplus)
                                           .replace(QStringLiteral("%s"), QString::number(ReceivedCount - ReportedCount)));
                    } else if (records.text == kRefusal) {
                        refused = true;
                    }
                }
            }
            attemptFailed = !ended;
        }
        if (ended)
            break;
        // An unplugged port will not deliver on a further attempt.
        if (PortHandle.hungUp())
            break;
        if (attemptFailed && attempts >= kDumpAttempts)
            break;
    }
    if (!success && platform::App().PcSound && m_host)
        m_host->Beep();
    logOutcome(success, attempts);
    return success;
}

} // namespace qzlink
