#pragma once
// What the WMF and the EMF writer share: a VectorPicture played into the
// records of a metafile through a sink that writes one format. The player
// keeps the device context as the metafile's reader will: each pen, brush and
// font made once and selected when it changes, the clip rectangle between a
// SaveDC and a RestoreDC, the text colour and the fill mode; it rounds points
// to the format's integers and splits what does not fit into one record.
#include "platform/gui/VectorPicture.h"

#include <QByteArray>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace platform::gui::metafile {

// Handles are the sink's own numbers for the objects it created.
using Handle = uint32_t;

class Sink {
public:
    virtual ~Sink() = default;
    // The format's coordinate range and the most points one poly record takes.
    virtual int CoordinateLimit() const = 0;
    virtual int MaxPolyPoints() const = 0;
    // Longest text of one text record, in characters.
    virtual int MaxTextLength() const = 0;
    // Objects: nullptr is the null pen or brush.
    virtual Handle CreatePen(const PicturePen *pen) = 0;
    virtual Handle CreateBrush(const PictureBrush *brush) = 0;
    virtual Handle CreateFont(const PictureFont &font) = 0;
    virtual void Select(Handle handle) = 0;
    virtual void Delete(Handle handle) = 0;
    // Transparent text background and texts placed by their baseline: after
    // the header and again after each SaveDC, since some readers begin a saved
    // context with the defaults.
    virtual void TextDefaults() = 0;
    virtual void SaveDC() = 0;
    virtual void RestoreDC() = 0;
    virtual void IntersectClip(const QRect &rect) = 0;
    virtual void SetTextColor(const QColor &color) = 0;
    virtual void SetPolyFillMode(bool winding) = 0;
    virtual void Polyline(const QPolygon &points) = 0;
    virtual void Polygon(const QPolygon &points) = 0;
    virtual void Rectangle(const QRect &rect) = 0;  // left, top, right, bottom as given
    virtual void Text(const QPoint &baseline, const QString &text, const QVector<int> &advances) = 0;
    virtual void Image(const QRect &target, const QImage &image) = 0;
    // False once a record could not be made.
    virtual bool Ok() const = 0;
};

// Plays every item of the picture into the sink, between the sink's header
// and its end record (which the writer adds).
void Play(const VectorPicture &picture, Sink &sink);

// The pixels of a 24-bit bottom-up DIB of the image, rows padded to 4 bytes.
QByteArray DibPixels24(const QImage &image);

// Runs write(name) on a fresh temporary file and returns the file's bytes;
// libUEMF writes its records to a named file. Empty with *error set on failure.
QByteArray BytesFromTemporaryFile(const std::function<bool(const char *name, QString *error)> &write,
                                  QString *error);

} // namespace platform::gui::metafile
