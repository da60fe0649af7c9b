/*
 * Keeps sets of COM ports as bit maps, finds the ports by which two of them differ, and mirrors a
 * port list and a baud rate list into two combo boxes. The logic class changes its lists and
 * indices first and then calls ListsChanged, which the dialog overrides to refill its boxes from
 * them. In the other direction a user's choice writes the index back and runs ComSettingsChanged.
 * FindNewPort has a result only after RememberPorts has marked the known map valid.
 */
#include "link/dialogs/FormLogComSet.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace qzlink {

TFormLogComSet *FormLogComSet = nullptr;

namespace {
bool validPort(int port) { return port >= 1 && port <= kPortMapPorts; }

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}
}

// Port 10, for example, gives byte 9 / 8 = 1 and bit 9 % 8 = 1. A port outside 1..256 reads as
// absent, so the index stays inside the array.
bool PortPresentIn(const PortMap &map, int port)
{
    if (!validPort(port))
        return false;
    return (map[(port - 1) / 8] >> ((port - 1) % 8)) & 1;
}

void SetPortIn(PortMap &map, int port, bool present)
{
    if (!validPort(port))
        return;
    const uint8_t bit = uint8_t(1u << ((port - 1) % 8));
    if (present)
        map[(port - 1) / 8] |= bit;
    else
        map[(port - 1) / 8] &= uint8_t(~bit);
}

// The high half of a byte comes first: ports 1 and 6 are bits 0 and 5 of byte 0, so the value 0x21
// becomes "21".
QString PortMapToHex(const PortMap &map)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(2 * kPortMapBytes);
    for (uint8_t b : map) {
        text += QLatin1Char(digits[b >> 4]);
        text += QLatin1Char(digits[b & 15]);
    }
    return text;
}

bool PortMapFromHex(const QString &text, PortMap &map)
{
    // Decoding goes into a local map, so the caller gets a complete result or zeros, never a
    // half-read map.
    PortMap read{};
    if (text.size() < 2 * kPortMapBytes) {
        map = read;
        return false;
    }
    for (int i = 0; i < kPortMapBytes; ++i) {
        const int hi = hexDigit(text[2 * i]);
        const int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            map = PortMap{};
            return false;
        }
        read[i] = uint8_t(hi * 16 + lo);
    }
    map = read;
    return true;
}

LogComSetLogic::LogComSetLogic()
    : PortItems{QStringLiteral("---")},
      BaudItems{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")}
{
}

void LogComSetLogic::RememberPorts()
{
    for (int i = 0; i < kPortMapBytes; ++i)
        PortMaps[KnownPorts][i] = PortMaps[ConnectScan][i] & PortMaps[AfterConnect][i];
    PortsKnown = 1;
}

int LogComSetLogic::FindNewPort(int &port) const
{
    port = 0;
    if (!PortsKnown)
        return 0;
    int count = 0;
    for (int byte = 0; byte < kPortMapBytes; ++byte) {
        // The XOR marks ports that vanished as well as ports that appeared. With port 3 known and
        // ports 3 and 7 scanned, byte 0 gives 0x04 ^ 0x44 = 0x40, that is bit 6, so port 7 and a
        // count of 1.
        const uint8_t diff = PortMaps[ConnectScan][byte] ^ PortMaps[KnownPorts][byte];
        for (int bit = 0; bit < 8; ++bit) {
            if (diff & (1u << bit)) {
                ++count;
                port = byte * 8 + bit + 1;
            }
        }
    }
    return count;
}

QString LogComSetLogic::PortText() const
{
    return PortIndex >= 0 && PortIndex < PortItems.size() ? PortItems[PortIndex] : QString();
}

QString LogComSetLogic::BaudText() const
{
    return BaudIndex >= 0 && BaudIndex < BaudItems.size() ? BaudItems[BaudIndex] : QString();
}

void LogComSetLogic::FillPortList(const PortMap &map)
{
    PortItems.clear();
    for (int port = 1; port <= kPortMapPorts; ++port)
        if (PortPresentIn(map, port))
            PortItems << QString::number(port);
    // The placeholder keeps the list from being empty, so index 0 is valid after each fill.
    if (PortItems.isEmpty())
        PortItems << QStringLiteral("---");
    PortIndex = 0;
    ListsChanged();
}

bool LogComSetLogic::SelectPort(const QString &text)
{
    const int i = PortItems.indexOf(text);
    if (i < 0)
        return false;
    PortIndex = i;
    ListsChanged();
    return true;
}

bool LogComSetLogic::SelectBaud(const QString &text)
{
    const int i = BaudItems.indexOf(text);
    if (i < 0)
        return false;
    BaudIndex = i;
    ListsChanged();
    return true;
}

TFormLogComSet::TFormLogComSet(QWidget *parent) : QDialog(parent)
{
    if (!FormLogComSet)
        FormLogComSet = this;
    setObjectName(QStringLiteral("FormLogComSet"));
    ComboBoxComPort = new QComboBox(this);
    ComboBoxComPort->setObjectName(QStringLiteral("ComboBoxComPort"));
    ComboBoxBaudrate = new QComboBox(this);
    ComboBoxBaudrate->setObjectName(QStringLiteral("ComboBoxBaudrate"));
    ComboBoxBaudrate->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboBoxComPort);
    layout->addWidget(ComboBoxBaudrate);
    // The boxes exist only now, so the lists set up by the base class constructor are brought into
    // them here.
    ListsChanged();

    // Only a user's choice counts as a change; filling and selecting from code
    // does not run the handler.
    connect(ComboBoxComPort, &QComboBox::activated, this, [this](int index) {
        // The box already shows the choice, so only the index is stored and ListsChanged is not
        // needed.
        PortIndex = index;
        if (ComSettingsChanged)
            ComSettingsChanged();
    });
    connect(ComboBoxBaudrate, &QComboBox::activated, this, [this](int index) {
        BaudIndex = index;
        if (ComSettingsChanged)
            ComSettingsChanged();
    });
}

void TFormLogComSet::ListsChanged()
{
    if (!ComboBoxComPort)
        return;
    ComboBoxComPort->clear();
    ComboBoxComPort->addItems(PortItems);
    // Clearing a box drops its selection, so the index is applied after the items are back.
    ComboBoxComPort->setCurrentIndex(PortIndex);
    ComboBoxBaudrate->clear();
    ComboBoxBaudrate->addItems(BaudItems);
    ComboBoxBaudrate->setCurrentIndex(BaudIndex);
}

} // namespace qzlink
