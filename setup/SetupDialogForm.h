#pragma once
// What the setup dialogs and the name dialogs share as forms: every control
// under its object name (SetupNewControls.h), reached by its logic through
// SetupNewView; the pages, the status bar, the start-up timer, the file
// dialogs of the settings images, and the form's events (showing,
// activation, the Esc key, which is the "Schließen" button with its
// question; the window's close box closes at once).
//
// A form made on it registers the controls it has; a control it lacks is
// left out by every operation of the view.
#include "setup/SetupNewView.h"

#include "platform/gui/FileDialogs.h"

namespace qzlink {
class PortTurn;
}

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>

class QAction;
class QFileDialog;
class QLabel;
class QTabWidget;
class QTimer;

namespace setup {

class SetupDialogForm : public QDialog, public SetupNewView {
    Q_OBJECT
public:
    explicit SetupDialogForm(QWidget *parent = nullptr);

    // A control by its name: the widget, or for a menu item its action.
    QWidget *Widget(SetupControl control) const;
    QAction *Action(SetupControl control) const;
    // The refresh cycle's logger clock text, while the dialog is visible.
    void ShowLoggerClock(const QString &text);

    // The handlers of the form's events.
    virtual void FormShow() = 0;
    virtual void FormActivate() {}
    virtual void ButtonCloseClick() = 0;

    QTimer *TimerStartUp = nullptr;
    // The filter of OpenDialogSettings, as the class library writes it
    // ("text|pattern"); the language file gives one, the load sets its own.
    QString OpenDialogSettingsFilter = QString::fromLatin1(kSettingsFilter);
    QFileDialog *OpenDialogSettings = nullptr;
    QFileDialog *SaveDialogSettings = nullptr;
    // Tests answer the two file dialogs here instead of a user.
    platform::gui::FileDialogResponder OpenDialogResponder;
    platform::gui::FileDialogResponder SaveDialogResponder;

    static constexpr const char *kSettingsFilter = "Settings (.set)|*.set";

    // --- SetupNewView ---
    void SetChecked(SetupControl control, bool checked) override;
    bool IsChecked(SetupControl control) const override;
    void SetText(SetupControl control, const QString &text) override;
    QString Text(SetupControl control) const override;
    bool HasCaption(SetupControl control) const override;
    void SetHint(SetupControl control, const QString &hint) override;
    void SetHintShown(SetupControl control, bool shown) override;
    void SetEnabled(SetupControl control, bool enabled) override;
    bool IsEnabled(SetupControl control) const override;
    void SetVisible(SetupControl control, bool visible) override;
    bool IsVisible(SetupControl control) const override;
    void SetCursor(SetupControl control, SetupCursor cursor) override;
    void SetPosition(SetupControl control, int position) override;
    int Position(SetupControl control) const override;
    void SetMaxPosition(SetupControl control, int max) override;
    void SetWidthInCharacters(SetupControl control, int characters) override;
    void SetDateTime(SetupControl control, platform::TDateTime value) override;
    platform::TDateTime DateTime(SetupControl control) const override;
    void SetSelection(SetupControl control, int start, int length) override;
    void SetTag(SetupControl control, int tag) override;
    int Tag(SetupControl control) const override;
    void SetCaption(const QString &caption) override;
    void ShowFirstPage() override;
    void SetFormEnabled(bool enabled) override;
    void SetBusyCursor(bool busy) override;
    void SetStartUpTimer(bool enabled) override;
    void SetStatusText(const QString &text) override;
    void SetOpenDialogFilter(const QString &filter) override;
    void CloseDialog() override;
    void ShowLogInUseMsg() override;
    bool ShowClockDialog() override;
    void SetStatusBold(bool bold) override;
    void SetMaximum(SetupControl control, int maximum) override;
    void AppendLine(SetupControl control, const QString &line) override;
    int CursorPosition(SetupControl control) const override;
    int CharacterAt(SetupControl control, int x) const override;
    void SetFocus(SetupControl control) override;
    unsigned char AskLoggerInUse() override;
    bool AskSettingsFile(bool save, const QString &folder, const QString &proposedName, QString &chosen) override;

    // The close box: once a write that runs has ended.
    void reject() override;

protected:
    // The logic's turn on the port, through which closing waits for a write.
    virtual qzlink::PortTurn *DialogTurn() { return nullptr; }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    friend class SetupFormBuilder;
    void registerControl(SetupControl control, QObject *object);
    int pageIndex(SetupControl control) const;
    void makeSettingsFileDialogs();
    // The dialog is as large as its largest page with the texts it shows now
    // (pages in the back do not report new texts by themselves), so that it
    // keeps its size from tab to tab; the head's explanation wraps to fit.
    void refitPages();
    static constexpr int kBodyMargin = 8;   // left and right of the pages and the buttons
    QObject *object(SetupControl control) const;

    std::array<QObject *, kSetupControlCount> m_controls{};
    QTabWidget *m_pages = nullptr;
    QLabel *m_statusText = nullptr;
    SetupControl m_explanation = SetupControl::Label8;   // the head's wrapped text
    // The headings of the boxes whose caption is their own (not a named label).
    QHash<int, QLabel *> m_groupHeadings;
    QHash<int, QString> m_hints;
    QSet<int> m_hiddenHints;
    bool m_inShowEvent = false;
    static constexpr int kCloseRetryMs = 10;
};

} // namespace setup
