// The main window's commands whose bodies come with the classes that implement
// them: the port scan and connection, the online panel and its refresh cycle,
// the logger actions, and the measurement windows, help and notes. Until then
// each does nothing and reports failure where it returns a result.
#include "shell/MainForm.h"

#include "shell/ShellValues.h"

// ---- port scan and connection
bool TMainForm::ReadComSettings() { return false; }
void TMainForm::TakeComSettings() {}
void TMainForm::SaveComSettings() {}
int TMainForm::ScanComPorts(int) { return 0; }
void TMainForm::FillPortList(int) {}
bool TMainForm::ProbePort(int) { return false; }
bool TMainForm::ConnectLogger(bool &recording, bool &changed)
{
    recording = false;
    changed = false;
    return false;
}
void TMainForm::ConnectAndShowValues() {}

// ---- online panel and refresh cycle
bool TMainForm::ReadLoggerStatus(bool &recording, bool &changed)
{
    recording = false;
    changed = false;
    return false;
}
void TMainForm::ShowStatusTexts(bool) {}
void TMainForm::ShowConnected() {}
void TMainForm::ShowDisconnected() {}
void TMainForm::ShowSearching() {}
void TMainForm::TimerRefreshOnlineTimer() {}
void TMainForm::mnuAutoRefreshClick() {}
void TMainForm::SetAutoRefresh(bool) {}
void TMainForm::ShowBatteryGauge(unsigned) {}
void TMainForm::ImageBatteryVoltageClick() {}
void TMainForm::TakeCurrentValues() {}
void TMainForm::TrackMinMax() {}
void TMainForm::ShowCurrentValues() {}
void TMainForm::StringGridCurrentValuesDblClick() {}
void TMainForm::CheckBoxDispMinMaxClick() {}

// ---- logger actions
void TMainForm::ActionLoggerSetupExecute() {}
void TMainForm::ActionLoggerStatusExecute() {}
void TMainForm::ActionLoggerAuslesenExecute() {}
void TMainForm::ActionLoggerDescriptionsExecute() {}
void TMainForm::mnuSensCalClick() {}
void TMainForm::ActionLoggerStartenExecute() {}
void TMainForm::ActionLoggerStoppenExecute() {}
void TMainForm::ActionLoggerStoppAndReadExecute() {}
void TMainForm::TimerWaitForDumpTimer() {}
void TMainForm::EinstellungZeitsteuerungExecute() {}
void TMainForm::BitBtnSetRtcClick() {}
void TMainForm::ActionLoggerDiagExecute() {}
void TMainForm::mnuFormUlvraClick() {}
void TMainForm::LoggerSonstigeParameter1Click() {}
void TMainForm::QZLOGTest1Click() {}
void TMainForm::mnuLoadSetAndDisplayClick() {}
void TMainForm::WriteRecordCount() {}
void TMainForm::ClearRecordCount() {}

// ---- measurement windows, help and notes
void TMainForm::DateiMesswerteLadenExecute() {}
bool TMainForm::AskOpenDiagramAgain(const QString &) { return true; }
QString TMainForm::ShortenPath(const QString &path, int) { return path; }
QString TMainForm::DefaultMeasureFolder() const { return DataDir + QStringLiteral("Measure/"); }
void TMainForm::DateiDruckenExecute() {}
void TMainForm::Datei1Click() {}
void TMainForm::WindowClose1Execute() {}
void TMainForm::HelpTableContents1Execute() {}
void TMainForm::HelpNotesEditExecute() {}
void TMainForm::HelpAboutExecute() {}
