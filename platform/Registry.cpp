/*
 * Reads values of one fixed section from an INI file that stands in for the registry; the integer
 * reader builds on the string reader.
 */
#include "platform/Registry.h"

#include "platform/Format.h"
#include "platform/IniFile.h"

#include <QFileInfo>

namespace platform {

namespace {
const QString kDefaultRegistryFile = QStringLiteral("/etc/xdg/Quorvel/registry.ini");
const QString kProgramKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QZ_OEM\\Quorvel");
}

QString RegistryFilePath()
{
    const QString path = qEnvironmentVariable("QUORVEL_REGISTRY");
    return path.isEmpty() ? kDefaultRegistryFile : path;
}

bool ReadRegistryString(const QString &valueName, QString &out)
{
    const QString path = RegistryFilePath();
    if (!QFileInfo(path).isFile())
        return false;
    const TIniFile keyFile(path);
    if (!keyFile.ValueExists(kProgramKey, valueName))
        return false;
    // Written only once the value is known to exist, so a caller's default survives a false.
    out = keyFile.ReadString(kProgramKey, valueName, QString());
    return true;
}

bool ReadRegistryInteger(const QString &valueName, int &out)
{
    QString text;
    if (!ReadRegistryString(valueName, text))
        return false;
    // Hex goes to TryStrToInt in its $ form: 0x1F becomes $1F. A bare 0x is left as it is.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = QLatin1Char('$') + text.mid(2);
    return TryStrToInt(text, out);
}

} // namespace platform
