#pragma once
// A QApplication that catches any exception escaping an event handler and
// shows it as the class library's default handler does, instead of ending.
#include <QApplication>
#include <functional>

namespace platform::gui {
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
// Shows an exception message box (title: application title, text: the message,
// with a full stop added as the class library's display does).
void ShowException(const QString &message);
// What notify does around the delivery of one event: runs deliver and returns
// its result; an exception escaping it is shown with ShowException (an unknown
// one with an empty message) and gives false.
bool RunGuarded(const std::function<bool()> &deliver);
}
