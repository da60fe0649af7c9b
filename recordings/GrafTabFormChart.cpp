// The measurement window's chart side: the chart's events handed to the
// logic, the buttons on the chart and their places, the display options,
// the zoom commands and the right-button drag with its cursor and popup.
#include "recordings/GrafTabForm.h"
#include "platform/chart/Chart.h"
#include "platform/gui/UpDown.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

namespace recordings {

void TGrafTabForm::connectChart()
{
    using platform::chart::TChart;
    connect(ChartMeas, &TChart::BeforeDrawAxes, this, [this]() { if (m_tab) m_tab->ChartMeasBeforeDrawAxes(); });
    connect(ChartMeas, &TChart::BeforeDrawSeries, this, [this]() { if (m_tab) m_tab->ChartMeasBeforeDrawSeries(); });
    // Drawn or resized: the buttons follow the plot, the outlines its point count.
    auto relayout = [this]() {
        if (!m_tab)
            return;
        PlaceAxisButtons();
        m_tab->UpdateOutlinePens();
    };
    connect(ChartMeas, &TChart::AfterDraw, this, relayout);
    connect(ChartMeas, &TChart::Resized, this, relayout);
    connect(ChartMeas, &TChart::Zoomed, this, [this]() { m_tab->ChartMeasZoom(); });
    connect(ChartMeas, &TChart::UndoZoomed, this, [this]() { m_tab->ChartMeasUndoZoom(); });
    connect(ChartMeas, &TChart::Scrolled, this, [this]() { m_tab->ChartMeasScroll(); });
    connect(ChartMeas, &TChart::MousePressed, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        m_tab->ChartMeasMouseDown(button, x, y, ChartMeas->ChartRect());
    });
    connect(ChartMeas, &TChart::MouseMoved, this, [this](Qt::KeyboardModifiers, int, int) { m_tab->ChartMeasMouseMove(); });
    connect(ChartMeas, &TChart::MouseReleased, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        // A right click without a move opens the popup where it was made.
        if (m_tab->ChartMeasMouseUp(button))
            ShowPopupMenuGridMeas(ChartMeas->Canvas()->mapToGlobal(QPoint(x, y)));
    });
    // The hidden axis menus.
    const struct {
        const char *item;
        bool time, minimum, maximum;
    } axisItems[] = {{"Automatisch1", true, true, true},  {"MinMax2", true, true, false},
                     {"Maxautomatisch1", true, false, true}, {"Automatisch2", false, true, true},
                     {"MinMax1", false, true, false},     {"Maxautomatisch2", false, false, true}};
    for (const auto &item : axisItems)
        if (QAction *a = GrafMenu->findChild<QAction *>(QString::fromLatin1(item.item)))
            connect(a, &QAction::triggered, this,
                    [this, item]() { m_tab->AxisMenuAutomatic(item.time, item.minimum, item.maximum); });
}

void TGrafTabForm::PlaceAxisButtons()
{
    if (!ChartMeas || !UpDownGradMax)
        return;
    // The buttons are children of the chart: places in its own coordinates,
    // the value buttons at the left edge, the time buttons along the bottom.
    const int w = ChartMeas->width(), h = ChartMeas->height();
    UpDownGradMax->move(2, 2);
    SpeedButtonAutoMax->move(2, 20);
    UpDownGradMin->move(2, h - 58);
    SpeedButtonAutoMin->move(2, h - 76);
    UpDownTimeMin->move(20, h - 20);
    SpeedButtonAutoTimeMin->move(38, h - 20);
    UpDownTimeMax->move(w - 20, h - 20);
    SpeedButtonAutoTimeMax->move(w - 38, h - 20);
}

void TGrafTabForm::AutoButtonsChanged()
{
    SpeedButtonAutoMax->setChecked(m_tab->AutoMaxDown);
    SpeedButtonAutoMin->setChecked(m_tab->AutoMinDown);
    SpeedButtonAutoTimeMin->setChecked(m_tab->AutoTimeMinDown);
    SpeedButtonAutoTimeMax->setChecked(m_tab->AutoTimeMaxDown);
}

bool TGrafTabForm::RefreshTimerRunning() const { return TimerDispRefresh && TimerDispRefresh->isActive(); }

void TGrafTabForm::StopRefreshTimer()
{
    Action(QStringLiteral("AnsichtAktualisieren"))->setChecked(false);
    TimerDispRefresh->stop();
}

void TGrafTabForm::SetChartCursor(Qt::CursorShape shape)
{
    if (shape == Qt::ArrowCursor)
        ChartMeas->Canvas()->unsetCursor();
    else
        ChartMeas->Canvas()->setCursor(shape);
}

void TGrafTabForm::RepaintChart() { ChartMeas->Repaint(); }

void TGrafTabForm::AnsichtLegendeExecute(bool on) { ChartMeas->Model().SetLegendVisible(on); }

void TGrafTabForm::AnsichtHorzGridExecute(bool on)
{
    ChartMeas->LeftAxis().SetGridVisible(on);
    ChartMeas->RightAxis().SetGridVisible(on);
}

void TGrafTabForm::AnsichtVertGridExecute(bool on) { ChartMeas->BottomAxis().SetGridVisible(on); }

void TGrafTabForm::Ansicht3DExecute(bool on)
{
    m_tab->Ansicht3DExecute(on);
    PlaceAxisButtons();
    m_tab->UpdateOutlinePens();
}

void TGrafTabForm::AnsichtZoomInExecute()
{
    m_tab->BeforeZoomPercent();
    ChartMeas->ZoomPercent(110);
    m_tab->UpdateOutlinePens();
}

void TGrafTabForm::AnsichtZoomOutExecute()
{
    m_tab->BeforeZoomPercent();
    ChartMeas->ZoomPercent(90);
    m_tab->UpdateOutlinePens();
}

// The chart's undo zoom raises its event, which the logic handles.
void TGrafTabForm::AnsichtUnZoomExecute() { ChartMeas->UndoZoom(); }

} // namespace recordings
