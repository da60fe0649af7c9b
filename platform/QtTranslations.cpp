/*
 * Swaps the catalogue of Qt's own texts, with one static record owning the translator and
 * remembering its language code.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    QString language = QStringLiteral("en");
};

Installed &installed()
{
    static Installed state;
    return state;
}

} // namespace

bool SetQtLanguage(const QString &language)
{
    Installed &state = installed();
    if (state.translator) {
        // Taken out of the application before the object is destroyed, since Qt holds only its
        // pointer.
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
    }
    // Set before loading, so that after a failed load QtLanguage() gives "en", not the language
    // asked for.
    state.language = QStringLiteral("en");
    if (language.isEmpty() || language == QLatin1String("en"))
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    state.translator = std::move(translator);
    state.language = language;
    return true;
}

QString QtLanguage()
{
    return installed().language;
}

} // namespace platform
