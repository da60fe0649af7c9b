// Shows the display-logger setup dialog filled from a simulated display
// logger, one picture per tab, and the clock dialog; then, with the logger
// recording, the first tab and the tab of the stop button, and the question
// the stop button asks (cancelled); then the display loggers' names dialog,
// and the small-logger setup dialog (both tabs) and names dialog filled
// from a simulated Bervik logger. In the language named
// on the command line ("DE" by default, "EN", "FR"), for looking at them as
// a user would. The pictures go to the folder named as second argument
// (default: setup_screenshot in the temporary folder); the names are printed.
#include "ScreenshotSession.h"

#include "link/dialogs/FormLoggerInUse.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/Format.h"
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSetupAlvik.h"
#include "setup/FormSetupNew.h"
#include "tests/setup/SetupImages.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using namespace qzlink;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::ScreenshotSession session(argc, argv, "setup_screenshot");
    if (!session.StartLogger())
        return 1;
    // A display logger set up with every kind of setting.
    setup_images::ConfigureEverySetting(session.Model);
    if (!session.Connect())
        return 1;
    TFormUlvra &holder = session.Holder;
    TQZLogCalls &link = session.Link;
    link.ReadLoggerClock();

    TFormSetLoggerDateTime clock;
    clock.SetLink(&link);
    FormSetLoggerDateTime = &clock;
    setup::TFormSetupNew form;
    form.Logic().SetLink(&link);
    form.Logic().SetImageHolder(&holder);
    form.SetExpertTabs(true);
    form.show();
    form.TimerStartUpTimer();
    QApplication::processEvents();
    form.ShowLoggerClock(platform::DateTimeToStr(link.LoggerNow()));
    auto *pages = qobject_cast<QTabWidget *>(form.Widget(setup::SetupControl::PageControl1));
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        const QString file = session.File(QStringLiteral("tab%1").arg(i));
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    form.hide();
    clock.show();
    QApplication::processEvents();
    const QString clockFile = session.File(QStringLiteral("clock"));
    clock.grab().save(clockFile);
    std::printf("%s\n", qPrintable(clockFile));
    clock.hide();

    // The logger records: the start settings are locked, the stop button shows.
    session.Model.SetRecording(true);
    holder.AddrS[0] = -1;
    if (!link.ReadAreas(255))
        return 1;
    holder.CopyEditableAreasToEdit();
    form.show();
    form.TimerStartUpTimer();
    QApplication::processEvents();
    for (const auto &[tab, name] : {std::pair{0, "recording_tab0"}, std::pair{2, "recording_tab2"}}) {
        pages->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString file = session.File(QString::fromLatin1(name));
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    TFormLoggerInUse question;
    FormLoggerInUse = &question;
    const QString questionFile = session.File(QStringLiteral("stop_question"));
    QTimer::singleShot(300, &question, [&] {
        question.grab().save(questionFile);
        question.ButtonCancel->click();
    });
    form.Logic().ButtonStopLoggerClick();
    std::printf("%s\n", qPrintable(questionFile));
    FormLoggerInUse = nullptr;
    form.hide();

    auto save = [&](QWidget &w, const QString &name) {
        QApplication::processEvents();
        const QString file = session.File(name);
        w.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    setup::TFormDefineNames names;
    names.Logic().SetLink(&link);
    names.Logic().SetImageHolder(&holder);
    names.show();
    save(names, QStringLiteral("names"));
    names.hide();

    // A small logger of the humidity kind with its own settings.
    simlogger::SimModel &model = session.Model;
    model.Reset(simlogger::Model::Bervik);
    model.SetElement("RTCMEAS", 300);
    model.SetElement("ALARMHIGH_TINT", 2500);
    model.SetFlag("ALARMTINTHI", true);
    model.SetElement("ALARMLOW_HUM", 2000);
    model.SetFlag("ALARMHUMIDITYLO", true);
    model.SetElement("ALARMDELAY", 900);
    model.SetElement("RTCLCDON", 30);
    model.SetElementText("StringS.COMPANY", QStringLiteral("QZ Messtechnik"));
    model.SetElementText("HISTORY 0", QStringLiteral("Kühlhaus 3"));
    holder.AddrS[0] = -1;
    if (!link.ReadAreas(255))
        return 1;
    holder.CopyEditableAreasToEdit();
    LoggerModelCode = TLoggerModel::Bervik;
    LoggerMemorySize = 20480;
    IsDisplayLogger = 0;
    LoggerModelSuffix = QStringLiteral(" Bervik");
    setup::TFormSetupAlvik small;
    small.Logic().SetLink(&link);
    small.Logic().SetImageHolder(&holder);
    small.show();
    small.TimerStartUpTimer();
    small.ShowLoggerClock(platform::DateTimeToStr(link.LoggerNow()));
    auto *smallPages = qobject_cast<QTabWidget *>(small.Widget(setup::SetupControl::PageControl1));
    for (int i = 0; i < smallPages->count(); ++i) {
        smallPages->setCurrentIndex(i);
        save(small, QStringLiteral("small_tab%1").arg(i));
    }
    small.hide();
    setup::TFormDefAlvik smallNames;
    smallNames.Logic().SetLink(&link);
    smallNames.Logic().SetImageHolder(&holder);
    smallNames.show();
    save(smallNames, QStringLiteral("small_names"));
    smallNames.hide();
    FormSetLoggerDateTime = nullptr;
    link.ClosePort();
    return 0;
}
