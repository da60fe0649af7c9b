#pragma once
// "COMn" (1..256) on Linux:
// 1. QUORVEL_PORTS names a folder: COMn is the entry COMn in it, nothing else exists.
// 2. Otherwise an entry COMn in the folder "ports" under the per-user folder wins.
// 3. Otherwise COM1-32 /dev/ttyS0-31, COM33-96 /dev/ttyUSB0-63, COM97-160 /dev/ttyACM0-63.
#include <QString>

namespace platform {
constexpr int kMaxComPort = 256;
// The device path of COMn, or empty when no such device exists (no open attempt).
QString ComDevicePath(int n);
inline bool ComPortPresent(int n) { return !ComDevicePath(n).isEmpty(); }
// The per-user folder's ports folder (…/Quorvel/ports).
QString UserPortsFolder();
}
