#pragma once
#include <QStringList>

namespace shell {

// The windows of the program, created once at start in a fixed order and kept
// in their form variables for the whole run.

// Creates the main window and then every other window, each once; registers
// the language loaders of the windows that have one.
void CreateProgramWindows();
// Frees them all again and clears the form variables (the end of the run, and tests).
void DestroyProgramWindows();
// The form variables of the windows made, in the order they were made.
QStringList ProgramWindowNames();

} // namespace shell
