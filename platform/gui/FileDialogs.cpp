/*
 * Rewrites the class library's filter text as Qt name filters, and gets a file choice from a
 * prepared dialog, either through the responder or on the screen.
 */
#include "platform/gui/FileDialogs.h"

#include <QFileDialog>

namespace platform::gui {

QStringList NameFilters(const QString &classLibraryFilter)
{
    const QStringList parts = classLibraryFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes texts and patterns in pairs; a last text without a pattern is dropped, so "A|*.a|B"
    // gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        const qsizetype bracket = text.indexOf(QLatin1Char('('));
        if (bracket > 0)
            text = text.left(bracket).trimmed();
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
        filters << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

bool AskFileDialog(QFileDialog &dialog, const FileDialogResponder &responder, QString &chosen)
{
    if (responder)
        return responder(dialog, chosen);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // value(0) gives an empty string when nothing is selected.
    chosen = dialog.selectedFiles().value(0);
    return !chosen.isEmpty();
}

} // namespace platform::gui
