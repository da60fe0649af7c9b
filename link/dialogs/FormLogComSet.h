#pragma once
// The port-setup form: created at start and never shown. It holds what the
// main window's connect logic keeps about the ports: the list of found port
// numbers with the selected one, the selected baud rate, and five maps of the
// COM ports present, by which a newly plugged-in USB-serial port is recognised.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;

namespace qzlink {

// One bit per COM port 1..256: port p is bit (p - 1) mod 8 of byte (p - 1) div 8.
inline constexpr int kPortMapBytes = 32;
inline constexpr int kPortMapPorts = 256;
using PortMap = std::array<uint8_t, kPortMapBytes>;

bool PortPresentIn(const PortMap &map, int port);
void SetPortIn(PortMap &map, int port, bool present);
// The map as stored in the per-user ini file: two upper-case hex digits per
// byte, byte 0 first, 64 digits in all.
QString PortMapToHex(const PortMap &map);
// Reads bytes 0..31 from the first 64 characters of a stored text. False (and
// the map all zero) when the text is shorter or a pair is not a hex number.
bool PortMapFromHex(const QString &text, PortMap &map);

// The form's logic and data without widgets.
class LogComSetLogic {
public:
    LogComSetLogic();
    virtual ~LogComSetLogic() = default;

    // Map 0 known ports, 1 the latest scan, 2 the scan right after a connection,
    // 3 the scan with which a connection starts, 4 the refresh cycle's scan.
    enum { KnownPorts = 0, LatestScan = 1, AfterConnect = 2, ConnectScan = 3, RefreshScan = 4 };
    std::array<PortMap, 5> PortMaps{};
    unsigned char PortsKnown = 0;   // map 0 is valid

    // Map 0 := map 3 AND map 2: the ports present in both scans, that is all
    // but the logger's own port (it was open, so absent, in map 2).
    void RememberPorts();
    // The number of ports whose presence differs between map 3 and map 0, and
    // the highest of them; 0 and port 0 while map 0 is not valid.
    int FindNewPort(int &port) const;

    // ComboBoxComPort: the port numbers of the latest filled scan, ascending,
    // or "---" alone; ComboBoxBaudrate: the eight baud rates.
    QStringList PortItems;
    int PortIndex = 0;
    QStringList BaudItems;
    int BaudIndex = 7;

    QString PortText() const;
    QString BaudText() const;
    // Fills the port list from a map and selects its first item.
    void FillPortList(const PortMap &map);
    // Selects the first item equal to the text; false (selection kept) when none is.
    bool SelectPort(const QString &text);
    bool SelectBaud(const QString &text);

    // A user's change of either box (the main window's TakeComSettings).
    std::function<void()> ComSettingsChanged;

protected:
    // The lists or their selection changed from code.
    virtual void ListsChanged() {}
};

class TFormLogComSet : public QDialog, public LogComSetLogic {
    Q_OBJECT
public:
    explicit TFormLogComSet(QWidget *parent = nullptr);

    QComboBox *ComboBoxComPort = nullptr;
    QComboBox *ComboBoxBaudrate = nullptr;

protected:
    void ListsChanged() override;
};

extern TFormLogComSet *FormLogComSet;

} // namespace qzlink
