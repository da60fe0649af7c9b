#pragma once
// The texts of the link's unit: what the communication list and the address
// read say, and the logger's start and stop modes and sources as the text
// helpers of TQZLogCalls give them. German until TQZLogCalls::LoadLanguageTexts
// replaces them from section "UnitQZLogCalls".
#include <QString>

namespace qzlink {

extern QString msgTrials;
// Listed after a dump that brought more records than its count ("%s": how many more).
extern QString msgDumpSurplus;
extern QString msgAddrReadError;
extern QString msgModeManually;
extern QString msgModePcImediate;
extern QString msgModeByStartTimePreset;
extern QString msgStopByManualRing;
extern QString msgStopByMemoryFull;
extern QString msgStopByStopTimePreset;
extern QString msgStopByPeriodPreset;
extern QString msgStopByRecordsPreset;
// Start and stop source texts shared with the setup dialogs and status views.
// They live here, in the lowest unit that shows them; the setup and status
// loaders replace them too (a text shows what the last loader read).
extern QString msgModeByTimePreset;
extern QString msgModeByKey;
extern QString msgModeByReed;
extern QString msgModeByPC;
extern QString msgModeByMemoryFull;
extern QString msgModeByDump;
extern QString msgModeByLowBatterie;
extern QString msgModeByUnknown;
extern QString msgNothing;

} // namespace qzlink
