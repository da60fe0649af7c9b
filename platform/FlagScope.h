#pragma once
// Sets a flag for the lifetime of a scope and clears it on every way out: the
// guard of an operation that must not run inside itself while it processes
// events (a query lets the event loop run, and a timer may call again).

namespace platform {

class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

} // namespace platform
