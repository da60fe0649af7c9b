#pragma once
// The probe of a COM port: whether it is present, by opening it exclusively.

namespace shell {

// Tells whether a COM port is present: opened exclusively and closed again.
class PortProber {
public:
    virtual ~PortProber() = default;
    virtual bool ProbePort(int port) = 0;
};

// The system's ports (platform/ComPorts.h): a COM number without a device
// behind it costs no open attempt; a port open elsewhere, or by this program,
// cannot be opened and counts as absent.
class SystemPortProber : public PortProber {
public:
    bool ProbePort(int port) override;
};

} // namespace shell
