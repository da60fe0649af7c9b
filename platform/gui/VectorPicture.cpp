/*
 * Records what a QPainter draws as a list of items in device pixels, with shared tables of pens,
 * brushes and fonts. VectorPictureDevice hands the painter its engine; updateState() gathers
 * transform, pen, brush and clip, and the draw methods map their geometry, look up table indexes
 * and append items through add(). add() first calls syncClip(), which puts a Clip item in front
 * when the clip in force differs from the last one recorded. Items therefore have a meaning only
 * in their order.
 */
#include "platform/gui/VectorPicture.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::gui {

int VectorPicture::Count(PictureItem::Kind kind) const
{
    return int(std::count_if(Items.begin(), Items.end(), [kind](const PictureItem &i) { return i.Type == kind; }));
}

namespace {
// A linear search by operator==, so equal entries are shared: red, blue, red gives the indexes 0,
// 1, 0. New entries go to the end, which keeps the indexes already stored in items valid.
template <class T>
int indexOf(std::vector<T> &list, const T &value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        return int(it - list.begin());
    list.push_back(value);
    return int(list.size()) - 1;
}
} // namespace

int VectorPicture::PenIndex(const PicturePen &pen) { return indexOf(Pens, pen); }
int VectorPicture::BrushIndex(const PictureBrush &brush) { return indexOf(Brushes, brush); }
int VectorPicture::FontIndex(const PictureFont &font) { return indexOf(Fonts, font); }

// Takes every primitive in the painter's logical coordinates and keeps it in
// device pixels: the engine claims all features, so QPainter hands it the
// transform and the clip instead of turning shapes into paths or pixels.
class VectorPictureEngine : public QPaintEngine {
public:
    explicit VectorPictureEngine(VectorPicture &picture) : QPaintEngine(AllFeatures), m_picture(picture) {}

    // The engine outlives a single painter, so the transform and clip left by the previous one are
    // dropped here.
    bool begin(QPaintDevice *) override
    {
        m_transform = QTransform();
        m_clip.reset();
        m_clipEnabled = false;
        m_emittedClip.reset();
        m_clipEmitted = false;
        return true;
    }
    bool end() override
    {
        // A picture ends unclipped, as the next painter on it begins.
        m_clipEnabled = false;
        // With the flag cleared, this adds an unclipped Clip item if a clip was in force, and
        // nothing otherwise.
        syncClip();
        return true;
    }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        // The transform first: a clip replayed after a restore comes with its own.
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyFont)
            m_font = state.font();
        // An empty region is reported separately, because it must hide everything, which is not
        // the same as having no clip.
        if (flags & DirtyClipRegion)
            applyClip(state.clipOperation(), QRectF(state.clipRegion().boundingRect()),
                      state.clipRegion().isEmpty());
        if (flags & DirtyClipPath)
            applyClip(state.clipOperation(), state.clipPath().boundingRect(), state.clipPath().isEmpty());
        // Read last, because applyClip() switches the clip on and the painter's own flag has to
        // win when both arrive together.
        if (flags & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        const int pen = penIndex();
        // -1 means that the pen leaves no mark, so the lines are not recorded at all.
        if (pen < 0)
            return;
        for (int i = 0; i < count; ++i) {
            PictureItem item;
            item.Type = PictureItem::Kind::Polyline;
            item.Pen = pen;
            item.Points << m_transform.map(lines[i].p1()) << m_transform.map(lines[i].p2());
            add(std::move(item));
        }
    }

    void drawRects(const QRectF *rects, int count) override
    {
        const int pen = penIndex(), brush = brushIndex();
        if (pen < 0 && brush < 0)
            return;
        for (int i = 0; i < count; ++i) {
            PictureItem item;
            item.Pen = pen;
            item.Brush = brush;
            // Up to TxScale the sides stay parallel to the axes. Under rotation or shear mapRect
            // would give only the bounding box, so the four corners are mapped into a polygon
            // instead.
            if (m_transform.type() <= QTransform::TxScale) {
                item.Type = PictureItem::Kind::Rectangle;
                item.Rect = m_transform.mapRect(rects[i].normalized());
            } else {
                item.Type = PictureItem::Kind::Polygon;
                item.Points = m_transform.map(QPolygonF(rects[i]));
                item.Points.removeLast();  // QPolygonF(QRectF) repeats the first corner
            }
            add(std::move(item));
        }
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        PictureItem item;
        item.Points.reserve(count);
        for (int i = 0; i < count; ++i)
            item.Points << m_transform.map(points[i]);
        item.Pen = penIndex();
        if (mode == PolylineMode) {
            if (item.Pen < 0)
                return;
            item.Type = PictureItem::Kind::Polyline;
        } else {
            item.Type = PictureItem::Kind::Polygon;
            item.Brush = brushIndex();
            // Convex mode counts as winding too; for a convex outline both rules fill the same
            // area.
            item.Winding = mode != OddEvenMode;
            if (item.Pen < 0 && item.Brush < 0)
                return;
        }
        add(std::move(item));
    }

    void drawPath(const QPainterPath &path) override
    {
        // Curves come as the polygons that approximate them.
        const int brush = brushIndex();
        // The fill is recorded before the outline so that the outline lies on top. Fill polygons
        // carry no pen, since toFillPolygons may join subpaths by edges that must not be drawn.
        if (brush >= 0) {
            for (const QPolygonF &polygon : path.toFillPolygons(m_transform)) {
                PictureItem item;
                item.Type = PictureItem::Kind::Polygon;
                item.Brush = brush;
                item.Winding = path.fillRule() == Qt::WindingFill;
                item.Points = polygon;
                // Polygons are stored without the repeated first point; with fewer than three
                // points left there is no area to fill.
                if (item.Points.size() > 1 && item.Points.first() == item.Points.last())
                    item.Points.removeLast();
                if (item.Points.size() >= 3)
                    add(std::move(item));
            }
        }
        const int pen = penIndex();
        if (pen >= 0) {
            // Here a closing point stays, because a polyline draws just the segments between its
            // points and would otherwise lose its last side.
            for (const QPolygonF &polygon : path.toSubpathPolygons(m_transform)) {
                if (polygon.size() < 2)
                    continue;
                PictureItem item;
                item.Type = PictureItem::Kind::Polyline;
                item.Pen = pen;
                item.Points = polygon;
                add(std::move(item));
            }
        }
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        const QString text = textItem.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen)
            return;
        const QFont font = textItem.font();
        // The baseline's direction and the scales along and across it.
        const double along = std::hypot(m_transform.m11(), m_transform.m12());
        // These are the lengths of the mapped unit vectors: scale(2, 3) gives 2 along and 3
        // across, with or without a rotation after it.
        const double across = std::hypot(m_transform.m21(), m_transform.m22());
        PictureFont f;
        f.Family = font.family();
        // pixelSize() is -1 for a font set in points, which is then converted: 12 points at 96
        // dots per inch are 16 pixels.
        const double em = font.pixelSize() > 0 ? font.pixelSize()
                                                : font.pointSizeF() * VectorPictureDevice::kDotsPerInch / 72.0;
        f.PixelHeight = std::max(1, int(std::lround(em * across)));
        f.Weight = std::clamp(int(font.weight()), 100, 900);
        f.Italic = font.italic();
        f.Underline = font.underline();
        f.StrikeOut = font.strikeOut();
        // Device y runs downwards; the escapement counts counter-clockwise.
        const double angle = std::atan2(-m_transform.m12(), m_transform.m11()) * 180.0 / M_PI;
        // Example: rotate(30) turns the baseline clockwise, so angle is -30, the rounded value
        // -300 and the stored one 3300. The result stays within 0 to 3599.
        f.Escapement = int(std::lround(angle * 10.0));
        if (f.Escapement < 0)
            f.Escapement += 3600;

        PictureItem item;
        item.Type = PictureItem::Kind::Text;
        item.Font = m_picture.FontIndex(f);
        item.Text = text;
        item.TextColor = m_pen.color();
        item.Points << m_transform.map(p);
        // Advances from the rounded positions of the characters' starts, so
        // that their sum is the text's width as laid out here.
        const QFontMetricsF metrics(font, paintDevice());
        item.Advances.reserve(text.size());
        // Prefixes ending at 5.4 and 10.8 round to 5 and 11, so the advances are 5 and 6; rounding
        // each width of 5.4 alone would lose a pixel. There is one advance for each UTF-16 unit of
        // the text.
        long previous = 0;
        for (qsizetype i = 1; i <= text.size(); ++i) {
            const long at = std::lround(metrics.horizontalAdvance(text.left(i)) * along);
            item.Advances << int(at - previous);
            previous = at;
        }
        add(std::move(item));
    }

    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags) override
    {
        if (image.isNull())
            return;
        PictureItem item;
        item.Type = PictureItem::Kind::Image;
        // Under a rotation this is the bounding box of the turned target; the image itself is not
        // turned.
        item.Rect = m_transform.mapRect(target);
        // toAlignedRect rounds outwards, so partly covered pixels are included: 0.5 to 2.5 becomes
        // 0 to 3.
        item.Image = image.copy(source.toAlignedRect());
        add(std::move(item));
    }

private:
    // Keeps the clip in device pixels, so a later change of the transform does not move it.
    void applyClip(Qt::ClipOperation operation, const QRectF &rect, bool empty)
    {
        if (operation == Qt::NoClip) {
            m_clip.reset();
            return;
        }
        // Regions and paths that are no rectangle are kept as their bounds.
        const QRectF device = empty ? QRectF() : m_transform.mapRect(rect);
        // Intersecting while there is no clip is the same as replacing it. Bounds of 0 to 100 and
        // then 50 to 150 leave 50 to 100.
        if (operation == Qt::IntersectClip && m_clip)
            m_clip = m_clip->intersected(device);
        else
            m_clip = device;
        m_clipEnabled = true;
    }

    // Called when something is about to be recorded, not when the clip changes, so a clip that is
    // set and undone without any drawing leaves no item.
    void syncClip()
    {
        std::optional<QRectF> clip;
        // No value means unclipped; an empty rectangle is still a value and lets nothing through.
        if (m_clipEnabled && m_clip)
            clip = *m_clip;
        if (m_clipEmitted && clip == m_emittedClip)
            return;
        // A recording starts unclipped, so the first call without a clip only notes that state.
        if (!m_clipEmitted && !clip) {
            m_clipEmitted = true;
            return;
        }
        PictureItem item;
        item.Type = PictureItem::Kind::Clip;
        item.Clipped = clip.has_value();
        if (clip)
            item.Rect = *clip;
        m_picture.Items.push_back(std::move(item));
        m_emittedClip = clip;
        m_clipEmitted = true;
    }

    void add(PictureItem &&item)
    {
        syncClip();
        m_picture.Items.push_back(std::move(item));
    }

    int penIndex()
    {
        if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0)
            return -1;
        PicturePen pen;
        pen.Color = m_pen.color();
        // Partial transparency is recorded as opaque; only an alpha of 0 makes the pen vanish,
        // above.
        pen.Color.setAlpha(255);
        pen.Style = m_pen.style();
        // A cosmetic pen is one pixel wide whatever the transform.
        double width = m_pen.widthF();
        // The determinant is the scale of areas, so its root is a mean scale of lengths: a pen of
        // 2 under scale(4, 1) becomes 4 wide.
        if (!m_pen.isCosmetic() && width > 0)
            width *= std::sqrt(std::abs(m_transform.determinant()));
        pen.Width = std::max(1, int(std::lround(width)));
        return m_picture.PenIndex(pen);
    }

    int brushIndex()
    {
        // Patterns and gradients are filled with their colour.
        if (m_brush.style() == Qt::NoBrush || m_brush.color().alpha() == 0)
            return -1;
        // Solid keeps its default of true; a missing brush is expressed by the index -1.
        PictureBrush brush;
        brush.Color = m_brush.color();
        brush.Color.setAlpha(255);
        return m_picture.BrushIndex(brush);
    }

    VectorPicture &m_picture;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    // Kept while clipping is switched off, so that switching it on again brings the same clip
    // back.
    std::optional<QRectF> m_clip;
    bool m_clipEnabled = false;
    // What the last Clip item said, or no value for unclipped; it counts only once m_clipEmitted
    // is set.
    std::optional<QRectF> m_emittedClip;
    bool m_clipEmitted = false;
};

// The engine holds a reference to m_picture, so that member has to remain the same object for the
// device's whole life.
VectorPictureDevice::VectorPictureDevice(QSize size)
    : m_engine(std::make_unique<VectorPictureEngine>(m_picture))
{
    m_picture.Size = size;
}

// Defined here because unique_ptr needs the complete VectorPictureEngine to delete it.
VectorPictureDevice::~VectorPictureDevice() = default;

QPaintEngine *VectorPictureDevice::paintEngine() const { return m_engine.get(); }

// Call it after the painter has ended, since end() may still add an item. The contents are moved
// out and an empty picture of the same size is assigned to the same member, so the engine can
// record again with indexes from 0.
VectorPicture VectorPictureDevice::TakePicture()
{
    VectorPicture picture = std::move(m_picture);
    m_picture = VectorPicture();
    m_picture.Size = picture.Size;
    return picture;
}

int VectorPictureDevice::metric(PaintDeviceMetric metric) const
{
    const QSize s = m_picture.Size;
    switch (metric) {
    case PdmWidth:
        return s.width();
    case PdmHeight:
        return s.height();
    case PdmWidthMM:
        // 960 pixels at 96 dots per inch are 10 inches, hence 254 mm.
        return int(std::lround(s.width() * 25.4 / kDotsPerInch));
    case PdmHeightMM:
        return int(std::lround(s.height() * 25.4 / kDotsPerInch));
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled metric is a fixed-point number, in which the bare scale factor stands for a
        // ratio of 1.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace platform::gui
