#pragma once
// The internal-parameters window of the expert area: the parameter image as
// last read, on the pages of the parameter frame, and a re-read of the page in
// view or of all areas.
#include "link/dialogs/LoggerStructure.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qzlink {

class TFrameUlvra;

class TFormLoggerStructure : public QDialog {
    Q_OBJECT
public:
    explicit TFormLoggerStructure(QWidget *parent = nullptr);

    // Texts (section "UnitFormLoggerStructure"), the model suffix after the
    // title, the dump and address pages hidden, the image pages filled.
    void FormShow();
    void ButtonReadRefreshClick();
    Q_INVOKABLE void LoadLanguageTexts();

    LoggerStructureLogic Logic;

    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    TFrameUlvra *FrameUlvra1 = nullptr;
    QCheckBox *CheckBoxReadAll = nullptr;
    QPushButton *ButtonReadRefresh = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

extern TFormLoggerStructure *FormLoggerStructure;

} // namespace qzlink
