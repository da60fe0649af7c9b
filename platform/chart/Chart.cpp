#include "platform/chart/Chart.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::chart {

namespace {

constexpr int kZoomSteps = 6;           // frames of an animated zoom
constexpr int kOutlineConnectMax = 400; // ribbon edges drawn per point up to this many points

// Ticks and labels of one axis come from our own axis rules.
class LayerTicker : public QCPAxisTicker {
public:
    LayerTicker(TChartAxis *axis, QCPAxis *qaxis) : axis_(axis), qaxis_(qaxis) {}
    void generate(const QCPRange &range, const QLocale &, QChar, int, QVector<double> &ticks,
                  QVector<double> *subTicks, QVector<QString> *tickLabels) override
    {
        const QRect r = qaxis_->axisRect()->rect();
        const bool horizontal = axis_->Horizontal();
        const QFontMetrics fm(qaxis_->tickLabelFont());
        auto extent = [&](const QString &text) {
            const QRect b = fm.boundingRect(QRect(), Qt::TextDontClip, text);
            return horizontal ? b.width() : b.height();
        };
        usedLength_ = horizontal ? r.width() : r.height();
        const AxisTicks t = ComputeAxisTicks(*axis_, range.lower, range.upper, usedLength_, extent);
        axis_->SetCalcIncrement(t.Increment);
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
        const QRect r = qaxis_->axisRect()->rect();
        return (axis_->Horizontal() ? r.width() : r.height()) != usedLength_;
    }

private:
    TChartAxis *axis_;
    QCPAxis *qaxis_;
    int usedLength_ = -1;
};

// Paints one TLineSeries straight from its points: polylines broken at null
// points, a colour change or the visible range; long runs are thinned to the
// first, lowest, highest and last point of each pixel column, which keeps the
// painted shape. In 3D each series is a ribbon in its own depth slice.
class SeriesPlottable : public QCPAbstractPlottable {
public:
    SeriesPlottable(QCPAxis *key, QCPAxis *value, TLineSeries *series)
        : QCPAbstractPlottable(key, value), series_(series)
    {
        setAntialiased(false);
    }
    TLineSeries *series() const { return series_; }
    void setDepth(int front, int back, bool on)
    {
        front_ = front;
        back_ = back;
        view3D_ = on;
    }

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1; }
    QCPRange getKeyRange(bool &found, QCP::SignDomain) const override
    {
        found = series_->Count() > 0;
        return found ? QCPRange(series_->MinXValue(), series_->MaxXValue()) : QCPRange();
    }
    QCPRange getValueRange(bool &found, QCP::SignDomain, const QCPRange &) const override
    {
        found = series_->Count() > 0;
        return found ? QCPRange(series_->MinYValue(), series_->MaxYValue()) : QCPRange();
    }
    void paintLegendIcon(QCPPainter *painter, const QRectF &rect) const { drawLegendIcon(painter, rect); }
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override
    {
        QPen pen(ToQColor(series_->SeriesColor()), std::clamp(series_->LineWidth(), 1, 3), series_->PenStyle());
        painter->setPen(pen);
        const double y = rect.center().y();
        painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    }

protected:
    QRect clipRect() const override
    {
        QRect r = QCPAbstractPlottable::clipRect();
        if (view3D_)
            r.adjust(0, -back_, back_, 0);
        return r;
    }

    void draw(QCPPainter *painter) override
    {
        const std::vector<ChartPoint> &pts = series_->Points();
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
        const TColor own = series_->SeriesColor();

        std::vector<QPointF> run;
        run.reserve(std::min<size_t>(to - from, size_t(area.width()) * 4 + 16));
        TColor runColor = own;

        // Pixel-column bucket for thinning.
        bool bucketOpen = false;
        int bucketCol = 0;
        QPointF bFirst, bLast, bMin, bMax;
        size_t iMin = 0, iMax = 0;
        auto flushBucket = [&]() {
            if (!bucketOpen)
                return;
            run.push_back(bFirst);
            const QPointF &a = iMin < iMax ? bMin : bMax;
            const QPointF &b = iMin < iMax ? bMax : bMin;
            if (a != run.back())
                run.push_back(a);
            if (b != run.back())
                run.push_back(b);
            if (bLast != run.back())
                run.push_back(bLast);
            bucketOpen = false;
        };
        auto flushRun = [&]() {
            flushBucket();
            if (run.size() >= 2)
                paintRun(painter, run, runColor);
            run.clear();
        };

        bool prevValid = false;
        QPointF prevPixel;
        for (size_t i = from; i < to; ++i) {
            const ChartPoint &p = pts[i];
            if (p.IsNull()) {
                flushRun();
                prevValid = false;
                continue;
            }
            const QPointF px(kx->coordToPixel(p.X), vy->coordToPixel(p.Y));
            const TColor c = p.Color == clTeeColor ? own : p.Color;
            if (!prevValid) {
                runColor = c;
            } else if (c != runColor) {
                // A segment takes the colour of the point it leads to.
                flushRun();
                run.push_back(prevPixel);
                runColor = c;
            }
            if (thin) {
                const int col = int(std::floor(px.x()));
                if (bucketOpen && col == bucketCol) {
                    bLast = px;
                    if (px.y() < bMin.y()) { bMin = px; iMin = i; }
                    if (px.y() > bMax.y()) { bMax = px; iMax = i; }
                } else {
                    flushBucket();
                    bucketOpen = true;
                    bucketCol = col;
                    bFirst = bLast = bMin = bMax = px;
                    iMin = iMax = i;
                }
            } else {
                run.push_back(px);
            }
            prevValid = true;
            prevPixel = px;
        }
        flushRun();
    }

private:
    void paintRun(QCPPainter *painter, const std::vector<QPointF> &run, TColor color)
    {
        const QColor qc = ToQColor(color);
        if (!view3D_) {
            QPen pen(qc, series_->LineWidth(), series_->PenStyle());
            pen.setCosmetic(series_->LineWidth() <= 1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::BevelJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(run.data(), int(run.size()));
            return;
        }
        const QPointF f(front_, -front_), b(back_, -back_);
        QPolygonF ribbon;
        ribbon.reserve(int(run.size() * 2));
        for (const QPointF &p : run)
            ribbon << p + f;
        for (auto it = run.rbegin(); it != run.rend(); ++it)
            ribbon << *it + b;
        painter->setBrush(qc);
        painter->setPen(series_->OutlineVisible() ? QPen(Qt::black, 0) : QPen(Qt::NoPen));
        painter->drawPolygon(ribbon, Qt::WindingFill);
        if (series_->OutlineVisible() && run.size() <= size_t(kOutlineConnectMax)) {
            for (const QPointF &p : run)
                painter->drawLine(p + f, p + b);
        }
    }

    TLineSeries *series_;
    int front_ = 0, back_ = 0;
    bool view3D_ = false;
};

// A legend entry with a check box in front: ticked while its series is active.
class CheckLegendItem : public QCPPlottableLegendItem {
public:
    CheckLegendItem(QCPLegend *legend, SeriesPlottable *plottable, bool checkBox)
        : QCPPlottableLegendItem(legend, plottable), check_(checkBox)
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
        if (check_) {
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
        if (check_)
            w += checkRect().width() + 5;
        const int h = std::max(fm.height(), icon.height());
        return QSize(w + mMargins.left() + mMargins.right(), h + mMargins.top() + mMargins.bottom());
    }

private:
    bool check_;
};

// The frame of the 3D box: back wall and the edges leading to it.
class DepthWalls : public QCPLayerable {
public:
    DepthWalls(QCustomPlot *plot, QCPAxisRect *rect) : QCPLayerable(plot, QStringLiteral("grid")), rect_(rect) {}
    void setDepth(int depth, bool on)
    {
        depth_ = depth;
        on_ = on;
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        applyAntialiasingHint(painter, false, QCP::aeOther);
    }
    void draw(QCPPainter *painter) override
    {
        if (!on_)
            return;
        const QRect r = rect_->rect();
        const QPoint d(depth_, -depth_);
        painter->setPen(QPen(QColor(128, 128, 128), 0));
        painter->setBrush(QColor(245, 245, 245));
        painter->drawPolygon(QPolygon({r.bottomLeft(), r.bottomLeft() + d, r.bottomRight() + d, r.bottomRight()}));
        painter->drawPolygon(QPolygon({r.topLeft(), r.topLeft() + d, r.bottomLeft() + d, r.bottomLeft()}));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(r.topLeft() + d, r.size() - QSize(1, 1)));
        painter->drawLine(r.topRight(), r.topRight() + d);
    }

private:
    QCPAxisRect *rect_;
    int depth_ = 0;
    bool on_ = false;
};

} // namespace

// The QCustomPlot that paints the model; it takes over the mouse so that the
// chart's own zoom and scroll rules apply.
class ChartCanvas : public QCustomPlot {
public:
    ChartCanvas(TChart *chart) : QCustomPlot(chart), chart_(chart)
    {
        setInteractions(QCP::Interactions());
        setAutoAddPlottableToLegend(false);
        setNoAntialiasingOnDrag(true);
        setAntialiasedElements(QCP::aeNone);
        setNotAntialiasedElements(QCP::aeAll);
        setAntialiasedElement(QCP::aeAxes, false);
        rect_ = axisRect();
        title_ = new QCPTextElement(this, QString(), QFont(font().family(), font().pointSize() + 1, QFont::Bold));
        rect_->insetLayout()->take(legend);
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        legend->setWrap(0);
        legend->setBorderPen(QPen(QColor(128, 128, 128), 0));
        legend->setIconSize(22, 10);
        legend->setRowSpacing(0);
        legend->setColumnSpacing(10);
        legend->setMargins(QMargins(6, 3, 6, 3));
        plotLayout()->simplify();
        walls_ = new DepthWalls(this, rect_);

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
                    replot(QCustomPlot::rpQueuedReplot);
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
        connect(this, &QCustomPlot::beforeReplot, this, [this]() { chart_->prepareDraw(); });
        connect(this, &QCustomPlot::afterReplot, this, [this]() { emit chart_->AfterDraw(); });
    }

    // Makes the widgets of QCustomPlot match the model.
    void sync()
    {
        TChartModel &m = chart_->Model();
        syncAxis(xAxis, m.BottomAxis(), 1.0 / 86400.0);
        syncAxis(yAxis, m.LeftAxis(), 0.001);
        syncAxis(yAxis2, m.RightAxis(), 0.001);
        yAxis2->setTickLabels(true);

        // Series: one plottable per attached series, in list order.
        std::vector<SeriesPlottable *> keep;
        for (TLineSeries *s : m.SeriesList()) {
            auto it = plottables_.find(s);
            SeriesPlottable *p;
            if (it == plottables_.end()) {
                p = new SeriesPlottable(xAxis, yAxis, s);
                plottables_[s] = p;
            } else {
                p = it->second;
            }
            keep.push_back(p);
        }
        const QRect area = rect_->rect();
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
        walls_->setDepth(depth, m.View3D());
        rect_->setMinimumMargins(m.View3D() ? QMargins(10, depth + 8, depth + 10, 10) : QMargins(10, 10, 10, 10));

        if (m.Generation() != layoutGeneration_) {
            layoutGeneration_ = m.Generation();
            rebuildLayout();
        }
        plotLayout()->setMargins(QMargins(std::max(0, width() * m.MarginLeft() / 100), 2, 6, 2));
    }

    void rebuildLayout()
    {
        TChartModel &m = chart_->Model();
        const QList<QCPLayoutElement *> present = plotLayout()->elements(false);
        for (QCPLayoutElement *e : {static_cast<QCPLayoutElement *>(title_), static_cast<QCPLayoutElement *>(legend),
                                    static_cast<QCPLayoutElement *>(rect_)})
            if (present.contains(e))
                plotLayout()->take(e);
        plotLayout()->simplify();
        legend->clearItems();
        int row = 0;
        title_->setText(m.Title());
        if (!m.Title().isEmpty())
            plotLayout()->addElement(row++, 0, title_);
        const bool legendShown = m.LegendVisible();
        if (legendShown) {
            for (TLineSeries *s : m.SeriesList())
                if (s->ShowInLegend())
                    legend->addItem(new CheckLegendItem(legend, plottables_[s], m.LegendCheckBoxes()));
        }
        legend->setVisible(legendShown && legend->itemCount() > 0);
        if (m.LegendAlignment() == LegendPosition::Top)
            wrapLegendToWidth();
        else
            legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
        if (legend->visible() && m.LegendAlignment() == LegendPosition::Top) {
            plotLayout()->addElement(row++, 0, legend);
        }
        plotLayout()->addElement(row, 0, rect_);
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
        int used = 0, perRow = 0;
        for (int i = 0; i < legend->itemCount(); ++i) {
            const int w = legend->item(i)->minimumOuterSizeHint().width() + (i > 0 ? legend->columnSpacing() : 0);
            if (i > 0 && used + w > room)
                break;
            used += w;
            ++perRow;
        }
        const int wrap = perRow >= legend->itemCount() ? 0 : std::max(1, perRow);
        if (wrap != legend->wrap() || legend->fillOrder() != QCPLayoutGrid::foColumnsFirst) {
            legend->setWrap(wrap);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        }
    }

    void removeSeries(TLineSeries *s)
    {
        auto it = plottables_.find(s);
        if (it == plottables_.end())
            return;
        SeriesPlottable *p = it->second;
        plottables_.erase(it);
        if (legend->hasItemWithPlottable(p))
            legend->removeItem(legend->itemWithPlottable(p));
        removePlottable(p);
        layoutGeneration_ = ~0u;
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
    void mousePressEvent(QMouseEvent *e) override { chart_->canvasMousePress(e); }
    void mouseMoveEvent(QMouseEvent *e) override { chart_->canvasMouseMove(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { chart_->canvasMouseRelease(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->ignore(); }
    void resizeEvent(QResizeEvent *e) override
    {
        if (legend->visible() && chart_->Model().LegendAlignment() == LegendPosition::Top)
            wrapLegendToWidth();
        QCustomPlot::resizeEvent(e);
        chart_->canvasResized();
    }

private:
    void syncAxis(QCPAxis *q, TChartAxis &a, double minSpan)
    {
        q->setVisible(a.Visible());
        // One set of horizontal grid lines: the left axis's, or the right's when
        // the left one is hidden.
        const TChartModel &m = chart_->Model();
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
    QCPAxisRect *rect_ = nullptr;

private:
    TChart *chart_;
    QCPTextElement *title_;
    DepthWalls *walls_;
    std::map<TLineSeries *, SeriesPlottable *> plottables_;
    unsigned layoutGeneration_ = ~0u;
};

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new ChartCanvas(this);
    layout->addWidget(canvas_);
    model_.SetChangeHandler([this]() { Repaint(); });
    model_.SetSeriesRemovedHandler([this](TLineSeries *s) { canvas_->removeSeries(s); });
    setMouseTracking(false);
}

TChart::~TChart()
{
    model_.SetChangeHandler(nullptr);
    model_.SetSeriesRemovedHandler(nullptr);
}

QWidget *TChart::Canvas() const { return canvas_; }

QRect TChart::LegendItemRect(const TLineSeries *series) const { return canvas_->legendRectOf(series); }

void TChart::Repaint() { canvas_->replot(QCustomPlot::rpQueuedReplot); }

void TChart::RepaintNow() { canvas_->replot(QCustomPlot::rpImmediateRefresh); }

void TChart::prepareDraw()
{
    model_.ApplyAutomaticRanges();
    emit BeforeDrawAxes();
    canvas_->sync();
    emit BeforeDrawSeries();
    canvas_->sync();
}

QRect TChart::ChartRect() const { return canvas_->rect_->rect(); }

double TChart::XValueAt(int px) const
{
    const QRect r = ChartRect();
    const TChartAxis &a = model_.BottomAxis();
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
    const TChartAxis &a = model_.BottomAxis();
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
    const int steps = model_.AnimatedZoom() && isVisible() ? kZoomSteps : 1;
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        for (const Target &t : targets)
            t.axis->SetMinMax(t.lo0 + (t.lo1 - t.lo0) * f, t.hi0 + (t.hi1 - t.hi0) * f);
        if (i < steps)
            RepaintNow();
    }
    zoomed_ = true;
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
    zoomed_ = true;
    Repaint();
}

void TChart::UndoZoom()
{
    for (TChartAxis *a : {&BottomAxis(), &LeftAxis(), &RightAxis()})
        a->SetAutomatic(true);
    zoomed_ = false;
    emit UndoZoomed();
    Repaint();
}

void TChart::RenderTo(QPaintDevice *device, int width, int height)
{
    QCPPainter painter(device);
    canvas_->replot(QCustomPlot::rpImmediateRefresh);  // raises the draw events, sets the layout
    prepareDraw();
    canvas_->toPainter(&painter, width, height);
}

QImage TChart::ToImage(QSize size)
{
    if (!size.isValid() || size.isEmpty())
        size = canvas_->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    RenderTo(&image, size.width(), size.height());
    return image;
}

bool TChart::toggleLegendAt(const QPoint &pos)
{
    TLineSeries *s = canvas_->legendSeriesAt(pos);
    if (!s || !model_.LegendCheckBoxes())
        return false;
    s->SetActive(!s->Active());
    emit LegendCheckChanged(s);
    Repaint();
    return true;
}

void TChart::canvasMousePress(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    lastPos_ = dragStart_ = pos;
    if (event->button() == Qt::LeftButton) {
        if (toggleLegendAt(pos)) {
            emit MousePressed(event->button(), event->modifiers(), pos.x(), pos.y());
            return;
        }
        if (ChartRect().contains(pos)) {
            zooming_ = true;
            if (!band_)
                band_ = new QRubberBand(QRubberBand::Rectangle, canvas_);
            band_->setGeometry(QRect(pos, QSize()));
            band_->show();
        }
    } else if (event->button() == Qt::RightButton) {
        scrolling_ = true;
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
    if (zooming_ && band_)
        band_->setGeometry(QRect(dragStart_, pos).normalized());
    if (scrolling_ && pos != lastPos_) {
        scrollBy(lastPos_, pos);
        emit Scrolled();
        Repaint();
    }
    lastPos_ = pos;
    emit MouseMoved(event->modifiers(), pos.x(), pos.y());
}

void TChart::canvasMouseRelease(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && zooming_) {
        zooming_ = false;
        if (band_)
            band_->hide();
        const int dx = pos.x() - dragStart_.x();
        const int dy = pos.y() - dragStart_.y();
        const int minimum = model_.MinimumZoomPixels();
        if (std::abs(dx) >= minimum && std::abs(dy) >= minimum) {
            if (dx > 0 && dy > 0)
                ZoomRect(QRect(dragStart_, pos));
            else
                UndoZoom();
        }
    } else if (event->button() == Qt::RightButton) {
        scrolling_ = false;
    }
    emit MouseReleased(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TChart::canvasResized() { emit Resized(); }

} // namespace platform::chart
