#pragma once
// The sensor calibration dialog: a group per sensor with the current and the
// new set points and measured values of its three points, a reset to the
// standard points, and "Berechnen und speichern", which writes the changed
// words to the logger (SensCal). Created once at start and kept for the
// whole run; the main window's calibration action shows it modally.
#include "setup/SensCal.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace setup {

class TFormSensCal : public QDialog, public SensCalView {
    Q_OBJECT
public:
    explicit TFormSensCal(QWidget *parent = nullptr);

    SensCal &Logic() { return m_logic; }

    Q_INVOKABLE void LoadLanguageTexts() { m_logic.LoadLanguageTexts(); }
    void FormShow() { m_logic.FormShow(); }

    // The grid and heading strip of a sensor group (StringGridTint, StringGridTintHead, ...).
    QTableWidget *Grid(SensorGroup group) const { return m_groups[static_cast<size_t>(group)].grid; }
    QTableWidget *HeadGrid(SensorGroup group) const { return m_groups[static_cast<size_t>(group)].head; }
    QGroupBox *Group(SensorGroup group) const { return m_groups[static_cast<size_t>(group)].box; }
    QPushButton *ResetButton(SensorGroup group) const { return m_groups[static_cast<size_t>(group)].reset; }

    QLabel *LabelSensCalHeadline = nullptr;
    QLabel *LabelUseCalibration = nullptr;
    QLabel *LabelAdjustText = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonCalcAndSave = nullptr;
    QStatusBar *StatusBarCal = nullptr;

    // --- SensCalView ---
    QString Cell(SensorGroup group, int column, int row) const override;
    void SetCell(SensorGroup group, int column, int row, const QString &text) override;
    void SetHeadings(SensorGroup group, const QString &current, const QString &newSetting) override;
    void SetGroupVisible(SensorGroup group, bool visible) override;
    void SetCaption(SensCalCaption caption, const QString &text) override;
    void SetStatusText(const QString &text) override;
    void CloseDialog() override;

    // The close box is the cancel button.
    void reject() override { m_logic.ButtonCancelClick(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GroupWidgets {
        QGroupBox *box = nullptr;
        QLabel *caption = nullptr;
        QTableWidget *head = nullptr;
        QTableWidget *grid = nullptr;
        QPushButton *reset = nullptr;
    };
    struct GroupNames;
    GroupWidgets makeGroup(const GroupNames &names);

    SensCal m_logic;
    std::array<GroupWidgets, kSensorGroupCount> m_groups;
    QLabel *m_statusText = nullptr;
};

extern TFormSensCal *FormSensCal;

} // namespace setup
