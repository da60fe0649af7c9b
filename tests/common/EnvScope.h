#pragma once
// An environment variable changed for one test and put back afterwards, so
// that a failing assertion part-way leaves no setting behind for the next test.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace test_common {

class EnvScope {
public:
    // Keeps the variable's value; the test may set or unset it freely.
    explicit EnvScope(const char *name) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
    }
    // Sets the variable, or with nullopt unsets it.
    EnvScope(const char *name, std::optional<QByteArray> value) : EnvScope(name)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvScope()
    {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }
    EnvScope(const EnvScope &) = delete;
    EnvScope &operator=(const EnvScope &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_saved;
};

} // namespace test_common
