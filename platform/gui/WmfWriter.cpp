// The placeable Windows metafile: 16-bit coordinates and point counts,
// objects in the reader's lowest free table slot (libUEMF's handle table),
// texts in Windows-1252.
#include "platform/gui/MetafilePlayer.h"
#include "platform/gui/MetafileStyles.h"
#include "platform/gui/MetafileWriters.h"
#include "platform/Cp1252.h"

#include <uwmf.h>

#include <vector>

namespace platform::gui {

namespace {

// The largest signed 16-bit value. It bounds the picture's size in writeWmf() and is reported to
// the player through CoordinateLimit().
constexpr int kWmfCoordinateLimit = 32767;
constexpr int kWmfMaxPolyPoints = 32767;  // a poly record's point count is a signed 16-bit word
constexpr int kWmfMaxText = 4096;

// The casts keep just the low 16 bits, so coordinates have to be within the limit already: 40000
// would come out as -25536.
U_POINT16 point16(int x, int y) { return point16_set(int16_t(x), int16_t(y)); }

// Receives the player's drawing calls and turns them into metafile records. The methods build
// records with the library and hand them to append(); most report no failure themselves, so the
// caller asks Ok() once at the end.
class WmfSink : public metafile::Sink {
public:
    WmfSink(WMFTRACK *track, WMFHANDLES *handles) : m_track(track), m_handles(handles) {}

    // Takes over the record: the last argument of wmf_append makes the library free it. A null
    // record counts as a failure, and m_ok never returns to true.
    void append(char *record)
    {
        if (!record || wmf_append(reinterpret_cast<U_METARECORD *>(record), m_track, 1) != 0)
            m_ok = false;
    }

    int CoordinateLimit() const override { return kWmfCoordinateLimit; }
    int MaxPolyPoints() const override { return kWmfMaxPolyPoints; }
    int MaxTextLength() const override { return kWmfMaxText; }
    bool Ok() const override { return m_ok; }

    metafile::Handle CreatePen(const PicturePen *pen) override
    {
        uint32_t handle = 0;
        const U_PEN p = U_PEN_set(uint16_t(metafile::PenStyle(pen)), uint16_t(pen ? pen->Width : 0),
                                  pen ? metafile::ColorRef(pen->Color) : U_RGB(0, 0, 0));
        // The library picks the table slot and stores it in handle. The record carries no slot
        // number, so a reader finds the same one only if creates and deletes stay in this order.
        append(wcreatepenindirect_set(&handle, m_handles, p));
        return handle;
    }
    metafile::Handle CreateBrush(const PictureBrush *brush) override
    {
        uint32_t handle = 0;
        // A null brush and one that is not Solid both become a hollow brush, whose colour has no
        // effect.
        const bool solid = brush && brush->Solid;
        const U_WLOGBRUSH b = U_WLOGBRUSH_set(solid ? U_BS_SOLID : U_BS_NULL,
                                              solid ? metafile::ColorRef(brush->Color) : U_RGB(255, 255, 255), 0);
        append(wcreatebrushindirect_set(&handle, m_handles, b));
        return handle;
    }
    metafile::Handle CreateFont(const PictureFont &font) override
    {
        uint32_t handle = 0;
        // The face name field has 32 bytes with its terminating zero. Cutting after the conversion
        // counts bytes, not QString characters.
        QByteArray face = platform::toCp1252(font.Family).left(31);
        // A negative height asks for the em height (without internal leading).
        U_FONT *f = U_FONT_set(int16_t(-font.PixelHeight), 0, int16_t(font.Escapement), int16_t(font.Escapement),
                               int16_t(font.Weight), font.Italic, font.Underline, font.StrikeOut, U_ANSI_CHARSET,
                               U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                               U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
        if (!f) {
            m_ok = false;
            return 0;
        }
        append(wcreatefontindirect_set(&handle, m_handles, f));
        // The record has its own copy of the font, so the structure from U_FONT_set is released
        // here.
        free(f);
        return handle;
    }
    void Select(metafile::Handle handle) override { append(wselectobject_set(handle, m_handles)); }
    void Delete(metafile::Handle handle) override
    {
        // The library takes the handle by pointer and frees its slot for a later create, so it
        // works on a local copy.
        uint32_t h = handle;
        append(wdeleteobject_set(&h, m_handles));
    }
    void TextDefaults() override
    {
        // A transparent background keeps texts from painting a box behind them, and baseline
        // alignment makes the point given to Text() the left end of the baseline.
        append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP));
    }
    // An intersection can only shrink the clip, so a wider one needs a saved state to go back to.
    void SaveDC() override { append(U_WMRSAVEDC_set()); }
    // -1 names the state saved most recently.
    void RestoreDC() override { append(U_WMRRESTOREDC_set(-1)); }
    void IntersectClip(const QRect &r) override
    {
        append(U_WMRINTERSECTCLIPRECT_set(U_RECT16_set(point16(r.left(), r.top()), point16(r.right(), r.bottom()))));
    }
    void SetTextColor(const QColor &color) override { append(U_WMRSETTEXTCOLOR_set(metafile::ColorRef(color))); }
    void SetPolyFillMode(bool winding) override
    {
        append(U_WMRSETPOLYFILLMODE_set(winding ? U_WINDING : U_ALTERNATE));
    }
    void Polyline(const QPolygon &points) override { append(U_WMRPOLYLINE_set(uint16_t(points.size()), convert(points))); }
    void Polygon(const QPolygon &points) override { append(U_WMRPOLYGON_set(uint16_t(points.size()), convert(points))); }
    void Rectangle(const QRect &r) override
    {
        append(U_WMRRECTANGLE_set(U_RECT16_set(point16(r.left(), r.top()), point16(r.right(), r.bottom()))));
    }
    void Text(const QPoint &at, const QString &text, const QVector<int> &advances) override
    {
        const QByteArray bytes = platform::toCp1252(text);
        // The record needs one advance per byte; where advances is shorter, the rest stay 0.
        std::vector<int16_t> dx(size_t(bytes.size()), 0);
        for (qsizetype i = 0; i < bytes.size() && i < advances.size(); ++i)
            dx[size_t(i)] = int16_t(std::clamp(advances[i], -32767, 32767));
        // With the options at 0 the rectangle neither clips nor fills, so its zeros are not used.
        const U_RECT16 none{};
        append(U_WMREXTTEXTOUT_set(point16(at.x(), at.y()), int16_t(bytes.size()), 0, bytes.constData(), dx.data(),
                                   none));
    }
    void Image(const QRect &target, const QImage &image) override
    {
        const QByteArray pixels = metafile::DibPixels24(image);
        // A positive height tells the reader that rows run from the bottom up. At 24 bits they are
        // padded to 4 bytes, so a row of 3 pixels takes 12, and no colour table is needed.
        U_BITMAPINFOHEADER header = bitmapinfoheader_set(image.width(), image.height(), 1, 24, U_BI_RGB,
                                                         uint32_t(pixels.size()), 0, 0, 0, 0);
        PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
        if (!info) {
            m_ok = false;
            return;
        }
        // The extents are right() - left() and bottom() - top(), not width() and height(), which
        // QRect makes one larger: 10 to 110 is written as 100.
        append(U_WMRSTRETCHDIB_set(point16(target.left(), target.top()),
                                   point16(target.right() - target.left(), target.bottom() - target.top()),
                                   point16(0, 0), point16(image.width(), image.height()), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, info, uint32_t(pixels.size()), pixels.constData()));
        free(info);
    }

private:
    // The result points into m_points and holds until the next call; reusing the vector saves an
    // allocation per shape.
    const U_POINT16 *convert(const QPolygon &points)
    {
        m_points.resize(size_t(points.size()));
        for (qsizetype i = 0; i < points.size(); ++i)
            m_points[size_t(i)] = point16(points[i].x(), points[i].y());
        return m_points.data();
    }

    WMFTRACK *m_track;
    WMFHANDLES *m_handles;
    std::vector<U_POINT16> m_points;
    bool m_ok = true;
};

// Writes one whole metafile to name: header, coordinate setup, the played picture, end record.
// Once started, success and failure leave by the same path, which closes the file and frees the
// track and the handle table.
bool writeWmf(const VectorPicture &picture, const char *name, QString *error)
{
    // An empty picture becomes 1 by 1, since a window extent must not be zero.
    const int w = std::clamp(picture.Size.width(), 1, kWmfCoordinateLimit);
    const int h = std::clamp(picture.Size.height(), 1, kWmfCoordinateLimit);
    WMFTRACK *track = nullptr;
    WMFHANDLES *handles = nullptr;
    if (wmf_start(name, 1 << 20, 1 << 18, &track) != 0 || wmf_htable_create(128, 128, &handles) != 0) {
        // A track here means that the file is open and the handle table failed, so the file is
        // closed before the track is freed.
        if (track) {
            fclose(track->fp);
            track->fp = nullptr;
            wmf_free(&track);
        }
        if (error)
            *error = QStringLiteral("The metafile could not be started.");
        return false;
    }
    // The object count of the header is the handle table's high-water mark,
    // which the library keeps across files.
    wmf_highwater(U_HIGHWATER_CLEAR);
    WmfSink sink(track, handles);
    // The header takes inches and units per inch, chosen so that one unit is one pixel: 960 pixels
    // are 10 inches.
    U_PAIRF *inches = U_PAIRF_set(float(w) / VectorPictureDevice::kDotsPerInch,
                                  float(h) / VectorPictureDevice::kDotsPerInch);
    char *header = U_WMRHEADER_set(inches, VectorPictureDevice::kDotsPerInch);
    free(inches);
    bool ok = header && wmf_header_append(reinterpret_cast<U_METARECORD *>(header), track, 1) == 0;
    if (ok) {
        // The mode comes first, because fixed mapping modes ignore a window extent. Anisotropic
        // lets the reader stretch the w by h window to any size.
        sink.append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        sink.append(U_WMRSETWINDOWORG_set(point16(0, 0)));
        sink.append(U_WMRSETWINDOWEXT_set(point16(w, h)));
        metafile::Play(picture, sink);
        sink.append(U_WMREOF_set());
        // Ok() is tested first, so a recording with a failed record is not finished.
        ok = sink.Ok() && wmf_finish(track) == 0;
    }
    if (track->fp) {  // the library closes its file only when it finished it
        fclose(track->fp);
        track->fp = nullptr;
    }
    wmf_free(&track);
    wmf_htable_free(&handles);
    if (!ok && error)
        *error = QStringLiteral("The metafile could not be written.");
    return ok;
}

} // namespace

QByteArray WmfBytes(const VectorPicture &picture, QString *error)
{
    // writeWmf() needs a file name, so the bytes take the way through a temporary file whose name
    // the helper passes in.
    return metafile::BytesFromTemporaryFile(
        [&picture](const char *name, QString *e) { return writeWmf(picture, name, e); }, error);
}

} // namespace platform::gui
