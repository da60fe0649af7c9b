#pragma once
// The status view: the connected logger's hardware and its status, start
// and stop presets as last read, and "Aktualisieren", which reads the areas
// of the tab in view again (StatusNew). Created once at start and kept for
// the whole run; the main window's status action shows it modally. Esc is
// the refresh button; the view closes through its title bar.
#include "setup/StatusNew.h"

#include <QDialog>

#include <array>

class QGridLayout;
class QTabWidget;

namespace setup {

class TFormStatusNew : public QDialog, public StatusNewView {
    Q_OBJECT
public:
    explicit TFormStatusNew(QWidget *parent = nullptr);

    StatusNew &Logic() { return m_logic; }

    Q_INVOKABLE void LoadLanguageTexts() { m_logic.LoadLanguageTexts(); }
    void FormShow() { m_logic.FormShow(); }
    void ButtonReadRefreshClick() { m_logic.ButtonReadRefreshClick(); }

    // A control by its name (a tab is its page).
    QWidget *Widget(StatusControl control) const { return m_controls[static_cast<size_t>(control)]; }
    QTabWidget *PageControl1 = nullptr;

    // --- StatusNewView ---
    void SetText(StatusControl control, const QString &text) override;
    QString Text(StatusControl control) const override;
    void SetCaption(const QString &caption) override;
    void SetEnabled(StatusControl control, bool enabled) override;
    bool IsChecked(StatusControl control) const override;
    StatusPage ActivePage() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addRows(QWidget *parent, QGridLayout *grid, std::initializer_list<StatusControl> rows);
    QWidget *make(StatusControl control, QWidget *parent);

    StatusNew m_logic;
    std::array<QWidget *, kStatusControlCount> m_controls{};
};

extern TFormStatusNew *FormStatusNew;

} // namespace setup
