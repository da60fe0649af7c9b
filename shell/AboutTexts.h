#pragma once
// The texts of the about box without its widgets: the language texts, the
// OEM branding file beside the program (section Customized, read only) that
// lets a reseller replace the purpose, licence and contact lines, and the
// version label.
#include "link/QZLogDecode.h"

#include <QString>

namespace shell {

// Texts of the unit (section UnitAbout), German until the loader runs. The
// maker lines serve only as defaults for a branding file that lacks a key.
namespace UnitAbout {
extern QString msgProductUse;
extern QString msgLicenseUse;
extern QString msgRealCopyright;
extern QString msg2ndLicensedTo;
extern QString msgCompany;
extern QString msgPOBoxStreet;
extern QString msgCodeCity;
extern QString msgTelFax;
extern QString msgInternet;
inline constexpr const char *kSection = "UnitAbout";
void SetGermanDefaults();
} // namespace UnitAbout

// What each label of the box and its caption show.
struct AboutLabels {
    QString FormAboutCaption;
    QString LabelProductName;
    QString LabelProductUse;
    QString LabelLicenseUse;
    QString LabelCopyright;
    QString LabelCrCompany;
    QString LabelCompany;
    QString LabelPOBox;
    QString LabelCodeCity;
    QString LabelTelFax;
    QString LabelMailInternet;
    QString ButtonClose;
};

// The program file's path with the extension ".csm" in place of its own.
QString BrandingFilePath();
// The captions and the nine message texts from the current language file;
// the licence line is msgLicenseUse followed by the logger model's suffix.
AboutLabels LoadAboutTexts();
// When the branding file exists, the nine lines it may replace come from its
// section Customized, each key missing there from its message text. Values
// are taken as they stand. Returns whether the file was there.
bool ApplyBranding(AboutLabels &labels, const QString &brandingFile);
// "Version 1.3.3 Build 538" with "_Elvik" for the Elvik kind, else "_Ganvik".
QString VersionLabel(qzlink::TLoggerModel model);

} // namespace shell
