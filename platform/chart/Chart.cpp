#include "platform/chart/Chart.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QRubberBand>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::chart {

namespace {

constexpr int kZoomSteps = 6;           // frames of an animated zoom
constexpr int kOutlineConnectMax = 400; // ribbon edges drawn per point up to this many points
constexpr int kPolylinePiece = 16;      // points of one piece of a wide line on a picture of pixels

// Ticks and labels of one axis come from our own axis rules.
class LayerTicker : public QCPAxisTicker {
public:
    LayerTicker(TChartAxis *axis, QCPAxis *qaxis) : m_axis(axis), m_qaxis(qaxis) {}
    void generate(const QCPRange &range, const QLocale &, QChar, int, QVector<double> &ticks,
                  QVector<double> *subTicks, QVector<QString> *tickLabels) override
    {
        const QRect r = m_qaxis->axisRect()->rect();
        const bool horizontal = m_axis->Horizontal();
        const QFontMetrics fm(m_qaxis->tickLabelFont());
        auto extent = [&](const QString &text) {
            const QRect b = fm.boundingRect(QRect(), Qt::TextDontClip, text);
            return horizontal ? b.width() : b.height();
        };
        m_usedLength = horizontal ? r.width() : r.height();
        const AxisTicks t = ComputeAxisTicks(*m_axis, range.lower, range.upper, m_usedLength, extent);
        m_axis->SetCalcIncrement(t.Increment);
        ticks = QVector<double>(t.Major.begin(), t.Major.end());
        if (subTicks)
            *subTicks = QVector<double>(t.Minor.begin(), t.Minor.end());
        if (tickLabels)
            *tickLabels = QVector<QString>(t.Labels.begin(), t.Labels.end());
    }

    // Ticks are made before the layout: when the axis rectangle then comes
    // out another length (a resize, a view change), they were chosen for the
    // wrong space and may overlap.
    bool Stale() const
    {
        const QRect r = m_qaxis->axisRect()->rect();
        return (m_axis->Horizontal() ? r.width() : r.height()) != m_usedLength;
    }

private:
    TChartAxis *m_axis;
    QCPAxis *m_qaxis;
    int m_usedLength = -1;
};

// QCPAxis::coordToPixel of a linear axis, the same arithmetic in the same
// order (so the same pixels) without a library call per point.
class PixelMap {
public:
    explicit PixelMap(const QCPAxis *axis) : m_axis(axis)
    {
        const QRect r = axis->axisRect()->rect();
        const QCPRange range = axis->range();
        m_lower = range.lower;
        m_size = range.size();
        m_vertical = axis->orientation() == Qt::Vertical;
        m_extent = m_vertical ? r.height() : r.width();
        m_origin = m_vertical ? r.bottom() : r.left();
        m_plain = axis->scaleType() == QCPAxis::stLinear && !axis->rangeReversed();
    }
    // Pixels fall as values rise (a linear vertical axis, not reversed).
    bool Falling() const { return m_plain && m_vertical; }
    double operator()(double value) const
    {
        if (!m_plain)
            return m_axis->coordToPixel(value);
        return m_vertical ? m_origin - (value - m_lower) / m_size * m_extent
                          : (value - m_lower) / m_size * m_extent + m_origin;
    }

private:
    const QCPAxis *m_axis;
    double m_lower, m_size, m_extent, m_origin;
    bool m_vertical, m_plain;
};

// Paints one TLineSeries straight from its points: polylines broken at null
// points, a colour change or the visible range; long runs are thinned to the
// first, lowest, highest and last point of each pixel column, which keeps the
// painted shape. In 3D each series is a ribbon in its own depth slice.
class SeriesPlottable : public QCPAbstractPlottable {
public:
    SeriesPlottable(QCPAxis *key, QCPAxis *value, TLineSeries *series)
        : QCPAbstractPlottable(key, value), m_series(series)
    {
        setAntialiased(false);
    }
    TLineSeries *series() const { return m_series; }
    void setDepth(int front, int back, bool on)
    {
        m_front = front;
        m_back = back;
        m_view3D = on;
    }

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1; }
    QCPRange getKeyRange(bool &found, QCP::SignDomain) const override
    {
        found = m_series->Count() > 0;
        return found ? QCPRange(m_series->MinXValue(), m_series->MaxXValue()) : QCPRange();
    }
    QCPRange getValueRange(bool &found, QCP::SignDomain, const QCPRange &) const override
    {
        found = m_series->Count() > 0;
        return found ? QCPRange(m_series->MinYValue(), m_series->MaxYValue()) : QCPRange();
    }
    void paintLegendIcon(QCPPainter *painter, const QRectF &rect) const { drawLegendIcon(painter, rect); }
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override
    {
        QPen pen(ToQColor(m_series->SeriesColor()), std::clamp(m_series->LineWidth(), 1, 3), m_series->PenStyle());
        painter->setPen(pen);
        const double y = rect.center().y();
        painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    }

protected:
    QRect clipRect() const override
    {
        QRect r = QCPAbstractPlottable::clipRect();
        if (m_view3D)
            r.adjust(0, -m_back, m_back, 0);
        return r;
    }

    void draw(QCPPainter *painter) override
    {
        const std::vector<ChartPoint> &pts = m_series->Points();
        if (pts.size() < 2)
            return;
        QCPAxis *kx = keyAxis();
        QCPAxis *vy = valueAxis();
        if (!kx || !vy)
            return;
        const QCPRange kr = kx->range();
        auto first = std::lower_bound(pts.begin(), pts.end(), kr.lower,
                                      [](const ChartPoint &p, double x) { return p.X < x; });
        auto last = std::upper_bound(pts.begin(), pts.end(), kr.upper,
                                     [](double x, const ChartPoint &p) { return x < p.X; });
        // One point beyond each end so that lines leave the area.
        size_t from = size_t(first - pts.begin());
        size_t to = size_t(last - pts.begin());
        if (from > 0)
            --from;
        if (to < pts.size())
            ++to;
        if (to - from < 2)
            return;

        const QRect area = kx->axisRect()->rect();
        const bool thin = (to - from) > size_t(std::max(area.width(), 1)) * 4;
        const TColor own = m_series->SeriesColor();
        const PixelMap toX(kx), toY(vy);

        std::vector<QPointF> run;
        run.reserve(std::min<size_t>(to - from, size_t(area.width()) * 4 + 16));
        TColor runColor = own;

        auto pixel = [&](size_t i) { return QPointF(toX(pts[i].X), toY(pts[i].Y)); };
        // On a plain value axis a higher value never lies lower on the
        // screen, so a point whose value does not pass the column's extremes
        // cannot pass them in pixels either: only the others are mapped.
        const bool valueFilter = toY.Falling();

        // Pixel-column bucket for thinning: indices of its first, last,
        // lowest and highest point, and the pixel y and value of the last two.
        bool bucketOpen = false;
        int bucketCol = 0;
        size_t iFirst = 0, iLast = 0, iMin = 0, iMax = 0;
        double yMin = 0, yMax = 0, vMin = 0, vMax = 0;
        auto flushBucket = [&]() {
            if (!bucketOpen)
                return;
            run.push_back(pixel(iFirst));
            for (size_t i : {std::min(iMin, iMax), std::max(iMin, iMax), iLast}) {
                const QPointF px = pixel(i);
                if (px != run.back())
                    run.push_back(px);
            }
            bucketOpen = false;
        };
        auto flushRun = [&]() {
            flushBucket();
            if (run.size() >= 2)
                paintRun(painter, run, runColor);
            run.clear();
        };

        bool prevValid = false;
        size_t prev = 0;
        for (size_t i = from; i < to; ++i) {
            const ChartPoint &p = pts[i];
            if (p.IsNull()) {
                flushRun();
                prevValid = false;
                continue;
            }
            const TColor c = p.Color == clTeeColor ? own : p.Color;
            if (!prevValid) {
                runColor = c;
            } else if (c != runColor) {
                // A segment takes the colour of the point it leads to.
                flushRun();
                run.push_back(pixel(prev));
                runColor = c;
            }
            if (thin) {
                const int col = int(std::floor(toX(p.X)));
                if (bucketOpen && col == bucketCol) {
                    iLast = i;
                    if (!valueFilter || p.Y > vMin) {
                        const double y = toY(p.Y);
                        if (y < yMin) { yMin = y; vMin = p.Y; iMin = i; }
                    }
                    if (!valueFilter || p.Y < vMax) {
                        const double y = toY(p.Y);
                        if (y > yMax) { yMax = y; vMax = p.Y; iMax = i; }
                    }
                } else {
                    flushBucket();
                    bucketOpen = true;
                    bucketCol = col;
                    iFirst = iLast = iMin = iMax = i;
                    yMin = yMax = toY(p.Y);
                    vMin = vMax = p.Y;
                }
            } else {
                run.push_back(pixel(i));
            }
            prevValid = true;
            prev = i;
        }
        flushRun();
    }

private:
    void paintRun(QCPPainter *painter, const std::vector<QPointF> &run, TColor color)
    {
        const QColor qc = ToQColor(color);
        if (!m_view3D) {
            QPen pen(qc, m_series->LineWidth(), m_series->PenStyle());
            pen.setCosmetic(m_series->LineWidth() <= 1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::BevelJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            drawPolyline(painter, run, pen);
            return;
        }
        const QPointF f(m_front, -m_front), b(m_back, -m_back);
        QPolygonF ribbon;
        ribbon.reserve(int(run.size() * 2));
        for (const QPointF &p : run)
            ribbon << p + f;
        for (auto it = run.rbegin(); it != run.rend(); ++it)
            ribbon << *it + b;
        painter->setBrush(qc);
        painter->setPen(m_series->OutlineVisible() ? QPen(Qt::black, 0) : QPen(Qt::NoPen));
        painter->drawPolygon(ribbon, Qt::WindingFill);
        if (m_series->OutlineVisible() && run.size() <= size_t(kOutlineConnectMax)) {
            for (const QPointF &p : run)
                painter->drawLine(p + f, p + b);
        }
    }

    // The raster engine strokes a wide pen by filling the outline of the
    // whole polyline; a thinned run that goes up and down a column after
    // column overlaps itself so often that this takes tens of times longer
    // than its pieces alone. On pictures of pixels a solid line goes in
    // pieces that share their end segments, so that every join is still
    // drawn: the same pixels. Vector outputs (exported pictures, prints)
    // keep one polyline.
    static void drawPolyline(QCPPainter *painter, const std::vector<QPointF> &run, const QPen &pen)
    {
        const size_t count = run.size();
        // Opaque and aliased only: a shared segment drawn twice stays the same.
        const bool pieces = pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.color().alpha() == 255 &&
                            count > size_t(kPolylinePiece) && !painter->testRenderHint(QPainter::Antialiasing) &&
                            painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
        if (!pieces) {
            painter->drawPolyline(run.data(), int(count));
            return;
        }
        for (size_t from = 0;; from += kPolylinePiece - 2) {
            const size_t n = std::min(size_t(kPolylinePiece), count - from);
            painter->drawPolyline(run.data() + from, int(n));
            if (from + n >= count)
                return;
        }
    }

    TLineSeries *m_series;
    int m_front = 0, m_back = 0;
    bool m_view3D = false;
};

// A legend entry with a check box in front: ticked while its series is active.
class CheckLegendItem : public QCPPlottableLegendItem {
public:
    CheckLegendItem(QCPLegend *legend, SeriesPlottable *plottable, bool checkBox)
        : QCPPlottableLegendItem(legend, plottable), m_check(checkBox)
    {
    }
    TLineSeries *series() const { return static_cast<SeriesPlottable *>(mPlottable)->series(); }
    QRect checkRect() const
    {
        const int h = QFontMetrics(getFont()).height();
        const int s = std::max(8, h - 3);
        return QRect(mRect.left(), mRect.top() + (mRect.height() - s) / 2, s, s);
    }

protected:
    void draw(QCPPainter *painter) override
    {
        const QFont font = getFont();
        painter->setFont(font);
        int x = mRect.left();
        if (m_check) {
            const QRect box = checkRect();
            painter->setPen(QPen(Qt::black, 0));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
            if (series()->Active()) {
                QPen tick(Qt::black, 2);
                painter->setPen(tick);
                painter->drawLine(QPointF(box.left() + 2, box.center().y()),
                                  QPointF(box.left() + box.width() * 0.42, box.bottom() - 2));
                painter->drawLine(QPointF(box.left() + box.width() * 0.42, box.bottom() - 2),
                                  QPointF(box.right() - 2, box.top() + 2));
            }
            x = box.right() + 5;
        }
        const QSize icon = mParentLegend->iconSize();
        const QRectF iconRect(x, mRect.top() + (mRect.height() - icon.height()) / 2.0, icon.width(), icon.height());
        painter->save();
        static_cast<SeriesPlottable *>(mPlottable)->paintLegendIcon(painter, iconRect);
        painter->restore();
        painter->setPen(QPen(getTextColor()));
        const int tx = int(iconRect.right()) + mParentLegend->iconTextPadding();
        painter->drawText(QRect(tx, mRect.top(), mRect.right() - tx, mRect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, mPlottable->name());
    }
    QSize minimumOuterSizeHint() const override
    {
        const QFontMetrics fm(getFont());
        const QSize icon = mParentLegend->iconSize();
        int w = icon.width() + mParentLegend->iconTextPadding() + fm.horizontalAdvance(mPlottable->name());
        if (m_check)
            w += checkRect().width() + 5;
        const int h = std::max(fm.height(), icon.height());
        return QSize(w + mMargins.left() + mMargins.right(), h + mMargins.top() + mMargins.bottom());
    }

private:
    bool m_check;
};

// The frame of the 3D box: back wall and the edges leading to it.
class DepthWalls : public QCPLayerable {
public:
    DepthWalls(QCustomPlot *plot, QCPAxisRect *rect) : QCPLayerable(plot, QStringLiteral("grid")), m_rect(rect) {}
    void setDepth(int depth, bool on)
    {
        m_depth = depth;
        m_on = on;
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        applyAntialiasingHint(painter, false, QCP::aeOther);
    }
    void draw(QCPPainter *painter) override
    {
        if (!m_on)
            return;
        const QRect r = m_rect->rect();
        const QPoint d(m_depth, -m_depth);
        painter->setPen(QPen(QColor(128, 128, 128), 0));
        painter->setBrush(QColor(245, 245, 245));
        painter->drawPolygon(QPolygon({r.bottomLeft(), r.bottomLeft() + d, r.bottomRight() + d, r.bottomRight()}));
        painter->drawPolygon(QPolygon({r.topLeft(), r.topLeft() + d, r.bottomLeft() + d, r.bottomLeft()}));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(r.topLeft() + d, r.size() - QSize(1, 1)));
        painter->drawLine(r.topRight(), r.topRight() + d);
    }

private:
    QCPAxisRect *m_rect;
    int m_depth = 0;
    bool m_on = false;
};

} // namespace

// The QCustomPlot that paints the model; it takes over the mouse so that the
// chart's own zoom and scroll rules apply.
class ChartCanvas : public QCustomPlot {
public:
    ChartCanvas(TChart *chart) : QCustomPlot(chart), m_chart(chart)
    {
        setInteractions(QCP::Interactions());
        setAutoAddPlottableToLegend(false);
        setNoAntialiasingOnDrag(true);
        setAntialiasedElements(QCP::aeNone);
        setNotAntialiasedElements(QCP::aeAll);
        setAntialiasedElement(QCP::aeAxes, false);
        m_rect = axisRect();
        m_title = new QCPTextElement(this, QString(), QFont(font().family(), font().pointSize() + 1, QFont::Bold));
        m_rect->insetLayout()->take(legend);
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        legend->setWrap(0);
        legend->setBorderPen(QPen(QColor(128, 128, 128), 0));
        legend->setIconSize(22, 10);
        legend->setRowSpacing(0);
        legend->setColumnSpacing(10);
        legend->setMargins(QMargins(6, 3, 6, 3));
        plotLayout()->simplify();
        m_walls = new DepthWalls(this, m_rect);

        struct AxisPair { QCPAxis *q; TChartAxis *a; };
        TChartModel &m = chart->Model();
        for (AxisPair p : {AxisPair{xAxis, &m.BottomAxis()}, AxisPair{yAxis, &m.LeftAxis()},
                           AxisPair{yAxis2, &m.RightAxis()}}) {
            auto ticker = QSharedPointer<LayerTicker>::create(p.a, p.q);
            p.q->setTicker(ticker);
            // At most two catch-up replots in a row, so that a layout that
            // swings with its own labels cannot replot forever.
            connect(this, &QCustomPlot::afterReplot, this, [this, ticker, q = p.q, again = 0]() mutable {
                if (!q->visible() || !ticker->Stale()) {
                    again = 0;
                    return;
                }
                if (again++ < 2)
                    requestReplot();
            });
            p.q->grid()->setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
            p.q->grid()->setZeroLinePen(Qt::NoPen);
            p.q->setSubTicks(true);
            p.q->setTickLengthIn(0);
            p.q->setTickLengthOut(4);
            p.q->setSubTickLengthIn(0);
            p.q->setSubTickLengthOut(2);
        }
        xAxis2->setVisible(false);
        connect(this, &QCustomPlot::beforeReplot, this, [this]() {
            m_replotAtPaint = false;
            m_chart->prepareDraw();
            // Laid out once before the replot's own layout: the ticks are
            // chosen before the layout, so the replot's pass chooses them for
            // the axis lengths that this one gave (an axis that appears or
            // labels of another width would otherwise draw the chart twice).
            updateLayout();
        });
        connect(this, &QCustomPlot::afterReplot, this, [this]() { emit m_chart->AfterDraw(); });
    }

    // A replot while the chart is shown waits for its next paint, so that all
    // changes until then (records loaded, then the limit lines of the
    // window's own activation) are drawn once; a chart that is hidden or
    // minimized replots soon as before, for the ranges and the draw events
    // that its handlers expect.
    void requestReplot()
    {
        m_replotAtPaint = true;
        if (shown()) {
            update();
            return;
        }
        if (m_replotSoon)
            return;
        m_replotSoon = true;
        QTimer::singleShot(0, this, [this]() {
            m_replotSoon = false;
            if (!m_replotAtPaint)
                return;
            if (shown())
                update();
            else
                replot();
        });
    }

    // Lays the chart out at another size than the widget's, as a print
    // draws it: the ticks are chosen before the layout, so the second pass
    // chooses them for the axis lengths that the first one gave.
    void layOutAt(QSize size)
    {
        setViewport(QRect(QPoint(0, 0), size));
        updateLayout();
        updateLayout();
    }

    // Makes the widgets of QCustomPlot match the model.
    void sync()
    {
        TChartModel &m = m_chart->Model();
        syncAxis(xAxis, m.BottomAxis(), 1.0 / 86400.0);
        syncAxis(yAxis, m.LeftAxis(), 0.001);
        syncAxis(yAxis2, m.RightAxis(), 0.001);
        yAxis2->setTickLabels(true);

        // Series: one plottable per attached series, in list order.
        std::vector<SeriesPlottable *> keep;
        for (TLineSeries *s : m.SeriesList()) {
            auto it = m_plottables.find(s);
            SeriesPlottable *p;
            if (it == m_plottables.end()) {
                p = new SeriesPlottable(xAxis, yAxis, s);
                m_plottables[s] = p;
            } else {
                p = it->second;
            }
            keep.push_back(p);
        }
        const QRect area = m_rect->rect();
        const int depth = m.View3D() ? std::max(4, int(std::lround(std::min(area.width(), area.height()) * m.Chart3DPercent() / 100.0))) : 0;
        int shown = 0;
        for (SeriesPlottable *p : keep)
            if (p->series()->Active() && p->series()->Count() > 0 && p->series()->ShowInLegend())
                ++shown;
        int slot = 0;
        for (SeriesPlottable *p : keep) {
            TLineSeries *s = p->series();
            p->setVisible(s->Active());
            p->setName(s->Title());
            p->setPen(QPen(ToQColor(s->SeriesColor()), s->LineWidth(), s->PenStyle()));
            const bool ribbon = m.View3D() && s->ShowInLegend() && shown > 0;
            if (ribbon && s->Active() && s->Count() > 0) {
                p->setDepth(slot * depth / shown, (slot + 1) * depth / shown, true);
                ++slot;
            } else {
                // Lines that are no measurement curve (limit lines) stand at the front.
                p->setDepth(0, 0, false);
            }
        }
        m_walls->setDepth(depth, m.View3D());
        m_rect->setMinimumMargins(m.View3D() ? QMargins(10, depth + 8, depth + 10, 10) : QMargins(10, 10, 10, 10));

        if (m.Generation() != m_layoutGeneration) {
            m_layoutGeneration = m.Generation();
            rebuildLayout();
        }
        plotLayout()->setMargins(QMargins(std::max(0, width() * m.MarginLeft() / 100), 2, 6, 2));
    }

    void rebuildLayout()
    {
        TChartModel &m = m_chart->Model();
        const QList<QCPLayoutElement *> present = plotLayout()->elements(false);
        for (QCPLayoutElement *e : {static_cast<QCPLayoutElement *>(m_title), static_cast<QCPLayoutElement *>(legend),
                                    static_cast<QCPLayoutElement *>(m_rect)})
            if (present.contains(e))
                plotLayout()->take(e);
        plotLayout()->simplify();
        legend->clearItems();
        int row = 0;
        m_title->setText(m.Title());
        if (!m.Title().isEmpty())
            plotLayout()->addElement(row++, 0, m_title);
        const bool legendShown = m.LegendVisible();
        if (legendShown) {
            for (TLineSeries *s : m.SeriesList())
                if (s->ShowInLegend())
                    legend->addItem(new CheckLegendItem(legend, m_plottables[s], m.LegendCheckBoxes()));
        }
        legend->setVisible(legendShown && legend->itemCount() > 0);
        if (m.LegendAlignment() == LegendPosition::Top)
            wrapLegendToWidth();
        else {
            // One column at the right, whatever the wrap above the plot was.
            legend->setWrap(0);
            legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
        }
        if (legend->visible() && m.LegendAlignment() == LegendPosition::Top) {
            plotLayout()->addElement(row++, 0, legend);
        }
        plotLayout()->addElement(row, 0, m_rect);
        if (legend->visible() && m.LegendAlignment() == LegendPosition::Right) {
            plotLayout()->addElement(row, 1, legend);
            plotLayout()->setColumnStretchFactor(0, 1);
            plotLayout()->setColumnStretchFactor(1, 0.001);
        }
        for (int r = 0; r < plotLayout()->rowCount(); ++r)
            plotLayout()->setRowStretchFactor(r, r == row ? 1 : 0.001);
    }

    // A legend above the plot takes as many entries per row as fit the
    // chart's width, so that a narrow chart cuts no title off.
    void wrapLegendToWidth()
    {
        const int room = width() - plotLayout()->margins().left() - plotLayout()->margins().right() -
                         legend->margins().left() - legend->margins().right();
        // A wrapped legend is a grid whose last row may have empty cells: the
        // legend counts them as items, and they hold no entry.
        QList<QCPAbstractLegendItem *> entries;
        for (int i = 0; i < legend->itemCount(); ++i)
            if (QCPAbstractLegendItem *entry = legend->item(i))
                entries.append(entry);
        int used = 0, perRow = 0;
        for (QCPAbstractLegendItem *entry : entries) {
            const int w = entry->minimumOuterSizeHint().width() + (perRow > 0 ? legend->columnSpacing() : 0);
            if (perRow > 0 && used + w > room)
                break;
            used += w;
            ++perRow;
        }
        const int wrap = perRow >= entries.size() ? 0 : std::max(1, perRow);
        if (wrap != legend->wrap() || legend->fillOrder() != QCPLayoutGrid::foColumnsFirst) {
            legend->setWrap(wrap);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        }
    }

    void removeSeries(TLineSeries *s)
    {
        auto it = m_plottables.find(s);
        if (it == m_plottables.end())
            return;
        SeriesPlottable *p = it->second;
        m_plottables.erase(it);
        if (legend->hasItemWithPlottable(p))
            legend->removeItem(legend->itemWithPlottable(p));
        removePlottable(p);
        m_layoutGeneration = ~0u;
    }

    // The legend entry at a position, when it lies on the entry.
    TLineSeries *legendSeriesAt(const QPoint &pos) const
    {
        if (!legend->visible())
            return nullptr;
        for (int i = 0; i < legend->itemCount(); ++i) {
            auto *item = dynamic_cast<CheckLegendItem *>(legend->item(i));
            if (item && item->outerRect().contains(pos))
                return item->series();
        }
        return nullptr;
    }

    QRect legendRectOf(const TLineSeries *s) const
    {
        if (!legend->visible())
            return QRect();
        for (int i = 0; i < legend->itemCount(); ++i) {
            auto *item = dynamic_cast<CheckLegendItem *>(legend->item(i));
            if (item && item->series() == s)
                return item->outerRect();
        }
        return QRect();
    }

protected:
    bool shown() const { return isVisible() && !window()->isMinimized(); }

    void paintEvent(QPaintEvent *e) override
    {
        if (m_replotAtPaint)
            replot(QCustomPlot::rpQueuedRefresh);
        QCustomPlot::paintEvent(e);
    }
    void mousePressEvent(QMouseEvent *e) override { m_chart->canvasMousePress(e); }
    void mouseMoveEvent(QMouseEvent *e) override { m_chart->canvasMouseMove(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { m_chart->canvasMouseRelease(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->ignore(); }
    void resizeEvent(QResizeEvent *e) override
    {
        if (legend->visible() && m_chart->Model().LegendAlignment() == LegendPosition::Top)
            wrapLegendToWidth();
        QCustomPlot::resizeEvent(e);
        m_chart->canvasResized();
    }

private:
    void syncAxis(QCPAxis *q, TChartAxis &a, double minSpan)
    {
        q->setVisible(a.Visible());
        // One set of horizontal grid lines: the left axis's, or the right's when
        // the left one is hidden.
        const TChartModel &m = m_chart->Model();
        bool grid = a.GridVisible();
        if (&a == &m.RightAxis())
            grid = grid && a.Visible() && !m.LeftAxis().Visible();
        else if (&a == &m.LeftAxis())
            grid = grid && a.Visible();
        q->grid()->setVisible(grid);
        q->setLabel(a.Title());
        q->setLabelColor(ToQColor(a.TitleFontColor()));
        q->setTickLabelColor(ToQColor(a.LabelsFontColor()));
        double lo = a.Minimum(), hi = a.Maximum();
        if (!std::isfinite(lo) || !std::isfinite(hi))
            lo = 0, hi = 1;
        if (hi < lo)
            std::swap(lo, hi);
        // QCustomPlot needs a range of some width; the model may hold a point.
        if (hi - lo < minSpan * 1e-6) {
            lo -= minSpan;
            hi += minSpan;
        }
        q->setRange(lo, hi);
    }

public:
    QCPAxisRect *m_rect = nullptr;

private:
    TChart *m_chart;
    QCPTextElement *m_title;
    DepthWalls *m_walls;
    std::map<TLineSeries *, SeriesPlottable *> m_plottables;
    unsigned m_layoutGeneration = ~0u;
    bool m_replotAtPaint = false;
    bool m_replotSoon = false;
};

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new ChartCanvas(this);
    layout->addWidget(m_canvas);
    m_model.SetChangeHandler([this]() { Repaint(); });
    m_model.SetSeriesRemovedHandler([this](TLineSeries *s) { m_canvas->removeSeries(s); });
    setMouseTracking(false);
}

TChart::~TChart()
{
    m_model.SetChangeHandler(nullptr);
    m_model.SetSeriesRemovedHandler(nullptr);
}

QWidget *TChart::Canvas() const { return m_canvas; }

QRect TChart::LegendItemRect(const TLineSeries *series) const { return m_canvas->legendRectOf(series); }

void TChart::Repaint() { m_canvas->requestReplot(); }

void TChart::RepaintNow() { m_canvas->replot(QCustomPlot::rpImmediateRefresh); }

void TChart::prepareDraw()
{
    m_model.ApplyAutomaticRanges();
    emit BeforeDrawAxes();
    m_canvas->sync();
    emit BeforeDrawSeries();
    m_canvas->sync();
}

QRect TChart::ChartRect() const { return m_canvas->m_rect->rect(); }

double TChart::XValueAt(int px) const
{
    const QRect r = ChartRect();
    const TChartAxis &a = m_model.BottomAxis();
    if (r.width() <= 0)
        return a.Minimum();
    return a.Minimum() + double(px - r.left()) / double(r.width()) * (a.Maximum() - a.Minimum());
}

double TChart::YValueAt(int py, const TChartAxis &axis) const
{
    const QRect r = ChartRect();
    if (r.height() <= 0)
        return axis.Minimum();
    return axis.Maximum() - double(py - r.top()) / double(r.height()) * (axis.Maximum() - axis.Minimum());
}

int TChart::XPixel(double x) const
{
    const QRect r = ChartRect();
    const TChartAxis &a = m_model.BottomAxis();
    const double span = a.Maximum() - a.Minimum();
    return span > 0 ? r.left() + int(std::lround((x - a.Minimum()) / span * r.width())) : r.left();
}

int TChart::YPixel(double y, const TChartAxis &axis) const
{
    const QRect r = ChartRect();
    const double span = axis.Maximum() - axis.Minimum();
    return span > 0 ? r.top() + int(std::lround((axis.Maximum() - y) / span * r.height())) : r.bottom();
}

void TChart::ZoomRect(const QRect &rect)
{
    const QRect r = rect.normalized();
    struct Target { TChartAxis *axis; double lo0, hi0, lo1, hi1; };
    std::vector<Target> targets;
    targets.push_back({&BottomAxis(), BottomAxis().Minimum(), BottomAxis().Maximum(), XValueAt(r.left()), XValueAt(r.right())});
    for (TChartAxis *a : {&LeftAxis(), &RightAxis()})
        targets.push_back({a, a->Minimum(), a->Maximum(), YValueAt(r.bottom(), *a), YValueAt(r.top(), *a)});
    const int steps = m_model.AnimatedZoom() && isVisible() ? kZoomSteps : 1;
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        for (const Target &t : targets)
            t.axis->SetMinMax(t.lo0 + (t.lo1 - t.lo0) * f, t.hi0 + (t.hi1 - t.hi0) * f);
        if (i < steps)
            RepaintNow();
    }
    m_zoomed = true;
    emit Zoomed();
    Repaint();
}

void TChart::ZoomPercent(double percent)
{
    if (!(percent > 0))
        return;
    // All new ranges first: the value axes share theirs, so setting one moves the other.
    struct Range { TChartAxis *axis; double lo, hi; };
    std::vector<Range> ranges;
    for (TChartAxis *a : {&BottomAxis(), &LeftAxis(), &RightAxis()}) {
        const double delta = (a->Maximum() - a->Minimum()) * (percent - 100.0) * 0.01 * 0.5;
        ranges.push_back({a, a->Minimum() + delta, a->Maximum() - delta});
    }
    for (const Range &r : ranges)
        if (r.lo < r.hi)
            r.axis->SetMinMax(r.lo, r.hi);
    m_zoomed = true;
    Repaint();
}

void TChart::UndoZoom()
{
    for (TChartAxis *a : {&BottomAxis(), &LeftAxis(), &RightAxis()})
        a->SetAutomatic(true);
    m_zoomed = false;
    emit UndoZoomed();
    Repaint();
}

void TChart::RenderTo(QPaintDevice *device, int width, int height)
{
    QCPPainter painter(device);
    m_canvas->replot(QCustomPlot::rpImmediateRefresh);  // raises the draw events, sets the layout
    prepareDraw();
    m_canvas->toPainter(&painter, width, height);
}

TChartPrintPainter::TChartPrintPainter() : m_painter(std::make_unique<QCPPainter>()) {}
TChartPrintPainter::~TChartPrintPainter() = default;
QPainter &TChartPrintPainter::Painter() { return *m_painter; }

void TChart::RenderTo(TChartPrintPainter &painter, const QRect &target, QSize layout)
{
    QCPPainter &p = *painter.m_painter;
    if (target.isEmpty() || layout.isEmpty() || !p.isActive())
        return;
    // The layout measures texts at the screen's resolution; a device of
    // another one would draw them at other sizes than measured. There the
    // chart goes in as a picture of the device's own resolution.
    if (p.device()->logicalDpiY() != m_canvas->logicalDpiY()) {
        QImage image(target.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(double(target.width()) / layout.width());
        image.fill(Qt::white);
        RenderTo(&image, layout.width(), layout.height());
        p.drawImage(target, image);
        return;
    }
    m_canvas->replot(QCustomPlot::rpImmediateRefresh);  // raises the draw events
    prepareDraw();
    const QRect screen = m_canvas->viewport();
    m_canvas->layOutAt(layout);
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    p.translate(target.topLeft());
    p.scale(double(target.width()) / layout.width(), double(target.height()) / layout.height());
    p.setMode(QCPPainter::pmVectorized);
    m_canvas->toPainter(&p, layout.width(), layout.height());
    p.setMode(QCPPainter::pmVectorized, false);
    p.restore();
    m_canvas->setViewport(screen);
    m_canvas->replot(QCustomPlot::rpQueuedReplot);
}

QImage TChart::ToImage(QSize size)
{
    if (!size.isValid() || size.isEmpty())
        size = m_canvas->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    RenderTo(&image, size.width(), size.height());
    return image;
}

bool TChart::toggleLegendAt(const QPoint &pos)
{
    TLineSeries *s = m_canvas->legendSeriesAt(pos);
    if (!s || !m_model.LegendCheckBoxes())
        return false;
    s->SetActive(!s->Active());
    emit LegendCheckChanged(s);
    Repaint();
    return true;
}

void TChart::canvasMousePress(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_lastPos = m_dragStart = pos;
    if (event->button() == Qt::LeftButton) {
        if (toggleLegendAt(pos)) {
            emit MousePressed(event->button(), event->modifiers(), pos.x(), pos.y());
            return;
        }
        if (ChartRect().contains(pos)) {
            m_zooming = true;
            if (!m_band)
                m_band = new QRubberBand(QRubberBand::Rectangle, m_canvas);
            m_band->setGeometry(QRect(pos, QSize()));
            m_band->show();
        }
    } else if (event->button() == Qt::RightButton) {
        m_scrolling = true;
    }
    emit MousePressed(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TChart::scrollBy(const QPoint &from, const QPoint &to)
{
    const double dx = XValueAt(from.x()) - XValueAt(to.x());
    TChartAxis &b = BottomAxis();
    b.SetMinMax(b.Minimum() + dx, b.Maximum() + dx);
    // The value axes share their range: one move for both.
    TChartAxis &l = LeftAxis();
    const double dy = YValueAt(from.y(), l) - YValueAt(to.y(), l);
    l.SetMinMax(l.Minimum() + dy, l.Maximum() + dy);
    RightAxis().SetMinMax(l.Minimum(), l.Maximum());
}

void TChart::canvasMouseMove(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_zooming && m_band)
        m_band->setGeometry(QRect(m_dragStart, pos).normalized());
    if (m_scrolling && pos != m_lastPos) {
        scrollBy(m_lastPos, pos);
        emit Scrolled();
        Repaint();
    }
    m_lastPos = pos;
    emit MouseMoved(event->modifiers(), pos.x(), pos.y());
}

void TChart::canvasMouseRelease(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_zooming) {
        m_zooming = false;
        if (m_band)
            m_band->hide();
        const int dx = pos.x() - m_dragStart.x();
        const int dy = pos.y() - m_dragStart.y();
        const int minimum = m_model.MinimumZoomPixels();
        if (std::abs(dx) >= minimum && std::abs(dy) >= minimum) {
            if (dx > 0 && dy > 0)
                ZoomRect(QRect(m_dragStart, pos));
            else
                UndoZoom();
        }
    } else if (event->button() == Qt::RightButton) {
        m_scrolling = false;
    }
    emit MouseReleased(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TChart::canvasResized() { emit Resized(); }

} // namespace platform::chart
