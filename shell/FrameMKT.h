#pragma once
// The presets of the mean-kinetic-temperature calculation: the temperature
// unit, the activation energy, the reference temperature and the three
// lifetime points, with the display switches. The frame has no code of its
// own; the program-settings dialog embeds it and fills and reads its controls.
// A stand-alone one is made at start and never shown.
#include <QFrame>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace shell {

class TFrameMKT : public QFrame {
    Q_OBJECT
public:
    explicit TFrameMKT(QWidget *parent = nullptr);

    // The unit list's item: the one at the current index while the shown text
    // is its text, else the item of that text, else -1 (a typed unit).
    int TempUnitIndex() const;

    QGroupBox *GroupBoxMKTUnit = nullptr;
    QLabel *LabelMKTTempUnit = nullptr;
    QComboBox *ComboBoxMKTTempUnit = nullptr;
    QGroupBox *GroupBoxMKTSettings = nullptr;
    QLabel *LabelDeltaHMolK = nullptr;
    QLineEdit *EditDeltaHMolK = nullptr;
    QLabel *LabelStdRefTemp = nullptr;
    QLineEdit *EditStdRefTemp = nullptr;
    QLabel *LabelStdRefTempUnit = nullptr;
    QCheckBox *CheckBoxMKTLowTemperature = nullptr;
    QGroupBox *GroupBoxLifetime = nullptr;
    QCheckBox *CheckBoxShowRefMarks = nullptr;   // in the group's frame line
    QLabel *LabelLifetimeModel = nullptr;
    QLabel *LabelLifetime[3] = {};
    QLineEdit *EditRefTemp[3] = {};
    QLabel *LabelRefTempUnit[3] = {};
    QLineEdit *EditRefDays[3] = {};
    QLabel *LabelRefDays[3] = {};
    QCheckBox *CheckBoxTabMKTShowLifetime = nullptr;
    QCheckBox *CheckBoxTabShowStorage = nullptr;
    QCheckBox *CheckBoxTabShowReduction = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeRefMarksBox();
};

extern TFrameMKT *FrameMKT;

} // namespace shell
