#pragma once
// The message texts that the setup dialogs, the name dialogs and the status
// views share, each a global text variable named like its language key. They
// hold their German defaults from program start until a loader replaces them;
// every loader overwrites the variables it reads, so a text shows what the
// loader that ran last read. The start and stop source texts and msgNothing,
// which the link's text helpers give too, live in link/QZLogTexts.h, and
// msgStructureReadError with the internal-parameters window that shows it
// (link/dialogs/LoggerStructure.h); the loaders here replace them as well.
#include "link/QZLogTexts.h"
#include "link/dialogs/LoggerStructure.h"

#include <QString>

namespace setup {

// The temperature unit labels; no language key, never replaced.
extern QString TextCelsius;
extern QString TextFahrenheit;

// key, German default: the shared texts before the source texts ...
#define QUORVEL_SETUP_TEXTS_BEFORE_SOURCES(X) \
    X(msgTransmissionSuccessful, "Alle Daten erfolgreich übertragen") \
    X(msgNoChangedSettings, "Keine neuen Einstellungen vorhanden ...") \
    X(msgTransmissionFailed, "Es sind Fehler beim Übertragen aufgetreten!") \
    X(msgGotNoAcknowlegde, "jedoch keine Bestätigung erhalten!") \
    X(msgLoggerCouldNotBeStarted, "Der Loggerstart ist fehlgeschlagen!") \
    X(msgErrorOnReadCheck, "Fehler bei Lesekontrolle") \
    X(msgOK, ": OK") \
    X(msgError, ": Fehler!") \
    X(msgSetStoppToLater, "Stoppzeitpunkt auf später verlegen!") \
    X(msgSetStartToLater, "Startzeitpunkt auf später verlegen!") \
    X(msgStoppLessThenBorders, "Stoppzeit < (Loggeruhr + Messintervall + 1 min)") \
    X(msgStartLessThenBorders, "Startzeit < (Loggeruhr + 1 min)") \
    X(msgTransmissionError, "Übertragungsfehler bei %s") \
    X(msgDataSuccessfulChanged, "Daten in %s geändert") \
    X(msgLogIsRecording, "Logger (... zeichnet zur Zeit auf)") \
    X(msgLogIsProgReady, "Logger (bereit zur Programmierung)") \
    X(msgOneDayText, "1 Tag") \
    X(msgFewDaysText, "Tage") \
    X(msgStartLessThenLogTime, "!!! Startzeit <= Logger-Uhr !!!") \
    X(msgStartManually, "Manuell starten") \
    X(msgStartOnTransmission, "Start bei Übertragung") \
    X(msgEndlessRing, "endlos (Ringspeicher)") \
    X(msgIfMemoryFull, "wenn Speicher voll") \
    X(msgStoppLessThenLogTime, "!!! Stoppzeit <= Logger-Uhr !!!") \
    X(msgWillResultOf, "ergibt sich") \
    X(msgExceedsMemory, "!!! überschreitet Speicher !!!") \
    X(msgPeriodLessThenInterval, "!!! Dauer < Messintervall !!!") \
    X(msgNoRecordsFound, "!!! 0 Datensätze !!!") \
    X(msgStoppLessThenStart, "!!! Stoppzeit <= Startzeit !!!") \
    X(msgMayExceedBatteryLife, "Warnung: %s kann die Batterielebensdauer überschreiten!") \
    X(msgRecordingPeriod, "Aufzeichnungsdauer") \
    X(msgInvalidEntry, "Unzulässige Eingabe") \
    X(msgErrorOnReadStructures, "Fehler beim Lesen der Strukturen") \
    X(msgErrorOnReadingBlocStringS, "Fehler bei Lesen von BlocStringS") \
    X(msgStillNoSettingsAvailable, "... noch keine Einstellungen vorhanden!") \
    X(msgCreatedForOtherFirmware, "... erstellt für andere Firmware") \
    X(msgCurrentFirmwareVersion, "Der angeschlossene Logger verwendet die Firmware Version") \
    X(msgFirmwareErrorsMayOccure, "Beim Laden der Einstellungen können daher Fehler auftreten!") \
    X(msgOnlyValidNumbersRange, "Nur Zahlenwerte (von %d bis %d) sind gültig ...")

// ... and after them (the source texts msgModeByTimePreset to msgModeByUnknown
// stand between the two lists in the language files and in the loaders' order).
#define QUORVEL_SETUP_TEXTS_AFTER_SOURCES(X) \
    X(msgWrongCycleEntry, "Eingabefehler: Wert wird auf %d sec gesetzt") \
    X(msgSettingsHaveChanged, "Es wurden Änderungen an der Einstellung vorgenommen!") \
    X(msgTransmitChanges, "Änderungen jetzt übertragen?") \
    X(msgTransmitChangedSettings, "Geänderte Einstellung übertragen?") \
    X(msgSettingsToCloseNow, "Die Einstellungen sollen beendet werden.") \
    X(msgCloseWindow, "Fenster jetzt schließen?") \
    X(msgCloseSettingsWindow, "Einstellfenster jetzt schließen?")

#define QUORVEL_DECLARE_SETUP_TEXT(key, german) extern QString key;
QUORVEL_SETUP_TEXTS_BEFORE_SOURCES(QUORVEL_DECLARE_SETUP_TEXT)
QUORVEL_SETUP_TEXTS_AFTER_SOURCES(QUORVEL_DECLARE_SETUP_TEXT)
#undef QUORVEL_DECLARE_SETUP_TEXT

// A text of the main window that both setup dialogs show when the clock may
// not be set. The main window's loader reads it from section UnitFormSetupNew.
extern QString msgNoTimeSetWhileRunning;
inline constexpr const char *kNoTimeSetWhileRunningGerman =
    "Die Logger-Uhrzeit darf bei laufender Aufzeichnung nicht verstellt werden!";

// Texts of the main window's unit (section UnitPrgMain) that the setup
// dialogs show: the messages of the start after a transfer and of the stop
// button, and the start time of the battery warning. They are kept here, the
// main window's unit names them and its loader reads them.
#define QUORVEL_SETUP_MAIN_WINDOW_TEXTS(X) \
    X(msgLoggerHasBeenStarted, "Logger wurde gestartet") \
    X(msgLoggerNoAcknowledge, "Logger sendet keine Bestätigung!") \
    X(msgStartTime, "Startzeit") \
    X(msgStoppAndDump, "Stoppen und auslesen") \
    X(msgStoppedAndStartDump, "Logger wurde gestoppt, Auslesen startet ...") \
    X(msgStoppedButNoDump, "Logger wurde gestoppt, Daten wurden nicht gelesen!")

#define QUORVEL_DECLARE_SETUP_TEXT(key, german) extern QString key;
QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_DECLARE_SETUP_TEXT)
#undef QUORVEL_DECLARE_SETUP_TEXT

// Texts of both setup dialogs beyond the shared ones (section
// UnitFormSetupNew, read by their loaders after them).
#define QUORVEL_SETUP_NEW_OWN_TEXTS(X) \
    X(msgAlarmDelayTooLong, "Die Alarmverzögerung ist zu lang: bei diesem Messintervall sind höchstens %d Zyklen möglich.") \
    X(msgSettingsFileRefused, "%s ist keine vollständige Einstellungsdatei und wird nicht geladen!") \
    X(msgSettingsFileNotSaved, "Die Einstellungen konnten nicht in %s gespeichert werden!") \
    X(msgRecordsOutOfRange, "Der Logger kann nicht %d Datensätze aufzeichnen: möglich sind 0 bis %d.") \
    X(msgTransferRefused, "So können die Einstellungen nicht übertragen werden: %s") \
    X(msgCharactersNotStorable, "Diese Zeichen kann der Logger nicht speichern: %s")

#define QUORVEL_DECLARE_SETUP_TEXT(key, german) extern QString key;
QUORVEL_SETUP_NEW_OWN_TEXTS(QUORVEL_DECLARE_SETUP_TEXT)
#undef QUORVEL_DECLARE_SETUP_TEXT
void LoadSetupNewOwnTexts();

// The German defaults of this unit's shared texts, as at program start.
void SetSharedSetupTextDefaults();

// The setup dialogs' loaders: the 54 shared texts under their own keys in
// section "UnitFormSetupNew", in their order, then msgNothing.
void LoadSetupDialogSharedTexts();
// The name dialogs' loaders: the 14 texts of the transfer and the close
// questions, section "UnitFormDefineNames".
void LoadNameDialogSharedTexts();
// The name dialogs' own text beyond those: msgCharactersNotStorable, from
// section "UnitFormDefineNames" too.
void LoadNameDialogOwnTexts();
// The status view's loader: msgStructureReadError, section "UnitFormStatusNew".
void LoadStatusViewSharedTexts();

} // namespace setup
