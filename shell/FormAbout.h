#pragma once
// The about box: product name, purpose, the loggers it serves, the version
// and the maker's lines. Each time it becomes active it reloads its texts
// from the language file and, when there is one, from the branding file
// beside the program. Created once at start and shown without blocking.
#include "shell/AboutTexts.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace shell {

class WindowActivation;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    void FormActivate();
    void ButtonCloseClick();
    // Section UnitAbout: the captions and the nine message texts.
    Q_INVOKABLE void LoadLanguageTexts();
    // The lines the branding file replaces, when it exists.
    void ApplyBranding();

    QFrame *PanelQZ_Info = nullptr;
    QLabel *ImageLogo = nullptr;
    QLabel *LabelProductName = nullptr;
    QLabel *LabelProductUse = nullptr;
    QLabel *LabelLicenseUse = nullptr;
    QLabel *LabelVersion = nullptr;
    QLabel *LabelCopyright = nullptr;
    QLabel *LabelCrCompany = nullptr;
    QLabel *LabelCompany = nullptr;
    QLabel *LabelPOBox = nullptr;
    QLabel *LabelCodeCity = nullptr;
    QLabel *LabelTelFax = nullptr;
    QLabel *LabelMailInternet = nullptr;
    QPushButton *ButtonClose = nullptr;

private:
    void showLabels(const AboutLabels &labels);
    AboutLabels shown() const;

    WindowActivation *m_activation = nullptr;
};

extern TFormAbout *FormAbout;

} // namespace shell
