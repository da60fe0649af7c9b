/*
 * Holds the German default wording of the messages about reading and writing measurement files.
 * The strings are mutable globals, so a text assigned later replaces the default for all code that
 * reads it afterwards. NotMeasurementFileText joins the refusal lead and a specific reason into
 * one message.
 */
#include "recordings/DbfTexts.h"

namespace recordings {

QString msgdBaseHeaderNoWrite = QStringLiteral("dBase-Header konnte nicht geschrieben werden!");
QString msgdBaseHeaderNoWriteTitle = QStringLiteral("Fehler beim Anlegen der dBase-Datei");

QString msgDbfCannotOpen = QStringLiteral("Die Datei %s kann nicht geöffnet werden.");
QString msgDbfHeaderTruncated = QStringLiteral("Die Datei %s ist zu kurz für einen dBase-Kopf.");
QString msgDbfInvalidDate = QStringLiteral("Der dBase-Kopf der Datei %s enthält kein gültiges Datum.");
QString msgDbfNoFields = QStringLiteral("Die Datei %s enthält keine Feldbeschreibungen.");
QString msgDbfDescriptorsTruncated = QStringLiteral("Die Feldbeschreibungen der Datei %s sind unvollständig.");
QString msgDbfFieldLengthZero = QStringLiteral("Die Datei %s enthält ein Feld der Länge 0.");
QString msgDbfFieldBeyondRecord =
    QStringLiteral("Die Datei %s enthält ein Feld, das über das Ende des Datensatzes hinausreicht.");
QString msgDbfRecordCountBeyondFile = QStringLiteral(
    "Die Datei %s ist beschädigt: ihr Kopf nennt mehr Datensätze, als sie enthält. "
    "Nur die vorhandenen Datensätze werden gelesen.");
QString msgDbfWriteFailed = QStringLiteral("Die Datei %s kann nicht geschrieben werden.");
QString msgDbfNotMeasurementFile = QStringLiteral("Die Datei ist beschädigt oder keine Messwertdatei.");
QString msgDbfFieldMissing = QStringLiteral("Der Datei %s fehlt das Feld %s an Stelle %s.");

QString NotMeasurementFileText(const QString &reason)
{
    // The lead is read at the time of the call, so a replaced language text takes effect here. An
    // empty reason still leaves the line break after the lead.
    return msgDbfNotMeasurementFile + QStringLiteral("\r\n") + reason;
}

} // namespace recordings
