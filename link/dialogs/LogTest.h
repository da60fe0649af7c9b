#pragma once
// The expert test console without its widgets: the console's state, its turn
// on the port and the exchanges of its pages (a hand-typed command and what
// its reply shows, a dump into the frame's table, the area reads, the status
// dump, the numbered commands, the terminal's sends and reads, the lot and
// serial number, the check for the Penta format when the console closes and
// the per-user settings it stores).
#include "link/dialogs/LogTestCommands.h"
#include "link/dialogs/PortTurn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace qzlink {

class TQZLogCalls;

// What the console needs of the main window: its communication list.
class LogTestHost {
public:
    virtual ~LogTestHost() = default;
    // The list view switched on: AnsichtListe ticked, ListBoxComLog shown and emptied.
    virtual void ShowComLog() {}
    // ListBoxComLog holds exactly these lines, repainted at once.
    virtual void SetComLogLines(const QStringList &lines) { (void)lines; }
};

// The area buttons of page "Befehle".
enum class AreaButton { AllStructures, ByteS, WordS, LongS, StringS, DataS, BlinkLedRdS, BeepS, IdnS, AddrS };
// The areas a button reads (0: it reads nothing and only shows its page).
int AreaMaskOf(AreaButton button);

class LogTest {
public:
    static constexpr int kResetPauseMs = 2500;
    static constexpr int kStatusDumpBufferSize = 0x80000;

    LogTest();

    // Without these the program's own objects are used: QZLogCalls and no host.
    void SetLink(TQZLogCalls *link) { Turn.SetLink(link); }
    TQZLogCalls &Link() const { return Turn.Link(); }
    void SetHost(LogTestHost *host) { m_host = host; }

    // Every action of the console that talks to the logger runs in this turn,
    // so that none starts inside a refresh tick or inside another one.
    PortTurn Turn;
    // The pause after "*RST"; it keeps processing events. Tests replace it.
    std::function<void(int ms)> Sleep;

    // --- State ---
    bool UlvraIndex = false;     // "Ulvra-Index (0 ... 3) verwenden"
    bool ReadAllLongS = false;   // "LOG-Betrieb: alle LongS-Werte lesen"
    // The transfer test: passes read, passes that failed, query attempts repeated.
    int32_t PentaReadCount = 0;
    int32_t PentaReadErrCnt = 0;
    int32_t PentaReadRetryCnt = 0;
    // A terminal command has claimed the port; it is released when the console closes.
    bool TerminalOwnsPort() const { return m_terminalOwnsPort; }

    // Runs exchange in the console's turn with the port claimed (lamp "P");
    // released afterwards unless a terminal command holds it.
    void RunClaimed(std::function<void()> exchange);

    // --- Exchanges (run in Turn, the port claimed where the console claims it) ---
    // A hand-typed command through the checked query and the text the reply
    // box shows: "TimeOut" after a failure, else by the command's start (after
    // "*RST" and unknown commands a pause and nothing; "*IDN?" also fills the
    // identification record).
    QString QueryCommand(const QByteArray &command);
    // A dump command: true with the record characters and their count.
    bool DumpCommand(const QByteArray &command, QByteArray &records, int &recordCount);
    // A reading area button: the list view on, then the button's areas read
    // when the port is open, else the message "Schnittstelle nicht bereit!".
    // False when the port was not open or a read failed.
    bool ReadArea(AreaButton button);
    // "LOG:CMD 28", then the text the logger sends until the line is quiet,
    // line by line into the communication list.
    void StatusDump();
    // A numbered command and the reply box's text:
    // what the query returned, for a clock reply the logger time as a date (a
    // clock reply that is no integer is shown as it came, with the class
    // library's conversion message).
    QString NumberedCommand(const QByteArray &command, bool clockCommand);
    // A terminal command: the port claimed until the console closes, the line
    // sent with a CR LF of its own before the link's.
    void TerminalSend(const QByteArray &text);
    // The lines the logger has sent, each as it came, until a read stays empty.
    void TerminalRead(const std::function<void(const QByteArray &line)> &append);
    // "LOG:CMD 38 ..."; the reply is not looked at.
    void SendSerial(const QByteArray &command);
    // The console closes: the actions that still wait are dropped; in its
    // turn a logger that is not in the Penta format is switched back to it
    // and the port is released, also after a terminal command.
    void CloseConsole();

    // Section GENERAL of the per-user settings: false with the message shown
    // when the file cannot be written.
    bool SaveSettings();

private:
    LogTestHost *m_host = nullptr;
    bool m_terminalOwnsPort = false;
};

} // namespace qzlink
