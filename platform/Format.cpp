/*
 * Turns numbers into text and back under settings derived from a locale, and holds two message
 * texts that can be replaced at run time. Formatting goes through a decimal digit string: the
 * value becomes up to 18 digits with an exponent, is rounded on those digits, and is then laid out
 * either by a pattern section or in the general notation. Parsing goes the other way, checking the
 * text character by character before converting, and writes the result only on success. The locale
 * settings and message texts live in function-local statics, so they are built on first use and a
 * later change affects the calls that follow it.
 */
#include "platform/Format.h"

#include "platform/LanguageText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Day, month and year order and separators of a locale, written as the class
// library's patterns with fixed widths.
FormatSettings settingsFor(const QLocale &locale)
{
    FormatSettings fs;
    fs.LocaleName = locale.name();
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    fs.DecimalSeparator = dec.isEmpty() ? QChar('.') : dec[0];
    fs.ThousandSeparator = group.isEmpty() ? QChar(',') : group[0];
    // Narrow no-break spaces are not in the ANSI code page; the plain one is.
    if (fs.ThousandSeparator == QChar(0x202F))
        fs.ThousandSeparator = QChar(0x00A0);

    // Only the order of the fields and the first separator are taken from the locale's pattern.
    // "M/d/yy" gives the order "mdy" and '/', hence "mm/dd/yyyy"; "dd.MM.yy" gives "dmy" and '.'.
    const QString datePattern = locale.dateFormat(QLocale::ShortFormat);
    QString order;
    QChar separator;
    bool quoted = false;
    for (const QChar c : datePattern) {
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        // Quoted text in a Qt pattern is literal, so a d, m or y inside it must not count as a
        // field.
        if (quoted)
            continue;
        const QChar lower = c.toLower();
        // A repeated letter, as in "dd", adds nothing. A separator counts only between the first
        // and the third field, so characters before or after the date are ignored.
        if ((lower == 'd' || lower == 'm' || lower == 'y') && !order.contains(lower))
            order += lower;
        else if (separator.isNull() && !c.isLetter() && !order.isEmpty() && order.size() < 3)
            separator = c;
    }
    // Without all three fields the order is unusable, and day, month, year is taken instead.
    if (order.size() != 3)
        order = QStringLiteral("dmy");
    if (separator.isNull() || separator.isSpace())
        separator = '/';
    fs.DateSeparator = separator;
    QStringList parts;
    for (const QChar c : order)
        parts << (c == 'd' ? QStringLiteral("dd") : c == 'm' ? QStringLiteral("mm") : QStringLiteral("yyyy"));
    // The parts are joined with '/' whatever the locale, because '/' in a pattern stands for
    // DateSeparator. The actual character is kept only there.
    fs.ShortDateFormat = parts.join('/');

    fs.TimeSeparator = ':';
    // The first character that is no letter, blank or quote is the separator; ':' stays when there
    // is none.
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && !c.isSpace() && c != '\'') {
            fs.TimeSeparator = c;
            break;
        }
    }
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

struct SettingsHolder {
    FormatSettings settings = settingsFor(QLocale::system());
};

SettingsHolder &holder()
{
    // Built on the first call, which reads the system locale even when that call comes from
    // SetFormatLocale; the assignment there then replaces it.
    static SettingsHolder h;
    return h;
}

// A non-negative value as decimal digits: value = 0.digits x 10^exp. No
// leading or trailing zeros in digits; empty digits is zero.
struct Decimal {
    // 1234.5 is "12345" with exp 4, and 0.005 is "5" with exp -2.
    std::string digits;
    int exp = 0;
    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Zero has one form only, empty digits and exp 0, which isZero and the layout code rely on.
    if (d.digits.empty())
        d.exp = 0;
}

// The 18 significant digits of an extended value, as the class library's
// conversion takes them before rounding to a pattern.
Decimal toDecimal18(long double value)
{
    Decimal d;
    value = std::fabs(value);
    if (value == 0)
        return d;
    char buf[96];
    // One digit before the point and 17 after it make the 18. The loop below picks out digits
    // only, so the point character that the C locale prints does not matter.
    std::snprintf(buf, sizeof buf, "%.17Le", value);
    const char *p = buf;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    int e = 0;
    if (*p)
        e = std::atoi(p + 1);
    // The printed form has one digit before the point, this one has none: 1.2345e+03 becomes
    // 0.12345 x 10^4.
    d.exp = e + 1;
    while (!d.digits.empty() && d.digits.front() == '0') {   // not expected; keeps the form
        d.digits.erase(0, 1);
        --d.exp;
    }
    stripTrailingZeros(d);
    return d;
}

// Keeps the digits down to 10^-decimals, rounding a dropped 5 or more up.
void roundToDecimals(Decimal &d, int decimals)
{
    if (d.isZero())
        return;
    // The number of leading digits that survive. 2.675 is "2675" with exp 1, so two decimals keep
    // 3 digits, and the dropped 5 turns "267" into "268".
    const long long keepLong = static_cast<long long>(d.exp) + decimals;
    if (keepLong >= static_cast<long long>(d.digits.size()))
        return;
    // The first digit lies more than one place below the last kept one, so the value is under half
    // a unit and becomes zero: 0.0096 at one decimal. With exactly 0 kept digits the first digit
    // still decides: 0.05 becomes 0.1.
    if (keepLong < 0) {
        d.digits.clear();
        d.exp = 0;
        return;
    }
    const auto keep = static_cast<size_t>(keepLong);
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        size_t i = keep;
        // The carry runs left through the nines. 9.996 at two decimals keeps "999", which becomes
        // "000"; a 1 goes in front and exp rises from 1 to 2, giving 10.
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        } else {
            ++d.digits[i - 1];
        }
    }
    stripTrailingZeros(d);
}

char digitAt(const Decimal &d, long long position)   // position 0: first digit of 0.ddd
{
    // Positions outside the digits are zeros of the number itself. 1200 is stored as "12" with exp
    // 4, so positions 2 and 3 read '0'; negative positions are the zeros after the point in 0.005.
    if (position < 0 || position >= static_cast<long long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<size_t>(position)];
}

QString specialText(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString generalText(long double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return specialText(value);
    Decimal d = toDecimal18(value);
    // With 15 - exp decimals the count of kept digits is 15 at any magnitude.
    roundToDecimals(d, 15 - d.exp);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out += '-';
    // Tested after rounding, since a carry can raise exp: 999999999999999.9 rounds to "1" with exp
    // 16 and prints as 1E15. At the lower end 0.000015 has exp -4 and stays fixed, while 0.0000015
    // has exp -5 and becomes 1.5E-6.
    if (d.exp > 15 || d.exp < -4) {
        out += QChar(d.digits[0]);
        if (d.digits.size() > 1) {
            out += decimalSeparator;
            out += QString::fromLatin1(d.digits.substr(1));
        }
        out += 'E';
        out += QString::number(d.exp - 1);
        return out;
    }
    if (d.exp <= 0) {
        out += '0';
        out += decimalSeparator;
        out += QString(-d.exp, '0');
        out += QString::fromLatin1(d.digits);
        return out;
    }
    for (int i = 0; i < d.exp; ++i)
        out += QChar(digitAt(d, i));
    if (static_cast<int>(d.digits.size()) > d.exp) {
        out += decimalSeparator;
        out += QString::fromLatin1(d.digits.substr(static_cast<size_t>(d.exp)));
    }
    return out;
}

// Cuts the pattern at semicolons outside quotes. The quotes stay in the sections, because the
// later passes need them to recognise literals. The result has at least one entry, so index 0 is
// valid even for an empty pattern.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct SectionShape {
    int intPlaces = 0;     // digit placeholders before the decimal point
    int minInt = 0;        // of them, from the first '0' on
    int fracPlaces = 0;
    int minFrac = 0;       // up to the last '0' after the point
    bool thousands = false;
};

// Measures a section before any output, since the digits are aligned to the number of
// placeholders. It must treat quotes and points as the output loop in formatPattern does, or the
// two would disagree on which placeholder is which.
SectionShape scanSection(const QString &section)
{
    SectionShape s;
    QChar quote;
    bool afterPoint = false;
    int firstZero = -1;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++s.fracPlaces;
                if (c == '0')
                    s.minFrac = s.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = s.intPlaces;
                ++s.intPlaces;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            s.thousands = true;
        }
    }
    // A '#' after the first '0' also demands a digit: "#0#" has three places and a minimum of 2,
    // "#,##0" four places and a minimum of 1.
    s.minInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
    return s;
}

QString formatPattern(const QString &pattern, long double value, QChar decimalSep, QChar thousandSep, bool grouping)
{
    if (pattern.isEmpty())
        return generalText(value, decimalSep);
    if (!std::isfinite(value))
        return specialText(value);

    const QStringList sections = splitSections(pattern);
    auto sectionOrEmpty = [&](int i) { return i < sections.size() ? sections[i] : QString(); };

    QString section = sections[0];
    bool minus = false;
    // With a section for negatives the sign is left to that section's own text; otherwise the
    // first section is used with a minus in front.
    if (value < 0) {
        if (!sectionOrEmpty(1).isEmpty())
            section = sections[1];
        else
            minus = true;
    }
    SectionShape shape = scanSection(section);
    Decimal d = toDecimal18(value);
    roundToDecimals(d, shape.fracPlaces);
    // Zero is judged after rounding with the section chosen by sign. With "0.00;(0.00)", -0.004
    // first takes the bracketed section, rounds to zero and comes out as "0.00". The shape must be
    // scanned again because the section may have changed.
    if (d.isZero()) {
        minus = false;
        section = !sectionOrEmpty(2).isEmpty() ? sections[2] : sections[0];
        shape = scanSection(section);
    }
    // Beyond 18 integer digits the digits are not significant any more.
    if (d.exp > 18)
        return generalText(value, decimalSep);

    QString intDigits;
    for (int i = 0; i < d.exp; ++i)
        intDigits += QChar(digitAt(d, i));
    // 5 with "000" becomes "005". With "#.0" the minimum is 0, so 0.5 has no integer digits and
    // starts with the separator.
    if (intDigits.size() < shape.minInt)
        intDigits = QString(shape.minInt - intDigits.size(), '0') + intDigits;
    QString fracDigits;
    for (int k = 0; k < shape.fracPlaces; ++k)
        fracDigits += QChar(digitAt(d, static_cast<long long>(d.exp) + k));
    // Trailing zeros go only down to the last '0' placeholder: 1.5 with "0.00#" keeps "50", with
    // "0.##" just "5".
    int fracLen = int(fracDigits.size());
    while (fracLen > shape.minFrac && fracDigits[fracLen - 1] == '0')
        --fracLen;

    const int L = int(intDigits.size());
    const bool group = grouping && shape.thousands;
    QString out;
    if (minus)
        out += '-';
    // A separator follows a digit when a multiple of three digits, but not none, remains to its
    // right. An empty range, such as one ending at -1, writes nothing.
    auto emitInt = [&](int from, int to) {   // intDigits[from..to]
        for (int p = from; p <= to; ++p) {
            out += intDigits[p];
            if (group && p < L - 1 && (L - 1 - p) % 3 == 0)
                out += thousandSep;
        }
    };

    QChar quote;
    bool afterPoint = false;
    int intIndex = 0, fracIndex = 0;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fracIndex < fracLen)
                    out += fracDigits[fracIndex];
                ++fracIndex;
            } else {
                // Digits are aligned to the right end of the placeholders, and the first
                // placeholder also takes the surplus. 1234567 with "#,##0" has L 7 and 4 places,
                // so the first one writes "1,234," and the rest 5, 6 and 7. For 7 the index starts
                // at -3, and nothing is written until the last placeholder.
                const int j = L - shape.intPlaces + intIndex;
                if (intIndex == 0)
                    emitInt(0, j);
                else if (j >= 0)
                    emitInt(j, j);
                ++intIndex;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                // A pattern such as ".00" has no integer placeholder to write the integer digits,
                // so they all come out before the point.
                if (shape.intPlaces == 0)
                    emitInt(0, L - 1);
                // No separator is left dangling when the optional decimals have vanished: 2 with
                // "0.##" is "2".
                if (fracLen > 0)
                    out += decimalSep;
            }
        } else if (c == ',') {
            // only switches grouping on
        } else {
            out += c;
        }
    }
    return out;
}

// Copies the text into plain ASCII with '.' as the point while checking its form, because
// std::from_chars ignores locales. out stays untouched on failure.
bool parseFloat(const QString &textIn, QChar decimalSep, long double &out)
{
    const QString text = textIn.trimmed();
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ascii += char(text[i++].unicode());
    int mantissaDigits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ascii += char(text[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && text[i] == decimalSep) {
        ascii += '.';
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            ascii += char(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    // Digits on one side of the point are enough, so "5," and ",5" pass with a comma locale; a
    // lone sign or separator does not.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ascii += char(text[i++].unicode());
        int expDigits = 0;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            ascii += char(text[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Leftover characters, such as a thousands separator or a unit, fail the whole text instead of
    // being cut off.
    if (i != n)
        return false;
    const char *first = ascii.data();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+')
        ++first;
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    // A magnitude outside the range of long double is reported through ec and counts as a failure.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

FormatSettings &CurrentFormatSettings()
{
    // The reference is to the live settings: writing through it changes later formatting, and
    // SetFormatLocale replaces the contents of this same object.
    return holder().settings;
}

void SetFormatLocale(const QString &localeName)
{
    holder().settings = settingsFor(localeName.isEmpty() ? QLocale::system() : QLocale(localeName));
}

QString FormatFloat(const QString &pattern, long double value)
{
    const FormatSettings &fs = CurrentFormatSettings();
    return formatPattern(pattern, value, fs.DecimalSeparator, fs.ThousandSeparator, true);
}

QString FormatFloatInvariant(const QString &pattern, long double value)
{
    // With grouping off, a ',' in the pattern has no effect and the separator passed here is not
    // written.
    return formatPattern(pattern, value, '.', ',', false);
}

QString FloatToStr(long double value)
{
    return generalText(value, CurrentFormatSettings().DecimalSeparator);
}

bool TryStrToFloat(const QString &text, long double &out)
{
    return parseFloat(text, CurrentFormatSettings().DecimalSeparator, out);
}

long double StrToFloatDef(const QString &text, long double def)
{
    long double v = 0;
    return TryStrToFloat(text, v) ? v : def;
}

bool TryStrToFloatInvariant(const QString &text, long double &out)
{
    return parseFloat(text, '.', out);
}

bool TryStrToInt(const QString &text, int &out)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or hex prefix without digits, such as "-" or "$", is no number.
    if (i >= n)
        return false;
    unsigned long long magnitude = 0;
    // The negative decimal limit is one higher, so that "-2147483648" is read while "2147483648"
    // fails.
    const unsigned long long limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + unsigned(digit);
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. Trailing blanks have already failed as non-digits.
        if (magnitude > limit)
            return false;
    }
    // Computed unsigned: a hex text up to 32 bits wraps into the signed range.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Two's complement negation on unsigned bits, which also works for 0x80000000, where negating
    // the signed value would overflow. "-$FFFFFFFF" gives 1.
    if (negative)
        bits = ~bits + 1u;
    out = static_cast<std::int32_t>(bits);
    return true;
}

int StrToIntDef(const QString &text, int def)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

namespace {
// The class library's texts as they are built in: the conversion error in
// German, the write error in English.
struct LibraryText {
    const char *key;
    const char *builtIn;   // UTF-8
    // Starts from builtIn, so it must stay declared after it: members are initialised in
    // declaration order.
    QString text = QString::fromUtf8(builtIn);
};
LibraryText &invalidInteger()
{
    static LibraryText t{"msgInvalidInteger", "'%s' ist kein gültiger Integerwert"};
    return t;
}
LibraryText &writeError()
{
    static LibraryText t{"msgIniWriteError", "Unable to write to %s"};
    return t;
}
} // namespace

QString InvalidIntegerText(const QString &text)
{
    return FormatText(invalidInteger().text, text);
}

QString WriteErrorText(const QString &path)
{
    return FormatText(writeError().text, path);
}

void LoadFormatTexts()
{
    // Overwrites the texts in place, so messages built afterwards use the new language; an
    // exception already thrown keeps its text.
    for (LibraryText *t : {&invalidInteger(), &writeError()})
        t->text = ReadLanguageText(QStringLiteral("Platform"), QString::fromLatin1(t->key));
}

void UseBuiltInFormatTexts()
{
    for (LibraryText *t : {&invalidInteger(), &writeError()})
        t->text = QString::fromUtf8(t->builtIn);
}

// Takes the offending input, not a finished message. The message is built here and stored as
// UTF-8, which is what toStdString produces.
EConvertError::EConvertError(const QString &text) : std::runtime_error(InvalidIntegerText(text).toStdString())
{
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(text);
    return v;
}

QString FormatText(const QString &pattern, const QString &text)
{
    QString result = pattern;
    const qsizetype at = result.indexOf(QLatin1String("%s"));
    // One replacement without a second search, so a "%s" inside the inserted text stays as it is.
    if (at >= 0)
        result.replace(at, 2, text);
    return result;
}

QString FormatNumbers(const QString &pattern, std::initializer_list<long long> numbers)
{
    QString result = pattern;
    qsizetype from = 0;
    for (long long number : numbers) {
        const qsizetype at = result.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        result.replace(at, 2, digits);
        // The search goes on behind the inserted digits. "%d of %d" with 3 and 10 gives "3 of 10";
        // numbers without a "%d" left are dropped.
        from = at + digits.size();
    }
    return result;
}

QString IntToStr(long long value)
{
    return QString::number(value);
}

QString IntToHex(unsigned long long value, int digits)
{
    // digits is a minimum width: 255 with 4 gives "00FF", and a longer value is not cut.
    return QString::number(value, 16).toUpper().rightJustified(digits, '0');
}

} // namespace platform
