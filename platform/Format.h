#pragma once
// Number texts as the class library formats and parses them. The decimal and
// thousands separators come from the locale (set at start from the system and
// pinned by tests); FormatFloat works on an 80-bit long double and rounds ties
// away from zero.
#include <QChar>
#include <QString>

#include <initializer_list>
#include <stdexcept>

namespace platform {

struct FormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    // Date and time texts of the system (DateTimeToStr and friends, "/" and ":"
    // in FormatDateTime patterns). The patterns always use two-digit day, month,
    // hour, minute and second and a four-digit year, in the locale's date order.
    QChar DateSeparator = '/';
    QChar TimeSeparator = ':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString LocaleName = QStringLiteral("C");   // for day and month names
};
// Taken from the system locale on first use unless SetFormatLocale ran before.
FormatSettings &CurrentFormatSettings();
void SetFormatLocale(const QString &localeName);  // "de_DE", "en_US", ...; from the system when empty

// Patterns with "#", "0", ".", "," and up to three sections "pos;neg;zero";
// literal text in quotes. The "." and "," of a pattern are the locale's separators.
// Like the class library: the value is taken to 18 significant digits first, then
// rounded to the pattern's decimals with ties away from zero; a value that rounds
// to zero uses the zero section (or the first) without a sign; an empty pattern
// gives FloatToStr; NaN and infinities give "NAN", "INF", "-INF".
// Scientific patterns ("E+00") are not supported: "E" is copied as text.
QString FormatFloat(const QString &pattern, long double value);
// Like FormatFloat but always with '.' as decimal point and no thousands separator.
QString FormatFloatInvariant(const QString &pattern, long double value);
// The general format of FloatToStr: 15 significant digits, fixed notation while
// the value has at most 15 integer digits and is at least 0.00001, else "1,5E-7" /
// "1E20" style; the locale's decimal separator.
QString FloatToStr(long double value);

// Read with the locale's decimal separator; blanks around are allowed, as are a
// sign and an exponent ("1,5E3"); no thousands separators.
bool TryStrToFloat(const QString &text, long double &out);
long double StrToFloatDef(const QString &text, long double def);
// The same with '.' as decimal separator whatever the locale.
bool TryStrToFloatInvariant(const QString &text, long double &out);
// Decimal, or $hex / 0x hex (up to 32 bits; $FFFFFFFF is -1 as in the class
// library); leading blanks and a sign are allowed; out of range fails.
bool TryStrToInt(const QString &text, int &out);
int StrToIntDef(const QString &text, int def);
// The class library's conversion error: what StrToInt throws for a text that
// is no integer. It ends the operation that read the text and its callers;
// the application's exception guard shows its message.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &text);
};
// Its message for a text ("'abc' ist kein gültiger Integerwert"), in the
// language LoadFormatTexts read last; German before.
QString InvalidIntegerText(const QString &text);
// The message of a file write that failed ("Unable to write to <path>"), in
// the language LoadFormatTexts read last; English before.
QString WriteErrorText(const QString &path);
// The class library's own texts above from the current language file (section
// "Platform", keys msgInvalidInteger and msgIniWriteError), and back to the
// built-in ones.
void LoadFormatTexts();
void UseBuiltInFormatTexts();
// TryStrToInt, or EConvertError.
int StrToInt(const QString &text);
QString IntToStr(long long value);
// The class library's Format with one string argument: the first "%s" of the
// pattern becomes the text; a pattern without one stays as it is.
QString FormatText(const QString &pattern, const QString &text);
// The same with integer arguments: each "%d" of the pattern in turn becomes
// the next number; "%d"s beyond the numbers stay as they are.
QString FormatNumbers(const QString &pattern, std::initializer_list<long long> numbers);
QString IntToHex(unsigned long long value, int digits);  // upper-case, at least `digits` digits

} // namespace platform
