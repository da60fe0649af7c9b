// The picture layer: what the recording paint engine keeps of a chart, the
// WMF and EMF files made of it as independent readers draw them (compared
// with the bitmap of the same chart), long polylines and polygons in 16-bit
// records, and the JPEG and bitmap files as ImageMagick reads them.
#include "platform/chart/Chart.h"
#include "platform/chart/ChartPictures.h"
#include "platform/Format.h"
#include "platform/gui/JpegWriter.h"
#include "platform/gui/MetafileWriters.h"
#include "platform/gui/PictureFiles.h"
#include "platform/gui/VectorPicture.h"
#include "tests/common/PictureReaders.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace platform::chart;
using platform::gui::PictureItem;
using platform::gui::VectorPicture;

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kLime(0, 255, 0);

// A chart of two curves over two days with a dashed limit line, titles on
// both value axes and a legend, shown at 700 x 450.
struct PictureChart {
    PictureChart()
    {
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        chart.resize(700, 450);
        chart.Model().SetTitle(QStringLiteral("Verlaufsdiagramm"));
        chart.Model().SetAnimatedZoom(false);
        for (TLineSeries *s : {&temperature, &humidity, &limit})
            s->SetParentChart(&chart.Model());
        limit.SetShowInLegend(false);
        limit.SetPenStyle(Qt::DashLine);
        limit.SetLineWidth(2);
        std::vector<ChartPoint> t, h;
        for (int i = 0; i <= 2880; ++i) {
            t.push_back({45000 + i / 1440.0, 20 + 5 * std::sin(i / 150.0), clTeeColor});
            h.push_back({45000 + i / 1440.0, 40 + 10 * std::cos(i / 100.0), clTeeColor});
        }
        temperature.AddPoints(t);
        humidity.AddPoints(h);
        limit.AddPoints({{45000, 23, clTeeColor}, {45002, 23, clTeeColor}});
        temperature.SetLineWidth(2);
        humidity.SetLineWidth(2);
        chart.BottomAxis().SetDateTime(true);
        chart.BottomAxis().SetDateTimeFormat(QStringLiteral("hh:mm:ss\rdd.mm.yy"));
        chart.BottomAxis().SetLabelsMultiLine(true);
        chart.LeftAxis().SetTitle(QStringLiteral("Temperatur/°C"));
        chart.RightAxis().SetTitle(QStringLiteral("Feuchte"));
        chart.show();
        chart.RepaintNow();
    }
    void threeD()
    {
        chart.Model().SetView3D(true);
        temperature.SetLineWidth(0);
        humidity.SetLineWidth(0);
    }
    void zoom()
    {
        chart.BottomAxis().SetMinMax(45000.3, 45000.9);
        chart.LeftAxis().SetMinMax(17, 45);
    }
    TChart chart;
    TLineSeries temperature{QStringLiteral("Ti/°C"), clRed};
    TLineSeries humidity{QStringLiteral("rF/%r.F."), clBlue};
    TLineSeries limit{QStringLiteral("limit"), clLime};
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QImage renderWmfAtSize(const QString &path, QSize size, const QTemporaryDir &dir)
{
    const QString png = dir.filePath(QStringLiteral("wmf.png"));
    test_common::RunReader(QStringLiteral("wmf2gd"),
                           {QStringLiteral("-t"), QStringLiteral("png"),
                            QStringLiteral("--maxwidth=%1").arg(size.width()),
                            QStringLiteral("--maxheight=%1").arg(size.height()), QStringLiteral("--maxsize"),
                            QStringLiteral("-o"), png, path});
    return QImage(png);
}

// The picture below the legend band (the top 12 %): a reader draws the thin
// legend symbols smoothed into lighter shades than the chart's own pixels.
QImage belowLegend(const QImage &image)
{
    const int top = image.height() * 12 / 100;
    return image.copy(0, top, image.width(), image.height() - top);
}

// The colour's pixels lie where the bitmap has them: same centre and extent
// (within 3 % of the picture) and about as many.
void expectSameSpread(const QImage &bitmapWhole, const QImage &renderWhole, const QColor &colour, const char *what)
{
    const QImage bitmap = belowLegend(bitmapWhole), render = belowLegend(renderWhole);
    const test_common::ColourSpread b = test_common::SpreadOf(bitmap, colour);
    const test_common::ColourSpread r = test_common::SpreadOf(render, colour);
    ASSERT_GT(b.Count, 100) << what;
    ASSERT_GT(r.Count, 0) << what << ": the render shows none of the colour";
    const double share = double(r.Count) / (double(render.width()) * render.height()) /
                         (double(b.Count) / (double(bitmap.width()) * bitmap.height()));
    EXPECT_GT(share, 0.4) << what;
    EXPECT_LT(share, 2.5) << what;
    for (auto [x, y, name] : {std::tuple{b.CentreX, r.CentreX, "centre x"}, std::tuple{b.CentreY, r.CentreY, "centre y"},
                              std::tuple{b.Left, r.Left, "left"}, std::tuple{b.Right, r.Right, "right"},
                              std::tuple{b.Top, r.Top, "top"}, std::tuple{b.Bottom, r.Bottom, "bottom"}})
        EXPECT_NEAR(x, y, 0.03) << what << ' ' << name;
}

// The records of a placeable WMF: function number and parameter words.
struct WmfRecord {
    uint16_t function;
    QByteArray params;
};
std::vector<WmfRecord> wmfRecords(const QByteArray &file)
{
    std::vector<WmfRecord> out;
    qsizetype at = 22 + 18;  // placeable header, then the metafile header
    while (at + 6 <= file.size()) {
        uint32_t words;
        uint16_t function;
        std::memcpy(&words, file.constData() + at, 4);
        std::memcpy(&function, file.constData() + at + 4, 2);
        if (words < 3 || at + qsizetype(words) * 2 > file.size())
            break;
        out.push_back({function, file.mid(at + 6, qsizetype(words) * 2 - 6)});
        if (function == 0)
            break;
        at += qsizetype(words) * 2;
    }
    return out;
}

constexpr uint16_t kMetaPolyline = 0x0325, kMetaPolygon = 0x0324, kMetaExtTextOut = 0x0A32;

} // namespace

TEST(VectorPictureTest, TheChartIsRecordedAsLinesAndTexts)
{
    PictureChart c;
    const VectorPicture picture = ChartVectorPicture(c.chart);
    EXPECT_EQ(picture.Size, QSize(700, 450));
    // Each curve is one long polyline in its colour, not pixels.
    auto longestLine = [&](const QColor &colour) {
        qsizetype longest = 0;
        for (const PictureItem &item : picture.Items)
            if (item.Type == PictureItem::Kind::Polyline && picture.Pens[size_t(item.Pen)].Color == colour)
                longest = std::max(longest, item.Points.size());
        return longest;
    };
    EXPECT_GT(longestLine(kRed), 500);
    EXPECT_GT(longestLine(kBlue), 500);
    EXPECT_EQ(picture.Count(PictureItem::Kind::Image), 0);
    // Texts stay texts: the title, the legend, the axis titles (the left one
    // reading upwards, the right one downwards) and the time labels.
    std::map<QString, int> escapement;
    for (const PictureItem &item : picture.Items)
        if (item.Type == PictureItem::Kind::Text) {
            escapement[item.Text] = picture.Fonts[size_t(item.Font)].Escapement;
            int sum = 0;
            for (int a : item.Advances)
                sum += a;
            EXPECT_GT(sum, 0) << item.Text.toStdString();
        }
    for (const char *text : {"Verlaufsdiagramm", "Ti/°C", "rF/%r.F.", "Feuchte", "00:00:00"})
        EXPECT_TRUE(escapement.count(QString::fromUtf8(text))) << text;
    EXPECT_EQ(escapement[QStringLiteral("Temperatur/°C")], 900);
    EXPECT_EQ(escapement[QStringLiteral("Feuchte")], 2700);
    EXPECT_EQ(escapement[QStringLiteral("Verlaufsdiagramm")], 0);
    // The curves are clipped to the plot.
    EXPECT_GT(picture.Count(PictureItem::Kind::Clip), 0);
}

TEST(VectorPictureTest, ReadersDrawTheMetafilesAsTheBitmapShowsTheChart)
{
    SKIP_WITHOUT_READER("wmf2gd");
    SKIP_WITHOUT_READER("inkscape");
    struct Case {
        const char *name;
        bool threeD, zoomed;
    } cases[] = {{"2D", false, false}, {"3D", true, false}, {"zoomed", false, true}, {"3D zoomed", true, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        PictureChart c;
        if (k.threeD)
            c.threeD();
        if (k.zoomed)
            c.zoom();
        c.chart.RepaintNow();
        const QImage bitmap = ChartBitmap(c.chart);
        const VectorPicture picture = ChartVectorPicture(c.chart);
        QString error;
        const QByteArray wmf = platform::gui::WmfBytes(picture, &error);
        ASSERT_FALSE(wmf.isEmpty()) << error.toStdString();
        const QByteArray emf = platform::gui::EmfBytes(picture, &error);
        ASSERT_FALSE(emf.isEmpty()) << error.toStdString();
        QTemporaryDir dir;
        const QImage wmfRender = renderWmfAtSize(writeFile(dir, QStringLiteral("c.wmf"), wmf), bitmap.size(), dir);
        const QImage emfRender = test_common::RenderEmf(writeFile(dir, QStringLiteral("c.emf"), emf), bitmap.width(), dir);
        ASSERT_FALSE(wmfRender.isNull());
        ASSERT_FALSE(emfRender.isNull());
        EXPECT_NEAR(double(wmfRender.height()) / wmfRender.width(), double(bitmap.height()) / bitmap.width(), 0.02);
        EXPECT_NEAR(double(emfRender.height()) / emfRender.width(), double(bitmap.height()) / bitmap.width(), 0.02);
        for (auto [render, reader] : {std::pair{&wmfRender, "wmf2gd"}, std::pair{&emfRender, "inkscape"}}) {
            expectSameSpread(bitmap, *render, kRed, reader);
            expectSameSpread(bitmap, *render, kBlue, reader);
            // The dark of texts, axes and ticks.
            const double darkBitmap = test_common::ColourShare(bitmap, Qt::black, 90);
            const double darkRender = test_common::ColourShare(*render, Qt::black, 90);
            EXPECT_GT(darkRender, darkBitmap * 0.3) << reader;
            EXPECT_LT(darkRender, darkBitmap * 3.0) << reader;
        }
    }
}

TEST(VectorPictureTest, PolylinesAndPolygonsLongerThanAWmfRecordAreSplitNotCut)
{
    SKIP_WITHOUT_READER("wmf2gd");
    // A zig-zag of 100000 points, and a filled shape of 40000 corners whose
    // top edge is a fine zig-zag (no two corners in a row round to the same
    // pixel), on a white page as the chart has.
    const QSize size(800, 600);
    platform::gui::VectorPictureDevice device(size);
    QPolygonF zigzag, shape;
    for (int i = 0; i < 100000; ++i)
        zigzag << QPointF(20 + i * 0.0076, 100 + (i % 2 ? 40 : 0) + (i % 1000) * 0.01);
    for (int i = 0; i < 40000; ++i)
        shape << QPointF(100 + i * 0.015, 300 + (i % 2 ? 3 : 0) + 60 * std::sin(i / 4000.0));
    shape << QPointF(700, 550) << QPointF(100, 550);
    {
        QPainter p(&device);
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        p.setPen(QPen(kRed, 1));
        p.drawPolyline(zigzag);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(shape);
    }
    QString error;
    const QByteArray wmf = platform::gui::WmfBytes(device.Picture(), &error);
    ASSERT_FALSE(wmf.isEmpty()) << error.toStdString();

    // The polyline comes in records of at most 32767 points, each starting
    // where the one before ended, all points there.
    std::vector<QPolygon> parts;
    for (const WmfRecord &r : wmfRecords(wmf)) {
        if (r.function != kMetaPolyline)
            continue;
        int16_t n;
        std::memcpy(&n, r.params.constData(), 2);
        ASSERT_GT(n, 0);
        QPolygon part;
        for (int i = 0; i < n; ++i) {
            int16_t xy[2];
            std::memcpy(xy, r.params.constData() + 2 + 4 * i, 4);
            part << QPoint(xy[0], xy[1]);
        }
        parts.push_back(part);
    }
    ASSERT_GE(parts.size(), 4u);
    qsizetype points = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_LE(parts[i].size(), 32767);
        points += parts[i].size();
        if (i > 0) {
            EXPECT_EQ(parts[i].first(), parts[i - 1].last());
        }
    }
    // Rounded to pixels the zig-zag keeps every point (no two in a row equal).
    EXPECT_EQ(points - qsizetype(parts.size() - 1), zigzag.size());

    // The shape is filled in pieces, each a record of its own, and the reader
    // fills as much of the picture as the painter does.
    int polygons = 0;
    for (const WmfRecord &r : wmfRecords(wmf))
        if (r.function == kMetaPolygon) {
            int16_t n;
            std::memcpy(&n, r.params.constData(), 2);
            EXPECT_LE(n, 32767);
            ++polygons;
        }
    EXPECT_GE(polygons, 2);
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(Qt::white);
    ASSERT_GT(shape.size(), 32767);
    {
        QPainter p(&painted);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(shape);
    }
    QTemporaryDir dir;
    const QImage render = renderWmfAtSize(writeFile(dir, QStringLiteral("long.wmf"), wmf), size, dir);
    ASSERT_FALSE(render.isNull());
    EXPECT_NEAR(test_common::ColourShare(render, kBlue), test_common::ColourShare(painted, kBlue), 0.01);
}

TEST(VectorPictureTest, JpegIsBaselineQualityNinetyColourAndBmpIsThePicture)
{
    SKIP_WITHOUT_READER("identify");
    PictureChart c;
    const QImage bitmap = ChartBitmap(c.chart);
    QString error;
    const QByteArray jpeg = platform::gui::JpegBytes(bitmap, platform::gui::kJpegDefaultQuality, &error);
    ASSERT_FALSE(jpeg.isEmpty()) << error.toStdString();
    // Baseline: a start-of-frame 0 marker, no progressive or extended one.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_TRUE(jpeg.contains(QByteArray("\xFF\xC0", 2)));
    for (const char *other : {"\xFF\xC1", "\xFF\xC2"})
        EXPECT_FALSE(jpeg.contains(QByteArray(other, 2)));
    QTemporaryDir dir;
    const QString jpegInfo = test_common::IdentifyVerbose(writeFile(dir, QStringLiteral("c.jpg"), jpeg));
    for (const char *line : {"Format: JPEG", "Geometry: 700x450+0+0", "Quality: 90", "Interlace: None",
                             "Colorspace: sRGB", "Type: TrueColor"})
        EXPECT_TRUE(jpegInfo.contains(QLatin1String(line))) << line << "\n" << jpegInfo.toStdString();

    const QByteArray bmp = platform::gui::BmpBytes(bitmap);
    const QString bmpPath = writeFile(dir, QStringLiteral("c.bmp"), bmp);
    const QString bmpInfo = test_common::IdentifyVerbose(bmpPath);
    for (const char *line : {"Format: BMP", "Geometry: 700x450+0+0", "Type: TrueColor", "Compression: None"})
        EXPECT_TRUE(bmpInfo.contains(QLatin1String(line))) << line << "\n" << bmpInfo.toStdString();
    EXPECT_EQ(QImage(bmpPath).convertToFormat(QImage::Format_RGB32), bitmap.convertToFormat(QImage::Format_RGB32));
}
