#include "platform/gui/MetafilePlayer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace platform::gui::metafile {

namespace {

// Objects alive at once in the reader's table; beyond it the least recently
// used one that no state holds is deleted. A chart needs a few dozen.
constexpr size_t kMaxLiveObjects = 256;
// Lines and shapes are cut off this far (pixels) outside the clip rectangle,
// or outside the picture: beyond the widest pen, and near enough that no
// reader takes far-away points for the picture's extent.
constexpr double kBoxMargin = 16;
// Halving a polygon that is too long for one record stops after this depth.
constexpr int kMaxSplitDepth = 24;

enum ObjectKind { kPen = 0, kBrush = 1, kFont = 2 };

struct Key {
    int kind = kPen;
    int index = -1;  // into the picture's list; -1 the null pen or brush
    auto operator<=>(const Key &) const = default;
};

// The part of a polygon on one side of the line x = at (or y = at, for
// `horizontal`), by Sutherland and Hodgman. Inside that half-plane the
// winding numbers stay as they were, so the pieces fill what the whole
// would, by either rule.
QPolygonF halfPlane(const QPolygonF &polygon, double at, bool below, bool horizontal = false)
{
    QPolygonF out;
    const qsizetype n = polygon.size();
    auto coord = [&](const QPointF &p) { return horizontal ? p.y() : p.x(); };
    auto inside = [&](const QPointF &p) { return below ? coord(p) <= at : coord(p) >= at; };
    auto crossing = [&](const QPointF &a, const QPointF &b) {
        const double t = (at - coord(a)) / (coord(b) - coord(a));
        const QPointF q = a + t * (b - a);
        return horizontal ? QPointF(q.x(), at) : QPointF(at, q.y());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &current = polygon[i];
        const QPointF &previous = polygon[(i + n - 1) % n];
        if (inside(current)) {
            if (!inside(previous))
                out << crossing(previous, current);
            out << current;
        } else if (inside(previous)) {
            out << crossing(previous, current);
        }
    }
    return out;
}

bool withinBox(const QPolygonF &points, const QRectF &box)
{
    return std::all_of(points.begin(), points.end(), [&box](const QPointF &p) {
        return p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top() && p.y() <= box.bottom();
    });
}

// The runs of a polyline inside the box (Liang and Barsky per segment).
std::vector<QPolygonF> runsWithinBox(const QPolygonF &line, const QRectF &box)
{
    std::vector<QPolygonF> runs;
    bool open = false;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], d = line[i + 1] - line[i];
        double t0 = 0, t1 = 1;
        bool visible = true;
        const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
        const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                visible = t0 <= t1;
            }
        }
        if (!visible) {
            open = false;
            continue;
        }
        if (!open || t0 > 0) {
            runs.emplace_back();
            runs.back() << a + t0 * d;
        }
        runs.back() << a + t1 * d;
        open = t1 >= 1;
    }
    return runs;
}

QPolygonF withinBoxPolygon(QPolygonF points, const QRectF &box)
{
    points = halfPlane(points, box.left(), false);
    points = halfPlane(points, box.right(), true);
    points = halfPlane(points, box.top(), false, true);
    return halfPlane(points, box.bottom(), true, true);
}

class Player {
public:
    Player(const VectorPicture &picture, Sink &sink) : m_picture(picture), m_sink(sink) {}

    void run()
    {
        m_sink.TextDefaults();
        for (const PictureItem &item : m_picture.Items) {
            if (!m_sink.Ok())
                return;
            switch (item.Type) {
            case PictureItem::Kind::Polyline:
                use({kPen, item.Pen});
                polyline(item.Points, false);
                break;
            case PictureItem::Kind::Polygon:
                polygon(item);
                break;
            case PictureItem::Kind::Rectangle: {
                use({kPen, item.Pen});
                use({kBrush, item.Brush});
                const QRectF &r = item.Rect;
                m_sink.Rectangle(QRect(QPoint(coordinate(r.left()), coordinate(r.top())),
                                       QPoint(coordinate(r.right()), coordinate(r.bottom()))));
                break;
            }
            case PictureItem::Kind::Text:
                text(item);
                break;
            case PictureItem::Kind::Clip:
                clip(item);
                break;
            case PictureItem::Kind::Image: {
                const QRectF &r = item.Rect;
                m_sink.Image(QRect(QPoint(coordinate(r.left()), coordinate(r.top())),
                                   QPoint(coordinate(r.right()), coordinate(r.bottom()))),
                             item.Image);
                break;
            }
            }
        }
        if (m_saved)
            m_sink.RestoreDC();
    }

private:
    // What the device context holds; a SaveDC keeps a copy, RestoreDC brings it back.
    struct Dc {
        std::optional<Key> selected[3];
        std::optional<QRgb> textColor;
        std::optional<bool> winding;
    };

    QRectF drawingBox() const
    {
        const QRectF area = m_clip ? *m_clip : QRectF(QPointF(0, 0), QSizeF(m_picture.Size));
        const double limit = m_sink.CoordinateLimit();
        return area.adjusted(-kBoxMargin, -kBoxMargin, kBoxMargin, kBoxMargin)
            .intersected(QRectF(QPointF(-limit, -limit), QPointF(limit, limit)));
    }

    int coordinate(double v) const
    {
        const int limit = m_sink.CoordinateLimit();
        if (!std::isfinite(v))
            return 0;
        return int(std::clamp<long>(std::lround(v), -limit, limit));
    }

    QPolygon rounded(const QPolygonF &points) const
    {
        QPolygon out;
        out.reserve(points.size());
        for (const QPointF &p : points) {
            const QPoint q(coordinate(p.x()), coordinate(p.y()));
            // Points that round to the one before draw nothing more.
            if (out.isEmpty() || out.last() != q)
                out << q;
        }
        return out;
    }

    bool heldByState(const Key &key) const
    {
        auto holds = [&](const Dc &dc) { return dc.selected[key.kind] == key; };
        return holds(m_dc) || (m_saved && holds(*m_saved));
    }

    void use(const Key &key)
    {
        auto it = m_live.find(key);
        if (it == m_live.end()) {
            if (m_live.size() >= kMaxLiveObjects)
                evictOne();
            it = m_live.emplace(key, std::pair<Handle, uint64_t>{create(key), 0}).first;
        }
        it->second.second = ++m_clock;
        if (m_dc.selected[key.kind] != key || m_reselect[key.kind]) {
            m_sink.Select(it->second.first);
            m_dc.selected[key.kind] = key;
            m_reselect[key.kind] = false;
        }
    }

    Handle create(const Key &key)
    {
        switch (key.kind) {
        case kPen:
            return m_sink.CreatePen(key.index >= 0 ? &m_picture.Pens[size_t(key.index)] : nullptr);
        case kBrush:
            return m_sink.CreateBrush(key.index >= 0 ? &m_picture.Brushes[size_t(key.index)] : nullptr);
        default:
            return m_sink.CreateFont(m_picture.Fonts[size_t(key.index)]);
        }
    }

    void evictOne()
    {
        auto oldest = m_live.end();
        for (auto it = m_live.begin(); it != m_live.end(); ++it)
            if (!heldByState(it->first) && (oldest == m_live.end() || it->second.second < oldest->second.second))
                oldest = it;
        if (oldest == m_live.end())
            return;
        m_sink.Delete(oldest->second.first);
        m_live.erase(oldest);
    }

    // A polyline in records of at most MaxPolyPoints points, each beginning
    // where the one before ended: split, never cut.
    void polyline(const QPolygonF &points, bool close)
    {
        QPolygonF line = points;
        if (close && line.size() > 2 && line.first() != line.last())
            line << line.first();
        const QRectF box = drawingBox();
        const std::vector<QPolygonF> runs = withinBox(line, box) ? std::vector<QPolygonF>{line}
                                                                 : runsWithinBox(line, box);
        const int max = m_sink.MaxPolyPoints();
        for (const QPolygonF &run : runs) {
            QPolygon p = rounded(run);
            if (p.size() == 1)
                p << p.first();  // a dot still has its record
            for (qsizetype from = 0; from + 1 < p.size(); from += max - 1)
                m_sink.Polyline(p.mid(from, std::min<qsizetype>(max, p.size() - from)));
        }
    }

    void polygon(const PictureItem &item)
    {
        use({kBrush, item.Brush});
        if (m_dc.winding != item.Winding) {
            m_sink.SetPolyFillMode(item.Winding);
            m_dc.winding = item.Winding;
        }
        QPolygonF points = item.Points;
        const QRectF box = drawingBox();
        if (!withinBox(points, box))
            points = withinBoxPolygon(points, box);
        const QPolygon p = rounded(points);
        if (p.size() < 2)
            return;
        if (p.size() <= m_sink.MaxPolyPoints()) {
            use({kPen, item.Pen});
            m_sink.Polygon(p);
            return;
        }
        // Too long for one record: the fill in pieces without outline, then
        // the outline as a closed polyline.
        if (item.Brush >= 0) {
            use({kPen, -1});
            fillInPieces(points, 0);
        }
        if (item.Pen >= 0) {
            use({kPen, item.Pen});
            polyline(points, true);
        }
    }

    void fillInPieces(const QPolygonF &points, int depth)
    {
        const QPolygon p = rounded(points);
        if (p.size() < 3)
            return;
        if (p.size() <= m_sink.MaxPolyPoints()) {
            m_sink.Polygon(p);
            return;
        }
        if (depth >= kMaxSplitDepth)
            return;  // no halving makes it fit: left unfilled rather than filled wrongly
        std::vector<double> xs;
        xs.reserve(size_t(points.size()));
        for (const QPointF &q : points)
            xs.push_back(q.x());
        std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
        double at = xs[xs.size() / 2];
        const QRectF bounds = points.boundingRect();
        if (at <= bounds.left() || at >= bounds.right())
            at = bounds.center().x();
        fillInPieces(halfPlane(points, at, true), depth + 1);
        fillInPieces(halfPlane(points, at, false), depth + 1);
    }

    void text(const PictureItem &item)
    {
        use({kFont, item.Font});
        const QRgb color = item.TextColor.rgb();
        if (m_dc.textColor != color) {
            m_sink.SetTextColor(item.TextColor);
            m_dc.textColor = color;
        }
        // A long text goes in pieces, each at the end of the one before
        // along the baseline.
        const double angle = m_picture.Fonts[size_t(item.Font)].Escapement * M_PI / 1800.0;
        const QPointF step(std::cos(angle), -std::sin(angle));
        const QPointF start = item.Points.value(0);
        const int max = m_sink.MaxTextLength();
        double along = 0;
        for (qsizetype from = 0; from < item.Text.size(); from += max) {
            const qsizetype n = std::min<qsizetype>(max, item.Text.size() - from);
            const QPointF at = start + step * along;
            const QVector<int> advances = item.Advances.mid(from, n);
            m_sink.Text(QPoint(coordinate(at.x()), coordinate(at.y())), item.Text.mid(from, n), advances);
            for (int a : advances)
                along += a;
        }
    }

    void clip(const PictureItem &item)
    {
        if (m_saved) {
            m_sink.RestoreDC();
            m_dc = *m_saved;
            m_saved.reset();
        }
        m_clip.reset();
        if (!item.Clipped)
            return;
        m_clip = item.Rect;
        m_saved = m_dc;
        m_sink.SaveDC();
        // What the saved context holds is selected and set again before it is
        // used: not every reader copies it into the new one.
        m_sink.TextDefaults();
        m_reselect[kPen] = m_reselect[kBrush] = m_reselect[kFont] = true;
        m_dc.textColor.reset();
        m_dc.winding.reset();
        const QRectF &r = item.Rect;
        m_sink.IntersectClip(QRect(QPoint(coordinate(std::floor(r.left())), coordinate(std::floor(r.top()))),
                                   QPoint(coordinate(std::ceil(r.right())), coordinate(std::ceil(r.bottom())))));
    }

    const VectorPicture &m_picture;
    Sink &m_sink;
    std::map<Key, std::pair<Handle, uint64_t>> m_live;  // handle and last use
    uint64_t m_clock = 0;
    Dc m_dc;
    std::optional<Dc> m_saved;  // while a clip rectangle is on
    bool m_reselect[3] = {};    // select again though the context holds it
    std::optional<QRectF> m_clip;
};

} // namespace

void Play(const VectorPicture &picture, Sink &sink) { Player(picture, sink).run(); }

QByteArray DibPixels24(const QImage &image)
{
    QImage rgb(image.size(), QImage::Format_RGB888);
    if (image.hasAlphaChannel()) {
        // Transparent parts over white, as on the chart's background.
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB888);
    }
    const int w = rgb.width(), h = rgb.height();
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out(qsizetype(stride) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const uchar *src = rgb.constScanLine(h - 1 - y);
        char *dst = out.data() + qsizetype(y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = char(src[3 * x + 2]);
            dst[3 * x + 1] = char(src[3 * x + 1]);
            dst[3 * x + 2] = char(src[3 * x]);
        }
    }
    return out;
}

QByteArray BytesFromTemporaryFile(const std::function<bool(const char *name, QString *error)> &write,
                                  QString *error)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/quorvel-picture-XXXXXX"));
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return {};
    }
    const QByteArray name = QFile::encodeName(file.fileName());
    if (!write(name.constData(), error))
        return {};
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        if (error)
            *error = written.errorString();
        return {};
    }
    return written.readAll();
}

} // namespace platform::gui::metafile
