// The measurement window's three small dialogs: the window fills each from
// its chart and its logic, shows it modally and hands what was accepted to
// its logic.
#include "recordings/FormGrafTabLimits.h"
#include "recordings/FormSetZoomFromTo.h"
#include "recordings/GrafSettings.h"
#include "recordings/GrafTabForm.h"
#include "platform/chart/Chart.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QLineEdit>

namespace recordings {

void TGrafTabForm::AnsichtSettingsExecute()
{
    TGrafSettings &dialog = GrafSettingsForm();
    platform::chart::TChartModel &chart = ChartMeas->Model();
    dialog.SetFileName(m_tab->FileName);
    dialog.UpDownTimeLength->SetPosition(m_tab->FixedAxisMinutes);
    dialog.UpDownLineWidth->SetPosition(m_tab->LineWidth);
    dialog.UpDownLeftTicks->SetPosition(chart.LeftAxis().MinorTickCount());
    dialog.UpDownBottomTicks->SetPosition(chart.BottomAxis().MinorTickCount());
    dialog.ValueMin = chart.LeftAxis().Minimum();
    dialog.ValueMax = chart.LeftAxis().Maximum();
    dialog.StartTime = chart.BottomAxis().Minimum();
    dialog.StopTime = chart.BottomAxis().Maximum();
    dialog.exec();
    if (!dialog.Accepted)
        return;
    TGrafTab::ChartSettingsChoice choice;
    choice.LeftTicks = dialog.UpDownLeftTicks->Position();
    choice.BottomTicks = dialog.UpDownBottomTicks->Position();
    choice.LineWidth = dialog.UpDownLineWidth->Position();
    choice.TimeLength = dialog.UpDownTimeLength->Position();
    choice.TempMinimum = dialog.EditTempMinimum->text();
    choice.TempMaximum = dialog.EditTempMaximum->text();
    choice.ValueMin = dialog.ValueMin;
    choice.ValueMax = dialog.ValueMax;
    choice.NewStartTime = dialog.NewStartTime;
    choice.NewStopTime = dialog.NewStopTime;
    m_tab->ApplyChartSettings(choice);
}

void TGrafTabForm::ToolButtonLimitsClick()
{
    TFormGrafTabLimits &dialog = GrafTabLimitsForm();
    dialog.ShowTint = m_tab->HasInternalTemp;
    dialog.ShowText = m_tab->HasExternalTemp;
    dialog.ShowHumidity = m_tab->HasHumidity;
    // The unit of this window's file (the dialog serves every window).
    dialog.Fahrenheit = m_tab->Fahrenheit;
    for (int i = 0; i < GrafTabLimits::EditCount; ++i) {
        // Low limits first, then high limits, each of internal temperature,
        // external temperature and humidity; the enables in the same order.
        const int sensor = i % 3;
        const double limit = i < 3 ? m_tab->LowLimits[sensor] : m_tab->HighLimits[sensor];
        dialog.LimitEdit(i)->setText(GrafTabLimits::LimitText(limit));
        dialog.LimitCheckBox(i)->setChecked(m_tab->AlarmEnabled[i] != 0);
    }
    dialog.exec();
    if (!dialog.Accepted)
        return;
    QString texts[GrafTabLimits::EditCount];
    double limits[GrafTabLimits::EditCount];
    uint8_t enabled[GrafTabLimits::EditCount];
    for (int i = 0; i < GrafTabLimits::EditCount; ++i) {
        texts[i] = dialog.LimitEdit(i)->text();
        enabled[i] = dialog.LimitCheckBox(i)->isChecked() ? 1 : 0;
    }
    if (GrafTabLimits::ReadLimits(texts, limits))
        m_tab->ApplyLimits(limits, enabled);
}

void TGrafTabForm::mnuManualSelectClick()
{
    TFormSetZoomFromTo &dialog = SetZoomFromToForm();
    if (!m_tab->PrepareZoomRange(dialog))
        return;
    dialog.exec();
    m_tab->ApplyZoomRange(dialog);
}

} // namespace recordings
