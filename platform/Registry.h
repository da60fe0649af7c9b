#pragma once
// The one registry value the program reads, Application_LanguageID, from a
// read-only key file (QUORVEL_REGISTRY, default /etc/xdg/Quorvel/registry.ini),
// section HKEY_LOCAL_MACHINE\SOFTWARE\QZ_OEM\Quorvel.
#include <QString>

namespace platform {
QString RegistryFilePath();
// False when the file, the section or the value is missing.
bool ReadRegistryString(const QString &valueName, QString &out);
}
