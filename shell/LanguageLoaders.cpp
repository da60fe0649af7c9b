/*
 * Keeps one program-wide list of named callbacks, in order of registration and with each name at
 * most once.
 */
#include "shell/LanguageLoaders.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace shell {

namespace {
// Built on first use, so registering during static initialisation works too.
std::vector<LanguageLoader> &registry()
{
    static std::vector<LanguageLoader> loaders;
    return loaders;
}
}

// A known name gets the new callback in its old place; RegisterInvokableLoader instead keeps the
// first.
void RegisterLanguageLoader(const QString &name, std::function<void()> run)
{
    for (LanguageLoader &loader : registry()) {
        if (loader.Name == name) {
            loader.Run = std::move(run);
            return;
        }
    }
    registry().push_back({name, std::move(run)});
}

void RegisterInvokableLoader(QObject *object)
{
    if (!object || object->metaObject()->indexOfMethod("LoadLanguageTexts()") < 0)
        return;
    const QString name = QString::fromLatin1(object->metaObject()->className());
    for (const LanguageLoader &loader : registry())
        if (loader.Name == name)
            return;
    // The entry can outlive its object; the pointer then turns null and running it does nothing.
    QPointer<QObject> guarded(object);
    registry().push_back({name, [guarded] {
                              if (guarded)
                                  QMetaObject::invokeMethod(guarded.data(), "LoadLanguageTexts");
                          }});
}

const std::vector<LanguageLoader> &LanguageLoaders()
{
    return registry();
}

void ClearLanguageLoaders()
{
    registry().clear();
}

} // namespace shell
