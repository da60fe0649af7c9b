#pragma once
// What the fixtures that start the real program on prepared folders share: the
// program folder with its message-box script, the installed layout in a
// temporary directory, and the start and end of the program's windows.
//
// ProgramFolders.cpp needs the platform layer only; ProgramStart.cpp needs the
// shell, so only groups that start the program's windows link it.
//
// Each helper that can fail does so with a fatal test failure; call it inside
// ASSERT_NO_FATAL_FAILURE so that the calling SetUp stops there as well.
#include <QString>
#include <deque>

namespace testprogram {

// The program folder, German number formats, no message asked yet, and every
// message box answered by the next of answers or, when none is queued, with
// its first button's result.
void UseProgramFolder(const QString &programFolder, std::deque<int> &answers);
// Real dialogs again, no program folder nor missing-key log, and APPDATA,
// ALLUSERSPROFILE, QUORVEL_REGISTRY and QUORVEL_PORTS unset.
void ReleaseProgramFolder();

// Copies the laid-out language files of the build (builtProgramDir) into
// programFolder, replacing those already there.
void CopyLanguageFiles(const QString &builtProgramDir, const QString &programFolder);
// The program as installed below root: root/prog/ (with ini/ and the language
// files), root/appdata as APPDATA, root/allusers as ALLUSERSPROFILE,
// root/ports as QUORVEL_PORTS, and a registry key file choosing German.
void LayOutInstalledProgram(const QString &root, const QString &builtProgramDir);

// A control the logic addresses but the main window lacks fails the running
// test (WidgetTreeView's miss handler); false restores the warning.
void FailOnMissingControls(bool on);

// Every window of the start order, made and shown as at a program start, the
// port owned by nobody; the delayed start's timer is stopped so that the
// caller runs it.
void StartProgramWindows();
// Closes the port, frees it and every window again, as at the program's end.
void StopProgramWindows();

} // namespace testprogram
