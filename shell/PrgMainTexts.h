#pragma once
// The message texts of the main window's unit (section UnitPrgMain of the
// language files). Each is a global text variable named like its key, set to
// its German default when the unit is initialised and replaced by the main
// window's loader. Other units may hold texts of the same name; those are
// other variables.
//
// Texts of this unit that windows below the shell show are kept there and
// this unit names them: the two dBase header texts (recordings/DbfTexts.h),
// msgNoTimeSetWhileRunning (setup/SetupTexts.h, read from section
// UnitFormSetupNew) and the start, stop and start-time texts of the setup
// dialogs (setup/SetupTexts.h, section UnitPrgMain). Each loader that reads
// one of them writes the same variable, so it shows what the last loader read.
#include "recordings/DbfTexts.h"
#include "setup/SetupTexts.h"

#include <QString>
#include <QStringList>

namespace shell {

// key, German default
#define QUORVEL_PRGMAIN_TEXTS(X) \
    X(msgLoggerHasBeenStopped, "Logger wurde gestoppt") \
    X(msgIsNotValidPortNr, " ist keine gültige Port-Nr.") \
    X(msgWriteToIniFile, ".ini-Datei schreiben ...") \
    X(msgMustSetUp, "Einrichten!") \
    X(msgInterrupted, "unterbrochen!") \
    X(msgCom, "Com: ") \
    X(msgIsReady, "bereit") \
    X(msgNotConnected, "nicht verbunden") \
    X(msgIsConnected, "verbunden") \
    X(msgReadAddresses, "Adressen lesen ...") \
    X(msgReadParams, "Parameter lesen ...") \
    X(msgRecords, "Datensätze") \
    X(msgLoggerIsRecording, "Logger zeichnet zur Zeit auf ...") \
    X(msgIsRecording, "... zeichnet auf") \
    X(msgIsProgrammable, "programmierbar") \
    X(msgReadyToDump, "... bereit zum Auslesen.") \
    X(msgWaitForStart, "... warten auf Start") \
    X(msgSetupConnection, "einrichten") \
    X(msgCheckConnection, "...prüfen...") \
    X(msgDoConnection, "... verbinden ...") \
    X(msgCurrent, "Aktuell") \
    X(msgMinimum, "Minimum") \
    X(msgMaximum, "Maximum") \
    X(msgTempAndCels, "Temp/°C") \
    X(msgTempAndFahr, "Temp/°F") \
    X(msgHumidityAndUnit, "r.F./%r.F.") \
    X(msgLogInterval, "Messintervall: ") \
    X(msgLogPeriod, "Zeitdauer: ") \
    X(msgCycleMemory, "Ringspeicher") \
    X(msgStoppTime, "Stoppzeit: ") \
    X(msgTimeSec, "sec") \
    X(msgQuorvelIniNotWriteable, "Die Datei Quorvel.ini kann nicht geschrieben werden (schreibgeschützt)!") \
    X(msgIniFileWriteError, "Ini Datei Schreibfehler") \
    X(msgFileIsEmpty, "Datei enthält keine Datensätze") \
    X(msgUnitHumidity, "%r.F.") \
    X(msgConfirmation, "Bestätigung") \
    X(msgChangesNotSaved, "Die letzten Änderungen wurden noch nicht gesichert\n\nJetzt speichern ?") \
    X(msgAskForPrint, "Jetzt drucken?") \
    X(msgAskForDiagramPrint, "Bildschirmkopie drucken") \
    X(msgTestFunctions, "Testroutinen") \
    X(msgTestIsEnabled, "freigegeben!") \
    X(msgFile, "Datei") \
    X(msgNewInstanceQuestion, "Dasselbe Diagramm wurde bereits geöffnet.\r\n\r\nEine weitere Instanz desselben Diagramms öffnen?") \
    X(msgNewInstanceTitle, "Diagramm nochmals anzeigen?") \
    X(msgMultipleStartCaption, "Der Logger ist gegen Mehrfachstart gesichert!\r\nDennoch jetzt starten?") \
    X(msgMultipleStartTitle, "Schutz vor versehentlichem Überschreiben") \
    X(msgStoppRecordingCaption, "Stoppen Sie zunächst die Aufzeichnung!\r\nErst nach dem Stoppen des Loggers ist das Auslesen der Aufzeichnung möglich.") \
    X(msgStoppRecordingTitle, "Auslesen ist im laufenden Betrieb nicht möglich!")

namespace UnitPrgMain {
#define QUORVEL_DECLARE_TEXT(key, german) extern QString key;
QUORVEL_PRGMAIN_TEXTS(QUORVEL_DECLARE_TEXT)
#undef QUORVEL_DECLARE_TEXT

using recordings::msgdBaseHeaderNoWrite;
using recordings::msgdBaseHeaderNoWriteTitle;
using setup::msgNoTimeSetWhileRunning;
#define QUORVEL_NAME_SETUP_TEXT(key, german) using setup::key;
QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_NAME_SETUP_TEXT)
#undef QUORVEL_NAME_SETUP_TEXT

inline constexpr const char *kSection = "UnitPrgMain";

// Every text back to its German default.
void SetGermanDefaults();
// Reads the message texts from the open language file: the unit's own from
// section UnitPrgMain and msgNoTimeSetWhileRunning from UnitFormSetupNew.
void LoadMessageTexts();
// The keys of the unit's message texts of section UnitPrgMain, in table order.
QStringList MessageKeys();
}

} // namespace shell
