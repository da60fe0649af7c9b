#pragma once
// The names dialog of the display loggers: eight texts of StringS. Created
// once at start and kept for the whole run; the main window's names action
// fills the display setup dialog and shows this one modally.
#include "setup/NamesDialogForm.h"

namespace setup {

class TFormDefineNames : public NamesDialogForm {
    Q_OBJECT
public:
    explicit TFormDefineNames(QWidget *parent = nullptr);
};

extern TFormDefineNames *FormDefineNames;

} // namespace setup
