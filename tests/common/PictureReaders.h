#pragma once
// Independent readers of the exported pictures, run as programs: ImageMagick's
// identify for bitmaps and JPEG files, libwmf's wmf2gd for Windows metafiles,
// Inkscape for enhanced metafiles. A test that needs one skips with a clear
// message when it is not installed (scripts/install-deps.sh --test installs
// them); every other failure of a reader fails the test.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace test_common {

inline bool HaveProgram(const char *name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

#define SKIP_WITHOUT_READER(program)                                                                              \
    do {                                                                                                          \
        if (!test_common::HaveProgram(program))                                                                   \
            GTEST_SKIP() << "the picture reader '" << program                                                     \
                         << "' is not installed (scripts/install-deps.sh --test installs it)";                    \
    } while (0)

// Runs the program; its standard output, or a failure naming the call.
inline QByteArray RunReader(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    const bool finished = p.waitForFinished(120000);
    const bool good = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = good;
    if (!good)
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// identify -verbose of a file.
inline QString IdentifyVerbose(const QString &path)
{
    return QString::fromUtf8(RunReader(QStringLiteral("identify"), {QStringLiteral("-verbose"), path}));
}

// The metafile drawn by the reader into a PNG, read back (null on failure).
inline QImage RenderWmf(const QString &path, const QTemporaryDir &dir)
{
    const QString png = dir.filePath(QStringLiteral("wmf-render.png"));
    QFile::remove(png);
    RunReader(QStringLiteral("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"), png, path});
    return QImage(png);
}

inline QImage RenderEmf(const QString &path, int width, const QTemporaryDir &dir)
{
    const QString png = dir.filePath(QStringLiteral("emf-render.png"));
    QFile::remove(png);
    RunReader(QStringLiteral("inkscape"),
              {path, QStringLiteral("--export-type=png"), QStringLiteral("--export-filename=") + png,
               QStringLiteral("--export-width=") + QString::number(width),
               QStringLiteral("--export-background=white"), QStringLiteral("--export-background-opacity=1")});
    return QImage(png);
}

// Pixels of a picture within `tolerance` of a colour in each channel, as a
// share of all its pixels: compares renders of different sizes.
inline double ColourShare(const QImage &image, const QColor &colour, int tolerance = 60)
{
    if (image.isNull())
        return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    long long hits = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - colour.red()) <= tolerance && std::abs(qGreen(p) - colour.green()) <= tolerance &&
                std::abs(qBlue(p) - colour.blue()) <= tolerance)
                ++hits;
        }
    }
    return double(hits) / (double(rgb.width()) * rgb.height());
}

// Where the pixels of a colour lie, as fractions of the picture's width and
// height (their centre), and how far they spread across it.
struct ColourSpread {
    double CentreX = 0, CentreY = 0, Left = 1, Right = 0, Top = 1, Bottom = 0;
    long long Count = 0;
};
inline ColourSpread SpreadOf(const QImage &image, const QColor &colour, int tolerance = 60)
{
    ColourSpread s;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sx = 0, sy = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - colour.red()) > tolerance || std::abs(qGreen(p) - colour.green()) > tolerance ||
                std::abs(qBlue(p) - colour.blue()) > tolerance)
                continue;
            const double fx = (x + 0.5) / rgb.width(), fy = (y + 0.5) / rgb.height();
            sx += fx;
            sy += fy;
            s.Left = std::min(s.Left, fx);
            s.Right = std::max(s.Right, fx);
            s.Top = std::min(s.Top, fy);
            s.Bottom = std::max(s.Bottom, fy);
            ++s.Count;
        }
    }
    if (s.Count > 0) {
        s.CentreX = sx / double(s.Count);
        s.CentreY = sy / double(s.Count);
    }
    return s;
}

} // namespace test_common
