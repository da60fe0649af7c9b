#pragma once
// The setup dialog of the display loggers: six tabs of settings held in
// EditImage, shown and written back by its logic (SetupNew). Created once at
// start and kept for the whole run; the main window's setup action fills it
// and shows it modally.
//
// The form makes every control under its object name (SetupNewControls.h),
// runs the logic's handlers when a control changes and shows what the logic
// sets. Closing through the window's close box closes at once; Esc is the
// "Schließen" button, which asks first when EditImage holds changes.
#include "setup/SetupNew.h"
#include "setup/SetupTexts.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace setup {

class TFormSetupNew : public QDialog, public SetupNewView {
    Q_OBJECT
public:
    explicit TFormSetupNew(QWidget *parent = nullptr);

    SetupNew &Logic() { return m_logic; }

    // The operations other windows run.
    void SettingsToControls() { m_logic.SettingsToControls(); }
    void ControlsToSettings() { m_logic.ControlsToSettings(); }
    Q_INVOKABLE void LoadLanguageTexts()
    {
        m_logic.LoadLanguageTexts();
        refitPages();
    }
    // The main window's setup and names actions: the expert tabs offered or not.
    void SetExpertTabs(bool visible) { m_logic.SetExpertTabs(visible); }
    // The refresh cycle's logger clock text, while the dialog is visible.
    void ShowLoggerClock(const QString &text);

    // The handlers of the form, as the class library calls them.
    void FormShow() { m_logic.FormShow(); }
    void FormActivate()
    {
        m_logic.FormActivate();
        refitPages();
    }
    void TimerStartUpTimer() { m_logic.TimerStartUpTimer(); }
    void ButtonCloseClick() { m_logic.ButtonCloseClick(); }
    void BitBtnSetRtcClick() { m_logic.BitBtnSetRtcClick(); }
    void ButtonReadRefreshClick() { m_logic.ButtonReadRefreshClick(); }
    void TabSheetStartStoppShow() { m_logic.TabSheetStartStoppShow(); }

    // A control by its name: the widget, or for a menu item its action.
    QWidget *Widget(SetupControl control) const;
    QAction *Action(SetupControl control) const;

    QTimer *TimerStartUp = nullptr;
    QMenu *PopupMenu1 = nullptr;   // on a right click of RadioButtonCanStartTime
    QMenu *PopupMenu2 = nullptr;   // on a right click of RadioButtonCanStoppTime
    // The filter of OpenDialogSettings, as the class library writes it ("text|pattern").
    QString OpenDialogSettingsFilter = QStringLiteral("Settings (.set)|*.set");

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

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class SetupNewFormBuilder;
    // FormSetupNewBuild.cpp: the widgets, their layout and their handlers.
    void buildForm();
    void connectHandlers();
    // FormSetupNewLedBeeper.cpp: the cycle, on-time and pattern-cycle handlers.
    void connectLedBeeperHandlers();
    void registerControl(SetupControl control, QObject *object);
    int pageIndex(SetupControl control) const;
    // The dialog is as large as its largest page with the texts it shows now
    // (pages in the back do not report new texts by themselves), so that it
    // keeps its size from tab to tab.
    void refitPages();
    static constexpr int kBodyMargin = 8;   // left and right of the pages and the buttons
    QObject *object(SetupControl control) const;

    SetupNew m_logic;
    std::array<QObject *, kSetupControlCount> m_controls{};
    QTabWidget *m_pages = nullptr;
    QLabel *m_statusText = nullptr;
    // The headings of the boxes whose caption is their own (not a named label).
    QHash<int, QLabel *> m_groupHeadings;
    QHash<int, QString> m_hints;
    QSet<int> m_hiddenHints;
};

extern TFormSetupNew *FormSetupNew;

} // namespace setup
