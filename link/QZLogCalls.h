#pragma once
// The one serial link to the logger: it owns the COM port, frames every text
// command, reads and checks the replies, and keeps the flags by which the main
// window, the dialogs and the refresh cycle share the port. Everything runs on
// the GUI thread; the link blocks it while it waits for the logger and lets its
// host run the event loop only once per sent command, once per raw write or
// line read, and every 100 bytes of a dump. The link knows no widget: what it
// shows (lamps, the communication list, messages) goes through its LinkHost.
//
// Texts on the wire are bytes (Windows-1252 text, Penta values of 0x80 and
// above), so commands and payloads are QByteArray; the communication list gets
// them converted for display.
#include "platform/DateTime.h"
#include "platform/SerialPort.h"

#include "link/ElementMap.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qzlink {

class TQZLogCalls;
class TFormUlvra;

// The main window's lamps that the link lights.
enum class Lamp {
    AppCom,    // "P" PanelAppCom: a user action owns the port (green)
    Send,      // "W" PanelSend: a command is being sent (lime)
    Read,      // "R" PanelRead: a reply is awaited (lime)
    AutoRun,   // "T" PanelAutoRun: the refresh cycle owns the port (green)
};

// What the link needs of the program around it; the main window is the one
// host. Without a host the link lights nothing, lists nothing, shows no
// message and lets no event run while it waits.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    // lit: the lamp's signal colour; otherwise the button face colour.
    virtual void SetLamp(Lamp lamp, bool lit) { (void)lamp; (void)lit; }
    // The communication list ListBoxComLog is shown.
    virtual bool ComLogVisible() const { return false; }
    virtual void AppendComLog(const QString &line) { (void)line; }
    // The area reader holds back while the refresh cycle owns the port: the
    // main window shows its wait dialog modally until RefreshOwnsPort is clear.
    virtual void WaitWhileRefreshOwnsPort(TQZLogCalls &link) { (void)link; }
    // A message for the user: "break" for a command sent on a closed port, the
    // address-table failure.
    virtual void Report(const QString &text) { (void)text; }
    // The link waits on the GUI thread: once per sent command, raw write or
    // line read, and every 100 bytes of a dump, the program's events run here
    // (the read-out dialog's progress and its abort button).
    virtual void Yield() {}
    // The error sound after a failed dump while PC sounds are on.
    virtual void Beep() {}
};

class TQZLogCalls {
public:
    using OffsetList = std::vector<int>;

    // Protocol limits and timing (milliseconds).
    static constexpr int kReceiveBufferSize = 0x80000;   // a whole dump line fits
    static constexpr int kMaxCommandLine = 63;           // command with its CR LF
    static constexpr int kMaxRawText = 75;
    static constexpr int kByteReadTimeoutMs = 350;       // one-byte read: 50 per byte + 300
    static constexpr int kQueryAttempts = 3;
    static constexpr int kTimedQueryLimitMs = 500;

    // The protocol's pauses (5 ms after a send, 50 ms before a reply, ...) in
    // per cent of their real length. They pace a real logger; tests against
    // the simulated one may shorten them. Read time-outs are not affected.
    static inline int PausePercent = 100;

    TQZLogCalls();
    TQZLogCalls(const TQZLogCalls &) = delete;
    TQZLogCalls &operator=(const TQZLogCalls &) = delete;

    void SetHost(LinkHost *host) { m_host = host; }
    LinkHost *Host() const { return m_host; }

    // --- Fields, as the rest of the program reads and sets them ---
    platform::SerialPort PortHandle;          // meaningful only while PortOpen
    int32_t ReportedCount = 0;                // record count of the last dump reply
    int32_t ReceivedCount = 0;                // records received by the last dump
    int32_t ProgressBytes = 0;                // bytes of areas read by the running ReadAreas
    QByteArray ReceiveBuffer;                 // the last line read, never more than kReceiveBufferSize
    bool AbortRequest = false;                // asks a running dump to stop
    bool Aborted = false;                     // the last dump was stopped
    platform::TDateTime LoggerClock = 0;      // logger clock at its last read
    platform::TDateTime ClockOffset = 0;      // logger clock minus PC clock, days
    int32_t DumpLength = 0;                   // bytes of the dump's data line so far
    OffsetList RecordCountOffsets;
    OffsetList StatusFlagOffsets;
    OffsetList CurrentValueOffsets;
    uint8_t TransferState = 0;                // bit 0 sending, bit 1 a query runs
    bool PortOpen = false;
    bool DumpRunning = false;                 // set and cleared by the read-out dialog only
    bool AppOwnsPort = false;                 // lamp "P"
    bool RefreshOwnsPort = false;             // lamp "T"
    uint32_t LastValue = 0;                   // decoded by the last single-group read
    uint32_t PortNumber = 0;                  // COM port number, 1 to 256
    uint32_t BaudRate = 0;
    uint32_t StopBits = 0;
    bool DtrOn = false;
    // Attempts after the first, of every query so far (the test console's
    // transfer test shows how many its passes needed).
    uint32_t RepeatedAttempts = 0;
    // The last query got a line back in at least one attempt (a refusal or a
    // damaged reply too): the logger is there. False when it stayed silent or
    // could not be sent.
    bool LastQueryAnswered = false;

    // --- Port ---
    // Stored for the next OpenPort; callers pass DTR on and 1 stop bit.
    void SetPortParameters(uint32_t portNumber, uint32_t baudRate, bool dtrOn, uint32_t stopBits);
    // Opens COM<PortNumber> (no parity, 8 data bits); the outcome is PortOpen.
    // A COM number with no device behind it costs no open attempt.
    void OpenPort();
    void ClosePort();
    // Discards the receive queue (the dump abort drains with it).
    void PurgeInput();
    // The port has hung up (unplugged) since it was opened.
    bool PortLost() const { return PortOpen && PortHandle.hungUp(); }
    // Sets AppOwnsPort and lights or darkens its lamp "P" with it.
    void SetAppOwnsPort(bool owned);

    // --- Sending and reading ---
    // One command line with CR LF; no reply is read. A closed port shows "break".
    // A command longer than the logger's line (61 characters) is not sent.
    void SendCommand(const QByteArray &command);
    // The bytes as they are (the dump abort ";"); at most kMaxRawText bytes.
    void WriteRaw(const QByteArray &text);
    // One line without any check, CR LF included when complete (test console).
    int ReadLine(QByteArray &text);

    // One command and its checked reply, up to 3 attempts.
    bool Query(const QByteArray &command, QByteArray &payload);
    // Like Query, a further attempt only while the failed one began within 0.5 s.
    bool TimedQuery(const QByteArray &command, QByteArray &payload);
    // "*TST?" through TimedQuery: the payload, or empty when nothing answers.
    QByteArray SelfTest();
    // Query whose payload must be one Penta value (five bytes).
    bool QueryPenta(const QByteArray &command, QByteArray &payload);
    // Writes one 4-byte group with "LOG:SET"; true when the logger echoes it.
    bool SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value);

    // Byte distance of an element from the start of its area.
    static int OffsetOf(const void *areaStart, const void *field);
    // For a 16-bit element: the offset of the 4-byte group that holds it.
    static int GroupOffsetOf(const void *areaStart, const void *field16);
    // 1-based position of the last comma, 0 when there is none.
    static int LastCommaPos(const QByteArray &text);
    // 1-based position of the second comma from the end, 0 with fewer than two.
    static int SecondLastCommaPos(const QByteArray &text);

    // --- Area reads, identification, clock and battery ---
    // The image these reads fill; FormUlvra unless a test puts in its own.
    void SetImageHolder(TFormUlvra *holder) { m_image = holder; }
    TFormUlvra *ImageHolder() const;

    // "LOG:GET 0" answers with one Penta value (five bytes, each 0x80 or more).
    bool IsPentaActive();
    // "LOG:CMD 2 0".
    bool SwitchToPenta();
    // Makes sure of the Penta mode and reads the address table once per connection.
    bool ReadAccessAddresses();
    // The seven AddrS entries; the first one not taken ends the read with msgAddrReadError.
    bool ReadAddressTable();
    void WidenAddresses();
    // The areas of the mask (1 ByteS, 2 WordS, 4 LongS, 8 StringS, 16 DataS,
    // 32 IDN, 64 BlinkLedRdS, 128 BeepS), all of them even after a failure;
    // EditImage takes them only when every read succeeded.
    bool ReadAreas(int areaMask);
    bool ReadByteS();
    bool ReadWordS();
    bool ReadLongS();
    bool ReadStringS();
    bool ReadDataS();
    bool ReadBlinkLedRdS();
    bool ReadBeepS();
    bool ReadStringSName();      // StringS slot 0
    bool ReadStringSPcInfo();    // the first 4 bytes of StringS slot 7
    // Single-group reads of the refresh cycle; each writes its offsets into the list first.
    bool ReadStatusFlags(OffsetList &offsets);
    bool ReadRecordCount(OffsetList &offsets);
    bool ReadCurrentValues(OffsetList &offsets);
    // The WordS group that holds VCC (high half); 0 on failure.
    uint32_t ReadBatteryWord();
    // "*IDN?" into IDN, then the ForceLog.ini override.
    bool ReadIdentification();
    // The split of an identification payload into IDN (no override).
    void ParseIdentification(const QByteArray &payload);
    // "LOG:CMD 35": millivolts, 0 on failure.
    int ReadBatteryVoltage();
    // "LOG:CMD 21"; sets LoggerClock and ClockOffset. 2008-01-01 on failure.
    platform::TDateTime ReadLoggerClock();
    // The PC clock plus ClockOffset.
    platform::TDateTime LoggerNow() const;

    // --- Dump ---
    // Sends the dump command and collects its three lines; data is the record
    // characters (five per record) of a complete dump. Fails on a damaged or
    // incomplete transfer: check mismatch, attempts used up, line lost, a line
    // that does not arrive whole, fewer records than the logger counted. A
    // count line that is no number fails the attempt as a cut-off one does.
    bool ReadDump(const QByteArray &command, QByteArray &data);
    static constexpr char kDumpAbortByte = ';';
    static constexpr int kDumpAttempts = 16;

    // --- Text helpers (QZLogTexts.h holds the texts they give) ---
    static QString SourceText(uint8_t code);
    QString StartModeText() const;
    QString StopModeText() const;
    QString StartSourcesText() const;
    QString StopSourcesText() const;
    QString MemoryUsageText() const;
    static QString BitsToText(uint32_t value);
    static uint32_t TextToBits(const QString &text);
    static void PeriodToBlinkPattern(const QString &periodSeconds, uint32_t &pattern0, uint32_t &pattern1);
    // "SN_" + lot (4 digits at least) + serial (4 digits at least) + "_" + the
    // next running number in the folder + extension (with its dot); the name only.
    QString NextFileName(const QString &folder, const QString &extension) const;

    // --- Texts ---
    // Replaces the unit's texts (QZLogTexts.h; the four shared ones too) from
    // section "UnitQZLogCalls".
    static void LoadLanguageTexts();

private:
    // Stopped: a dump line ended by the user's abort.
    enum class LineEnd { NoFirstByte, Lf, Silence, HangUp, Overflow, Stopped };
    struct LineResult {
        LineEnd end = LineEnd::NoFirstByte;
        QByteArray text;   // without CR LF (the last byte dropped when no LF came)
    };

    bool queryAttempts(const QByteArray &command, QByteArray &payload, bool timed);
    LineResult readReplyLine(int firstByteReads);
    // Reads bytes into ReceiveBuffer up to and with an LF, or until the line
    // stays quiet for a byte time-out, hangs up or would overflow the buffer.
    // afterByte runs after every byte but the LF; false ends the line Stopped.
    LineEnd readLineBytes(const std::function<bool()> &afterByte = {});
    // The text of the line in the receive buffer, as a reply or dump line ended.
    QByteArray receivedLineText(LineEnd end) const;
    // Reads one byte with the byte time-out.
    platform::ReadStatus readOneByte(char &c);
    void writeBytesOneByOne(const QByteArray &bytes);
    bool commandFits(const QByteArray &command) const;
    void lamp(Lamp which, bool lit);
    void report(const QString &text);
    void yield();
    bool comLogVisible() const;
    void comLog(const QByteArray &line);
    void comLogText(const QString &line);
    void logOutcome(bool success, int attempts);

    // Every read takes its area's address from AreaAddresses (AddrS is the
    // table as the logger sent it, widened into AreaAddresses once read).
    int32_t areaAddress(ImageArea area) const;
    // One "LOG:GET" group per offset of [first, first + bytes) into area, from
    // the area's address; stores only while every group so far succeeded.
    bool readGroups(ImageArea area, int firstOffset, int bytes);
    bool readGroupList(ImageArea area, const OffsetList &offsets, bool stopAtFailure);
    bool queryGroup(ImageArea area, int offset, uint32_t &value);
    bool addressesKnown() const;
    // A dump line read one byte at a time until LF or silence.
    LineResult readDumpLine(bool dataLine);

    LinkHost *m_host = nullptr;
    TFormUlvra *m_image = nullptr;
};

// The one link object; created by the main window at start, never freed.
extern TQZLogCalls *QZLogCalls;

} // namespace qzlink
