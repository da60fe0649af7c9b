// The display-logger setup dialog: its construction; the controls and the
// form's events are the shared setup form's.
#include "setup/FormSetupNew.h"

namespace setup {

TFormSetupNew *FormSetupNew = nullptr;

TFormSetupNew::TFormSetupNew(QWidget *parent) : SetupDialogForm(parent), m_logic(*this)
{
    setObjectName(QStringLiteral("FormSetupNew"));
    buildForm();
    connectHandlers();
    connectTabHandlers();
    connectLedBeeperHandlers();
    // The mode fields say what the buttons ticked by design say: a filling
    // that ticks an already ticked button runs no handler.
    m_logic.StartMode = 1;
    m_logic.StopMode = 2;
}

} // namespace setup
