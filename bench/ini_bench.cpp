// Reads ini files of about 10 MB through TIniFile: one with many small
// sections (a language file grown to 400,000 sections), one with one huge
// section (800,000 keys), and one whose lines are long values. Each is read
// once (the parse) and then asked for keys at its start, middle and end; a
// language loader's run of lookups through fresh LanguageScopes follows. Prints
// the size and the time of each step.
#include "platform/IniFile.h"
#include "platform/LanguageText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <functional>

namespace {

qint64 kTargetBytes = 10 * 1000 * 1000;

QByteArray manySections()
{
    QByteArray bytes;
    for (int s = 0; bytes.size() < kTargetBytes; ++s) {
        bytes += "[Unit" + QByteArray::number(s) + "]\r\n";
        bytes += "Caption=Ein Text mit Umlauten \xE4\xF6\xFC " + QByteArray::number(s) + "\r\n";
        bytes += "Hint=Noch ein Text\r\n\r\n";
    }
    return bytes;
}

QByteArray oneSection()
{
    QByteArray bytes = "[UnitPrgMain]\r\n";
    for (int k = 0; bytes.size() < kTargetBytes; ++k)
        bytes += "msgKey" + QByteArray::number(k) + "=Wert " + QByteArray::number(k) + "\r\n";
    return bytes;
}

QByteArray longLines()
{
    QByteArray bytes = "[Long]\r\n";
    const QByteArray value(4000, 'x');
    for (int k = 0; bytes.size() < kTargetBytes; ++k)
        bytes += "Key" + QByteArray::number(k) + "=" + value + "\r\n";
    return bytes;
}

double seconds(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        kTargetBytes = qint64(QByteArray(argv[1]).toDouble() * 1e6);
    QTemporaryDir dir;
    struct Kind {
        const char *name;
        QByteArray (*make)();
        const char *section;
        const char *key;
    } kinds[] = {
        {"many sections", manySections, "Unit100000", "Caption"},
        {"one section", oneSection, "UnitPrgMain", "msgKey300000"},
        {"long lines", longLines, "Long", "Key1200"},
    };
    double worst = 0;
    for (const Kind &kind : kinds) {
        const QString path = dir.filePath(QString::fromLatin1(kind.name) + QStringLiteral(".ini"));
        const QByteArray bytes = kind.make();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        // Written an hour ago, as an installed language file would have been.
        const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0);

        platform::TIniFile ini(path);
        QString found;
        const double parse = seconds([&] { found = ini.ReadString(kind.section, kind.key, QString()); });
        const double lookups = seconds([&] {
            for (int i = 0; i < 1000; ++i)
                ini.ReadString(QStringLiteral("Unit%1").arg(i * 97), QStringLiteral("Hint"), QString());
        });
        // A program start: some fifty loaders, each with its own scope.
        platform::SetLanguageFile(path);
        const double loaders = seconds([&] {
            for (int l = 0; l < 50; ++l) {
                platform::LanguageScope scope;
                for (int i = 0; i < 20; ++i)
                    platform::ReadLanguageText(QString::fromLatin1(kind.section), QStringLiteral("Key%1").arg(i));
            }
        });
        worst = std::max(worst, parse);
        std::printf("%-14s %6.2f MB  read %.3f s  1000 lookups %.4f s  50 loaders %.3f s  %s\n", kind.name,
                    bytes.size() / 1e6, parse, lookups, loaders, found.isEmpty() ? "(key not found)" : "");
    }
    std::printf("slowest read of a 10 MB file: %.3f s (target at most 1 s)\n", worst);
    return 0;
}
