/*
 * Renders a chart at its on-screen size, either as a bitmap or as a recorded vector picture.
 */
#include "platform/chart/ChartPictures.h"
#include "platform/chart/Chart.h"

namespace platform::chart {

namespace {
QSize shownSize(TChart &chart)
{
    const QSize size = chart.Canvas()->size();
    // A canvas with no width or height gives no usable size, so the chart's own size is used.
    return size.isEmpty() ? chart.size() : size;
}
} // namespace

QImage ChartBitmap(TChart &chart) { return chart.ToImage(shownSize(chart)); }

platform::gui::VectorPicture ChartVectorPicture(TChart &chart)
{
    const QSize size = shownSize(chart);
    platform::gui::VectorPictureDevice device(size);
    chart.RenderTo(&device, size.width(), size.height());
    return device.TakePicture();
}

} // namespace platform::chart
