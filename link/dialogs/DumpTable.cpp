/*
 * Turns the record characters of a dump into rows of codes and texts, and gives them out cell by
 * cell or as a text file. Prepare must come first, because ShowRecords fills only rows that exist.
 * Cell is the single place that maps a column to row data, and Text and Save build on it, so the
 * file shows the same values as the table, apart from quoting and decimal points.
 */
#include "link/dialogs/DumpTable.h"

#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"
#include "platform/WholeFile.h"

#include <QHash>
#include <QStringList>

namespace qzlink {

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kQuote = QLatin1Char('"');

bool needsQuotes(const QString &cell)
{
    for (const QChar c : cell)
        if (c.unicode() <= ' ' || c == kQuote)
            return true;
    return false;
}

QString quoted(const QString &cell)
{
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // as well.
    QString doubled = cell;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

// One text object per code, so that a long dump shares its few texts.
class CodeTexts {
public:
    const QString &temperature(uint16_t code) { return lookup(m_temperature, code, true); }
    const QString &humidity(uint16_t code) { return lookup(m_humidity, code, false); }

private:
    // Temperature and humidity need separate maps because the same code gives different texts.
    // Copy the returned text before the next lookup: an insert may move the entries of a QHash.
    const QString &lookup(QHash<uint16_t, QString> &cache, uint16_t code, bool temperature)
    {
        auto it = cache.find(code);
        if (it == cache.end())
            it = cache.insert(code, temperature ? QZLogDecode.TemperatureCodeToText(code)
                                                : QZLogDecode.HumidityCodeToText(code));
        return *it;
    }
    QHash<uint16_t, QString> m_temperature;
    QHash<uint16_t, QString> m_humidity;
};

} // namespace

const std::array<QString, DumpTable::kColumnCount> &DumpTable::HeaderTexts()
{
    static const std::array<QString, kColumnCount> texts = {
        QStringLiteral("Lfd.Nr."), QStringLiteral("KeyInt"), QStringLiteral("Int/°C"), QStringLiteral("KeyExt"),
        QStringLiteral("Ext/°C"),  QStringLiteral("KeyHum"), QStringLiteral("%r.F."),
    };
    return texts;
}

void DumpTable::Prepare(int recordCount)
{
    // Added rows start with Number 0 and show as empty until decoded.
    m_rows.resize(size_t(std::max(recordCount, 0)));
}

uint32_t DumpTable::ShowRecords(const QByteArray &recordChars, int recordCount, uint32_t lastRecordWord)
{
    const bool lowTemp = LoggerModelCode == TLoggerModel::Elvik;
    // A negative count runs no loop, and the caller's lastRecordWord comes back unchanged.
    const int rows = std::min(recordCount, int(m_rows.size()));
    CodeTexts texts;
    for (int k = 0; k < rows; ++k) {
        // A short data line gives short texts, which decode like any other.
        lastRecordWord = QZLogDecode.DecodePenta(recordChars.mid(qsizetype(k) * kRecordChars, kRecordChars));
        Row &row = m_rows[size_t(k)];
        uint16_t internal = 0, humidity = 0, external = 0;
        if (lowTemp)
            QZLogDecode.SplitRecordLowTemp(lastRecordWord, internal, humidity, external);
        else
            QZLogDecode.SplitRecord(lastRecordWord, internal, humidity, external);
        row.Number = k + 1;
        // The split functions deliver humidity before external; the row stores external second, in
        // the order of the columns.
        row.Codes = {internal, external, humidity};
        row.Texts = {texts.temperature(internal), texts.temperature(external), texts.humidity(humidity)};
    }
    return lastRecordWord;
}

QString DumpTable::Cell(int row, int column) const
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= RowCount())
        return {};
    if (row == 0)
        return HeaderTexts()[size_t(column)];
    const Row &r = m_rows[size_t(row - 1)];
    if (r.Number == 0)
        return {};
    if (column == 0)
        return platform::IntToStr(r.Number);
    // Columns pair up per sensor, code in the odd one and text in the even one: column 4 gives (4
    // - 1) / 2 = 1, the external text.
    const size_t sensor = size_t(column - 1) / 2;
    return column % 2 == 1 ? platform::IntToStr(r.Codes[sensor]) : r.Texts[sensor];
}

QByteArray DumpTable::Text() const
{
    QByteArray text;
    // Starts behind the header, which is not written. A row not yet decoded still gives a line,
    // made of six TABs.
    for (int row = 1; row < RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kColumnCount; ++column) {
            const QString cell = Cell(row, column);
            cells << (needsQuotes(cell) ? quoted(cell) : cell);
        }
        QString line = cells.join(kTab);
        // Done on the joined line, so "21,5" becomes "21.5", and commas inside quoted cells change
        // too.
        line.replace(QLatin1Char(','), QLatin1Char('.'));
        text += platform::toCp1252(line);
        text += "\r\n";
    }
    return text;
}

bool DumpTable::Save(const QString &fileName) const
{
    return platform::WriteWholeFile(fileName, Text(), platform::InPlace::Refuse);
}

} // namespace qzlink
