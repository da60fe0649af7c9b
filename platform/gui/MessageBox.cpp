/*
 * Turns each kind of message box into a MessageRequest and passes it to ShowMessageBox, which
 * fills in an empty title, records the request and gets the answer from the installed responder
 * or, without one, from a real QMessageBox. The title, the responder and the record live in one
 * static state, the translatable captions in another, so a change to either affects the boxes that
 * follow. Buttons travel as a bit mask and answers as ModalResult values; the kButtons table links
 * the two and sets the order in which buttons are added.
 */
#include "platform/gui/MessageBox.h"

#include "platform/Format.h"
#include "platform/LanguageText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace platform::gui {

namespace {

struct MessageState {
    MessageResponder responder;
    std::vector<MessageRequest> asked;
    QString title;
};

// Created on the first call, so code that runs during static initialization can already use it.
MessageState &state()
{
    static MessageState s;
    return s;
}

// The texts Qt does not translate itself: the titles MessageDlg gives each
// type and the captions of the buttons Qt has no standard button for. The
// built-in ones are German, as the class library's German build gives them.
struct MessageBoxTexts {
    QString warning = QStringLiteral("Warnung");
    QString error = QStringLiteral("Fehler");
    QString information = QStringLiteral("Information");
    QString confirmation = QString::fromUtf8("Bestätigen");
    QString all = QStringLiteral("&Alle");
    QString tryAgain = QStringLiteral("&Wiederholen");
    QString goOn = QStringLiteral("&Weiter");
};

MessageBoxTexts &texts()
{
    static MessageBoxTexts t;
    return t;
}

// Either standard names a Qt button and caption is null, or standard is NoButton and caption must
// point to a text. The caption is a pointer to member, so the table stays constant while the text
// is looked up for each box in the current language.
struct ButtonInfo {
    MsgButton button;
    ModalResult result;
    // Qt's own button, whose caption Qt's translations give; NoButton: one
    // of ours with the caption below.
    QMessageBox::StandardButton standard;
    QString MessageBoxTexts::*caption;
    QMessageBox::ButtonRole role;
};

// In the order the class library lays the buttons out.
constexpr ButtonInfo kButtons[] = {
    {mbYes, mrYes, QMessageBox::Yes, nullptr, QMessageBox::YesRole},
    {mbNo, mrNo, QMessageBox::No, nullptr, QMessageBox::NoRole},
    {mbOK, mrOk, QMessageBox::Ok, nullptr, QMessageBox::AcceptRole},
    {mbCancel, mrCancel, QMessageBox::Cancel, nullptr, QMessageBox::RejectRole},
    {mbAbort, mrAbort, QMessageBox::Abort, nullptr, QMessageBox::RejectRole},
    {mbRetry, mrRetry, QMessageBox::Retry, nullptr, QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, QMessageBox::Ignore, nullptr, QMessageBox::AcceptRole},
    {mbAll, mrAll, QMessageBox::NoButton, &MessageBoxTexts::all, QMessageBox::AcceptRole},
    {mbTryAgain, mrTryAgain, QMessageBox::NoButton, &MessageBoxTexts::tryAgain, QMessageBox::AcceptRole},
    {mbContinue, mrContinue, QMessageBox::NoButton, &MessageBoxTexts::goOn, QMessageBox::AcceptRole},
};

// Takes a single button bit, for example mbNo (2), which gives mrNo (7). Zero or a combination of
// bits matches no row and gives mrNone.
int resultOf(int button)
{
    for (const ButtonInfo &b : kButtons)
        if (b.button == static_cast<unsigned>(button))
            return b.result;
    return mrNone;
}

int showRealBox(const MessageRequest &request)
{
    // The cast also fails for a plain QCoreApplication, under which no widget may be created.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No widgets to show a box with: the text goes to the error output and
        // the box counts as closed by its frame.
        std::fprintf(stderr, "%s: %s\n", request.title.toLocal8Bit().constData(),
                     request.text.toLocal8Bit().constData());
        return request.escapeButton ? resultOf(request.escapeButton) : mrCancel;
    }
    QMessageBox box;
    // Qt would otherwise guess the format, and a text containing tags could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.type) {
    case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    unsigned buttons = request.buttons ? request.buttons : unsigned(mbOK);
    std::vector<std::pair<QAbstractButton *, int>> made;
    for (const ButtonInfo &b : kButtons) {
        if (!(buttons & b.button))
            continue;
        QPushButton *pb = b.standard != QMessageBox::NoButton ? box.addButton(b.standard)
                                                              : box.addButton(texts().*b.caption, b.role);
        made.emplace_back(pb, b.result);
        // The new button is already in made, so a size of 1 means the first one added. With no
        // default requested and mbNo | mbCancel, that is No, as its row comes first.
        if (request.defaultButton == int(b.button) || (request.defaultButton == 0 && made.size() == 1))
            box.setDefaultButton(pb);
        if (request.escapeButton == int(b.button))
            box.setEscapeButton(pb);
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (const auto &[button, result] : made)
        if (button == clicked)
            return result;
    // Reached when the box closed without one of the buttons in made being reported as clicked.
    return request.escapeButton ? resultOf(request.escapeButton) : mrCancel;
}

} // namespace

void SetApplicationTitle(const QString &title)
{
    state().title = title;
}

QString ApplicationTitle()
{
    if (!state().title.isEmpty())
        return state().title;
    return QCoreApplication::applicationName();
}

QString MessageDlgTitle(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return texts().warning;
    case MsgType::Error: return texts().error;
    case MsgType::Information: return texts().information;
    case MsgType::Confirmation: return texts().confirmation;
    case MsgType::Custom: break;
    }
    return ApplicationTitle();
}

void LoadMessageBoxTexts()
{
    LanguageScope scope;
    const QString section = QStringLiteral("Platform");
    MessageBoxTexts &t = texts();
    // The addresses point into the shared texts, so what is stored through them shows in the next
    // title or button that uses them.
    ReadLanguageTexts(section, {{"msgTitleWarning", &t.warning},
                                {"msgTitleError", &t.error},
                                {"msgTitleInformation", &t.information},
                                {"msgTitleConfirmation", &t.confirmation},
                                {"msgButtonAll", &t.all},
                                {"msgButtonTryAgain", &t.tryAgain},
                                {"msgButtonContinue", &t.goOn}});
    LoadFormatTexts();
}

void UseBuiltInMessageBoxTexts()
{
    // A fresh object carries the member initializers, which are the German texts.
    texts() = MessageBoxTexts();
    UseBuiltInFormatTexts();
}

int ShowMessageBox(const MessageRequest &requestIn)
{
    MessageRequest request = requestIn;
    if (request.title.isEmpty())
        request.title = ApplicationTitle();
    // Recorded before the answer, with or without a responder, so a responder finds its own
    // request last in the list and a box it opens comes after it.
    state().asked.push_back(request);
    if (state().responder) {
        // A copy: the responder may install another one while it answers.
        const MessageResponder responder = state().responder;
        // Passes the local copy, not the recorded element: a nested box appends to the vector and
        // may move its elements.
        return responder(request);
    }
    return showRealBox(request);
}

// For example mbYes | mbNo gives default Yes and escape No, so closing the box answers mrNo (7).
// With mbAbort | mbRetry neither chain matches: both fields stay 0, which means the first button
// and no escape button.
int MessageDlg(const QString &text, MsgType type, unsigned buttons)
{
    MessageRequest r;
    r.title = MessageDlgTitle(type);
    r.text = text;
    r.type = type;
    r.buttons = buttons ? buttons : unsigned(mbOK);
    if (r.buttons & mbOK)
        r.defaultButton = mbOK;
    else if (r.buttons & mbYes)
        r.defaultButton = mbYes;
    if (r.buttons & mbCancel)
        r.escapeButton = mbCancel;
    else if (r.buttons & mbNo)
        r.escapeButton = mbNo;
    else if (r.buttons & mbOK)
        r.escapeButton = mbOK;
    return ShowMessageBox(r);
}

void ShowMessage(const QString &text)
{
    MessageRequest r;
    r.title = ApplicationTitle();
    r.text = text;
    r.type = MsgType::Information;
    r.buttons = mbOK;
    r.defaultButton = mbOK;
    r.escapeButton = mbOK;
    ShowMessageBox(r);
}

// For example 0x124 is kMbDefButton2 | kMbIconQuestion | kMbYesNo: type Confirmation, buttons Yes
// and No, default index 1 and so No. The type only chooses the icon here, since the title is the
// caption.
int WinMessageBox(const QString &text, const QString &caption, unsigned flags)
{
    MessageRequest r;
    r.title = caption;
    r.text = text;
    switch (flags & 0xF0) {
    case kMbIconError: r.type = MsgType::Error; break;
    case kMbIconQuestion: r.type = MsgType::Confirmation; break;
    case kMbIconWarning: r.type = MsgType::Warning; break;
    case kMbIconInformation: r.type = MsgType::Information; break;
    default: r.type = MsgType::Custom; break;
    }
    // The buttons in the order the system shows them, for the default-button flags.
    std::vector<MsgButton> order;
    switch (flags & 0x0F) {
    case kMbOkCancel: order = {mbOK, mbCancel}; break;
    case kMbAbortRetryIgnore: order = {mbAbort, mbRetry, mbIgnore}; break;
    case kMbYesNoCancel: order = {mbYes, mbNo, mbCancel}; break;
    case kMbYesNo: order = {mbYes, mbNo}; break;
    case kMbRetryCancel: order = {mbRetry, mbCancel}; break;
    case kMbCancelTryContinue: order = {mbCancel, mbTryAgain, mbContinue}; break;
    default: order = {mbOK}; break;
    }
    r.buttons = 0;
    for (MsgButton b : order)
        r.buttons |= b;
    const size_t defaultIndex = (flags >> 8) & 0x0F;   // kMbDefButton2 is 1, kMbDefButton3 2
    // An index past the last button falls back to the first: kMbDefButton3 with kMbOkCancel gives
    // index 2 of two buttons, hence OK.
    r.defaultButton = order[defaultIndex < order.size() ? defaultIndex : 0];
    // Yes/No and Abort/Retry/Ignore match neither case and keep escapeButton at 0.
    if (r.buttons & mbCancel)
        r.escapeButton = mbCancel;
    else if (order.size() == 1)
        r.escapeButton = mbOK;
    return ShowMessageBox(r);
}

void SetMessageResponder(MessageResponder responder)
{
    state().responder = std::move(responder);
}

// Refers to the live list: later boxes add to it and ClearAskedMessages empties it, so copy a
// request that must outlast either.
const std::vector<MessageRequest> &AskedMessages()
{
    return state().asked;
}

void ClearAskedMessages()
{
    state().asked.clear();
}

} // namespace platform::gui
