#pragma once
// Every message box of both programs goes through here. Texts are shown as plain
// text. Tests install a responder that answers each box and records what was asked.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::gui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };
enum MsgButton : unsigned {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64, mbAll = 128,
    // The Windows box's own Try Again and Continue buttons (MB_CANCELTRYCONTINUE).
    mbTryAgain = 256, mbContinue = 512,
};
// Results, numbered as the class library's modal results.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8,
    // Answered only by mbTryAgain and mbContinue; the values are the Windows IDs.
    mrTryAgain = 10, mrContinue = 11,
};

struct MessageRequest {
    QString title;     // empty: the application title
    QString text;
    MsgType type = MsgType::Information;
    unsigned buttons = mbOK;
    int defaultButton = 0;   // a MsgButton, 0: the first
    int escapeButton = 0;    // a MsgButton answered by Escape or the window frame, 0: none (mrCancel)
};

// The application title (the title of ShowMessage and of boxes without one):
// the one set here, else QCoreApplication::applicationName().
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
// The title MessageDlg gives a type: "Warnung", "Fehler", "Information",
// "Bestätigen" or their translation; Custom: the application title.
QString MessageDlgTitle(MsgType type);
// The standard buttons speak the language of Qt's translations; the titles
// above, the buttons Qt has none for (All, Try Again, Continue) and the
// conversion error's text come from the current language file (section
// "Platform"), or are the built-in German ones again.
void LoadMessageBoxTexts();
void UseBuiltInMessageBoxTexts();

// Shows the box and returns the ModalResult of the button pressed. An empty
// title becomes ApplicationTitle() before the box is shown or recorded.
int ShowMessageBox(const MessageRequest &request);

// MessageDlg(text, type, buttons): title from the type, as the class library does;
// default button OK, else Yes, else the first; Escape gives Cancel, else No, else OK.
int MessageDlg(const QString &text, MsgType type, unsigned buttons);
// ShowMessage(text): information box with OK and the application title.
void ShowMessage(const QString &text);
// The flags of the Windows MessageBox, with its values: one set of buttons,
// one icon and one default button combined with '|'.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbOkCancel = 0x01;
inline constexpr unsigned kMbAbortRetryIgnore = 0x02;
inline constexpr unsigned kMbYesNoCancel = 0x03;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbRetryCancel = 0x05;
inline constexpr unsigned kMbCancelTryContinue = 0x06;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr unsigned kMbDefButton3 = 0x200;
// Its answers (the ModalResult values of the same buttons).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
inline constexpr int kIdTryAgain = 10;
inline constexpr int kIdContinue = 11;

// The Windows MessageBox with a caption and the flags above; returns the
// answer of the button pressed.
int WinMessageBox(const QString &text, const QString &caption, unsigned flags);

// Tests: the responder answers every box instead of a real dialog, and every
// request is recorded (with its title resolved). Clearing the responder
// (SetMessageResponder({})) restores real dialogs.
using MessageResponder = std::function<int(const MessageRequest &)>;
void SetMessageResponder(MessageResponder responder);
const std::vector<MessageRequest> &AskedMessages();
void ClearAskedMessages();

} // namespace platform::gui
