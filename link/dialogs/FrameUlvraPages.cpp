/*
 * Describes the parameter frame's pages as plain data and turns one box description plus an image
 * into display text and hint. makeLayout runs the page builders, which take elements from
 * ElementMap and wrap them into rows of BoxSource entries; FrameLayout() keeps the result for the
 * life of the program. BoxValueOf is the other half: it reads the value a BoxSource points to,
 * formats it by its BoxText and lets hintOf add the tooltip. The code creates no widgets and
 * changes no image.
 */
#include "link/dialogs/FrameUlvraPages.h"

#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qzlink {

namespace {

const QString kNotUsed = QStringLiteral("not used");
constexpr int kFirstByteSFlagByte = 12;   // ByteS 12..15 are the flag bytes of the BoolS pages
constexpr int kWordHintLastWord = 21;     // words 0..21 have the word hint
constexpr int kRowsPerSubPage = 16;

// Pads with a zero to two digits: 7 gives "07", 12 gives "12".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

BoxColour colourOf(const ImageElement &e)
{
    // Text is tested first because the width of a text is its length; a text of two characters
    // would otherwise be coloured as a word.
    if (e.kind == ElementKind::Text)
        return BoxColour::Text;
    switch (e.width) {
    case 1: return BoxColour::Byte;
    case 2: return BoxColour::Word;
    default: return BoxColour::Long;
    }
}

BoxText textOf(const ImageElement &e)
{
    if (e.kind == ElementKind::Text)
        return BoxText::Text;
    // The time scale goes before the sign test, since a logger time is stored as a number too and
    // would be shown as a bare count of seconds.
    if (e.scale == ElementScale::LoggerTime)
        return BoxText::LoggerTime;
    return e.kind == ElementKind::Signed ? BoxText::Signed : BoxText::Unsigned;
}

// Names the boxes of one row: "ByteS_01", or "WordS_12_1" .. "_3" with several.
void nameBoxes(FrameRow &row, FrameFill fill)
{
    // Number must be set and the boxes must be in place before this runs. A row whose boxes change
    // later has to be named again.
    const QString base = FrameFillName(fill) + QLatin1Char('_') + row.Number;
    for (size_t i = 0; i < row.Boxes.size(); ++i)
        row.Boxes[i].Name = row.Boxes.size() == 1 ? base : base + QStringLiteral("_%1").arg(i + 1);
}

BoxSource elementBox(const ImageElement &e, BoxHint hint)
{
    BoxSource box;
    // The box keeps a pointer, so the element must outlive the layout.
    box.Element = &e;
    box.Text = textOf(e);
    box.Colour = colourOf(e);
    box.Hint = hint;
    return box;
}

// "TIOFS[0]", "TEOFS[0]", "HUMOFS[0]" give "TI/TE/HUMOFS[0]";
// "TDIOFS[0]", "TDIOFS[1]", "TDIOFS[2]" give "TDIOFS[0/1/2]".
QString sideBySideCaption(const std::vector<const ImageElement *> &elements)
{
    // Needs at least one element. With an empty list the two loops below would never end, because
    // all_of is true for an empty range.
    QStringList names;
    for (const ImageElement *e : elements)
        names << QString::fromLatin1(e->name);
    if (names.size() == 1)
        return names.front();
    qsizetype prefix = 0;
    // Counts the leading characters common to all names. The first name is tested first, so its
    // own length check guards the access to names.front(). The three TDIOFS names share "TDIOFS[",
    // which makes 7.
    while (std::all_of(names.begin(), names.end(), [&](const QString &n) {
        return prefix < n.size() && n[prefix] == names.front()[prefix];
    }))
        ++prefix;
    qsizetype suffix = 0;
    while (std::all_of(names.begin(), names.end(), [&](const QString &n) {
        // The suffix may use only what the prefix has left over, so no character counts twice. For
        // "A1" and "A11" the prefix is 2 and the suffix stays 0, which gives "A1/1".
        return suffix < n.size() - prefix && n[n.size() - 1 - suffix] == names.front()[names.front().size() - 1 - suffix];
    }))
        ++suffix;
    QStringList middles;
    // Only the differing middles are joined: for the TDIOFS names with prefix 7 and suffix 1 these
    // are "0", "1" and "2".
    for (const QString &n : names)
        middles << n.mid(prefix, n.size() - prefix - suffix);
    return names.front().left(prefix) + middles.join(QLatin1Char('/')) + names.front().right(suffix);
}

FrameRow elementRow(int number, const std::vector<const ImageElement *> &elements, BoxHint hint, FrameFill fill)
{
    FrameRow row;
    row.Number = twoDigits(number);
    row.Caption = sideBySideCaption(elements);
    for (const ImageElement *e : elements)
        row.Boxes.push_back(elementBox(*e, hint));
    nameBoxes(row, fill);
    return row;
}

// The row has no boxes, so it keeps its place in the numbering but no fill ever touches it.
FrameRow notUsedRow(int number)
{
    FrameRow row;
    row.Number = twoDigits(number);
    row.Caption = kNotUsed;
    return row;
}

FramePageLayout page(FramePage id, const char *tab, const char *objectName)
{
    FramePageLayout p;
    p.Page = id;
    p.TabCaption = QString::fromLatin1(tab);
    p.ObjectName = QString::fromLatin1(objectName);
    return p;
}

const ImageElement &wordElement(int word)
{
    // Words count in steps of two bytes, so word 18 is the element at offset 36. A number at which
    // no element begins throws while the layout is being built, instead of leaving a box without
    // an element.
    for (const ImageElement &e : ElementMap::elementsOf(ImageArea::WordS))
        if (e.offset == 2 * word)
            return e;
    throw std::logic_error("no WordS element at that word");
}

FramePageLayout addressPage()
{
    // Indexes 0..2 hold the logger's second set of addresses, which the program
    // does not read: their rows stay empty. Indexes 3..10 are AreaAddresses.
    static const char *const kCaptions[] = {"",            "",     "",      "ByteS (p)",   "WordS (q)", "LongS (r)",
                                            "StringS (t)", "ErrS", "DataS", "BlinkLedRdS", "BeepS"};
    constexpr int kFirstAreaIndex = 3;
    FramePageLayout p = page(FramePage::AddrS, "Addr", "TabSheetAddrS");
    FrameSection s;
    s.Fill = FrameFill::AddrS;
    for (int i = 0; i < int(std::size(kCaptions)); ++i) {
        FrameRow row;
        row.Number = QStringLiteral("Idx%1").arg(i);
        row.Caption = QString::fromLatin1(kCaptions[i]);
        BoxSource box;
        box.Colour = BoxColour::Address;
        // The row index is shifted to the address table: Idx3 reads entry 0 and Idx10 reads entry
        // 7.
        if (i >= kFirstAreaIndex) {
            box.Text = BoxText::Address;
            box.AddressIndex = i - kFirstAreaIndex;
        }
        // The box is added before nameBoxes, which names only boxes already in the row; here the
        // name becomes, for example, "AddrS_Idx3".
        row.Boxes.push_back(box);
        nameBoxes(row, s.Fill);
        s.Rows.push_back(row);
    }
    p.Sections.push_back(s);
    return p;
}

FramePageLayout byteSPage()
{
    FramePageLayout p = page(FramePage::ByteS, "ByteS", "TabSheetByteS");
    FrameSection s;
    s.Fill = FrameFill::ByteS;
    int number = 1;
    for (const ImageElement &e : ElementMap::elementsOf(ImageArea::ByteS))
        if (e.offset < kFirstByteSFlagByte)
            s.Rows.push_back(elementRow(number++, {&e}, BoxHint::Byte, s.Fill));
    p.Sections.push_back(s);
    return p;
}

// Flag bits first..last (1..32) in the frame's numbering.
FramePageLayout boolPage(FramePage id, const char *tab, const char *objectName, FrameFill fill, int first, int last)
{
    FramePageLayout p = page(id, tab, objectName);
    FrameSection s;
    s.Fill = fill;
    for (int n = first; n <= last; ++n) {
        // The entry is dereferenced unchecked, so each number from first to last must exist in the
        // flag map.
        const ImageFlagBit *flag = ElementMap::flagNumber(n);
        FrameRow row;
        row.Number = twoDigits(n);
        row.Caption = QString::fromLatin1(flag->name);
        BoxSource box;
        box.Text = BoxText::Flag;
        box.Colour = BoxColour::Flag;
        box.Flag = flag;
        row.Boxes.push_back(box);
        nameBoxes(row, fill);
        s.Rows.push_back(row);
    }
    p.Sections.push_back(s);
    return p;
}

FramePageLayout wordSPage()
{
    // The words of each row; three words in a row stand side by side (the
    // offsets and measured values of the three sensors, the TDIOFS words).
    using Words = std::vector<int>;
    // Together the two lists name words 0 to 39 once each. The first makes exactly 16 rows; a
    // seventeenth would push a row numbered 17 onto the "01-16" page.
    const std::vector<Words> first = {{0},  {1},  {2},         {3},          {4},          {5},  {6},
                                      {7},  {8},  {18},        {19},         {9, 12, 15},  {10, 13, 16},
                                      {11, 14, 17}, {20}, {21}};
    const std::vector<Words> second = {{22, 25, 28}, {23, 26, 29}, {24, 27, 30}, {31}, {32},
                                       {33},         {34},         {35},         {36, 37, 38}, {39}};
    FramePageLayout p = page(FramePage::WordS, "WordS", "TabSheetWordS");
    p.Arrangement = FramePageLayout::Parts::SubPages;
    int number = 1;
    for (const auto &[caption, rows] : {std::pair{"01-16", &first}, std::pair{"17-32", &second}}) {
        FrameSection s;
        s.Caption = QString::fromLatin1(caption);
        s.Fill = FrameFill::WordS;
        for (const Words &words : *rows) {
            std::vector<const ImageElement *> elements;
            for (int w : words)
                elements.push_back(&wordElement(w));
            // The first word decides for the whole row, so a row must not mix words up to 21 with
            // higher ones.
            const BoxHint hint = words.front() <= kWordHintLastWord ? BoxHint::Word : BoxHint::None;
            s.Rows.push_back(elementRow(number++, elements, hint, s.Fill));
        }
        // The current section is not in Sections yet, hence the + 1: the limit is 16 for the first
        // page and 32 for the second. The second list has 10 rows, numbered 17 to 26, so 27 to 32
        // are filled up as not used.
        while (number <= int(p.Sections.size() + 1) * kRowsPerSubPage)
            s.Rows.push_back(notUsedRow(number++));
        p.Sections.push_back(s);
    }
    return p;
}

FramePageLayout longSPage()
{
    FramePageLayout p = page(FramePage::LongS, "LongS", "TabSheetLongS");
    p.Arrangement = FramePageLayout::Parts::SubPages;
    const auto longs = ElementMap::elementsOf(ImageArea::LongS);
    int number = 1;
    for (const char *caption : {"01-16", "17-32"}) {
        FrameSection s;
        s.Caption = QString::fromLatin1(caption);
        s.Fill = FrameFill::LongS;
        const int last = int(p.Sections.size() + 1) * kRowsPerSubPage;
        for (; number <= last; ++number) {
            // Rows count from 1 and elements from 0. If the area had 20 elements, row 20 would
            // take index 19 and rows 21 to 32 would be marked as not used; elements past the 32nd
            // would get no row.
            if (number <= int(longs.size()))
                s.Rows.push_back(elementRow(number, {&longs[size_t(number - 1)]}, BoxHint::Long, s.Fill));
            else
                s.Rows.push_back(notUsedRow(number));
        }
        p.Sections.push_back(s);
    }
    return p;
}

// Every element of an area, one per row, in map order.
FramePageLayout areaPage(FramePage id, const char *tab, const char *objectName, ImageArea area, FrameFill fill)
{
    FramePageLayout p = page(id, tab, objectName);
    FrameSection s;
    s.Fill = fill;
    int number = 1;
    for (const ImageElement &e : ElementMap::elementsOf(area))
        s.Rows.push_back(elementRow(number++, {&e}, BoxHint::None, fill));
    p.Sections.push_back(s);
    return p;
}

FramePageLayout idnPage()
{
    FramePageLayout p = areaPage(FramePage::Idn, "*IDN?", "TabSheetIdn", ImageArea::IDN, FrameFill::Idn);
    // The company name may be longer than its box.
    p.Sections.front().Rows.front().Boxes.front().Hint = BoxHint::OwnText;
    return p;
}

FramePageLayout stringSPage()
{
    FramePageLayout p = areaPage(FramePage::StringS, "StringS", "TabSheetStringS", ImageArea::StringS,
                                 FrameFill::StringS);
    // COMPANY (slot 1) comes first, NAME (slot 0) second.
    auto &rows = p.Sections.front().Rows;
    // Captions and boxes change places while the numbers stay, so the rows still count 01, 02. The
    // swapped boxes bring their old names along: the one now in row 01 is still "StringS_02" until
    // nameBoxes runs again. The area must have at least two elements.
    std::swap(rows[0].Caption, rows[1].Caption);
    std::swap(rows[0].Boxes, rows[1].Boxes);
    nameBoxes(rows[0], FrameFill::StringS);
    nameBoxes(rows[1], FrameFill::StringS);
    return p;
}

FramePageLayout blinkBeepPage()
{
    FramePageLayout p = page(FramePage::BlinkBeepS, "BlinkBeepS", "TabSheetBlinkBeepS");
    p.Arrangement = FramePageLayout::Parts::Groups;
    for (const auto &[area, fill] : {std::pair{ImageArea::BlinkLedRdS, FrameFill::BlinkLedRdS},
                                     std::pair{ImageArea::BeepS, FrameFill::BeepS}}) {
        FrameSection s;
        s.Caption = QStringLiteral(" %1 ").arg(QString::fromLatin1(AreaName(area)));
        s.Fill = fill;
        int number = 1;
        for (const ImageElement &e : ElementMap::elementsOf(area)) {
            // Bit patterns get their 32 binary digits as the tooltip, the other elements the byte
            // hint.
            const bool pattern = e.scale == ElementScale::BitPattern;
            s.Rows.push_back(elementRow(number++, {&e}, pattern ? BoxHint::PatternBits : BoxHint::Byte, fill));
        }
        p.Sections.push_back(s);
    }
    return p;
}

std::vector<FramePageLayout> makeLayout()
{
    // The order is binding: FramePageLayoutOf uses the FramePage value as an index into this
    // vector, and the frame adds its tabs in the same sequence. A new page must go in at the
    // position of its enum value.
    std::vector<FramePageLayout> pages;
    pages.push_back(addressPage());
    pages.push_back(byteSPage());
    pages.push_back(boolPage(FramePage::BoolS1, "BoolS1", "TabSheetBoolS1", FrameFill::BoolS1, 1, 16));
    pages.push_back(boolPage(FramePage::BoolS2, "BoolS2", "TabSheetBoolS2", FrameFill::BoolS2, 17, 32));
    pages.push_back(wordSPage());
    pages.push_back(longSPage());
    pages.push_back(areaPage(FramePage::DataS, "DataS", "TabSheetDataS", ImageArea::DataS, FrameFill::DataS));
    pages.push_back(idnPage());
    pages.push_back(stringSPage());
    // This page has no sections; the frame builds the dump table itself.
    pages.push_back(page(FramePage::Dump, "Dump", "TabSheetDump"));
    pages.push_back(blinkBeepPage());
    return pages;
}

QString hintOf(const BoxSource &box, long long value, const QString &text)
{
    switch (box.Hint) {
    case BoxHint::None: return {};
    case BoxHint::Byte: return QZLogDecode.ByteHintText(uint8_t(value));
    // The value is cut to 16 bits and then read as signed, so a word read as 65535 and one read as
    // -1 both reach the hint as -1. The long hint does the same with 32 bits.
    case BoxHint::Word: return QZLogDecode.WordHintText(int16_t(uint16_t(value)));
    case BoxHint::Long: return QZLogDecode.LongHintText(int32_t(uint32_t(value)));
    case BoxHint::OwnText: return text;
    case BoxHint::PatternBits: return PatternBitsText(uint32_t(value));
    }
    return {};
}

} // namespace

const std::vector<FramePageLayout> &FrameLayout()
{
    // Built at the first call and never changed afterwards, so callers may keep references and
    // pointers into it.
    static const std::vector<FramePageLayout> layout = makeLayout();
    return layout;
}

const FramePageLayout &FramePageLayoutOf(FramePage id)
{
    return FrameLayout()[size_t(id)];
}

QString FrameFillName(FrameFill fill)
{
    // The names must stand in the order of the FrameFill values. They become part of the box
    // names, so a change here also changes what a lookup by name has to ask for.
    static const char *const kNames[kFrameFillCount] = {"AddrS", "ByteS", "BoolS1", "BoolS2",      "WordS", "LongS",
                                                       "DataS", "IDN",   "StringS", "BlinkLedRdS", "BeepS"};
    return QString::fromLatin1(kNames[size_t(fill)]);
}

BoxValue BoxValueOf(const BoxSource &box, const LoggerParameterImage &image, const AreaAddressTable &addresses)
{
    BoxValue v;
    // Stays 0 for text boxes, which therefore may only use hints that ignore the number: None or
    // OwnText.
    long long raw = 0;
    switch (box.Text) {
    case BoxText::Empty:
        // Empty, address and flag boxes return early and never get a hint, whatever their Hint
        // field says.
        return v;
    case BoxText::Address:
        v.Text = platform::IntToStr(addresses[size_t(box.AddressIndex)]);
        return v;
    case BoxText::Flag:
        // Flags are bits within the ByteS area, so they are read from there and not through an
        // element.
        v.Text = ReadFlag(image.ByteS, *box.Flag) ? QStringLiteral("1") : QStringLiteral("0");
        return v;
    case BoxText::Text:
        v.Text = ReadElementText(image.area(box.Element->area), *box.Element);
        break;
    case BoxText::Unsigned:
    case BoxText::Signed:
        raw = ReadElement(image.area(box.Element->area), *box.Element);
        v.Text = platform::IntToStr(raw);
        break;
    case BoxText::LoggerTime:
        raw = ReadElement(image.area(box.Element->area), *box.Element);
        v.Text = platform::DateTimeToStr(QZLogDecode.LoggerSecondsToDateTime(int32_t(raw)));
        break;
    }
    // The hint is made from the raw number, not from the formatted text; only OwnText uses the
    // text.
    v.Hint = hintOf(box, raw, v.Text);
    return v;
}

QString PatternBitsText(uint32_t value)
{
    QString bits(32, QLatin1Char('0'));
    // Bit 0 is written to the last character, so the text reads like a binary number: 5 sets
    // positions 31 and 29 and ends in "101". Leading zeros stay, and the length is 32 for any
    // value.
    for (int bit = 0; bit < 32; ++bit)
        if (value & (uint32_t{1} << bit))
            bits[31 - bit] = QLatin1Char('1');
    return bits;
}

} // namespace qzlink
