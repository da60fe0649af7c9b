#pragma once
// The system's error sound (MessageBeep).

namespace platform::gui {
// Silent when no QApplication runs (programs and tests on Qt Core alone).
void MessageBeep();
}
