#pragma once
// The settings-image file viewer of the expert area: a settings-image file on
// the pages of the parameter frame. The file is loaded into ReadImage, which
// shows it until the next read from the logger.
#include "recordings/LoadSetAndDisplay.h"

#include "platform/gui/FileDialogs.h"

#include <QDialog>

#include <functional>

class QFileDialog;
class QPushButton;

namespace qzlink {
class TFormUlvra;
class TFrameUlvra;
}

namespace recordings {

class TFormLoadSetAndDisplay : public QDialog {
    Q_OBJECT
public:
    explicit TFormLoadSetAndDisplay(QWidget *parent = nullptr);

    // "Laden": the open dialog, the file into ReadImage, the pages filled again.
    void Button1Click();
    // The file's four areas into ReadImage; false when it was not loaded (a
    // file of neither form is reported, one that cannot be opened is not).
    bool ReadSettingsFile(const QString &fileName);

    // The image loaded and shown; FormUlvra unless a test puts in its own.
    void SetImageHolder(qzlink::TFormUlvra *holder);

    // Tests answer the open dialog here instead of showing it.
    platform::gui::FileDialogResponder OpenDialogResponder;

    QPushButton *Button1 = nullptr;
    qzlink::TFrameUlvra *FrameUlvra1 = nullptr;
    QFileDialog *OpenDialogSettings = nullptr;

private:
    bool chooseFile(QString &chosen);
    qzlink::TFormUlvra *m_image = nullptr;
};

extern TFormLoadSetAndDisplay *FormLoadSetAndDisplay;

} // namespace recordings
