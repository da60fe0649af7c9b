#include "platform/ComPorts.h"

#include "platform/Environment.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// An entry counts when it leads to something: a link to a pseudo-terminal that
// has gone away is absent.
bool entryExists(const QString &path)
{
    return QFileInfo::exists(path);
}

// /dev/ttyS0-31 exist as nodes whether or not a UART is fitted; the kernel
// tells which ones have hardware behind them (type 0 is "no UART"), so the
// absent ones cost no open attempt.
bool legacySerialPresent(const QString &name)
{
    QFile type(QStringLiteral("/sys/class/tty/%1/type").arg(name));
    if (!type.open(QIODevice::ReadOnly))
        return entryExists(QStringLiteral("/sys/class/tty/%1").arg(name))
            || !QFileInfo::exists(QStringLiteral("/sys/class/tty"));
    return type.readAll().trimmed() != "0";
}

QString fixedTableDevice(int n)
{
    QString name;
    if (n >= 1 && n <= 32)
        name = QStringLiteral("ttyS%1").arg(n - 1);
    else if (n >= 33 && n <= 96)
        name = QStringLiteral("ttyUSB%1").arg(n - 33);
    else if (n >= 97 && n <= 160)
        name = QStringLiteral("ttyACM%1").arg(n - 97);
    else
        return {};
    const QString path = QStringLiteral("/dev/") + name;
    if (!entryExists(path))
        return {};
    if (n <= 32 && !legacySerialPresent(name))
        return {};
    return path;
}

} // namespace

QString UserPortsFolder()
{
    QString base = AppDataFolder();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("Quorvel/ports");
}

QString ComDevicePath(int n)
{
    if (n < 1 || n > kMaxComPort)
        return {};
    const QString entry = QStringLiteral("COM%1").arg(n);

    const QString override = qEnvironmentVariable("QUORVEL_PORTS");
    if (!override.isEmpty()) {
        const QString path = override + QLatin1Char('/') + entry;
        return entryExists(path) ? path : QString();
    }

    const QString userPath = UserPortsFolder() + QLatin1Char('/') + entry;
    if (entryExists(userPath))
        return userPath;

    return fixedTableDevice(n);
}

} // namespace platform
