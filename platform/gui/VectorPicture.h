#pragma once
// A picture recorded as drawing commands: whatever a QPainter paints on a
// VectorPictureDevice is kept as polylines, polygons, rectangles and texts in
// device pixels, each with its pen, brush or font, and the clip rectangles in
// between. The metafile writers turn such a recording into records, so lines
// stay lines and texts stay texts.
#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace platform::gui {

struct PicturePen {
    QColor Color;
    int Width = 1;  // device pixels; 0 and 1 are a one-pixel line
    Qt::PenStyle Style = Qt::SolidLine;
    bool operator==(const PicturePen &) const = default;
};

struct PictureBrush {
    QColor Color;
    bool Solid = true;  // false: nothing is filled
    bool operator==(const PictureBrush &) const = default;
};

struct PictureFont {
    QString Family;
    int PixelHeight = 12;  // the em height in device pixels
    int Weight = 400;      // 100 to 900, 400 normal, 700 bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Escapement = 0;    // direction of the baseline, tenths of a degree counter-clockwise
    bool operator==(const PictureFont &) const = default;
};

struct PictureItem {
    enum class Kind { Polyline, Polygon, Rectangle, Text, Clip, Image };
    Kind Type = Kind::Polyline;
    int Pen = -1;    // index into VectorPicture::Pens (-1: none)
    int Brush = -1;  // index into VectorPicture::Brushes (-1: none)
    int Font = -1;   // index into VectorPicture::Fonts (texts)
    QPolygonF Points;         // polyline, polygon (not closed by a repeated point)
    bool Winding = false;     // polygon fill rule: winding, else alternate
    QRectF Rect;              // rectangle, image target, clip
    bool Clipped = false;     // clip: drawing is limited to Rect, else not limited
    QString Text;             // text from the baseline's left end Points[0]
    QVector<int> Advances;    // pixels from one character to the next
    QColor TextColor;
    QImage Image;
};

struct VectorPicture {
    QSize Size;
    std::vector<PicturePen> Pens;
    std::vector<PictureBrush> Brushes;
    std::vector<PictureFont> Fonts;
    std::vector<PictureItem> Items;

    int Count(PictureItem::Kind kind) const;
    // The index of an equal entry, added when there is none.
    int PenIndex(const PicturePen &pen);
    int BrushIndex(const PictureBrush &brush);
    int FontIndex(const PictureFont &font);
};

class VectorPictureEngine;

// The device to paint on; Picture() holds what was painted once the painter
// has ended. Logical resolution 96 dots per inch, as images have.
class VectorPictureDevice : public QPaintDevice {
public:
    static constexpr int kDotsPerInch = 96;

    explicit VectorPictureDevice(QSize size);
    ~VectorPictureDevice() override;
    VectorPictureDevice(const VectorPictureDevice &) = delete;
    VectorPictureDevice &operator=(const VectorPictureDevice &) = delete;

    QPaintEngine *paintEngine() const override;
    const VectorPicture &Picture() const { return m_picture; }
    VectorPicture TakePicture();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    VectorPicture m_picture;
    std::unique_ptr<VectorPictureEngine> m_engine;
};

} // namespace platform::gui
