#pragma once
// The window of the parameter image's holder (FormUlvra): a header and the
// parameter frame with every page. The program makes it at start with the
// holder and never shows it; shown, it fills the frame from the image.
#include <QDialog>

class QLabel;

namespace qzlink {

class TFrameUlvra;

class TFormUlvraWindow : public QDialog {
    Q_OBJECT
public:
    explicit TFormUlvraWindow(QWidget *parent = nullptr);

    // Fills the frame's pages: addresses, ByteS, the flag pages, WordS, LongS,
    // StringS, DataS, IDN, BlinkLedRdS, BeepS.
    void FormShow();

    TFrameUlvra *FrameUlvra1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormUlvraWindow *FormUlvraWindow;

} // namespace qzlink
