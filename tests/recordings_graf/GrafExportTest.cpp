// The measurement window's picture export, offscreen: the save dialog and the
// type chosen by the file's extension, each written file as an independent
// reader sees it, the chart exported as the screen shows it (legend hidden,
// 3D), the clipboard copies, and a file that cannot be written.
#include "GrafTestSupport.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartPictures.h"
#include "recordings/GrafTabForm.h"
#include "tests/common/PictureReaders.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>

#include <cmath>
#include <cstring>

using namespace recordings;
using namespace graf_fixtures;

namespace {

// Exports one chart through the window's own menu actions and compares the results with a grab of
// the chart's canvas. SaveAs plants a responder that takes the place of the user in the save
// dialog, triggers the export and returns how the dialog had been set up. Written files are judged
// by their first bytes, by pixel comparison where Qt can read them, and by outside programs where
// these are installed; on a machine without them those checks are skipped and the rest still runs.
class GrafExport : public GrafWindowTest {
protected:
    void SetUp() override
    {
        GrafWindowTest::SetUp();
        // The save dialog is expected to start in the Measure folder below DataDir, so DataDir
        // points to the test's own tree and the folder is created in advance. Pictures go to a
        // separate folder, out, whose contents can then be compared before and after an export.
        platform::App().DataDir = Path(QStringLiteral("data/"));
        QDir().mkpath(Path(QStringLiteral("data/Measure")));
        QDir().mkpath(Path(QStringLiteral("out")));
    }
    // Two days of temperature and humidity, shown.
    TGrafTabForm *OpenChart()
    {
        // Temperature swings between 12 and 28 and humidity between 35 and 65, each for more than
        // one full wave, so both curves leave enough of their colour in the picture for the share
        // comparisons.
        std::vector<std::vector<double>> values;
        for (int i = 0; i < 600; ++i)
            values.push_back({20.0 + 8.0 * std::sin(i / 40.0), 50.0 + 15.0 * std::cos(i / 60.0), 0});
        TGrafTabForm *w =
            OpenWindow(WriteRecords(QStringLiteral("pic.dbf"), ReadOutFields(true, false), values), true);
        w->ChartMeas->RepaintNow();
        return w;
    }
    // "Speichern unter ..." answered with the path; the dialog as it was asked.
    struct Asked {
        QString directory;
        QStringList filters;
        QString defaultSuffix;
        bool confirmOverwrite = false;
        bool save = false;
    };
    // An empty path plays the user's Cancel, since the responder then returns false. The responder
    // refers to locals of this call, so each further export through the dialog has to go through
    // SaveAs again, which replaces it.
    static Asked SaveAs(TGrafTabForm *w, const QString &path, const QString &filter = QString())
    {
        Asked asked;
        w->SaveDialogResponder = [&](QFileDialog &d, QString &chosen) {
            asked = {QDir(d.directory()).absolutePath(), d.nameFilters(), d.defaultSuffix(),
                     !d.testOption(QFileDialog::DontConfirmOverwrite), d.acceptMode() == QFileDialog::AcceptSave};
            // Selected only to show that it has no effect; the result must follow from the
            // extension of the path alone.
            if (!filter.isEmpty())
                d.selectNameFilter(filter);
            chosen = path;
            return !path.isEmpty();
        };
        w->Action(QStringLiteral("ExportDatei"))->trigger();
        return asked;
    }
    // Hidden entries are listed as well, so a temporary file left behind by an export would show
    // up in a comparison.
    static QStringList Entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Converted to a format without alpha, so that the grab can be compared with pictures read
    // back from files.
    static QImage Screen(TGrafTabForm *w) { return w->ChartMeas->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The share of pixels two pictures of one size differ in clearly (1 for
// different sizes), seen at a quarter of their size: a picture rendered off
// the screen and the screen's own painting differ in the smoothing of texts
// and slanted lines and in the phase of dotted lines, not in what they show.
double Differing(const QImage &a, const QImage &b)
{
    // A picture that could not be loaded is null and counts as entirely different, so a missing or
    // unreadable file fails the upper bounds instead of passing them.
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QSize small = a.size() / 4;
    auto shrink = [&small](const QImage &i) {
        return i.convertToFormat(QImage::Format_RGB32).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage x = shrink(a), y = shrink(b);
    long long n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            // One channel that is off by more than 48 of 255 is enough to count the pixel, and it
            // counts once however many channels differ.
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++n;
        }
    return double(n) / (double(x.width()) * x.height());
}
// The upper bound for "the same picture". For a chart of 800 by 600, compared at 200 by 150, fewer
// than 300 of the 30000 pixels may differ.
constexpr double kSmoothing = 0.01;

// Data too short to hold the magic at that offset gives false without being read: " EMF" at 40
// needs at least 44 bytes.
bool StartsWith(const QByteArray &bytes, const char *magic, int at = 0)
{
    const int n = int(std::strlen(magic));
    return bytes.size() >= at + n && std::memcmp(bytes.constData() + at, magic, size_t(n)) == 0;
}

} // namespace

TEST_F(GrafExport, TheExtensionAloneChoosesThePictureAndOthersAreRefused)
{
    TGrafTabForm *w = OpenChart();
    const QString out = Path(QStringLiteral("out/"));
    // Grabbed once before the first export; nothing in the loop changes the chart, so it serves as
    // the reference for all rows.
    const QImage screen = Screen(w);
    struct Case {
        const char *name;
        const char *filter;   // the entry the user chose in the dialog: plays no part
        const char *refused;  // the message, or nullptr when the file is written
    };
    // Upper case is accepted, as in "Chart.BMP", but "jpeg" is not taken for "jpg". Only the last
    // extension counts, so "chart.bmp.txt" is refused as .txt. Some rows select a filter that
    // contradicts the name, to show that the name wins.
    const Case cases[] = {
        {"Chart.BMP", "JPEG (*.jpg)", nullptr},
        {"chart.wmf", "", nullptr},
        {"chart.EMF", "Bitmap (*.bmp)", nullptr},
        {"chart.jpg", "", nullptr},
        {"chart.jpeg", "JPEG (*.jpg)", "Unzulässige Dateierweiterung .jpeg !"},
        {"chart.png", "", "Unzulässige Dateierweiterung .png !"},
        {"chart.bmp.txt", "", "Unzulässige Dateierweiterung .txt !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::gui::ClearAskedMessages();
        // Emptied for each row, so that the picture found in the clipboard after the JPEG export
        // cannot stem from something copied earlier.
        QGuiApplication::clipboard()->clear();
        const QString path = out + QString::fromLatin1(c.name);
        const Asked asked = SaveAs(w, path, QString::fromLatin1(c.filter));
        EXPECT_EQ(asked.directory, QDir(Path(QStringLiteral("data/Measure"))).absolutePath());
        EXPECT_EQ(asked.filters, (QStringList{QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("MetaFile (*.wmf)"),
                                               QStringLiteral("Enhanced Metafile (*.emf)"), QStringLiteral("JPEG (*.jpg)")}));
        EXPECT_EQ(asked.defaultSuffix, QStringLiteral("bmp"));
        EXPECT_TRUE(asked.confirmOverwrite);
        EXPECT_TRUE(asked.save);
        // A refusal comes as exactly one message that names the extension, and no file may appear
        // under the chosen path.
        if (c.refused) {
            ASSERT_EQ(MessagesAsked(), 1u);
            EXPECT_EQ(platform::gui::AskedMessages()[0].text, QString::fromUtf8(c.refused));
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(MessagesAsked(), 0u);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString ext = QFileInfo(path).suffix().toLower();
        if (ext == QLatin1String("bmp")) {
            EXPECT_TRUE(StartsWith(bytes, "BM"));
            // The picture is what the screen shows.
            EXPECT_LT(Differing(QImage(path), screen), kSmoothing);
            if (test_common::HaveProgram("identify")) {
                const QString info = test_common::IdentifyVerbose(path);
                EXPECT_TRUE(info.contains(QLatin1String("Format: BMP"))) << info.toStdString();
                EXPECT_TRUE(info.contains(QStringLiteral("Geometry: %1x%2+0+0").arg(screen.width()).arg(screen.height())));
            }
        } else if (ext == QLatin1String("wmf")) {
            EXPECT_TRUE(StartsWith(bytes, "\xD7\xCD\xC6\x9A"));  // placeable
            if (test_common::HaveProgram("wmf2gd")) {
                QTemporaryDir render;
                const QImage r = test_common::RenderWmf(path, render);
                ASSERT_FALSE(r.isNull());
                // The renderer chooses its own picture size, so proportions and colour shares are
                // compared here instead of pixels. A fifth of the screen's red is enough to show
                // that the curve was drawn.
                EXPECT_NEAR(double(r.height()) / r.width(), double(screen.height()) / screen.width(), 0.02);
                EXPECT_GT(test_common::ColourShare(r, Qt::red), 0.2 * test_common::ColourShare(screen, Qt::red));
            }
        } else if (ext == QLatin1String("emf")) {
            EXPECT_TRUE(StartsWith(bytes, "\x01\0\0\0", 0));
            // An enhanced metafile starts with a header record of type 1 and carries its signature
            // at byte 40, behind the bounds and frame rectangles.
            EXPECT_TRUE(StartsWith(bytes, " EMF", 40));
            if (test_common::HaveProgram("inkscape")) {
                QTemporaryDir render;
                const QImage r = test_common::RenderEmf(path, screen.width(), render);
                ASSERT_FALSE(r.isNull());
                EXPECT_GT(test_common::ColourShare(r, Qt::blue), 0.2 * test_common::ColourShare(screen, Qt::blue));
            }
        } else {
            // Only "jpg" can get here, since the refused rows have already left the loop; FF D8 is
            // the marker that opens a JPEG.
            EXPECT_TRUE(StartsWith(bytes, "\xFF\xD8"));
            if (test_common::HaveProgram("identify")) {
                const QString info = test_common::IdentifyVerbose(path);
                for (const QString &line : {QStringLiteral("Quality: 90"), QStringLiteral("Interlace: None"),
                                            QStringLiteral("Type: TrueColor"),
                                            QStringLiteral("Geometry: %1x%2+0+0").arg(screen.width()).arg(screen.height())})
                    EXPECT_TRUE(info.contains(line)) << line.toStdString() << "\n" << info.toStdString();
            }
            // The JPEG leaves the chart's bitmap in the clipboard.
            EXPECT_LT(Differing(QGuiApplication::clipboard()->image(), screen), kSmoothing);
        }
    }
    // A cancelled dialog writes nothing and says nothing.
    platform::gui::ClearAskedMessages();
    const QStringList before = Entries(out);
    SaveAs(w, QString());
    EXPECT_EQ(Entries(out), before);
    EXPECT_EQ(MessagesAsked(), 0u);
    w->close();
}

TEST_F(GrafExport, PicturesShowTheChartAsTheScreenDoesWithoutLegendAndIn3D)
{
    TGrafTabForm *w = OpenChart();
    // The curve's title doubles as the text the legend shows. A WMF stores text as plain bytes of
    // its code page, so searching the file for the title in cp1252 tells whether the legend was
    // drawn.
    const QString legendText = w->Tab().SeriesTint.Title();
    ASSERT_FALSE(legendText.isEmpty());
    auto wmfTexts = [&](const QString &name) {
        SaveAs(w, Path(QStringLiteral("out/") + name));
        QFile f(Path(QStringLiteral("out/") + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray flatWmf = wmfTexts(QStringLiteral("flat.wmf"));
    // The flat picture is saved before the view is switched and is the base for the comparisons of
    // pixels and of red further down.
    SaveAs(w, Path(QStringLiteral("out/flat.bmp")));
    const QImage flat(Path(QStringLiteral("out/flat.bmp")));
    EXPECT_TRUE(flatWmf.contains(platform::toCp1252(legendText)));

    w->Action(QStringLiteral("AnsichtLegende"))->trigger();
    w->Action(QStringLiteral("Ansicht3D"))->trigger();
    // The plot takes the legend's room on the chart's second layout pass.
    w->ChartMeas->RepaintNow();
    w->ChartMeas->RepaintNow();
    // The exports below mean something only if both switches took effect, so the test stops here
    // if one did not.
    ASSERT_FALSE(w->ChartMeas->Model().LegendVisible());
    ASSERT_TRUE(w->ChartMeas->Model().View3D());
    const QImage screen = Screen(w);
    SaveAs(w, Path(QStringLiteral("out/deep.bmp")));
    SaveAs(w, Path(QStringLiteral("out/deep.jpg")));
    const QImage deep(Path(QStringLiteral("out/deep.bmp")));
    // The two bounds work together: under 0.01 from the present screen and over 0.1 from the
    // earlier picture means that the export followed the switch to 3D and did not repeat the old
    // view.
    EXPECT_LT(Differing(deep, screen), kSmoothing);
    EXPECT_GT(Differing(deep, flat), 0.1);
    // 3D draws each curve as a band: far more of its colour than the line.
    EXPECT_GT(test_common::ColourShare(deep, Qt::red), 3 * test_common::ColourShare(flat, Qt::red));
    const QImage jpeg(Path(QStringLiteral("out/deep.jpg")));
    // JPEG compression changes single pixels, so only the share of red is compared, to within one
    // hundredth of the picture.
    EXPECT_NEAR(test_common::ColourShare(jpeg, Qt::red), test_common::ColourShare(deep, Qt::red), 0.01);

    const QByteArray deepWmf = wmfTexts(QStringLiteral("deep.wmf"));
    EXPECT_FALSE(deepWmf.contains(platform::toCp1252(legendText)));
    if (test_common::HaveProgram("wmf2gd")) {
        QTemporaryDir render;
        const QImage r = test_common::RenderWmf(Path(QStringLiteral("out/deep.wmf")), render);
        // Measured against the flat bitmap, so the metafile too must contain the bands and not
        // just the thin lines.
        EXPECT_GT(test_common::ColourShare(r, Qt::red), 3 * test_common::ColourShare(flat, Qt::red));
    }
    w->close();
}

TEST_F(GrafExport, ClipboardCopiesOfferTheirFormats)
{
    TGrafTabForm *w = OpenChart();
    const QImage screen = Screen(w);
    QClipboard *clipboard = QGuiApplication::clipboard();

    // The bitmap goes first on purpose: the loop can then show that a metafile copy removes it
    // from the clipboard.
    w->Action(QStringLiteral("ExportBMP"))->trigger();
    EXPECT_LT(Differing(clipboard->image(), screen), kSmoothing);

    struct Case {
        const char *action, *mime, *extension, *reader;
    } cases[] = {{"ExportWMF", "image/x-wmf", "wmf", "wmf2gd"}, {"ExportEMF", "image/x-emf", "emf", "inkscape"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        w->Action(QString::fromLatin1(c.action))->trigger();
        // Fetched anew after each copy, because the clipboard owns this object and a later copy
        // replaces it.
        const QMimeData *data = clipboard->mimeData();
        ASSERT_TRUE(data);
        // The metafile replaces the bitmap.
        EXPECT_FALSE(data->hasImage());
        const QByteArray bytes = data->data(QString::fromLatin1(c.mime));
        ASSERT_FALSE(bytes.isEmpty());
        // The offered format and its non-empty data have been checked by now; only the look at the
        // picture needs the outside program.
        if (!test_common::HaveProgram(c.reader))
            continue;
        QTemporaryDir render;
        const QString file = render.filePath(QStringLiteral("clip.") + QString::fromLatin1(c.extension));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed before the reader starts, so that the buffered bytes are in the file when the
        // other program opens it.
        f.close();
        const QImage r = std::strcmp(c.reader, "wmf2gd") == 0 ? test_common::RenderWmf(file, render)
                                                              : test_common::RenderEmf(file, screen.width(), render);
        ASSERT_FALSE(r.isNull());
        EXPECT_GT(test_common::ColourShare(r, Qt::red), 0.2 * test_common::ColourShare(screen, Qt::red));
    }
    EXPECT_EQ(MessagesAsked(), 0u);
    w->close();
}

TEST_F(GrafExport, AFileThatCannotBeWrittenIsNamedAndLeavesNoPartOfAPicture)
{
    TGrafTabForm *w = OpenChart();
    const QString out = Path(QStringLiteral("out/"));
    // A folder where the picture should go, a file where a folder should be,
    // and (for a user that folder rights hold back) a folder without rights.
    QDir().mkpath(out + QStringLiteral("taken.bmp"));
    graf_fixtures::WriteFile(out + QStringLiteral("plain"), "x");
    QDir().mkpath(out + QStringLiteral("locked"));
    // Reading and entering stay allowed, so the folder can still be listed below while creating a
    // file in it fails. For root the folder remains writable, which turns rightsHold false and
    // skips the two rows that depend on it.
    QFile::setPermissions(out + QStringLiteral("locked"), QFile::ReadOwner | QFile::ExeOwner);
    const bool rightsHold = !QFileInfo(out + QStringLiteral("locked")).isWritable();
    struct Case {
        const char *name;
        bool needsRights;
    } cases[] = {{"taken.bmp", false}, {"plain/chart.wmf", false}, {"locked/chart.emf", true}, {"locked/chart.jpg", true}};
    for (const Case &c : cases) {
        if (c.needsRights && !rightsHold)
            continue;  // root writes anyway
        SCOPED_TRACE(c.name);
        platform::gui::ClearAskedMessages();
        // Listed anew for each row, after the obstacles have been created, so that the comparison
        // sees only what the failed export itself leaves behind.
        const QStringList before = Entries(out);
        const QString path = out + QString::fromLatin1(c.name);
        SaveAs(w, path);
        ASSERT_EQ(MessagesAsked(), 1u);
        const QString text = platform::gui::AskedMessages()[0].text;
        // The message has to contain the full absolute path, not just the file name.
        EXPECT_TRUE(text.contains(QFileInfo(path).absoluteFilePath())) << text.toStdString();
        // Neither a partial picture nor a temporary file may remain, whether in out itself or in
        // the locked folder, and the folder standing in the picture's place must still be a
        // folder.
        EXPECT_EQ(Entries(out), before);
        EXPECT_TRUE(Entries(out + QStringLiteral("locked")).isEmpty());
        EXPECT_TRUE(QFileInfo(out + QStringLiteral("taken.bmp")).isDir());
    }
    // Gives the owner write access again, so that clearing the test's files afterwards is not held
    // up by this folder.
    QFile::setPermissions(out + QStringLiteral("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w->close();
}
