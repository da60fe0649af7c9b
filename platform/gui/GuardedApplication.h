#pragma once
// A QApplication that catches any exception escaping an event handler and
// shows it as the class library's default handler does, instead of ending.
#include <QApplication>
#include <exception>
#include <functional>

namespace platform::gui {
// The class library's silent exception: it ends the operation that raised it
// and its callers, and the guard shows nothing (the operation has said why).
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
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
// one with an empty message, an EAbort not at all) and gives false.
bool RunGuarded(const std::function<bool()> &deliver);
}
