/*
 * Starts a program with posix_spawn and reports at once whether the start worked. The arguments
 * are first converted to byte arrays, then pointed to by the argument vector, and after a
 * successful spawn a detached thread waits for the child.
 */
#include "kelmar/InstallerStart.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace kelmar {

StartResult StartDetached(const QString &file, const QStringList &arguments)
{
    // posix_spawn, unlike posix_spawnp, takes a bare name from the current folder.
    const QByteArray path = file.toLocal8Bit();

    std::vector<QByteArray> storage;
    storage.reserve(static_cast<std::size_t>(arguments.size()) + 1);
    storage.push_back(file.toLocal8Bit());
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    // These pointers lead into the byte arrays of storage, so storage must be complete before the
    // loop and outlive the spawn call.
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The installer must not inherit a blocked signal mask or ignored signals
    // of this program's toolkit.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int status = posix_spawn(&pid, path.constData(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);

    StartResult result;
    // posix_spawn returns the error number itself, so the text is made from status and not from
    // errno.
    if (status != 0) {
        result.error = QString::fromLocal8Bit(std::strerror(status));
        return result;
    }
    std::thread([pid] {
        int childStatus = 0;
        // A signal can break off the wait with EINTR; without the repeat the child would stay a
        // zombie.
        while (waitpid(pid, &childStatus, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    result.started = true;
    return result;
}

} // namespace kelmar
