// The small-logger setup dialog: its construction; the controls and the
// form's events are the shared setup form's.
#include "setup/FormSetupAlvik.h"

namespace setup {

TFormSetupAlvik *FormSetupAlvik = nullptr;

TFormSetupAlvik::TFormSetupAlvik(QWidget *parent) : SetupDialogForm(parent), m_logic(*this)
{
    setObjectName(QStringLiteral("FormSetupAlvik"));
    buildForm();
    connectHandlers();
    // The mode fields say what the buttons ticked by design say: a filling
    // that ticks an already ticked button runs no handler. No stop button is
    // ticked by design.
    m_logic.StartMode = 1;
    m_logic.StopMode = 0;
}

} // namespace setup
