#pragma once
// Number texts as the class library formats and parses them. The decimal and
// thousands separators come from the locale (set at start from the system and
// pinned by tests); FormatFloat works on an 80-bit long double and rounds ties
// away from zero.
#include <QChar>
#include <QString>

namespace platform {

struct FormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
};
FormatSettings &CurrentFormatSettings();
void SetFormatLocale(const QString &localeName);  // "de_DE", "en_US", ...; from the system when empty

// Patterns with "#", "0", ".", "," and up to three sections "pos;neg;zero";
// literal text in quotes. The "." and "," of a pattern are the locale's separators.
QString FormatFloat(const QString &pattern, long double value);
// Like FormatFloat but always with '.' as decimal point and no thousands separator.
QString FormatFloatInvariant(const QString &pattern, long double value);

// Read with the locale's decimal separator; blanks around are allowed.
bool TryStrToFloat(const QString &text, long double &out);
long double StrToFloatDef(const QString &text, long double def);
bool TryStrToInt(const QString &text, int &out);  // decimal, or $hex / 0x hex
int StrToIntDef(const QString &text, int def);
QString IntToStr(long long value);
QString IntToHex(unsigned long long value, int digits);

} // namespace platform
