// The enhanced metafile: 32-bit records on a reference device of 96 dots per
// inch (one logical unit per pixel), texts in UTF-16, pens wider than a pixel
// as geometric pens so that they keep their dashes, flat ends and bevelled
// joins.
#include "platform/gui/MetafilePlayer.h"
#include "platform/gui/MetafileStyles.h"
#include "platform/gui/MetafileWriters.h"

#include <uemf.h>

#include <cmath>
#include <vector>

namespace platform::gui {

namespace {

// The sink only reports these limits through its getters; its drawing methods do not test against
// them, so points and texts have to arrive already within them.
constexpr int kEmfCoordinateLimit = 1 << 24;
constexpr int kEmfMaxPolyPoints = 1 << 20;
constexpr int kEmfMaxText = 1 << 16;
// The reference device: 4800 x 3840 pixels at 96 dots per inch are exactly
// 1270 x 1016 mm, so the reader's scale has no rounding in it.
constexpr int kReferencePixelsX = 4800, kReferencePixelsY = 3840;
constexpr int kReferenceMmX = 1270, kReferenceMmY = 1016;

U_RECTL rectl(int left, int top, int right, int bottom)
{
    return rectl_set(point32_set(left, top), point32_set(right, bottom));
}

// Records without bounds of their own.
U_RECTL noBounds() { return rectl(0, 0, -1, -1); }

// QPolygon's bounding rectangle includes its outermost points, so x values from 10 to 50 give left
// 10 and right 50. An empty polygon gives 0, 0, -1, -1, the same rectangle as noBounds.
U_RECTL boundsOf(const QPolygon &points)
{
    const QRect b = points.boundingRect();
    return rectl(b.left(), b.top(), b.right(), b.bottom());
}

// Turns each drawing call into one or more records on the track. Failures do not stop the drawing:
// the first one clears m_ok, later calls carry on, and writeEmf asks Ok() once at the end. The
// handles it gives out are slots of the shared handle table, or stock objects that take no slot.
class EmfSink : public metafile::Sink {
public:
    EmfSink(EMFTRACK *track, EMFHANDLES *handles) : m_track(track), m_handles(handles) {}

    // Takes over the record: the last argument 1 lets the library free it once it is appended, so
    // a caller must not use or free it afterwards. A null record means that its builder failed,
    // and counts as a failure here, which is why callers pass builder results straight in.
    void append(char *record)
    {
        if (!record || emf_append(reinterpret_cast<U_ENHMETARECORD *>(record), m_track, 1) != 0)
            m_ok = false;
    }

    int CoordinateLimit() const override { return kEmfCoordinateLimit; }
    int MaxPolyPoints() const override { return kEmfMaxPolyPoints; }
    int MaxTextLength() const override { return kEmfMaxText; }
    bool Ok() const override { return m_ok; }

    // The null pen and brush are the stock objects, as GDI writes them.
    metafile::Handle CreatePen(const PicturePen *pen) override
    {
        if (!pen)
            return U_NULL_PEN;
        uint32_t handle = 0;
        // Only widths from 2 up need a geometric pen. A width of 1 or less, 0 included, takes the
        // simple pen below with a width of 1.
        if (pen->Width > 1) {
            PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | metafile::PenStyle(pen) | U_PS_ENDCAP_FLAT | U_PS_JOIN_BEVEL,
                                             uint32_t(pen->Width), U_BS_SOLID, metafile::ColorRef(pen->Color), 0, 0, nullptr);
            if (!elp) {
                m_ok = false;
                return 0;
            }
            // The builder copies elp into the record and fills in handle from the table. append
            // frees the record only, so elp has to be freed here.
            append(extcreatepen_set(&handle, m_handles, nullptr, 0, nullptr, elp));
            free(elp);
            return handle;
        }
        const U_LOGPEN lp = logpen_set(metafile::PenStyle(pen), point32_set(1, 0), metafile::ColorRef(pen->Color));
        append(createpen_set(&handle, m_handles, lp));
        return handle;
    }
    metafile::Handle CreateBrush(const PictureBrush *brush) override
    {
        // A brush that is not solid counts as no brush, so shapes drawn with it stay unfilled.
        if (!brush || !brush->Solid)
            return U_NULL_BRUSH;
        uint32_t handle = 0;
        append(createbrushindirect_set(&handle, m_handles, logbrush_set(U_BS_SOLID, metafile::ColorRef(brush->Color), 0)));
        return handle;
    }
    metafile::Handle CreateFont(const PictureFont &font) override
    {
        uint32_t handle = 0;
        // The face name field holds 32 UTF-16 units with its closing zero, which leaves 31 for the
        // name.
        const QString family = font.Family.left(31);
        // The pointer leads into the string's own buffer, so family and style are named variables
        // that outlive the calls reading them.
        auto wide = [](const QString &s) { return const_cast<uint16_t *>(reinterpret_cast<const uint16_t *>(s.utf16())); };
        // A negative height asks for the height of the characters without the internal leading: a
        // PixelHeight of 20 is written as -20. The escapement is given twice, for the line and for
        // the single characters, so that both turn by the same angle.
        const U_LOGFONT lf = logfont_set(-font.PixelHeight, 0, font.Escapement, font.Escapement, font.Weight,
                                         font.Italic, font.Underline, font.StrikeOut, U_DEFAULT_CHARSET,
                                         U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                         U_DEFAULT_PITCH | U_FF_DONTCARE, wide(family));
        const QString style = font.Italic ? QStringLiteral("Italic") : QStringLiteral("Normal");
        // Panose values 1 ("no fit") are what a font made by its attributes has.
        U_LOGFONT_PANOSE elfw = logfont_panose_set(lf, wide(family), wide(style), 0,
                                                   panose_set(1, 1, 1, 1, 1, 1, 1, 1, 1, 1));
        append(extcreatefontindirectw_set(&handle, m_handles, nullptr, reinterpret_cast<char *>(&elfw)));
        return handle;
    }
    void Select(metafile::Handle handle) override { append(selectobject_set(handle, m_handles)); }
    void Delete(metafile::Handle handle) override
    {
        // Stock objects, such as the null pen and brush from CreatePen and CreateBrush, were never
        // put in the handle table, so there is no slot to free and no record to write.
        if (handle & U_STOCK_OBJECT)
            return;
        // The library clears the handle variable it is given, so it gets a copy.
        uint32_t h = handle;
        append(deleteobject_set(&h, m_handles));
    }
    void TextDefaults() override
    {
        // Without a background mode of its own the reader would fill the box behind each text.
        append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // With this alignment the point given to Text is the left end of the baseline, and drawing
        // a text does not move the current position.
        append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP));
    }
    void SaveDC() override { append(U_EMRSAVEDC_set()); }
    // -1 means the state saved last, so nested SaveDC and RestoreDC pairs undo each other in the
    // right order.
    void RestoreDC() override { append(U_EMRRESTOREDC_set(-1)); }
    void IntersectClip(const QRect &r) override
    {
        append(U_EMRINTERSECTCLIPRECT_set(rectl(r.left(), r.top(), r.right(), r.bottom())));
    }
    void SetTextColor(const QColor &color) override { append(U_EMRSETTEXTCOLOR_set(metafile::ColorRef(color))); }
    void SetPolyFillMode(bool winding) override
    {
        append(U_EMRSETPOLYFILLMODE_set(winding ? U_WINDING : U_ALTERNATE));
    }
    void Polyline(const QPolygon &points) override { poly(points, false); }
    void Polygon(const QPolygon &points) override { poly(points, true); }
    void Rectangle(const QRect &r) override { append(U_EMRRECTANGLE_set(rectl(r.left(), r.top(), r.right(), r.bottom()))); }
    void Text(const QPoint &at, const QString &text, const QVector<int> &advances) override
    {
        // One advance for each UTF-16 unit. Missing ones stay 0, surplus ones are ignored, and
        // negative ones become 0, as the field is unsigned: advances 7, -2 for "abc" give 7, 0, 0.
        std::vector<uint32_t> dx(size_t(text.size()), 0);
        for (qsizetype i = 0; i < text.size() && i < advances.size(); ++i)
            dx[size_t(i)] = uint32_t(std::max(0, advances[i]));
        // The 2 is the size of a character in bytes and goes with the UTF-16 text.
        char *emrtext = emrtext_set(point32_set(at.x(), at.y()), uint32_t(text.size()), 2,
                                    const_cast<ushort *>(text.utf16()), U_ETO_NONE, noBounds(), dx.data());
        // There is no record yet that append could find missing, so the failure is noted here.
        if (!emrtext) {
            m_ok = false;
            return;
        }
        // The record gets its own copy of emrtext, which is freed separately afterwards.
        append(U_EMREXTTEXTOUTW_set(noBounds(), U_GM_COMPATIBLE, 1.0, 1.0, reinterpret_cast<PU_EMRTEXT>(emrtext)));
        free(emrtext);
    }
    void Image(const QRect &target, const QImage &image) override
    {
        QByteArray pixels = metafile::DibPixels24(image);
        // 24 bits per pixel hold the colours themselves, so bitmapinfo_set below gets no colour
        // table.
        const U_BITMAPINFOHEADER header = bitmapinfoheader_set(image.width(), image.height(), 1, 24, U_BI_RGB,
                                                               uint32_t(pixels.size()), 0, 0, 0, 0);
        PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
        if (!info) {
            m_ok = false;
            return;
        }
        append(U_EMRSTRETCHDIBITS_set(rectl(target.left(), target.top(), target.right(), target.bottom()),
                                      point32_set(target.left(), target.top()),
                                      point32_set(target.width() - 1, target.height() - 1), point32_set(0, 0),
                                      point32_set(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                      uint32_t(pixels.size()), pixels.data()));
        free(info);
    }

private:
    // The 16-bit records when every point fits them, as GDI writes them.
    void poly(const QPolygon &points, bool closed)
    {
        const U_RECTL bounds = boundsOf(points);
        // The bounds enclose every point, so testing them tests all points and the casts to
        // int16_t below lose nothing. A single point at x = 40000 moves the whole figure to the
        // 32-bit records.
        const bool small = bounds.left >= -32768 && bounds.top >= -32768 && bounds.right <= 32767 &&
                           bounds.bottom <= 32767;
        if (small) {
            std::vector<U_POINT16> p(size_t(points.size()));
            for (qsizetype i = 0; i < points.size(); ++i)
                p[size_t(i)] = point16_set(int16_t(points[i].x()), int16_t(points[i].y()));
            append(closed ? U_EMRPOLYGON16_set(bounds, uint32_t(p.size()), p.data())
                          : U_EMRPOLYLINE16_set(bounds, uint32_t(p.size()), p.data()));
            return;
        }
        std::vector<U_POINTL> p(size_t(points.size()));
        for (qsizetype i = 0; i < points.size(); ++i)
            p[size_t(i)] = point32_set(points[i].x(), points[i].y());
        append(closed ? U_EMRPOLYGON_set(bounds, uint32_t(p.size()), p.data())
                      : U_EMRPOLYLINE_set(bounds, uint32_t(p.size()), p.data()));
    }

    // Neither pointer is owned: writeEmf creates both, keeps them alive while the sink is in use,
    // and frees them.
    EMFTRACK *m_track;
    EMFHANDLES *m_handles;
    // Never goes back to true once a step has failed.
    bool m_ok = true;
};

// Writes the whole file under the given name. The order is fixed: the header is the first record,
// the end record the last, and emf_finish then completes the header with the totals and writes the
// file out.
bool writeEmf(const VectorPicture &picture, const char *name, QString *error)
{
    // An empty picture counts as one pixel, so that the bounds in the header, which end at w - 1
    // and h - 1, do not turn negative.
    const int w = std::max(picture.Size.width(), 1), h = std::max(picture.Size.height(), 1);
    EMFTRACK *track = nullptr;
    EMFHANDLES *handles = nullptr;
    // Each pair of sizes is a starting size and a growth step: 1 MiB and 256 KiB for the records,
    // 128 and 128 for the handles. The table is only tried once the track exists, so when the
    // table fails there is still a track to clean up.
    if (emf_start(name, 1 << 20, 1 << 18, &track) != 0 || emf_htable_create(128, 128, &handles) != 0) {
        if (track) {
            // emf_free releases memory only, so the file is closed first.
            fclose(track->fp);
            track->fp = nullptr;
            emf_free(&track);
        }
        if (error)
            *error = QStringLiteral("The metafile could not be started.");
        return false;
    }
    EmfSink sink(track, handles);
    const double hundredthsMmPerPixel = 2540.0 / VectorPictureDevice::kDotsPerInch;
    // The bounds are in pixels and include the last one, while the frame is in hundredths of a
    // millimetre. At 96 dots per inch a pixel is 26.458 of these, so a width of 960 gives bounds
    // up to 959 and a frame up to 25400.
    sink.append(U_EMRHEADER_set(rectl(0, 0, w - 1, h - 1),
                                rectl(0, 0, int(std::lround(w * hundredthsMmPerPixel)),
                                      int(std::lround(h * hundredthsMmPerPixel))),
                                nullptr, 0, nullptr, sizel_set(kReferencePixelsX, kReferencePixelsY),
                                sizel_set(kReferenceMmX, kReferenceMmY), 0));
    sink.append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    metafile::Play(picture, sink);
    sink.append(U_EMREOF_set(0, nullptr, track));
    // After a failed record emf_finish is not called at all, which leaves the file open for the
    // block below to close.
    const bool ok = sink.Ok() && emf_finish(track, handles) == 0;
    if (track->fp) {  // the library closes its file only when it finished it
        fclose(track->fp);
        track->fp = nullptr;
    }
    emf_free(&track);
    emf_htable_free(&handles);
    if (!ok && error)
        *error = QStringLiteral("The metafile could not be written.");
    return ok;
}

} // namespace

// writeEmf needs a file name, so the bytes come by way of a temporary file.
QByteArray EmfBytes(const VectorPicture &picture, QString *error)
{
    return metafile::BytesFromTemporaryFile(
        [&picture](const char *name, QString *e) { return writeEmf(picture, name, e); }, error);
}

} // namespace platform::gui
