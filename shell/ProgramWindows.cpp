#include "shell/ProgramWindows.h"

#include "link/dialogs/FormLogComSet.h"
#include "link/dialogs/FormLogInUseMsg.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "link/dialogs/FormLoggerStructure.h"
#include "link/dialogs/FormModify.h"
#include "link/dialogs/FormQZ_LogTest.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "link/dialogs/FormStartConnection.h"
#include "link/dialogs/FormUlvraWindow.h"
#include "link/FormUlvra.h"
#include "link/dialogs/FormWaitForService.h"
#include "link/dialogs/FrameUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/gui/MessageBox.h"
#include "recordings/MeasurementColumns.h"
#include "recordings/DbfTexts.h"
#include "recordings/EditForm.h"
#include "recordings/FormGrafTabLimits.h"
#include "recordings/FormLoadSetAndDisplay.h"
#include "recordings/LoadSetAndDisplay.h"
#include "recordings/FormLogDump.h"
#include "recordings/FormNewDateTime.h"
#include "recordings/FormRecordsInfo.h"
#include "recordings/FormSetZoomFromTo.h"
#include "recordings/GrafPrintForm.h"
#include "recordings/GrafSettings.h"
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormLEDBeeperSetup.h"
#include "setup/FormLcdSetup.h"
#include "setup/FormSensCal.h"
#include "setup/FormSetupAlvik.h"
#include "setup/FormSetupNew.h"
#include "setup/FormStatus.h"
#include "setup/FormStatusNew.h"
#include "setup/SetupTexts.h"
#include "shell/FormAbout.h"
#include "shell/FormLanguageProp.h"
#include "shell/FormProgramSettings.h"
#include "shell/FormSetDataDirectory.h"
#include "shell/FormStringMessages.h"
#include "shell/FrameMKT.h"
#include "shell/LanguageLoaders.h"
#include "shell/MainForm.h"
#include "shell/MainLogTestHost.h"
#include "shell/ShellValues.h"
#include "shell/WaitMsgsForm.h"

#include <QWidget>

#include <functional>
#include <vector>

using namespace qzlink;
using namespace recordings;
using namespace setup;

namespace shell {

namespace {

// How to free each window again, newest first.
std::vector<std::function<void()>> &destroyers()
{
    static std::vector<std::function<void()>> list;
    return list;
}
QStringList g_created;

// A dialog belongs to the main window (it is centred on it and goes with it);
// a stand-alone frame has no owner window, or it would sit inside the main window.
template <class Form>
void createDialog(Form *&variable, const char *name)
{
    variable = new Form(MainForm);
    g_created << QString::fromLatin1(name);
    destroyers().push_back([&variable] {
        delete variable;
        variable = nullptr;
    });
}

template <class Frame>
void createFrame(Frame *&variable, const char *name)
{
    variable = new Frame(nullptr);
    variable->hide();
    g_created << QString::fromLatin1(name);
    destroyers().push_back([&variable] {
        delete variable;
        variable = nullptr;
    });
}

void registerLoaders()
{
    RegisterLanguageLoader(QStringLiteral("TMainForm"), [] {
        if (MainForm)
            MainForm->ReloadLanguageTexts();
    });
    RegisterLanguageLoader(QStringLiteral("TWaitMsgsForm"), [] {
        if (WaitMsgsForm)
            WaitMsgsForm->LoadLanguageTexts();
    });
    RegisterLanguageLoader(QStringLiteral("TFormLanguageProp"), [] {
        // The dialog reads the file of the language it shows.
        if (FormLanguageProp) {
            FormLanguageProp->SelectedLanguage = LanguageIndex;
            FormLanguageProp->LoadLanguageTexts();
        }
    });
    RegisterLanguageLoader(QStringLiteral("TQZLogDecode"), [] { QZLogDecode.LoadLanguageTexts(); });
    RegisterLanguageLoader(QStringLiteral("MeasurementColumns"), [] { recordings::LoadColumnCaptions(); });
    RegisterLanguageLoader(QStringLiteral("TQZLogCalls"), [] { TQZLogCalls::LoadLanguageTexts(); });
    RegisterLanguageLoader(QStringLiteral("UnitDBF"), [] { recordings::LoadDbfLanguageTexts(); });
    RegisterLanguageLoader(QStringLiteral("Platform"), [] { platform::gui::LoadMessageBoxTexts(); });
    RegisterLanguageLoader(QStringLiteral("UnitFrameUlvra"), [] { UnitFrameUlvra::LoadLanguageTexts(); });
    RegisterLanguageLoader(QStringLiteral("UnitFormLoadSetAndDisplay"),
                           [] { recordings::UnitFormLoadSetAndDisplay::LoadLanguageTexts(); });
    RegisterLanguageLoader(QStringLiteral("TFormLoggerInUse"), [] {
        if (FormLoggerInUse)
            FormLoggerInUse->LoadLanguageTexts();
    });
    RegisterLanguageLoader(QStringLiteral("TFormLogInUseMsg"), [] {
        if (FormLogInUseMsg)
            FormLogInUseMsg->LoadLanguageTexts();
    });
    RegisterLanguageLoader(QStringLiteral("TFormWaitForService"), [] {
        if (FormWaitForService)
            FormWaitForService->LoadLanguageTexts();
    });
    RegisterLanguageLoader(QStringLiteral("TFormStartConnection"), [] {
        if (FormStartConnection)
            FormStartConnection->LoadLanguageTexts();
    });
    // The shared setup texts that the name dialogs and the status view read
    // from their own sections.
    RegisterLanguageLoader(QStringLiteral("UnitFormDefineNames"), [] { setup::LoadNameDialogSharedTexts(); });
    RegisterLanguageLoader(QStringLiteral("UnitFormStatusNew"), [] { setup::LoadStatusViewSharedTexts(); });
    // Windows that offer their loader by name are found on their own.
    for (QObject *window : std::initializer_list<QObject *>{
             MainForm, GrafSettings, WaitMsgsForm, FormAbout, EditForm, GrafPrintForm, FormNewDateTime,
             FormLanguageProp, FormSensCal, FormStatus, FormLoadSetAndDisplay, FormSetLoggerDateTime,
             FormStartConnection, FormStringMessages, FormLoggerInUse, FormLogInUseMsg, FormLcdSetup, FormLogDump, FormLogComSet,
             FormWaitForService, FormSetDataDirectory, FormStatusNew, FormLoggerStructure, FrameUlvra,
             FormLEDBeeperSetup, FormModify, FormSetupAlvik, FormDefAlvik, FormQZ_LogTest, FormDefineNames,
             FormSetupNew, FormGrafTabLimits, FrameMKT, FormProgramSettings, FormSetZoomFromTo, FormRecordsInfo})
        RegisterInvokableLoader(window);
}

} // namespace

void CreateProgramWindows()
{
    g_created.clear();
    destroyers().clear();

    new TMainForm();   // sets MainForm itself: FormCreate already uses it
    g_created << QStringLiteral("MainForm");
    createDialog(GrafSettings, "GrafSettings");
    createDialog(WaitMsgsForm, "WaitMsgsForm");
    createDialog(FormAbout, "FormAbout");
    createDialog(EditForm, "EditForm");
    createDialog(GrafPrintForm, "GrafPrintForm");
    createDialog(FormNewDateTime, "FormNewDateTime");
    createDialog(FormLanguageProp, "FormLanguageProp");
    createDialog(FormSensCal, "FormSensCal");
    createDialog(FormStatus, "FormStatus");
    createDialog(FormLoadSetAndDisplay, "FormLoadSetAndDisplay");
    // The image holder is data; its window, which is never shown, comes with it.
    FormUlvra = new TFormUlvra();
    FormUlvraWindow = new TFormUlvraWindow(MainForm);
    g_created << QStringLiteral("FormUlvra");
    destroyers().push_back([] {
        delete FormUlvraWindow;
        FormUlvraWindow = nullptr;
        delete FormUlvra;
        FormUlvra = nullptr;
    });
    createDialog(FormSetLoggerDateTime, "FormSetLoggerDateTime");
    createDialog(FormStartConnection, "FormStartConnection");
    createDialog(FormStringMessages, "FormStringMessages");
    createDialog(FormLoggerInUse, "FormLoggerInUse");
    createDialog(FormLogInUseMsg, "FormLogInUseMsg");
    createDialog(FormLcdSetup, "FormLcdSetup");
    createDialog(FormLogDump, "FormLogDump");
    createDialog(FormLogComSet, "FormLogComSet");
    createDialog(FormWaitForService, "FormWaitForService");
    createDialog(FormSetDataDirectory, "FormSetDataDirectory");
    createDialog(FormStatusNew, "FormStatusNew");
    createDialog(FormLoggerStructure, "FormLoggerStructure");
    createFrame(FrameUlvra, "FrameUlvra");
    createDialog(FormLEDBeeperSetup, "FormLEDBeeperSetup");
    createDialog(FormModify, "FormModify");
    createDialog(FormSetupAlvik, "FormSetupAlvik");
    createDialog(FormDefAlvik, "FormDefAlvik");
    createDialog(FormQZ_LogTest, "FormQZ_LogTest");
    createDialog(FormDefineNames, "FormDefineNames");
    createDialog(FormSetupNew, "FormSetupNew");
    createDialog(FormGrafTabLimits, "FormGrafTabLimits");
    createFrame(FrameMKT, "FrameMKT");
    createDialog(FormProgramSettings, "FormProgramSettings");
    createDialog(FormSetZoomFromTo, "FormSetZoomFromTo");
    createDialog(FormRecordsInfo, "FormRecordsInfo");

    // The connection, the online panel and the logger actions work with the
    // port-setup form and the dialogs made above.
    MainForm->BindLoggerLogic();

    // After its re-read the internal-parameters window lets the refresh cycle
    // read a recording logger's status again.
    FormLoggerStructure->Logic.AllowOnlineRefresh = [] {
        if (MainForm)
            MainForm->OnlineRefreshActive = 1;
    };
    // So does the status view after its re-read.
    FormStatusNew->Logic().Reread.AllowOnlineRefresh = FormLoggerStructure->Logic.AllowOnlineRefresh;

    // The test console lists what it reads in the main window's communication list.
    static MainLogTestHost logTestHost;
    FormQZ_LogTest->Logic.SetHost(&logTestHost);

    // The port-setup form hands a changed port or baud rate to the main window.
    FormLogComSet->ComSettingsChanged = [] {
        if (MainForm)
            MainForm->TakeComSettings();
    };

    registerLoaders();
}

void DestroyProgramWindows()
{
    auto &list = destroyers();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
    list.clear();
    delete MainForm;   // clears the variable itself
    ClearLanguageLoaders();
    g_created.clear();
}

QStringList ProgramWindowNames()
{
    return g_created;
}

} // namespace shell
