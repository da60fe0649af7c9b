/*
 * Gives the print tests two ways to see a printed page. PDF files are read back by running the
 * poppler tools, which must be on the search path, and parsing what they write to standard output.
 * For painters, QPainter draws into an in-memory device: Qt hands state changes to its engine,
 * which keeps the current transform, brush and pen colour and applies them to each item it appends
 * to the device's public lists. The fixture sets process-wide state before each test, so a derived
 * SetUp or TearDown has to call the one here too.
 */
#pragma once
// Shared pieces of the print tests: German texts from the built language
// file, a scripted message responder, a temporary folder, the print dialog's
// logic on a page of fixed measures, and a paint device that records what a
// page painter draws (texts with their places, lines, filled rectangles).
#include "tests/common/ScriptedAnswers.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "recordings/GrafPrint.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <memory>
#include <vector>

// GoogleTest picks this up for QString values in failed comparisons; the quotes make blanks at the
// ends and empty texts visible.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline std::ostream &operator<<(std::ostream &out, const QString &text) { return out << text.toStdString(); }

namespace print_test {

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the log below and the files of the tests live in this folder; on
        // failure the rest of this SetUp is skipped.
        ASSERT_TRUE(dir.isValid());
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        // The macro has to be a plain string literal, since it is joined with the file name at
        // compile time.
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(path(QStringLiteral("Language.log")));
        platform::gui::ClearAskedMessages();
        test_common::AnswerInTurn(answers, platform::gui::mrOk);
    }
    // Runs before GoogleTest destroys the fixture, so the responder and the log are withdrawn
    // while `answers` and the folder still exist.
    void TearDown() override
    {
        platform::gui::SetMessageResponder({});
        platform::gui::ClearAskedMessages();
        platform::SetMissingKeyLog(QString());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    static const std::vector<platform::gui::MessageRequest> &asked() { return platform::gui::AskedMessages(); }
    static bool writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        // True only when every byte was taken. The file is opened without text mode, so "\r\n"
        // reaches it unchanged; an existing file is truncated.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    std::deque<int> answers;   // answers of the boxes in order; OK when used up
};

// A page of fixed measures: 10 pixels a line, a margin of 50.
struct PageSetup {
    int pageWidth = 800;
    int pageHeight = 620;
    int lineHeight = 10;
    int margin = 50;
};

inline void UsePage(recordings::GrafPrint &dialog, const PageSetup &page)
{
    // The page is captured by value: a temporary may be passed, and later changes to the caller's
    // PageSetup have no effect until UsePage is called again.
    dialog.MeasurePage = [page] {
        return recordings::GrafPrint::PageMetrics{page.pageWidth, page.pageHeight, page.lineHeight, page.margin};
    };
}

// The texts of a PDF, page by page (pdftotext), and its page count.
inline QString PdfText(const QString &pdf, int page = 0)
{
    // "-layout" keeps the cells of a table row on one text line, which a search for whole rows
    // relies on.
    QStringList args{QStringLiteral("-layout")};
    // Page 0 means the whole document; page 3 becomes "-f 3 -l 3", first and last page the same.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // Also taken when the program cannot be started. The marker text then shows up in the failure
    // message instead of an empty page.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF page that match, with their boxes (pdftotext -bbox), from the left.
struct PdfWord {
    QString text;
    QRectF box;
};
inline std::vector<PdfWord> PdfWords(const QString &pdf, int page, const QRegularExpression &match)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return words;
    // Captures 1 to 4 are the box edges in points, with y growing downwards, and 5 is the word as
    // it stands in the markup, so escaped characters stay escaped. A negative coordinate does not
    // match.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // This is a search, not a full match: a caller who wants whole words must anchor the
        // pattern with ^ and $.
        if (!match.match(m.captured(5)).hasMatch())
            continue;
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    std::sort(words.begin(), words.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    return words;
}

inline int PdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    // The prefix "Pages:" is six characters long, so "Pages:   5" leaves "   5", trimmed to 5. The
    // -1 for failure can never equal a real page count.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// What a painter drew on a recorded page.
struct DrawnText {
    QPointF at;   // the baseline's start
    QString text;
    bool bold = false;
    double width = 0;
};

class PageRecorder : public QPaintDevice {
public:
    PageRecorder(int width, int height) : m_engine(this), m_width(width), m_height(height) {}
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

    std::vector<DrawnText> texts;
    std::vector<QLineF> lines;
    // Runs parallel to `lines`: index i in both belongs to the same line.
    std::vector<QColor> lineColors;   // the pen of each line
    struct Fill {
        QRectF rect;
        QColor color;
    };
    std::vector<Fill> fills;   // rectangles filled with a brush

    // The text drawn at a place (empty when none).
    const DrawnText *TextAt(const QString &text) const
    {
        // Compares the whole text and returns the first match in drawing order. The pointer leads
        // into `texts`, so further drawing or Clear() makes it invalid.
        for (const DrawnText &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    void Clear()
    {
        texts.clear();
        lines.clear();
        lineColors.clear();
        fills.clear();
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        // A fixed 96 dpi keeps font sizes independent of the screen: 12 points are 12 * 96 / 72 =
        // 16 pixels.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        case PdmNumColors: return INT_MAX;
        // 25.4 mm per 96 pixels in whole numbers. Multiplying first matters: 800 * 254 / 960 gives
        // 211, while 254 / 960 alone would be 0.
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With all features claimed, QPainter leaves transforms to the engine, so each draw method
        // must map its coordinates itself.
        explicit Engine(PageRecorder *owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Only the flagged parts have changed; the others keep their stored values for the
            // next draw call.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyPen)
                m_pen = state.pen().color();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The position is mapped to the page, but the width stays as the text item measured
            // it, without any scaling by the transform.
            m_owner->texts.push_back({m_transform.map(p), item.text(), item.font().bold(), item.width()});
        }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                m_owner->lines.push_back(m_transform.map(lines[i]));
                m_owner->lineColors.push_back(m_pen);
            }
        }
        void drawRects(const QRectF *rects, int count) override
        {
            // Rectangles without a brush are skipped, and outlines are not recorded. Under a
            // rotation, mapRect gives the bounding rectangle.
            for (int i = 0; i < count; ++i)
                if (m_brush.style() != Qt::NoBrush)
                    m_owner->fills.push_back({m_transform.mapRect(rects[i]), m_brush.color()});
        }
        // Pictures and polygons leave no trace in the lists, so a test cannot detect them here.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        PageRecorder *m_owner;
        QTransform m_transform;
        QBrush m_brush;
        QColor m_pen;
    };
    Engine m_engine;
    int m_width, m_height;
};

} // namespace print_test
