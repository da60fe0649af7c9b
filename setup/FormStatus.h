#pragma once
// The older status view. The program creates it at start and keeps it for
// the whole run, but nothing shows it: the status action opens TFormStatusNew,
// which shows the same fields. It has no controls and no language texts.
#include <QDialog>

namespace setup {

class TFormStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFormStatus(QWidget *parent = nullptr);
};

extern TFormStatus *FormStatus;

} // namespace setup
