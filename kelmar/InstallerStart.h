#pragma once
// Starting the driver package installer: the named file with its switches,
// not waited for.
#include <QString>
#include <QStringList>
#include <functional>

namespace kelmar {

struct StartResult {
    bool started = false;
    QString error;  // why the start failed, for the user
};

// Starts file (a path; a name without a folder is taken from the current
// folder, never searched on the PATH) with the given arguments. The caller does
// not wait; the child is reaped in the background so it leaves no zombie while
// this program still runs.
StartResult StartDetached(const QString &file, const QStringList &arguments);

using InstallerStarter = std::function<StartResult(const QString &file, const QStringList &arguments)>;

} // namespace kelmar
