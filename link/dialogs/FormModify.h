#pragma once
// The changeable-parameters window of the expert area: placeholder settings of
// the logger and the program, shown with their first contents and neither read
// nor written, and one working page that simulates the battery gauge.
#include "link/dialogs/BatterySimulation.h"

#include <QDialog>

class QLabel;
class QSlider;
class QTabWidget;

namespace qzlink {

class TFormUlvra;

class TFormModify : public QDialog {
    Q_OBJECT
public:
    explicit TFormModify(QWidget *parent = nullptr);

    // The page "Batterie" is shown: VCC of ReadImage in volts, the track bar moved to it.
    void TabSheetBatteryShow();
    void TrackBarBatteryVoltageChange();

    // The image whose VCC the battery page starts from; FormUlvra unless a test puts in its own.
    void SetImageHolder(TFormUlvra *holder) { m_image = holder; }

    BatterySimulation Battery;

    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControlLogger = nullptr;
    QWidget *TabSheetBattery = nullptr;
    QLabel *ImageBatteryVoltage = nullptr;
    QLabel *ImageAttention = nullptr;
    QLabel *StaticTextBatteryVoltage = nullptr;
    QSlider *TrackBarBatteryVoltage = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLcdPage();
    QWidget *buildSingleValuesPage();
    QWidget *buildBatteryPage();
    QWidget *buildPlaceholderPage();
    QWidget *buildSoftwareSetupPage();

    TFormUlvra *m_image = nullptr;
};

extern TFormModify *FormModify;

} // namespace qzlink
