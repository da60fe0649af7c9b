#pragma once
// What the kernel tells of this process's memory, for the benchmarks' figures.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

// A field of /proc/self/status in kB (VmRSS, VmHWM); -1 when missing.
inline long StatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace bench
