#pragma once
// The chart widget: paints a TChartModel through QCustomPlot and adds the
// mouse behaviour of the measurement chart: a rectangle dragged right and down
// with the left button zooms (at least MinimumZoomPixels both ways; dragged
// left or up it undoes the zoom), the right button scrolls, a click on a legend
// check box switches its series on or off. Each paint raises BeforeDrawAxes
// (after the automatic ranges are set, so handlers may still move the ends),
// BeforeDrawSeries and AfterDraw.
#include "platform/chart/ChartModel.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QCPPainter;
class QPaintDevice;
class QPainter;
class QRubberBand;

namespace platform::chart {

class ChartCanvas;

// The painter of a print that has charts on its pages: the chart library
// draws only on a painter of its own kind, which this one is. Everything else
// of the page is painted through Painter().
class TChartPrintPainter {
public:
    TChartPrintPainter();
    ~TChartPrintPainter();
    TChartPrintPainter(const TChartPrintPainter &) = delete;
    TChartPrintPainter &operator=(const TChartPrintPainter &) = delete;
    QPainter &Painter();

private:
    friend class TChart;
    std::unique_ptr<QCPPainter> m_painter;
};

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    TChartModel &Model() { return m_model; }
    const TChartModel &Model() const { return m_model; }
    TChartAxis &LeftAxis() { return m_model.LeftAxis(); }
    TChartAxis &RightAxis() { return m_model.RightAxis(); }
    TChartAxis &BottomAxis() { return m_model.BottomAxis(); }

    // A paint soon (coalesced), or at once with all its events.
    void Repaint();
    void RepaintNow();

    // Zoom: the axes take the values under the rectangle (pixels of this
    // widget), animated when the model says so; raises Zoomed.
    void ZoomRect(const QRect &rect);
    // Zoom around the centre: 110 narrows every axis range by 10 %, 90 widens it.
    void ZoomPercent(double percent);
    // All axes automatic again; raises UndoZoomed.
    void UndoZoom();
    bool IsZoomed() const { return m_zoomed; }

    // The area inside the axes (widget pixels) as of the last paint.
    QRect ChartRect() const;
    double XValueAt(int px) const;
    double YValueAt(int py, const TChartAxis &axis) const;
    int XPixel(double x) const;
    int YPixel(double y, const TChartAxis &axis) const;

    // The chart alone (no child widgets) painted on a device or into a picture.
    void RenderTo(QPaintDevice *device, int width, int height);
    QImage ToImage(QSize size = QSize());
    // Printing: the chart laid out at `layout` pixels and drawn onto the
    // painter's device scaled into `target`, as lines and text (no bitmap).
    void RenderTo(TChartPrintPainter &painter, const QRect &target, QSize layout);

    // Where the legend entry of a series stands (empty when it has none).
    QRect LegendItemRect(const TLineSeries *series) const;

    // The widget that receives the mouse (tests send their events to it).
    QWidget *Canvas() const;

signals:
    void Zoomed();
    void UndoZoomed();
    void Scrolled();
    void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void BeforeDrawAxes();
    void BeforeDrawSeries();
    void AfterDraw();
    void Resized();
    void LegendCheckChanged(platform::chart::TLineSeries *series);

private:
    friend class ChartCanvas;
    void prepareDraw();
    void canvasMousePress(QMouseEvent *event);
    void canvasMouseMove(QMouseEvent *event);
    void canvasMouseRelease(QMouseEvent *event);
    void canvasResized();
    bool toggleLegendAt(const QPoint &pos);
    void scrollBy(const QPoint &from, const QPoint &to);

    TChartModel m_model;
    ChartCanvas *m_canvas;
    QRubberBand *m_band = nullptr;
    bool m_zoomed = false;
    bool m_zooming = false;
    bool m_scrolling = false;
    QPoint m_dragStart, m_lastPos;
};

} // namespace platform::chart
