/*
 * Plays a data logger on the far side of a pseudo-terminal, which the PC program reaches through a
 * COMn link in a folder. Start opens the pty and starts a thread in serve(), which gathers input
 * bytes into lines; handleLine records each line, picks its handler and any fault, and writePaced
 * sends the reply. m_mutex guards the pty, the tables, the memory and the transcript; handlers run
 * without holding it, because the methods they call lock it themselves. m_stop and m_unplugRequest
 * tell the thread to break off, and a byte in the wake pipe ends its poll.
 */
#include "simlogger/SimLogger.h"

#include "link/Penta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace simlogger {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kLF = '\n';
constexpr char kCR = '\r';
constexpr char kAbortByte = ';';
// Longer command lines than the logger takes are dropped whole.
constexpr int kMaxCommandLine = 256;
// StreamFromHandler looks for the abort byte after each chunk, so this bounds how many bytes still
// go out before an abort is noticed.
constexpr int kStreamChunk = 64;

QByteArray trimmedLeft(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.mid(i);
}

// Blanks around the number are allowed; empty text or anything else beside the digits and sign
// fails.
bool parseInteger(const QByteArray &text, long long &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

QByteArray wrongCheck(const QByteArray &payload)
{
    // A right check of 041 becomes 042, and 255 wraps to 000, so the field keeps its three digits.
    const int right = qzlink::ReplyCheckText(payload).toInt();
    return QByteArray::number((right + 1) % 256).rightJustified(3, '0');
}

} // namespace

QByteArray FrameReply(const QByteArray &payload)
{
    return payload + ',' + qzlink::ReplyCheckText(payload) + "\r\n";
}

SimLogger::SimLogger()
{
    installDefaultHandlers();
}

SimLogger::~SimLogger()
{
    // The thread must be joined before the members it uses go away; destroying a std::thread that
    // is still joinable ends the program.
    Stop();
}

// --- Life ---

bool SimLogger::openPty(Pty &pty, QString &error)
{
    // O_NOCTTY keeps the pty from becoming the controlling terminal of this process, and O_CLOEXEC
    // keeps it out of programs started from here.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        error = QStringLiteral("posix_openpt: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    char name[128] = {};
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        error = QStringLiteral("pty set-up: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        return false;
    }
    // The simulator holds the slave open itself for as long as it is plugged. Otherwise the master
    // would report a hang-up each time the PC side closes its port.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = QStringLiteral("open %1: ").arg(QString::fromLocal8Bit(name))
            + QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        return false;
    }
    // Raw on the slave: the line discipline must neither echo the PC's bytes
    // back nor translate CR/LF nor strip the top bit of Penta values.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    // With a non-blocking master, reads can go on until nothing is left, and a full buffer makes
    // writePaced poll for room instead of hanging past a stop request.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    pty.master = master;
    pty.slave = slave;
    pty.slavePath = QString::fromLocal8Bit(name);
    return true;
}

void SimLogger::closePty(Pty &pty)
{
    if (pty.master >= 0)
        ::close(pty.master);
    if (pty.slave >= 0)
        ::close(pty.slave);
    // Forgetting the descriptors matters: a number closed twice could by then belong to another
    // open file. It also marks the logger as unplugged.
    pty = Pty{};
}

bool SimLogger::linkAs(int comNumber, const QString &slavePath, QString &error)
{
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("cannot make the folder %1").arg(m_folder);
        return false;
    }
    const QString path = QDir(m_folder).filePath(QStringLiteral("COM%1").arg(comNumber));
    ::unlink(QFile::encodeName(path).constData());   // a stale link from an earlier run
    if (!QFile::link(slavePath, path)) {
        error = QStringLiteral("cannot link %1").arg(path);
        return false;
    }
    // Both are set only once the link exists, so a failed attempt leaves the last good number in
    // place for Replug.
    m_linkPath = path;
    m_comNumber = comNumber;
    return true;
}

void SimLogger::removeLink()
{
    if (!m_linkPath.isEmpty())
        ::unlink(QFile::encodeName(m_linkPath).constData());
    m_linkPath.clear();
}

bool SimLogger::Start(const QString &folder, int comNumber)
{
    // Ends an earlier run first. Stop locks m_mutex itself, so it has to come before the lock
    // below.
    Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error.clear();
    m_folder = folder;
    // Both ends are non-blocking: serve() can read until the pipe is empty, and wake() cannot hang
    // when it is full.
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    Pty pty;
    // openPty fills pty only on full success, so closePty copes with a failure of either step. The
    // pipe is closed here as well, leaving nothing open after a failed start.
    if (!openPty(pty, m_error) || !linkAs(comNumber, pty.slavePath, m_error)) {
        closePty(pty);
        ::close(m_wakePipe[0]);
        ::close(m_wakePipe[1]);
        m_wakePipe[0] = m_wakePipe[1] = -1;
        return false;
    }
    m_pty = pty;
    // An earlier Stop leaves m_stop set, so it must be cleared before the thread starts or serve()
    // would return at once.
    m_stop = false;
    m_unplugRequest = false;
    m_running = true;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimLogger::Stop()
{
    if (m_thread.joinable()) {
        m_stop = true;
        // The thread may be sitting in poll() or, when unplugged, in a wait on m_changed; the wake
        // byte ends the first and the notification the second.
        wake();
        m_changed.notify_all();
        m_thread.join();
    }
    // Taken only after the join: serve() needs this mutex on its way out of the loop, so joining
    // while holding it could hang for good.
    std::lock_guard<std::mutex> lock(m_mutex);
    closePty(m_pty);
    removeLink();
    for (int &fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    m_running = false;
}

void SimLogger::wake()
{
    if (m_wakePipe[1] >= 0) {
        const char c = 'w';
        // A failed write on a full pipe can be ignored, because the bytes already waiting there
        // wake the thread just as well.
        [[maybe_unused]] const ssize_t n = ::write(m_wakePipe[1], &c, 1);
    }
}

QString SimLogger::LinkPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_linkPath;
}

QString SimLogger::DevicePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pty.slavePath;
}

int SimLogger::ComNumber() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_comNumber;
}

QString SimLogger::ErrorText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

bool SimLogger::Plugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pty.master >= 0;
}

void SimLogger::unplugFromServer()
{
    // Runs on the serving thread, so that thread has no read or write under way on the descriptors
    // closed here. A half-received command and unread input are lost with the plug, and the
    // notification releases a waiting Unplug().
    std::lock_guard<std::mutex> lock(m_mutex);
    closePty(m_pty);
    removeLink();
    m_lineBuffer.clear();
    m_pendingInput.clear();
    m_unplugRequest = false;
    m_changed.notify_all();
}

void SimLogger::Unplug()
{
    // Without a serving thread nobody would answer a request, so the pty is closed directly.
    if (!m_running) {
        std::lock_guard<std::mutex> lock(m_mutex);
        closePty(m_pty);
        removeLink();
        return;
    }
    if (std::this_thread::get_id() == m_thread.get_id()) {
        unplugFromServer();   // a handler pulling the plug itself
        return;
    }
    // Any other thread only asks. If it closed the descriptors itself, the serving thread could
    // still be polling or writing on a number that the system has meanwhile given to another file.
    // The wait ends after 5 seconds even if the plug is not out by then.
    m_unplugRequest = true;
    wake();
    m_changed.notify_all();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_pty.master < 0; });
}

bool SimLogger::Replug(int comNumber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The thread lives on through an unplug, so a new pty is all it needs; a logger that is still
    // plugged in or was never started is refused.
    if (m_pty.master >= 0 || !m_running)
        return false;
    Pty pty;
    if (!openPty(pty, m_error))
        return false;
    // After Start with 3, Replug(0) links COM3 again, while Replug(5) links COM5 and makes 5 the
    // number used by the next Replug(0).
    if (!linkAs(comNumber > 0 ? comNumber : m_comNumber, pty.slavePath, m_error)) {
        closePty(pty);
        return false;
    }
    m_pty = pty;
    m_changed.notify_all();
    return true;
}

void SimLogger::SetBaudRate(int baud)
{
    // Zero turns pacing off, and a negative rate is stored as zero.
    m_baud = baud > 0 ? baud : 0;
}

// --- Configuration ---

void SimLogger::SetHandler(const QByteArray &prefix, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // handleLine compares the upper-cased line with the prefix as given here, so a prefix with
    // small letters never matches. An existing prefix, a default one included, gets the new
    // handler in place of its old one.
    m_handlers[prefix] = std::move(handler);
}

void SimLogger::AddFault(const Fault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

void SimLogger::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

bool SimLogger::takeFault(const QByteArray &line, Fault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first fault added whose prefix starts the line wins and is used up by one; even a count
    // of 0 serves once. Unlike the search for a handler, this match respects letter case and needs
    // no blank after the prefix, so a fault for "LOG:CMD 2" also hits "LOG:CMD 21". An empty
    // prefix hits every line.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!line.startsWith(it->prefix))
            continue;
        fault = *it;
        if (--it->count <= 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

std::vector<QByteArray> SimLogger::Transcript() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transcript;
}

QStringList SimLogger::TranscriptText() const
{
    QStringList out;
    for (const QByteArray &line : Transcript())
        out << QString::fromLatin1(line);
    return out;
}

void SimLogger::ClearTranscript()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.clear();
}

bool SimLogger::WaitForCommands(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Empty lines count too. A line is recorded before it is answered, so true does not mean that
    // its reply has been sent.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_transcript.size() >= n; });
}

// --- Memory ---

uint32_t SimLogger::Group(uint32_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t value = 0;
    // The lowest byte comes first: 78 56 34 12 in memory reads as 0x12345678. Each address wraps
    // at 64 KiB on its own, so a group at 0xFFFE takes its last two bytes from 0x0000 and 0x0001.
    for (uint32_t k = 0; k < 4; ++k)
        value |= static_cast<uint32_t>(m_memory[(address + k) & 0xFFFFu]) << (8 * k);
    return value;
}

void SimLogger::SetGroup(uint32_t address, uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (uint32_t k = 0; k < 4; ++k)
        m_memory[(address + k) & 0xFFFFu] = static_cast<uint8_t>(value >> (8 * k));
}

void SimLogger::SetBytes(uint32_t address, const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (qsizetype k = 0; k < bytes.size(); ++k)
        m_memory[(address + static_cast<uint32_t>(k)) & 0xFFFFu] = static_cast<uint8_t>(bytes[k]);
}

QByteArray SimLogger::Bytes(uint32_t address, int count) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray out;
    for (int k = 0; k < count; ++k)
        out.append(static_cast<char>(m_memory[(address + static_cast<uint32_t>(k)) & 0xFFFFu]));
    return out;
}

QByteArray SimLogger::Identity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_identity;
}

void SimLogger::SetIdentity(const QByteArray &identity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identity = identity;
}

int SimLogger::OutputFormat() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outputFormat;
}

void SimLogger::SetOutputFormat(int format)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outputFormat = format;
}

QByteArray SimLogger::ValueText(uint32_t value, int outputFormat) const
{
    // Only Penta and hex show the raw bits. 0xFFFFFFFF gives "FFFFFFFF" in hex, "-1.000" as float,
    // "VALUE=-1" in the readable form and "-1" for any format not listed.
    const qint32 signedValue = static_cast<qint32>(value);
    switch (outputFormat) {
    case kPentaFormat: return qzlink::EncodePenta(value);
    case kHexFormat: return QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
    case kFloatFormat: return QByteArray::number(static_cast<double>(signedValue), 'f', 3);
    case kReadableFormat: return "VALUE=" + QByteArray::number(signedValue);
    default: return QByteArray::number(signedValue);
    }
}

// --- Default command set ---

void SimLogger::installDefaultHandlers()
{
    // Called from the constructor, before a thread exists, so the table is filled without the
    // lock. A handler gets the whole line and then the text after its prefix.
    m_handlers["*TST?"] = [](SimLogger &, const QByteArray &, const QByteArray &) { return Reply::payload("0"); };
    // A reset is acknowledged; the simulated logger keeps its state.
    m_handlers["*RST"] = [](SimLogger &, const QByteArray &, const QByteArray &) { return Reply::payload("0"); };

    m_handlers["*IDN?"] = [](SimLogger &sim, const QByteArray &, const QByteArray &) {
        return Reply::payload(sim.Identity());
    };

    m_handlers["LOG:GET"] = [](SimLogger &sim, const QByteArray &, const QByteArray &args) {
        long long address = 0;
        if (!parseInteger(args, address))
            return Reply::refuse();
        // Only the low 16 bits of the address count in the end, so 65536 reads the same group as
        // 0.
        return Reply::payload(sim.ValueText(sim.Group(static_cast<uint32_t>(address)), sim.OutputFormat()));
    };

    // "LOG:SET <address> <value>": the value as five Penta bytes (or, outside
    // the Penta mode, as decimal text); the reply echoes what was stored.
    m_handlers["LOG:SET"] = [](SimLogger &sim, const QByteArray &, const QByteArray &args) {
        const qsizetype blank = args.indexOf(' ');
        // Leading blanks are already gone from args, so the first blank ends the address; without
        // one there is no value to store.
        if (blank <= 0)
            return Reply::refuse();
        long long address = 0;
        if (!parseInteger(args.left(blank), address))
            return Reply::refuse();
        // Everything after that one blank is kept untrimmed, so IsPentaValue judges the bytes
        // exactly as they were sent.
        const QByteArray valueText = args.mid(blank + 1);
        uint32_t value = 0;
        if (qzlink::IsPentaValue(valueText)) {
            value = qzlink::DecodePenta(valueText);
        } else {
            long long decimal = 0;
            if (!parseInteger(valueText, decimal))
                return Reply::refuse();
            // The cast keeps the low 32 bits, so a decimal -1 is stored as 0xFFFFFFFF.
            value = static_cast<uint32_t>(decimal);
        }
        sim.SetGroup(static_cast<uint32_t>(address), value);
        // Read back from memory in the current output format, so the reply can look different from
        // the value text that was sent.
        return Reply::payload(sim.ValueText(sim.Group(static_cast<uint32_t>(address)), sim.OutputFormat()));
    };

    m_handlers["LOG:CMD 2"] = [](SimLogger &sim, const QByteArray &, const QByteArray &args) {
        long long format = 0;
        // "LOG:CMD 2 5" selects format 5; without a number the command is refused. Accepted
        // formats that ValueText does not list give plain decimal text.
        if (!parseInteger(args, format) || format < 0 || format > 16)
            return Reply::refuse();
        sim.SetOutputFormat(static_cast<int>(format));
        return Reply::payload("0");
    };

    // Any other numbered command is acknowledged with "0".
    m_handlers["LOG:CMD"] = [](SimLogger &, const QByteArray &, const QByteArray &) { return Reply::payload("0"); };
}

// --- Serving ---

void SimLogger::serve()
{
    while (!m_stop) {
        if (m_unplugRequest)
            unplugFromServer();
        int master = -1;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_pty.master < 0) {
                // Waits for a Replug, a stop or an unplug request. The flags are set without the
                // mutex, so the 50 ms limit bounds the delay should a notification come just
                // before the wait begins.
                m_changed.wait_for(lock, std::chrono::milliseconds(50),
                                   [this] { return m_stop || m_unplugRequest || m_pty.master >= 0; });
                continue;
            }
            // The copy can be used without the lock, because while this thread runs it is the one
            // that closes a plugged pty.
            master = m_pty.master;
        }
        if (m_pendingInput.isEmpty()) {
            pollfd fds[2] = {{master, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
            const int r = poll(fds, 2, 200);
            if (r < 0 && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fds[1].revents & POLLIN) {
                char drain[64];
                // The pipe must be emptied, or a byte left in it would make each later poll return
                // at once.
                while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
                }
            }
            if (m_stop || m_unplugRequest)
                continue;
            if (!(fds[0].revents & POLLIN)) {
                // A hang-up is reported at once by every poll, so the pause keeps the loop from
                // spinning.
                if (fds[0].revents & (POLLHUP | POLLERR))
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            char buf[512];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            m_pendingInput.append(buf, n);
        }
        // Feed the input byte by byte; a handler that streams may append more.
        while (!m_pendingInput.isEmpty() && !m_stop && !m_unplugRequest) {
            const char c = m_pendingInput[0];
            // The byte comes off before it is acted on, since the handler run for a line may
            // append to this buffer by streaming or clear it by unplugging.
            m_pendingInput.remove(0, 1);
            if (m_lineBuffer.isEmpty() && c != kLF)
                m_lineStarted = Clock::now();
            if (c == kLF) {
                QByteArray line = m_lineBuffer;
                m_lineBuffer.clear();
                if (const int baud = m_baud; baud > 0) {
                    // The pty hands the whole line over at once; a line at this
                    // rate carries its last byte (the LF) only this much later.
                    const auto byteTime = std::chrono::nanoseconds(10'000'000'000LL / baud);
                    // Counts ten bit times for each byte. At 9600 baud a byte takes 1041666 ns, so
                    // "LOG:GET 0" with CR and LF, 11 bytes, is handled about 11.5 ms after its
                    // first byte was taken up.
                    std::this_thread::sleep_until(m_lineStarted + byteTime * (line.size() + 1));
                }
                // The CR is optional; a line ended by LF alone is read the same way.
                if (line.endsWith(kCR))
                    line.chop(1);
                handleLine(line);
            } else if (c == kAbortByte && m_lineBuffer.isEmpty()) {
                // The dump's abort byte arriving after the dump has ended.
            } else if (m_lineBuffer.size() < kMaxCommandLine) {
                m_lineBuffer.append(c);
            }
        }
    }
}

void SimLogger::handleLine(const QByteArray &line)
{
    // An empty line (a CR LF after a command's own) is no command: no reply.
    if (line.isEmpty()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_transcript.push_back(line);
        }
        m_changed.notify_all();
        return;
    }
    Handler handler;
    QByteArray args;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_transcript.push_back(line);
        // Longest prefix that ends at a blank or the line's end ("LOG:CMD 2"
        // must not catch "LOG:CMD 21").
        qsizetype best = -1;
        // "log:cmd 2 5" fits both "LOG:CMD" and "LOG:CMD 2"; the longer one wins whatever the
        // order of the table, and args is "5". "LOG:CMD 21" fits only "LOG:CMD", with args "21".
        // If no prefix fits, handler stays empty and the line is refused below.
        for (const auto &[prefix, h] : m_handlers) {
            // Commands are read without regard to letter case.
            if (line.size() < prefix.size() || line.left(prefix.size()).toUpper() != prefix || prefix.size() <= best)
                continue;
            if (line.size() > prefix.size() && line[prefix.size()] != ' ')
                continue;
            best = prefix.size();
            handler = h;
            args = trimmedLeft(line.mid(prefix.size()));
        }
    }
    m_changed.notify_all();
    Fault fault;
    // Silence, Refuse and Garbage return before the handler runs, so the command then changes
    // neither memory nor format. The other kinds run it and spoil only the reply.
    const bool faulty = takeFault(line, fault);
    if (faulty && fault.kind == FaultKind::Silence)
        return;
    if (faulty && fault.kind == FaultKind::Refuse) {
        writePaced("-1\r\n", 0, -1);
        return;
    }
    if (faulty && fault.kind == FaultKind::Garbage) {
        writePaced(fault.text, 0, -1);
        return;
    }
    Reply reply = handler ? handler(*this, line, args) : Reply::refuse();
    if (!faulty) {
        sendReply(line, reply);
        return;
    }
    QByteArray bytes;
    switch (reply.kind) {
    case Reply::Kind::Silent: return;
    case Reply::Kind::Refuse: bytes = "-1\r\n"; break;
    case Reply::Kind::Raw: bytes = reply.data; break;
    case Reply::Kind::Payload:
        if (fault.kind == FaultKind::WrongCheck) {
            bytes = reply.data + ',' + wrongCheck(reply.data) + "\r\n";
        } else if (fault.kind == FaultKind::WrongEcho && !reply.data.isEmpty()) {
            QByteArray other = reply.data;
            other[0] = static_cast<char>(other[0] ^ 0x01);   // stays a Penta byte
            // The check is worked out for the changed payload, so the frame itself is valid and
            // only a comparison of the echoed value shows the difference.
            bytes = FrameReply(other);
        } else {
            bytes = FrameReply(reply.data);
        }
        break;
    }
    int gap = 0;
    // -1 stands for no unplugging, because 0 is a real count: it pulls the plug before the first
    // byte.
    int unplugAfter = -1;
    switch (fault.kind) {
    case FaultKind::LfOnly:
        if (bytes.endsWith("\r\n"))
            bytes.remove(bytes.size() - 2, 1);
        break;
    case FaultKind::NoLineEnd:
        if (bytes.endsWith("\r\n"))
            bytes.chop(2);
        break;
    case FaultKind::Gap: gap = fault.param; break;
    case FaultKind::UnplugInReply: unplugAfter = fault.param; break;
    default: break;
    }
    writePaced(bytes, gap, unplugAfter);
}

void SimLogger::sendReply(const QByteArray &, Reply reply)
{
    switch (reply.kind) {
    case Reply::Kind::Payload: writePaced(FrameReply(reply.data), 0, -1); break;
    case Reply::Kind::Refuse: writePaced("-1\r\n", 0, -1); break;
    case Reply::Kind::Raw: writePaced(reply.data, 0, -1); break;
    case Reply::Kind::Silent: break;
    }
}

bool SimLogger::writePaced(const QByteArray &bytes, int gapMs, int unplugAfter)
{
    // The result is true only when the last byte has been written and the plug is still in. A
    // missing pty, a stop or unplug request and a write error all give false, possibly with part
    // of the reply sent. A gap takes precedence over the baud rate.
    int master = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        master = m_pty.master;
    }
    if (master < 0)
        return false;
    const int baud = m_baud;
    const auto byteTime = baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baud) : std::chrono::nanoseconds(0);
    const auto start = Clock::now();
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (m_stop || m_unplugRequest)
            return false;
        if (unplugAfter >= 0 && sent >= unplugAfter) {
            unplugFromServer();
            return false;
        }
        // How many bytes are due now: one at a time with a gap, the bytes
        // whose line time has come when paced, everything otherwise.
        qsizetype chunk = bytes.size() - sent;
        if (gapMs > 0) {
            chunk = 1;
            if (sent > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        } else if (byteTime.count() > 0) {
            // At 9600 baud and 5 ms after the start, four byte times have passed and due is 5.
            // With 3 bytes sent, 2 more go out now; with 5 sent, the loop sleeps until about 5.2
            // ms and looks again.
            const auto due = (Clock::now() - start) / byteTime + 1;
            chunk = std::min<qsizetype>(chunk, std::max<qsizetype>(1, static_cast<qsizetype>(due) - sent));
            if (static_cast<qsizetype>(due) <= sent) {
                std::this_thread::sleep_until(start + byteTime * (sent));
                continue;
            }
        }
        // Cuts the chunk at the unplug point, so exactly that many bytes leave before the plug is
        // pulled.
        if (unplugAfter >= 0)
            chunk = std::min<qsizetype>(chunk, unplugAfter - sent);
        const ssize_t n = ::write(master, bytes.constData() + sent, static_cast<size_t>(chunk));
        // The pty may take fewer bytes than offered; the loop then goes on from the new count.
        if (n > 0) {
            sent += n;
            m_bytesSent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The PC is not reading: wait for room, but stay responsive to stop and unplug.
        pollfd p{master, POLLOUT, 0};
        poll(&p, 1, 50);
    }
    // A count equal to the reply's length is reached only here, after the loop. A larger one is
    // never reached, and the reply goes out whole with the plug still in.
    if (unplugAfter >= 0 && sent >= unplugAfter) {
        unplugFromServer();
        return false;
    }
    return true;
}

bool SimLogger::StreamFromHandler(const QByteArray &bytes, char abortByte)
{
    int master = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        master = m_pty.master;
    }
    if (master < 0)
        return false;
    // Meant for the serving thread, inside a handler: serve() is not reading meanwhile, so this
    // loop has to look at the input itself.
    for (qsizetype at = 0; at < bytes.size(); at += kStreamChunk) {
        if (!writePaced(bytes.mid(at, kStreamChunk), 0, -1))
            return false;
        // Look for the abort byte between chunks, keeping anything else for later.
        char buf[256];
        ssize_t n;
        bool aborted = false;
        // Reads until the non-blocking master has nothing left. Only the first abort byte is taken
        // out; commands that arrived around it stay in order for serve() to handle after the
        // handler returns.
        while ((n = ::read(master, buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == abortByte && !aborted)
                    aborted = true;
                else
                    m_pendingInput.append(buf[i]);
            }
        }
        // The input is checked after the last chunk too, so the result can be false although all
        // the bytes have gone out.
        if (aborted)
            return false;
    }
    return true;
}

} // namespace simlogger
