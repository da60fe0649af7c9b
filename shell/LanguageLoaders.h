#pragma once
// Every language loader of the program, so that one place can run them all:
// the check that each laid-out language file holds every key a loader looks up
// runs them through here. Windows created at start register their loaders
// where the windows are created (ProgramWindows.cpp); a window that is a
// QObject may instead make its loader Q_INVOKABLE under the name
// LoadLanguageTexts, and it is found without registering.
#include <QString>
#include <functional>
#include <vector>

class QObject;

namespace shell {

struct LanguageLoader {
    QString Name;                  // the loader's unit or class, for messages
    std::function<void()> Run;
};

void RegisterLanguageLoader(const QString &name, std::function<void()> run);
// Registers each object's Q_INVOKABLE LoadLanguageTexts(), when it has one and
// no loader of that name is registered yet.
void RegisterInvokableLoader(QObject *object);
const std::vector<LanguageLoader> &LanguageLoaders();
void ClearLanguageLoaders();

} // namespace shell
