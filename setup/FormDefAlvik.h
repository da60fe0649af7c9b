#pragma once
// The names dialog of the small loggers: four texts of StringS. Created
// once at start and kept for the whole run; the main window's names action
// fills the small-logger setup dialog and shows this one modally.
#include "setup/NamesDialogForm.h"

namespace setup {

class TFormDefAlvik : public NamesDialogForm {
    Q_OBJECT
public:
    explicit TFormDefAlvik(QWidget *parent = nullptr);
};

extern TFormDefAlvik *FormDefAlvik;

} // namespace setup
