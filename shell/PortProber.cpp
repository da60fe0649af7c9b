/*
 * Turns a COM number into a device path and tries a real open at the logger's default baud rate,
 * releasing the port before reporting success.
 */
#include "shell/PortProber.h"

#include "shell/LoggerConnection.h"

#include "platform/ComPorts.h"
#include "platform/SerialPort.h"

namespace shell {

bool SystemPortProber::ProbePort(int port)
{
    const QString device = platform::ComDevicePath(port);
    if (device.isEmpty())
        return false;
    platform::SerialPort probe;
    if (!probe.open(device, LoggerConnection::kDefaultBaud))
        return false;
    probe.close();
    return true;
}

} // namespace shell
