#pragma once
// The settings-image files of the setup dialogs: the folder they live in,
// and how a loaded file (in FileImage) is merged into EditImage. The file
// gives the settings; the connected logger (ReadImage) keeps what describes
// it itself: its state and start and stop sources, its error byte, its
// calibration and measured values, its firmware and hardware, its serial
// number, clock and record counters. The LED and beeper areas are not in
// the file and keep what EditImage holds.
#include <QString>

namespace qzlink {
class TFormUlvra;
}

namespace setup {

// The data folder's "Settings/".
QString SettingsFolder();

// ByteS, WordS, LongS and StringS of FileImage merged into EditImage.
void MergeFileImageIntoEdit(qzlink::TFormUlvra &image);

} // namespace setup
