#pragma once
// Small helpers of the platform tests: a pinned number locale, environment
// variables set for one test, and file bytes.
#include "platform/Format.h"
#include "tests/common/EnvScope.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace platform_test {

// Pins the number and date locale for one test and restores the one before.
class LocaleScope {
public:
    explicit LocaleScope(const QString &name) : m_saved(platform::CurrentFormatSettings())
    {
        platform::SetFormatLocale(name);
    }
    ~LocaleScope() { platform::CurrentFormatSettings() = m_saved; }

private:
    platform::FormatSettings m_saved;
};

using test_common::EnvScope;

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace platform_test
