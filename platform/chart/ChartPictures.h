#pragma once
// The chart as pictures, each at the size it has on screen and as it is shown
// there (zoom, 3D, legend): the bitmap, and the recording of its painting
// that the metafile writers take.
#include "platform/gui/VectorPicture.h"

#include <QImage>

namespace platform::chart {

class TChart;

QImage ChartBitmap(TChart &chart);
platform::gui::VectorPicture ChartVectorPicture(TChart &chart);

} // namespace platform::chart
