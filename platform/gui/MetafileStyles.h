#pragma once
// What the WMF and the EMF writer say alike of a pen's dashes and of a
// colour (the two formats share these values).
#include "platform/gui/VectorPicture.h"

#include <uemf.h>

#include <cstdint>

namespace platform::gui::metafile {

// The pen style of a pen; nullptr is the null pen.
inline uint32_t PenStyle(const PicturePen *pen)
{
    if (!pen)
        return U_PS_NULL;
    switch (pen->Style) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
        return U_PS_DASH;
    case Qt::DotLine:
        return U_PS_DOT;
    case Qt::DashDotLine:
        return U_PS_DASHDOT;
    case Qt::DashDotDotLine:
        return U_PS_DASHDOTDOT;
    case Qt::NoPen:
        return U_PS_NULL;
    default:
        return U_PS_SOLID;
    }
}

inline U_COLORREF ColorRef(const QColor &c) { return U_RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

} // namespace platform::gui::metafile
