// Kelmar: picks the driver package installer for this system and starts it.
#include "kelmar/FormKelmar.h"

#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <exception>

namespace {

// For runs without a person at the screen (the tests): when KELMAR_ANSWER_BOXES
// names a file, no box is shown; each is answered with OK and appended to the
// file as one JSON line with its title and text.
void answerBoxesByScript()
{
    const QString path = qEnvironmentVariable("KELMAR_ANSWER_BOXES");
    if (path.isEmpty())
        return;
    platform::gui::SetMessageResponder([path](const platform::gui::MessageRequest &request) {
        QJsonObject record;
        record.insert(QStringLiteral("title"), request.title);
        record.insert(QStringLiteral("text"), request.text);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
        return static_cast<int>(platform::gui::mrOk);
    });
}

} // namespace

int main(int argc, char **argv)
{
    platform::gui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmar"));
    answerBoxesByScript();
    try {
        // The options stand after the program's own path, which may itself
        // hold texts such as "/S" or "/LOG" on this system.
        kelmar::TFormKelmar form(QApplication::arguments().mid(1), kelmar::MakeSystemInfoProvider());
        form.show();
        const int status = QApplication::exec();
        return status != 0 ? status : form.ExitCode();
    } catch (const std::exception &error) {
        platform::gui::ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        platform::gui::ShowException(QStringLiteral("Unknown exception"));
    }
    return 1;
}
