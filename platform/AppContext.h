#pragma once
// Values the shell fixes at start and every subsystem reads: the folders, the
// per-user ini file, the PC-sound setting and expert mode.
#include <QString>

namespace platform {
struct AppContext {
    QString ExeDir;        // program folder, ending in '/'
    QString DataDir;       // data folder, ending in '/'
    QString UserDir;       // per-user folder (…/Quorvel/), ending in '/'
    QString UserIniFile;   // per-user ini file
    bool PcSound = true;
    bool ExpertMode = false;   // MenuExpert visible
};
AppContext &App();
}
