#pragma once
// The driver-install selection: options of the command line, the detected
// Windows version and architecture, the installer's name and switches, and the
// log. The form TFormKelmar only shows what this class decides.
#include "kelmar/InstallerStart.h"
#include "kelmar/SystemInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kelmar {

// The description is built in a buffer of this many characters, its end mark
// included; appending stops at the buffer's end.
constexpr int kDescriptionBufferSize = 256;

class Kelmar {
public:
    // arguments: the command line after the program's own path.
    Kelmar(const QStringList &arguments, std::shared_ptr<const SystemInfoProvider> system,
           InstallerStarter starter = StartDetached);

    enum class InstallResult {
        Started,              // the installer runs; the form closes
        UnknownArchitecture,  // nothing started, the form stays open
        FileMissing,
        StartFailed,
    };

    // true for the two architectures a driver can be installed for (x86, amd64).
    bool GetProcessorArchitecture(QString &name) const;
    // Also sets WindowsVersion and ArchitectureName.
    QString DescribeWindows();
    // " /F", " /F /S" or " /F /LM".
    QString InstallerSwitches() const;
    // Chooses, checks and starts the installer; every failure is shown in a
    // box, and FailureReason says what failed.
    InstallResult InstallDriver();
    // Auto mode: the failed attempt goes into the log ("could not be started: "
    // and the reason), since nobody may have seen its box.
    void LogFailedStart();
    // The Cancel button's message.
    void CancelInstallation() const;
    // The form closes: with /LOG the log lines are written to the log file.
    // A write failure is shown as an exception would be; returns false then.
    bool FormClose();

    QString LogFileName() const { return BasePath + QStringLiteral("KelmarLog.txt"); }

    bool AutoMode = false;    // "/AUTO" or silent: buttons hidden, installation started by the timer
    bool SilentMode = false;  // "/S" or "/SILENT"
    bool LegacyMode = false;  // "/LM"
    bool LogMode = false;     // "/LOG": the log lines are saved when the form closes
    bool DpSimMode = false;   // "/DPSIM": the installer name begins "qzdpinst" instead of "dpinst"
    // Put in front of the installer and log file names; always empty, so both
    // are relative to the current folder.
    QString BasePath;
    QStringList LogLines;
    // Why the last attempt started nothing: the installer's command line and
    // the cause, or the architecture that has no installer.
    QString FailureReason;

    // Set by DescribeWindows.
    QString ArchitectureName = QStringLiteral("x86");
    QString WindowsVersion;

private:
    std::uint16_t architectureCode() const;

    std::shared_ptr<const SystemInfoProvider> m_system;
    InstallerStarter m_starter;
};

} // namespace kelmar
