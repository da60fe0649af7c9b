#pragma once
// What the parts of the link share inside link/: the line's bytes, the
// protocol's pauses and the number reading of replies. Not for other folders.
#include <QByteArray>
#include <QByteArrayView>

namespace qzlink::detail {

inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';
inline constexpr QByteArrayView kLineEnd = "\r\n";
inline constexpr QByteArrayView kRefusal = "-1";
inline constexpr int kMaxCheckText = 256;

// The pauses pace the logger and belong to the protocol's timing.
inline constexpr int kPauseAfterSendMs = 5;
inline constexpr int kPauseBeforeReplyMs = 50;
inline constexpr int kPauseAfterFirstByteReadMs = 1;
inline constexpr int kPauseAfterLineMs = 10;
inline constexpr int kPauseAfterRefusalMs = 20;
inline constexpr int kPauseAfterFailureWithSoundMs = 125;
inline constexpr int kFirstByteReads = 3;
inline constexpr int kTimedFirstByteReads = 2;

// Sleeps ms milliseconds scaled by TQZLogCalls::PausePercent.
void pause(int ms);
// A decimal integer in the 32-bit range, blanks around allowed.
bool decimalInteger(const QByteArray &text, long long &value);

} // namespace qzlink::detail
