#pragma once
// A setup or name dialog as its logic sees it: the controls by name, and
// what the form as a whole does (caption, pages, timer, cursor,
// status bar, the windows it opens). SetupDialogForm is the implementation
// over the widgets of each of these dialogs.
//
// The form runs the logic's handlers whenever a control changes, also when
// the logic itself changed it: ticking a radio button or changing a check
// box runs its click handler, a new text in an edit its change handler, a
// picked date its change handler. An up-down's click handler runs only for
// the user's arrows.
#include "setup/SetupNewControls.h"

#include "platform/DateTime.h"

#include <QString>

namespace setup {

enum class SetupCursor { Default, NoEntry };

class SetupNewView {
public:
    virtual ~SetupNewView() = default;

    // Check boxes and radio buttons.
    virtual void SetChecked(SetupControl control, bool checked) = 0;
    virtual bool IsChecked(SetupControl control) const = 0;
    // The caption of a label, button, box, page or menu item; the text of an edit.
    virtual void SetText(SetupControl control, const QString &text) = 0;
    virtual QString Text(SetupControl control) const = 0;
    // The control shows a caption of its own (the language loader gives it one).
    virtual bool HasCaption(SetupControl control) const = 0;
    virtual void SetHint(SetupControl control, const QString &hint) = 0;
    // The hint is kept but shown only while shown is set.
    virtual void SetHintShown(SetupControl control, bool shown) = 0;
    virtual void SetEnabled(SetupControl control, bool enabled) = 0;
    virtual bool IsEnabled(SetupControl control) const = 0;
    // A page: whether its tab is offered.
    virtual void SetVisible(SetupControl control, bool visible) = 0;
    virtual bool IsVisible(SetupControl control) const = 0;
    virtual void SetCursor(SetupControl control, SetupCursor cursor) = 0;
    // Up-downs.
    virtual void SetPosition(SetupControl control, int position) = 0;
    virtual int Position(SetupControl control) const = 0;
    // The largest position; a position above it comes down to it.
    virtual void SetMaxPosition(SetupControl control, int max) = 0;
    // An edit or text in a fixed-pitch font, as wide as that many characters.
    virtual void SetWidthInCharacters(SetupControl control, int characters) = 0;
    // Date and time pickers.
    virtual void SetDateTime(SetupControl control, platform::TDateTime value) = 0;
    virtual platform::TDateTime DateTime(SetupControl control) const = 0;
    // Mask edits: the selected characters and the tag.
    virtual void SetSelection(SetupControl control, int start, int length) = 0;
    virtual void SetTag(SetupControl control, int tag) = 0;
    virtual int Tag(SetupControl control) const = 0;

    // The form.
    virtual void SetCaption(const QString &caption) = 0;
    virtual void ShowFirstPage() = 0;
    virtual void SetFormEnabled(bool enabled) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void SetStartUpTimer(bool enabled) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    virtual void SetOpenDialogFilter(const QString &filter) = 0;
    virtual void CloseDialog() = 0;
    // The windows it opens modally. The clock dialog answers whether a clock was sent.
    virtual void ShowLogInUseMsg() = 0;
    virtual bool ShowClockDialog() = 0;

    // The status bar's text in bold (the summary's refusal) or regular.
    virtual void SetStatusBold(bool bold) = 0;
    // An up-down's maximum (its position brought into the range).
    virtual void SetMaximum(SetupControl control, int maximum) = 0;
    // A line added at the end of a memo.
    virtual void AppendLine(SetupControl control, const QString &line) = 0;
    // Mask edits: the caret's character position, the character position
    // under a point x pixels from the edit's left edge; the focus.
    virtual int CursorPosition(SetupControl control) const = 0;
    virtual int CharacterAt(SetupControl control, int x) const = 0;
    virtual void SetFocus(SetupControl control) = 0;
    // The logger-in-use question shown modally: its choice (1 stop and read
    // out, 2 stop, 3 go on with the settings, 255 cancel).
    virtual unsigned char AskLoggerInUse() = 0;
    // The open (save false) or save dialog of the settings-image files, in
    // the folder given, the save dialog proposing the name; false when
    // cancelled, else the chosen file.
    virtual bool AskSettingsFile(bool save, const QString &folder, const QString &proposedName, QString &chosen) = 0;
};

} // namespace setup
