/*
 * Puts port control, ownership flags, logger reads and the parameter image behind one abstract
 * class, and declares the adapter that binds it to a link object. Port parameters are set first
 * and the port is opened with them; after that the reads can run. Many reads report only success
 * and leave their data in the image, which the caller then reaches through ReadImage. Flags and
 * image belong to the link and its holder, so two adapters on one link see the same state.
 */
#pragma once
// The link object and the parameter image as the shell's logger logic uses
// them, and their binding to the program's link.
#include "link/ParameterImage.h"
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>

namespace qzlink {
class TFormUlvra;
class TQZLogCalls;
}

namespace shell {

// What the connection, the online panel and the actions call; fakes in tests.
class LoggerLink {
public:
    // Virtual, so that deleting an implementation through a LoggerLink pointer runs its own
    // destructor.
    virtual ~LoggerLink() = default;

    // Port.
    virtual bool PortOpen() const = 0;
    virtual void SetPortParameters(int port, int baud, bool dtrOn, int stopBits) = 0;
    virtual void OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual QString SelfTest() = 0;

    // Ownership and transfer flags.
    virtual bool AppOwnsPort() const = 0;
    virtual void SetAppOwnsPort(bool owns) = 0;
    // While this flag is set on the program's link, the main window puts off closing and tries
    // again by timer, so whoever sets it must clear it on every way out.
    virtual bool RefreshOwnsPort() const = 0;
    virtual void SetRefreshOwnsPort(bool owns) = 0;
    virtual int TransferState() const = 0;
    virtual bool DumpRunning() const = 0;

    // Reads into ReadImage.
    virtual bool ReadAccessAddresses() = 0;
    virtual bool ReadIdentification() = 0;
    virtual bool ReadStringSName() = 0;
    // Hands back the time itself instead of a success flag, so there is no separate bool to test.
    virtual platform::TDateTime ReadLoggerClock() = 0;
    virtual platform::TDateTime LoggerNow() const = 0;
    virtual uint32_t ReadBatteryWord() = 0;
    virtual int ReadBatteryVoltage() = 0;
    virtual bool ReadStatusFlags() = 0;
    virtual bool ReadByteS() = 0;
    virtual bool ReadLongS() = 0;
    virtual bool ReadRecordCount() = 0;
    virtual bool ReadDataS() = 0;
    virtual bool ReadCurrentValues() = 0;
    virtual bool ReadAreas(int mask) = 0;

    // Commands and writes.
    virtual bool Query(const QString &command, QString &payload) = 0;
    virtual bool SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value) = 0;

    // The parameter image.
    virtual qzlink::LoggerParameterImage &ReadImage() = 0;
    virtual bool ImageValid() const = 0;
    // The mark stands beside the image: changing it alters no value in the image.
    virtual void SetImageValid(bool valid) = 0;
    virtual bool AddressesRead() const = 0;
    virtual void MarkAddressesUnread() = 0;
    virtual int32_t AreaAddress(qzlink::ImageArea area) const = 0;
    virtual void CopyEditableAreasToEdit() = 0;
};

// The LoggerLink of the program: a link object (QZLogCalls when none is
// given) and the image holder it fills.
class QZLogCallsLink : public LoggerLink {
public:
    // The link is borrowed: the adapter does not delete it, and it must outlive the adapter.
    explicit QZLogCallsLink(qzlink::TQZLogCalls *link = nullptr) : m_link(link) {}

    bool PortOpen() const override;
    void SetPortParameters(int port, int baud, bool dtrOn, int stopBits) override;
    void OpenPort() override;
    void ClosePort() override;
    QString SelfTest() override;
    bool AppOwnsPort() const override;
    void SetAppOwnsPort(bool owns) override;
    bool RefreshOwnsPort() const override;
    void SetRefreshOwnsPort(bool owns) override;
    int TransferState() const override;
    bool DumpRunning() const override;
    bool ReadAccessAddresses() override;
    bool ReadIdentification() override;
    bool ReadStringSName() override;
    platform::TDateTime ReadLoggerClock() override;
    platform::TDateTime LoggerNow() const override;
    uint32_t ReadBatteryWord() override;
    int ReadBatteryVoltage() override;
    bool ReadStatusFlags() override;
    bool ReadByteS() override;
    bool ReadLongS() override;
    bool ReadRecordCount() override;
    bool ReadDataS() override;
    bool ReadCurrentValues() override;
    bool ReadAreas(int mask) override;
    bool Query(const QString &command, QString &payload) override;
    bool SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value) override;
    qzlink::LoggerParameterImage &ReadImage() override;
    bool ImageValid() const override;
    void SetImageValid(bool valid) override;
    bool AddressesRead() const override;
    void MarkAddressesUnread() override;
    int32_t AreaAddress(qzlink::ImageArea area) const override;
    void CopyEditableAreasToEdit() override;

private:
    // These two are const yet return modifiable references: the constness covers only the
    // adapter's pointer, which lets the const getters use them.
    qzlink::TQZLogCalls &link() const;
    qzlink::TFormUlvra &holder() const;
    // A null stays null; it is not replaced by the global found at the first call, so a later
    // change of QZLogCalls takes effect.
    qzlink::TQZLogCalls *m_link;
};

} // namespace shell
