#pragma once
// A simulated logger on a pseudo-terminal. It serves the logger's side of the
// text protocol on its own thread: it reads command lines, answers them with
// framed and check-summed replies (Penta values in the PC output mode), keeps
// a byte memory addressed as the logger addresses it, and injects faults on
// demand. The pty is linked as COMn into a folder, so the program under test
// finds it through QUORVEL_PORTS (or the per-user ports folder) like a real port.
//
// The slave side stays open the whole time, so the PC side closing and
// reopening the port does not end the simulated logger; Unplug() closes both
// sides and removes the link, as pulling the USB plug would, and Replug()
// brings it back under the same or another COM number.
//
// Thread safety: every public operation may be called from any thread while
// the logger runs; the logger's state is guarded by one mutex, taken inside
// each operation. Handlers run on the serving thread without that mutex and
// reach the state through the same public operations.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace simlogger {

// How the reply to one command goes wrong. A fault is armed for the next
// `count` commands that start with `prefix` (empty prefix: any command).
enum class FaultKind {
    Refuse,        // "-1" instead of the reply
    WrongCheck,    // the right payload with wrong check digits
    Silence,       // no reply at all
    WrongEcho,     // LOG:SET stores the value but echoes another one
    LfOnly,        // the reply ends with LF alone (no CR)
    NoLineEnd,     // the reply stops before its CR LF
    Gap,           // `param` ms of silence between the reply's bytes
    Garbage,       // `text` is sent instead of the reply, as it stands
    UnplugInReply, // after `param` bytes of the reply the plug is pulled
};

struct Fault {
    FaultKind kind = FaultKind::Refuse;
    QByteArray prefix;
    int count = 1;
    int param = 0;
    QByteArray text;
};

// What a command handler answers.
struct Reply {
    enum class Kind {
        Payload,   // framed as payload "," check CR LF
        Refuse,    // "-1" CR LF
        Silent,    // nothing
        Raw,       // `data` as it stands (the handler framed it itself)
    };
    Kind kind = Kind::Payload;
    QByteArray data;

    static Reply payload(const QByteArray &p) { return {Kind::Payload, p}; }
    static Reply refuse() { return {Kind::Refuse, {}}; }
    static Reply silent() { return {Kind::Silent, {}}; }
    static Reply raw(const QByteArray &bytes) { return {Kind::Raw, bytes}; }
};

// The output formats of "LOG:CMD 2 n": 0 is the Penta mode the PC works in;
// the others send values as text: 2 integers, 4 hexadecimal, 8 floating
// point, 16 readable measured values (any other number: integers too).
inline constexpr int kPentaFormat = 0;
inline constexpr int kIntegerFormat = 2;
inline constexpr int kHexFormat = 4;
inline constexpr int kFloatFormat = 8;
inline constexpr int kReadableFormat = 16;

class SimLogger;

// The line framing the logger uses: payload, comma, three check digits, CR LF.
QByteArray FrameReply(const QByteArray &payload);

class SimLogger {
public:
    static constexpr int kMemorySize = 0x10000;   // addresses are 16 bits wide

    // A handler gets the whole command line (without CR LF) and the text after
    // the prefix it was registered for, with leading blanks removed.
    using Handler = std::function<Reply(SimLogger &, const QByteArray &line, const QByteArray &args)>;

    SimLogger();
    ~SimLogger();
    SimLogger(const SimLogger &) = delete;
    SimLogger &operator=(const SimLogger &) = delete;

    // Opens the pty, links it as folder/COM<comNumber> and starts serving.
    bool Start(const QString &folder, int comNumber);
    void Stop();
    bool Running() const { return m_running; }
    QString LinkPath() const;      // folder/COMn, empty while unplugged
    QString DevicePath() const;    // the pty slave, empty while unplugged
    int ComNumber() const;
    QString ErrorText() const;

    // Pulls the plug: both sides closed, the link removed; a PC read on the
    // port hangs up. Replug() plugs it in again as COM<comNumber> (0: the same).
    void Unplug();
    bool Replug(int comNumber = 0);
    bool Plugged() const;

    // Bytes are paced as on a line at this rate (8N1, 10 bits a byte); 0 = as fast as possible.
    // Both ways: a command is taken only once its bytes would have crossed the
    // line from its first byte on, and a reply leaves no faster than the line carries it.
    void SetBaudRate(int baud);
    // Every byte written to the PC since the start (replies, streams, faults' bytes).
    qint64 BytesSent() const { return m_bytesSent; }

    // Registers a handler for commands starting with prefix (the longest
    // registered prefix wins); replaces a handler of the same prefix.
    void SetHandler(const QByteArray &prefix, Handler handler);

    void AddFault(const Fault &fault);
    void ClearFaults();

    // Every command line received, without its CR LF, in order.
    std::vector<QByteArray> Transcript() const;
    QStringList TranscriptText() const;   // the same as Latin-1 texts, for assertions
    void ClearTranscript();
    // Waits until at least n commands have been received (false on time-out).
    bool WaitForCommands(size_t n, int timeoutMs) const;

    // The byte memory, as "LOG:GET"/"LOG:SET" address it: group at address a is
    // bytes a..a+3, least significant first, addresses wrapping at 16 bits.
    uint32_t Group(uint32_t address) const;
    void SetGroup(uint32_t address, uint32_t value);
    void SetBytes(uint32_t address, const QByteArray &bytes);
    QByteArray Bytes(uint32_t address, int count) const;

    // The "*IDN?" payload: device name, company, lot, serial, firmware, hardware, USB buffer.
    QByteArray Identity() const;
    void SetIdentity(const QByteArray &identity);

    int OutputFormat() const;
    void SetOutputFormat(int format);

    // For handlers that stream long replies: sends bytes paced at the baud
    // rate; stops early (returns false) when the PC sends the abort byte or the
    // plug is pulled. Only to be called from a handler, on the serving thread.
    bool StreamFromHandler(const QByteArray &bytes, char abortByte);

    // Reply helpers for handlers: a 32-bit value in the current output format.
    QByteArray ValueText(uint32_t value, int outputFormat) const;

private:
    struct Pty {
        int master = -1;
        int slave = -1;     // held open so the PC side may close and reopen
        QString slavePath;
    };

    void installDefaultHandlers();
    bool openPty(Pty &pty, QString &error);
    void closePty(Pty &pty);
    bool linkAs(int comNumber, const QString &slavePath, QString &error);
    void removeLink();
    void serve();
    void handleLine(const QByteArray &line);
    void sendReply(const QByteArray &line, Reply reply);
    // Writes bytes paced; false when the plug was pulled meanwhile.
    bool writePaced(const QByteArray &bytes, int gapMs, int unplugAfter);
    void unplugFromServer();
    bool takeFault(const QByteArray &line, Fault &fault);
    void wake();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_unplugRequest{false};
    int m_wakePipe[2] = {-1, -1};

    Pty m_pty;
    QString m_folder;
    int m_comNumber = 0;
    QString m_linkPath;
    QString m_error;
    std::atomic<int> m_baud{0};
    std::atomic<qint64> m_bytesSent{0};

    std::array<uint8_t, kMemorySize> m_memory{};
    int m_outputFormat = kPentaFormat;
    QByteArray m_identity = "LOGGER,QZ-Logger,12,345,0600,0001,64";
    std::map<QByteArray, Handler> m_handlers;
    std::deque<Fault> m_faults;
    std::vector<QByteArray> m_transcript;
    QByteArray m_lineBuffer;
    std::chrono::steady_clock::time_point m_lineStarted;   // arrival of the line's first byte
    // Bytes that arrived while a handler streamed (the serving thread only).
    QByteArray m_pendingInput;
};

} // namespace simlogger
