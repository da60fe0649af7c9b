/*
 * Builds the label texts of an about box in two steps. LoadAboutTexts reads captions and message
 * texts from the language section, and ApplyBranding can then replace nine of the labels from an
 * INI file. The order matters: ApplyBranding overwrites labels in the struct it is given and falls
 * back on the message globals that the first step has filled. Those globals are shared state and
 * hold German text until a load replaces it.
 */
#include "shell/AboutTexts.h"

#include "platform/IniFile.h"
#include "platform/LanguageText.h"
#include "recordings/ReadoutSaver.h"
#include "shell/ShellValues.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace shell {

namespace UnitAbout {
namespace {
// Kept apart from the globals below because a language load overwrites those; SetGermanDefaults
// needs an untouched source to restore them from.
const char *const kProductUse = "Einstell- und Auswerte-Software";
const char *const kLicenseUse = "für Logger Alvik/Corvik/Dorvik";
const char *const kRealCopyright = "Copyright © Quorvel-Projekt";
const char *const k2ndLicensedTo = "© Quorvel-Projekt";
const char *const kCompany = "Quorvel-Projekt";
const char *const kPOBoxStreet = "Postfach 10 00 00";
const char *const kCodeCity = "00000 Musterstadt";
const char *const kTelFax = "Tel. 0000 000000 - Fax 0000 000001";
const char *const kInternet = "www.quorvel.example";
} // namespace
// These are built during static initialisation, so initialisers in other source files must not
// count on them being ready.
QString msgProductUse = QString::fromUtf8(kProductUse);
QString msgLicenseUse = QString::fromUtf8(kLicenseUse);
QString msgRealCopyright = QString::fromUtf8(kRealCopyright);
QString msg2ndLicensedTo = QString::fromUtf8(k2ndLicensedTo);
QString msgCompany = QString::fromUtf8(kCompany);
QString msgPOBoxStreet = QString::fromUtf8(kPOBoxStreet);
QString msgCodeCity = QString::fromUtf8(kCodeCity);
QString msgTelFax = QString::fromUtf8(kTelFax);
QString msgInternet = QString::fromUtf8(kInternet);

// A new message text needs a constant, a global, a line here and an entry in LoadAboutTexts;
// without the line here it would keep its last loaded language.
void SetGermanDefaults()
{
    msgProductUse = QString::fromUtf8(kProductUse);
    msgLicenseUse = QString::fromUtf8(kLicenseUse);
    msgRealCopyright = QString::fromUtf8(kRealCopyright);
    msg2ndLicensedTo = QString::fromUtf8(k2ndLicensedTo);
    msgCompany = QString::fromUtf8(kCompany);
    msgPOBoxStreet = QString::fromUtf8(kPOBoxStreet);
    msgCodeCity = QString::fromUtf8(kCodeCity);
    msgTelFax = QString::fromUtf8(kTelFax);
    msgInternet = QString::fromUtf8(kInternet);
}
} // namespace UnitAbout

QString BrandingFilePath()
{
    // Only the file name is taken, since ExeDir supplies the folder. The two are joined without a
    // separator, so ExeDir has to end with a slash. A program "tool.exe" gives "tool.csm" in that
    // folder.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return ExeDir + recordings::ChangeFileExt(program, QStringLiteral(".csm"));
}

AboutLabels LoadAboutTexts()
{
    using namespace UnitAbout;
    const QString section = QLatin1String(kSection);
    AboutLabels l;
    // The table has two kinds of target: the first eleven entries fill the returned struct, the
    // last nine the message globals. LabelCompany thus gets its own caption here, while msgCompany
    // only waits as a fallback for ApplyBranding.
    platform::ReadLanguageTexts(section, {{"FormAboutCaption", &l.FormAboutCaption},
                                          {"LabelProductNameCaption", &l.LabelProductName},
                                          {"LabelCompanyCaption", &l.LabelCompany},
                                          {"LabelPOBoxCaption", &l.LabelPOBox},
                                          {"LabelCodeCityCaption", &l.LabelCodeCity},
                                          {"LabelTelFaxCaption", &l.LabelTelFax},
                                          {"LabelMailInternetCaption", &l.LabelMailInternet},
                                          {"LabelCrCompanyCaption", &l.LabelCrCompany},
                                          {"LabelCopyrightCaption", &l.LabelCopyright},
                                          {"LabelProductUseCaption", &l.LabelProductUse},
                                          {"ButtonCloseCaption", &l.ButtonClose},
                                          {"msgProductUse", &msgProductUse},
                                          {"msgLicenseUse", &msgLicenseUse},
                                          {"msgRealCopyright", &msgRealCopyright},
                                          {"msg2ndLicensedTo", &msg2ndLicensedTo},
                                          {"msgCompany", &msgCompany},
                                          {"msgPOBoxStreet", &msgPOBoxStreet},
                                          {"msgCodeCity", &msgCodeCity},
                                          {"msgTelFax", &msgTelFax},
                                          {"msgInternet", &msgInternet}});
    // Comes after the read because it needs the freshly loaded msgLicenseUse. The suffix goes only
    // into the label; the global stays without it, and so does the fallback that ApplyBranding
    // takes from it.
    l.LabelLicenseUse = msgLicenseUse + qzlink::LoggerModelSuffix;
    return l;
}

bool ApplyBranding(AboutLabels &l, const QString &brandingFile)
{
    using namespace UnitAbout;
    // A missing path or a folder of that name ends here with the labels untouched.
    if (!QFileInfo(brandingFile).isFile())
        return false;
    const platform::TIniFile ini(brandingFile);
    const QString section = QStringLiteral("Customized");
    // Both QString members are references, so assigning to label writes straight into the caller's
    // struct. Key and label names don't always match: "2ndLicensedTo" goes to LabelCrCompany.
    const struct {
        const char *key;
        const QString &fallback;
        QString &label;
    } lines[] = {
        {"ProductUse", msgProductUse, l.LabelProductUse},
        {"LicenseUse", msgLicenseUse, l.LabelLicenseUse},
        {"RealCopyright", msgRealCopyright, l.LabelCopyright},
        {"2ndLicensedTo", msg2ndLicensedTo, l.LabelCrCompany},
        {"Company", msgCompany, l.LabelCompany},
        {"POBoxStreet", msgPOBoxStreet, l.LabelPOBox},
        {"CodeCity", msgCodeCity, l.LabelCodeCity},
        {"TelFax", msgTelFax, l.LabelTelFax},
        {"Internet", msgInternet, l.LabelMailInternet},
    };
    // All nine labels are assigned even when their key is missing. A file that holds only Company
    // still changes LabelTelFax from its caption to msgTelFax. The window caption, the product
    // name and the close button aren't in the table and keep their language texts.
    for (const auto &line : lines)
        line.label = ini.ReadString(section, QLatin1String(line.key), line.fallback);
    return true;
}

QString VersionLabel(qzlink::TLoggerModel model)
{
    // Every model but Elvik lands in the second branch, so a further model would need its own case
    // to be told apart.
    return QStringLiteral("Version 1.3.3 Build 538")
        + (model == qzlink::TLoggerModel::Elvik ? QStringLiteral("_Elvik") : QStringLiteral("_Ganvik"));
}

} // namespace shell
