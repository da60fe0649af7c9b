#pragma once
// A whole logger behind the simulated line: its model and identification, the
// parameter areas at their addresses in the logger's memory, the address
// table of "LOG:ADDR", the clock, the battery, the recording state and the
// stored record words with their dump. It installs its command handlers on a
// SimLogger and keeps its own state thread-safe, so a test may change the
// recording state, the record counter or the clock while the PC is connected.
//
// The parameter areas live in the SimLogger's byte memory; everything that
// the PC reads with "LOG:GET" or writes with "LOG:SET" is that memory, laid
// out element by element as the element map says.
#include "link/ElementMap.h"
#include "simlogger/SimLogger.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace simlogger {

enum class Model { Alvik, Bervik, Corvik, Elvik };

// "alvik", "bervik", "corvik" (or "dorvik", "logger"), "elvik", any letter case.
bool ModelFromName(const QString &name, Model &model);
QString ModelName(Model model);
// The device name the model reports in its identification.
QByteArray ModelDeviceName(Model model);
// Records the model's memory holds.
int ModelMemorySize(Model model);

// How the next dumps go wrong (each armed for `count` dumps).
enum class DumpFaultKind {
    WrongCheck,     // the check digits do not match the records
    RefuseLine3,    // lines 1 and 2, then "-1" as line 3
    NoCheck,        // line 3 without its check fields
    CutLine3,       // line 3 stops after `param` record bytes, then silence
    UnplugInLine3,  // the plug is pulled after `param` record bytes
    BadCountLine,   // line 2 is no number
    CountMismatch,  // line 2 reports `param` more records than line 3 holds
};

struct DumpFault {
    DumpFaultKind kind = DumpFaultKind::WrongCheck;
    int count = 1;
    int param = 0;
};

class SimModel {
public:
    // The address indexes of "LOG:ADDR": 0..2 a second set of ByteS, WordS and
    // LongS that the PC does not use, 3..9 ByteS, WordS, LongS, StringS, ErrS,
    // DataS, BlinkLedRdS, 10 BeepS.
    static constexpr int kAddressCount = 11;
    static constexpr int kFirstAreaIndex = 3;

    // Installs the handlers on sim; the model must be destroyed before sim, and
    // stops sim's serving when it goes (the handlers refer to it).
    explicit SimModel(SimLogger &sim);
    ~SimModel();
    SimModel(const SimModel &) = delete;
    SimModel &operator=(const SimModel &) = delete;

    // A factory-fresh logger of the model: identification, addresses, image,
    // clock near the PC's, battery 3000 mV, idle, no records, Penta output.
    void Reset(Model model);
    Model GetModel() const;

    // --- Identification ("*IDN?") ---
    struct Identity {
        QByteArray deviceName, company, lot, serial, firmware, hardware, usbBuffer;
    };
    Identity GetIdentity() const;
    void SetIdentity(const Identity &identity);
    // The reply as it stands; empty: made from the identity fields.
    void SetIdentityReply(const QByteArray &reply);

    // --- Address table ---
    int16_t Address(int index) const;
    void SetAddress(int index, int16_t address);
    // The memory address of an area (BeepS: that of BlinkLedRdS + 12).
    uint32_t AreaAddress(qzlink::ImageArea area) const;

    // --- The parameter areas in the logger's memory ---
    QByteArray AreaBytes(qzlink::ImageArea area) const;
    void SetAreaBytes(qzlink::ImageArea area, const QByteArray &bytes);
    long long Element(std::string_view name) const;
    void SetElement(std::string_view name, long long value);
    QString ElementText(std::string_view name) const;
    void SetElementText(std::string_view name, const QString &text);
    bool Flag(std::string_view name) const;
    void SetFlag(std::string_view name, bool value);

    // --- State ---
    bool Recording() const;
    void SetRecording(bool recording);
    // The logger clock in logger seconds (since 2008-01-01 00:00:00); it runs
    // with the PC clock from where it was set.
    uint32_t ClockSeconds() const;
    void SetClockSeconds(uint32_t seconds);
    int BatteryMillivolts() const;
    void SetBatteryMillivolts(int millivolts);
    // The records the logger's memory holds (0: the model's memory). A
    // recording that fills it stops by itself (see AppendRecords).
    void SetMemorySize(int records);
    int MemorySize() const;
    // The logger's keys, as a user presses them: the stop key ends a
    // recording, the start key begins one, each only where the logger allows
    // it (CANSTOPBTN, CANSTARTBTN); STOPPEDBY or STARTEDBY says "key" and
    // LOGSTOP or LOGSTART takes the clock. True when the state changed.
    bool PressStopKey();
    bool PressStartKey();

    // --- Records ---
    // n plausible record words of the model (a slow temperature swing and, on
    // the humidity models, humidity); FLCNT := n, FLEND := FLSTART + 4 n.
    void GenerateRecords(int n);
    void SetRecords(const std::vector<uint32_t> &records);   // FLCNT and FLEND as above
    // As if it had recorded on. A recording that fills the memory stops
    // there: ISFULL, STOPPEDBY "memory full" and LOGSTOP; with the ring
    // memory (ISRING) it goes on and the oldest records make room.
    void AppendRecords(int n);
    std::vector<uint32_t> Records() const;
    // The record word at index i of n generated for the model.
    static uint32_t GeneratedRecord(Model model, int i);

    // The text of the status dump "LOG:CMD 28" as it stands now.
    QByteArray StatusDumpText() const;

    void AddDumpFault(const DumpFault &fault);
    void ClearDumpFaults();
    // Dumps served in full / stopped by the abort byte.
    int DumpsServed() const;
    int DumpsAborted() const;

    // FLSTART of a factory-fresh logger: where its record memory begins.
    static constexpr long long kRecordMemoryStart = 256;

private:
    void installHandlers();
    // ISLOG with the signal flags, the source, and LOGSTART or LOGSTOP := the clock.
    void startRecording(uint8_t source);
    void stopRecording(uint8_t source);
    // FLCNT := count and FLEND := FLSTART + 4 * count.
    void storeRecordCount(size_t count);
    void writeFactoryImage();
    Reply dump(const QByteArray &args);
    QByteArray dumpHeader(long long first) const;
    Reply command(int number, const QByteArray &args);
    uint32_t clockNow() const;   // with m_mutex held
    bool takeDumpFault(DumpFault &fault);
    const qzlink::ImageElement &element(std::string_view name) const;

    SimLogger &m_sim;
    mutable std::mutex m_mutex;
    Model m_model = Model::Corvik;
    Identity m_identity;
    QByteArray m_identityReply;
    std::array<int16_t, kAddressCount> m_addresses{};
    long long m_clockOffset = 0;        // logger seconds minus PC seconds
    int m_batteryMv = 3000;
    int m_memorySize = 0;               // records; 0: the model's
    std::vector<uint32_t> m_records;
    std::vector<DumpFault> m_dumpFaults;
    int m_dumpsServed = 0;
    int m_dumpsAborted = 0;
};

} // namespace simlogger
