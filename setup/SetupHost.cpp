#include "setup/SetupHost.h"

namespace setup {

SetupHost MainWindowForSetup;

} // namespace setup
