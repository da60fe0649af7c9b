/*
 * Turns the command line and the answers of a system provider into a Windows description, an
 * installer call and a log. The constructor fixes the mode flags and begins the log;
 * DescribeWindows fills the version and architecture texts, while InstallDriver asks for the
 * architecture anew and so doesn't need it to have run. A successful start adds its own log line,
 * whereas a failed one only sets FailureReason, which LogFailedStart must write before the next
 * attempt clears it. FormClose belongs at the end, since it saves the lines gathered up to then.
 */
#include "kelmar/Kelmar.h"

#include "platform/Cp1252.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PictureFiles.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kelmar {

namespace {

QString trueFalse(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

// Appends as far as the description buffer reaches.
class DescriptionBuffer {
public:
    void append(const QString &text)
    {
        // One character is kept back for the end mark, so the text grows to 255 characters at
        // most. With 250 held, a text of 10 adds only its first 5, and once the buffer is full
        // further appends do nothing.
        const int room = kDescriptionBufferSize - 1 - m_text.size();
        if (room > 0)
            m_text += text.left(room);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// These are single bits of SuiteMask. Several can be set at once, so the order of the tests in
// DescribeWindows decides which name is shown.
constexpr std::uint16_t kSuiteEnterprise = 0x0002;
constexpr std::uint16_t kSuiteDatacenter = 0x0080;
constexpr std::uint16_t kSuitePersonal = 0x0200;
constexpr std::uint16_t kSuiteBlade = 0x0400;  // the web edition
constexpr std::uint16_t kSuiteComputeServer = 0x4000;
constexpr std::uint16_t kSuiteStorageServer = 0x2000;
constexpr std::uint16_t kSuiteHomeServer = 0x8000;

// Each name ends in a blank because the edition name is appended directly after it. A minor
// version outside the list gives empty text, and the description then goes on without a product
// name.
QString versionSixName(std::uint32_t minor, bool workstation)
{
    switch (minor) {
    case 0: return workstation ? QStringLiteral("Windows Vista ") : QStringLiteral("Windows Server 2008 ");
    case 1: return workstation ? QStringLiteral("Windows 7 ") : QStringLiteral("Windows Server 2008 R2 ");
    case 2: return workstation ? QStringLiteral("Windows 8 ") : QStringLiteral("Windows Server 2008 R3 ");
    case 3: return workstation ? QStringLiteral("Windows 8.1 ") : QStringLiteral("Windows Server 2008 R4 ");
    default: return QString();
    }
}

// A product type outside the list gives empty text: the description lacks the edition, but the
// number still ends up in WindowsVersion.
QString editionName(std::uint32_t productType)
{
    switch (productType) {
    case 1: return QStringLiteral("Ultimate Edition");
    case 2: return QStringLiteral("Home Basic Edition");
    case 3: return QStringLiteral("Home Premium Edition");
    case 4: return QStringLiteral("Enterprise Edition");
    case 6: return QStringLiteral("Business Edition");
    case 7: return QStringLiteral("Standard Edition");
    case 8: return QStringLiteral("Datacenter Edition");
    case 9: return QStringLiteral("Small Business Server");
    case 10: return QStringLiteral("Enterprise Edition");
    case 11: return QStringLiteral("Starter Edition");
    case 12: return QStringLiteral("Datacenter Edition (core installation)");
    case 13: return QStringLiteral("Standard Edition (core installation)");
    case 14: return QStringLiteral("Enterprise Edition (core installation)");
    case 15: return QStringLiteral("Enterprise Edition for Itanium-based Systems");
    case 17: return QStringLiteral("Web Server Edition");
    case 18: return QStringLiteral("Cluster Server Edition");
    case 48: return QStringLiteral("Professional");
    default: return QString();
    }
}

} // namespace

Kelmar::Kelmar(const QStringList &arguments, std::shared_ptr<const SystemInfoProvider> system,
               InstallerStarter starter)
    : m_system(std::move(system)), m_starter(std::move(starter))
{
    // Each option counts wherever its text stands, in any letter case; "/S"
    // is also found in "/SILENT" and any other argument beginning with "/S".
    const QString line = arguments.join(QLatin1Char(' ')).toUpper();
    AutoMode = line.contains(QLatin1String("/AUTO"));
    SilentMode = line.contains(QLatin1String("/S"));
    LegacyMode = line.contains(QLatin1String("/LM"));
    LogMode = line.contains(QLatin1String("/LOG"));
    DpSimMode = line.contains(QLatin1String("/DPSIM"));
    // Silent implies auto. This has to come before the log lines below, so that they show the
    // resulting mode: with only "/S" given, AutoMode is logged as True.
    if (SilentMode)
        AutoMode = true;

    LogLines << QStringLiteral("LogMode: ") + trueFalse(LogMode)
             << QStringLiteral("AutoMode: ") + trueFalse(AutoMode)
             << QStringLiteral("SilentMode: ") + trueFalse(SilentMode)
             << QStringLiteral("Legacymode: ") + trueFalse(LegacyMode);
    // Unlike the four lines above, which are logged with either value, this one appears only when
    // the mode is on.
    if (DpSimMode)
        LogLines << QStringLiteral("DpSimMode: True");
}

std::uint16_t Kelmar::architectureCode() const
{
    // The native query tells a 32-bit program on a 64-bit system the truth;
    // older systems only have the plain one.
    if (const auto native = m_system->NativeArchitecture())
        return *native;
    return m_system->SystemArchitecture();
}

// The name is filled in both cases. On true it is the exact piece that goes into the installer's
// file name; on false it is a text for the user with the code in it, such as "ia64 (6)", or
// "unknown (65535)" for kArchitectureUnknown.
bool Kelmar::GetProcessorArchitecture(QString &name) const
{
    const std::uint16_t code = architectureCode();
    switch (code) {
    case kArchitectureIntel: name = QStringLiteral("x86"); return true;
    case kArchitectureAmd64: name = QStringLiteral("amd64"); return true;
    case 1: name = QStringLiteral("mips (1)"); break;
    case 2: name = QStringLiteral("alpha (2)"); break;
    case 3: name = QStringLiteral("ppc (3)"); break;
    case 4: name = QStringLiteral("shx (4)"); break;
    case 5: name = QStringLiteral("arm (5)"); break;
    case 6: name = QStringLiteral("ia64 (6)"); break;
    case 7: name = QStringLiteral("alpha64 (7)"); break;
    case 8: name = QStringLiteral("msil (8)"); break;
    default: name = QStringLiteral("unknown (%1)").arg(code); break;
    }
    return false;
}

QString Kelmar::DescribeWindows()
{
    const std::uint16_t architecture = architectureCode();
    const OsVersionInfo version = m_system->VersionInfo();
    const bool workstation = version.ProductType == kProductWorkstation;
    const std::uint16_t suite = version.SuiteMask;
    // Set by the three version 5 branches below; the last step uses it to decide whether a bit
    // width is added.
    bool known = false;

    DescriptionBuffer description;
    description.append(QStringLiteral("Microsoft "));
    WindowsVersion = QStringLiteral("%1.%2").arg(version.MajorVersion).arg(version.MinorVersion);

    if (version.MajorVersion == 6) {
        description.append(versionSixName(version.MinorVersion, workstation));
        // Without the product query (not offered by every system) there is no
        // product type to show; asking anyway would call nothing.
        if (const auto product = m_system->ProductInfo(version.MajorVersion, version.MinorVersion, 0, 0)) {
            WindowsVersion += QStringLiteral(".%1").arg(*product);
            description.append(editionName(*product));
        }
    }

    if (version.MajorVersion == 5 && version.MinorVersion == 2) {
        known = true;
        // The first match wins. A non-zero R2 metric hides the suite bits, and these in turn are
        // looked at before the workstation test; the plain server name is what remains when
        // nothing else fits.
        if (m_system->ServerR2Metric() != 0) {
            description.append(QStringLiteral("Windows Server 2003 R2, "));
        } else if (suite & kSuiteStorageServer) {
            description.append(QStringLiteral("Windows Storage Server 2003"));
        } else if (suite & kSuiteHomeServer) {
            description.append(QStringLiteral("Windows Home Server"));
        } else if (workstation && architecture == kArchitectureAmd64) {
            description.append(QStringLiteral("Windows XP Professional x64 Edition"));
            ArchitectureName = QStringLiteral("amd64");
        } else {
            description.append(QStringLiteral("Windows Server 2003, "));
        }
        // Only non-workstations get a server edition. The architecture selects the wording, and
        // the higher edition is tested first: a suite mask of 0x0082 has both the Datacenter and
        // the Enterprise bit and is shown as Datacenter.
        if (!workstation) {
            if (architecture == kArchitectureIa64) {
                ArchitectureName = QStringLiteral("ia64");
                if (suite & kSuiteDatacenter)
                    description.append(QStringLiteral("Datacenter Edition for Itanium-based Systems"));
                else if (suite & kSuiteEnterprise)
                    description.append(QStringLiteral("Enterprise Edition for Itanium-based Systems"));
            } else if (architecture == kArchitectureAmd64) {
                ArchitectureName = QStringLiteral("amd64");
                if (suite & kSuiteDatacenter)
                    description.append(QStringLiteral("Datacenter x64 Edition"));
                else if (suite & kSuiteEnterprise)
                    description.append(QStringLiteral("Enterprise x64 Edition"));
                else
                    description.append(QStringLiteral("Standard x64 Edition"));
            } else {
                // Every architecture other than ia64 and amd64 comes here, and ArchitectureName
                // keeps its value. The compute cluster bit outranks the others, so 0x4002 gives
                // "Compute Cluster Edition" and not "Enterprise Edition".
                if (suite & kSuiteComputeServer)
                    description.append(QStringLiteral("Compute Cluster Edition"));
                else if (suite & kSuiteDatacenter)
                    description.append(QStringLiteral("Datacenter Edition"));
                else if (suite & kSuiteEnterprise)
                    description.append(QStringLiteral("Enterprise Edition"));
                else if (suite & kSuiteBlade)
                    description.append(QStringLiteral("Web Edition"));
                else
                    description.append(QStringLiteral("Standard Edition"));
            }
        }
    }

    if (version.MajorVersion == 5 && version.MinorVersion == 1) {
        known = true;
        description.append(QStringLiteral("Windows XP "));
        // Here the suite bit alone separates the two editions; the product type isn't consulted.
        description.append(suite & kSuitePersonal ? QStringLiteral("Home Edition") : QStringLiteral("Professional"));
    }

    if (version.MajorVersion == 5 && version.MinorVersion == 0) {
        known = true;
        description.append(QStringLiteral("Windows 2000 "));
        // The product type is tested first, so suite bits on a workstation have no effect on the
        // name.
        if (workstation)
            description.append(QStringLiteral("Professional"));
        else if (suite & kSuiteDatacenter)
            description.append(QStringLiteral("Datacenter Server"));
        else if (suite & kSuiteEnterprise)
            description.append(QStringLiteral("Advanced Server"));
        else
            description.append(QStringLiteral("Server"));
    }

    if (!version.CSDVersion.isEmpty()) {
        // The blank is tied to the service-pack text because the build part brings its own leading
        // blank; added regardless, it would double the gap when there is no service pack.
        description.append(QStringLiteral(" "));
        description.append(version.CSDVersion);
    }
    description.append(QStringLiteral(" (build %1)").arg(version.BuildNumber));

    // The recognized 5.x versions get no bit width here, while version 6 and later and
    // unrecognized ones such as 4.0 do. An architecture other than amd64 or x86 adds nothing and
    // leaves ArchitectureName as it was.
    if (version.MajorVersion >= 6 || !known) {
        if (architecture == kArchitectureAmd64) {
            description.append(QStringLiteral(", 64-bit"));
            ArchitectureName = QStringLiteral("amd64");
        } else if (architecture == kArchitectureIntel) {
            description.append(QStringLiteral(", 32-bit"));
            ArchitectureName = QStringLiteral("x86");
        }
    }
    return description.text();
}

// InstallDriver uses this text twice: attached to the file name for messages and the log, and
// split at blanks for the start. The leading blank serves the first use. A switch with a blank
// inside it would be torn apart by the second.
QString Kelmar::InstallerSwitches() const
{
    // With both silent and legacy mode the legacy switch wins: the installer
    // then runs with its window although the buttons were switched off.
    if (LegacyMode)
        return QStringLiteral(" /F /LM");
    if (SilentMode)
        return QStringLiteral(" /F /S");
    return QStringLiteral(" /F");
}

Kelmar::InstallResult Kelmar::InstallDriver()
{
    // Cleared first, so that the reason of an earlier attempt can't be taken for the result of
    // this one.
    FailureReason.clear();
    QString architecture;
    if (!GetProcessorArchitecture(architecture)) {
        FailureReason = QStringLiteral("no driver for the processor architecture ") + architecture;
        platform::gui::ShowMessage(QStringLiteral("Unknown processor architecture ") + architecture
                              + QStringLiteral(" found.\n\rA driver can not be installed!"));
        return InstallResult::UnknownArchitecture;
    }

    // With an empty BasePath, an amd64 system and DpSimMode on, the name is "qzdpinstamd64.exe";
    // in silent mode the command line then reads "qzdpinstamd64.exe /F /S".
    const QString fileName = BasePath + (DpSimMode ? QStringLiteral("qzdpinst") : QStringLiteral("dpinst"))
                             + architecture + QStringLiteral(".exe");
    const QString switches = InstallerSwitches();
    const QString commandLine = fileName + switches;
    const QFileInfo file(fileName);
    // exists() is also true for a folder, hence the second test. Checking here gives the user a
    // plain message before the starter is involved.
    if (!file.exists() || file.isDir()) {
        FailureReason = commandLine + QStringLiteral(" (the file does not exist)");
        platform::gui::ShowMessage(QStringLiteral("File ") + fileName + QStringLiteral("doesn't exist!"));
        return InstallResult::FileMissing;
    }

    // The starter takes the switches one by one. Splitting " /F /S" yields an empty piece before
    // the first blank, which SkipEmptyParts drops, leaving "/F" and "/S".
    const StartResult start = m_starter(fileName, switches.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (!start.started) {
        // Reported rather than logged as started: the user can act on it, and
        // the log must not claim an installation that never ran.
        FailureReason = commandLine + QStringLiteral(" (") + start.error + QStringLiteral(")");
        platform::gui::ShowMessage(QStringLiteral("File ") + fileName + QStringLiteral(" could not be started: ")
                              + start.error);
        return InstallResult::StartFailed;
    }
    LogLines << QStringLiteral("started as: ") + commandLine;
    return InstallResult::Started;
}

void Kelmar::LogFailedStart()
{
    LogLines << QStringLiteral("could not be started: ") + FailureReason;
}

void Kelmar::CancelInstallation() const
{
    platform::gui::ShowMessage(QStringLiteral("Driver installation will be cancelled ..."));
}

bool Kelmar::FormClose()
{
    // Without log mode nothing is written, and closing counts as successful.
    if (!LogMode)
        return true;
    // The whole log is collected first, so that a single write can be compared with the full size
    // and a short write is noticed.
    QByteArray bytes;
    for (const QString &line : LogLines)
        bytes += platform::toCp1252(line) + "\r\n";
    // Written under a temporary name and renamed, so a failed write leaves the
    // previous run's log whole rather than half of this one.
    QSaveFile file(LogFileName());
    // The order matters, as each step runs only if the one before succeeded: commit() does the
    // renaming and must not be reached after an incomplete write.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    platform::gui::ShowException(platform::gui::CannotCreateFileText(LogFileName(), file.errorString()));
    return false;
}

} // namespace kelmar
