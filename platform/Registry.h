#pragma once
// The one registry value the program reads, Application_LanguageID, from a
// read-only key file (QUORVEL_REGISTRY, default /etc/xdg/Quorvel/registry.ini),
// section HKEY_LOCAL_MACHINE\SOFTWARE\QZ_OEM\Quorvel.
#include <QString>

namespace platform {
QString RegistryFilePath();
// False when the file, the section or the value is missing.
bool ReadRegistryString(const QString &valueName, QString &out);
// The value as an integer (decimal, or 0x / $ hex); false also when it is no integer.
bool ReadRegistryInteger(const QString &valueName, int &out);
}
