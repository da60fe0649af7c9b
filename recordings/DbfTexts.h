#pragma once
// Message texts of the measurement-file code, German by default and replaced
// from the language file by LoadDbfLanguageTexts. The two header texts belong
// to the main window's section (UnitPrgMain); the texts on damaged files are
// this unit's own (section UnitDBF). "%s" stands for the file name.
#include <QString>

namespace recordings {

extern QString msgdBaseHeaderNoWrite;
extern QString msgdBaseHeaderNoWriteTitle;

extern QString msgDbfCannotOpen;
extern QString msgDbfHeaderTruncated;
extern QString msgDbfInvalidDate;
extern QString msgDbfNoFields;
extern QString msgDbfDescriptorsTruncated;
extern QString msgDbfFieldLengthZero;
extern QString msgDbfFieldBeyondRecord;
extern QString msgDbfRecordCountBeyondFile;
extern QString msgDbfWriteFailed;
// Put before the reason when a file is refused as a measurement file.
extern QString msgDbfNotMeasurementFile;
// A field the measurement window needs is not where it needs it ("%s": file, field, position).
extern QString msgDbfFieldMissing;
// The text shown for a file that is refused: the lead above, then the reason.
QString NotMeasurementFileText(const QString &reason);

inline constexpr const char *kDbfTextSection = "UnitDBF";
inline constexpr const char *kMainTextSection = "UnitPrgMain";

// Reads every text above from the current language file (platform::ReadLanguageText).
void LoadDbfLanguageTexts();
// Only this unit's own texts, for a loader that reads the two header texts
// itself (the main window's).
void LoadDbfOwnTexts();

} // namespace recordings
