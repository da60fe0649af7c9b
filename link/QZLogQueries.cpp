// Queries: a command and its checked reply with its attempts, the Penta
// value query and the write of one group.
#include "link/QZLogCalls.h"

#include "link/Penta.h"
#include "link/QZLogCallsInternal.h"
#include "link/QZLogTexts.h"
#include "platform/AppContext.h"
#include "platform/Events.h"

namespace qzlink {

using namespace qzlink::detail;

// --- Queries ---

bool TQZLogCalls::queryAttempts(const QByteArray &command, QByteArray &payload, bool timed)
{
    // Bit 1 of TransferState marks a running query. It is set and cleared alone, so the other bits
    // keep their values.
    TransferState |= 2;
    lamp(Lamp::Read, true);
    LastQueryAnswered = false;
    bool success = false;
    int attempts = 0;
    const bool runnable = PortOpen && !command.isEmpty() && commandFits(command);
    if (runnable) {
        const long long start = platform::TickCount();
        for (;;) {
            // Taken before sending, so the time limit judges when an attempt began, not how long
            // it took. A timed query whose attempt began just under the limit can still start one
            // more.
            const long long attemptStartedMs = platform::TickCount() - start;
            if (++attempts > 1)
                ++RepeatedAttempts;
            SendCommand(command);
            comLog(command);
            pause(kPauseBeforeReplyMs);
            const LineResult line = readReplyLine(timed ? kTimedFirstByteReads : kFirstByteReads);
            bool portGone = line.end == LineEnd::HangUp;
            // A hang-up still counts as an answer when bytes came in before it. LastQueryAnswered
            // stays true once an attempt got a line, and payload keeps the last line even on
            // failure, so callers must go by the return value.
            if (line.end != LineEnd::NoFirstByte && !(portGone && ReceiveBuffer.isEmpty())) {
                LastQueryAnswered = true;
                payload = line.text;
                comLog(line.text);
                if (line.end == LineEnd::Overflow) {
                    success = false;
                } else if (line.text.isEmpty()) {
                    pause(kPauseAfterRefusalMs);
                } else {
                    // The position counts from 1, with 0 for no comma. For "12,34,AB" it is 6:
                    // left(5) gives the payload "12,34" and mid from 6 the check text "AB". Taking
                    // the last comma lets the payload hold commas itself.
                    const int comma = LastCommaPos(line.text);
                    if (comma == 0) {
                        if (line.text == kRefusal)
                            pause(kPauseAfterRefusalMs);
                    } else {
                        payload = line.text.left(comma - 1);
                        const QByteArray check = line.text.mid(comma, kMaxCheckText);
                        success = check == qzlink::ReplyCheckText(payload);
                    }
                }
            }
            portGone = portGone || PortHandle.hungUp();
            if (success || portGone)
                break;   // an unplugged port will not answer a further attempt
            // Both forms stop at kQueryAttempts; the timed one can also stop earlier by the clock.
            if (timed ? attemptStartedMs >= kTimedQueryLimitMs || attempts >= kQueryAttempts
                      : attempts >= kQueryAttempts)
                break;
        }
        if (!success && platform::App().PcSound)
            pause(kPauseAfterFailureWithSoundMs);
        logOutcome(success, attempts);
    }
    // A query that could not run (closed port, no command) lists nothing: it
    // made no exchange, and an "OK" would read as a success.
    lamp(Lamp::Read, false);
    TransferState &= static_cast<uint8_t>(~2u);
    return success;
}

bool TQZLogCalls::Query(const QByteArray &command, QByteArray &payload)
{
    return queryAttempts(command, payload, false);
}

bool TQZLogCalls::TimedQuery(const QByteArray &command, QByteArray &payload)
{
    return queryAttempts(command, payload, true);
}

QByteArray TQZLogCalls::SelfTest()
{
    QByteArray payload;
    if (!TimedQuery("*TST?", payload))
        return {};
    return payload;
}

bool TQZLogCalls::QueryPenta(const QByteArray &command, QByteArray &payload)
{
    // Returning here leaves the lamp and TransferState alone.
    if (!PortOpen || command.isEmpty()) {
        LastQueryAnswered = false;
        return false;
    }
    const bool success = Query(command, payload) && payload.size() == qzlink::kPentaLength;
    // A failed exchange has already paused inside queryAttempts, so this pause adds to that one;
    // after a checked reply of the wrong length it is the only one.
    if (!success && platform::App().PcSound)
        pause(kPauseAfterFailureWithSoundMs);
    return success;
}

bool TQZLogCalls::SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    const QByteArray penta = qzlink::EncodePenta(value);
    const int64_t address = static_cast<int64_t>(areaAddress) + byteOffset;
    const QByteArray command = "LOG:SET " + QByteArray::number(static_cast<qlonglong>(address)) + ' ' + penta;
    QByteArray echo;
    // The logger echoes the value it stored; anything else is a failed write,
    // even with right check digits.
    return QueryPenta(command, echo) && echo == penta;
}

// --- Small helpers ---

int TQZLogCalls::OffsetOf(const void *areaStart, const void *field)
{
    return static_cast<int>(static_cast<const uint8_t *>(field) - static_cast<const uint8_t *>(areaStart));
}

int TQZLogCalls::GroupOffsetOf(const void *areaStart, const void *field16)
{
    const int offset = OffsetOf(areaStart, field16);
    // A 16-bit field in the upper half of a four-byte group moves back to the group's start: 38
    // gives 36, and 36 stays. The field must lie at an even offset.
    return offset % 4 != 0 ? offset - 2 : offset;
}

int TQZLogCalls::LastCommaPos(const QByteArray &text)
{
    return static_cast<int>(text.lastIndexOf(',')) + 1;
}

int TQZLogCalls::SecondLastCommaPos(const QByteArray &text)
{
    const qsizetype last = text.lastIndexOf(',');
    // With the comma at index 0 the next search would start at -1, which Qt takes as the last
    // character, and find the same comma again.
    if (last <= 0)
        return 0;
    return static_cast<int>(text.lastIndexOf(',', last - 1)) + 1;
}

} // namespace qzlink
