#include "platform/gui/GuardedApplication.h"

#include "platform/gui/MessageBox.h"

#include <exception>

namespace platform::gui {

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

bool RunGuarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const EAbort &) {
        // Silent: whoever raised it has shown what there was to show.
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        // Not one of ours: shown as an exception without a message.
        ShowException(QString());
    }
    return false;
}

void ShowException(const QString &message)
{
    // The class library's display adds a full stop unless the last character
    // sorts at or before '.' in the code page (a full stop, '!', a blank, ...).
    QString text = message;
    if (!text.isEmpty() && text.back() > QChar('.'))
        text += '.';
    MessageRequest r;
    r.title = ApplicationTitle();
    r.text = text;
    r.type = MsgType::Error;
    r.buttons = mbOK;
    r.defaultButton = mbOK;
    r.escapeButton = mbOK;
    try {
        ShowMessageBox(r);
    } catch (...) {
        // A responder or dialog that throws while an exception is shown must not end the program.
    }
}

} // namespace platform::gui
