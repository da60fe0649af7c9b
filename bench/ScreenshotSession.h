#pragma once
// What the screenshot programs share: the language and the picture folder
// from the command line ("DE" by default, "EN", "FR"; a folder of the given
// name in the temporary folder by default), the program folder with its
// language files, and a simulated display logger of the Corvik/Dorvik kind
// linked as COM5, which Connect reads whole into the session's image.
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

class ScreenshotSession {
    QTemporaryDir m_ports;   // first made, last gone: the logger's link lives in it

public:
    static constexpr int kCom = 5;

    ScreenshotSession(int argc, char **argv, const char *defaultFolder)
        : Language(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("DE")),
          Out(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath() + QLatin1Char('/') + QLatin1String(defaultFolder))
    {
        QDir().mkpath(Out);
        const QString programDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
        platform::App().ExeDir = programDir;
        platform::SetFormatLocale(Language == QLatin1String("DE") ? QStringLiteral("de_DE")
                                  : Language == QLatin1String("FR") ? QStringLiteral("fr_FR")
                                                                    : QStringLiteral("en_GB"));
        platform::SetLanguageFile(programDir + QStringLiteral("Language_") + Language + QStringLiteral(".ini"));
        qputenv("QUORVEL_PORTS", m_ports.path().toLocal8Bit());
    }

    // Starts the simulated logger; false (said on stderr) when it cannot.
    bool StartLogger()
    {
        if (Sim.Start(m_ports.path(), kCom))
            return true;
        std::fprintf(stderr, "simulated logger: %s\n", qPrintable(Sim.ErrorText()));
        return false;
    }

    // Opens the port, reads every area and sets the model values of the
    // Corvik/Dorvik kind, as the main window's actions leave them.
    bool Connect()
    {
        Link.SetImageHolder(&Holder);
        qzlink::TQZLogCalls::PausePercent = 10;
        Link.SetPortParameters(kCom, 115200, true, 1);
        Link.OpenPort();
        if (!Link.PortOpen || !Link.ReadAreas(255)) {
            std::fprintf(stderr, "the simulated logger did not answer\n");
            return false;
        }
        Holder.CopyEditableAreasToEdit();
        qzlink::LoggerModelCode = qzlink::TLoggerModel::CorvikDorvik;
        qzlink::LoggerMemorySize = 60416;
        qzlink::IsDisplayLogger = 1;
        qzlink::LoggerModelSuffix = QStringLiteral(" Corvik/Dorvik");
        return true;
    }

    // "<folder>/<language>_<name>.png"
    QString File(const QString &name) const { return QStringLiteral("%1/%2_%3.png").arg(Out, Language, name); }

    const QString Language;
    const QString Out;
    simlogger::SimLogger Sim;
    simlogger::SimModel Model{Sim};
    qzlink::TFormUlvra Holder;
    qzlink::TQZLogCalls Link;
};

} // namespace bench
