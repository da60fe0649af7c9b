#pragma once
// The sensor calibration dialog without its widgets. Each sensor (internal
// temperature, humidity, external temperature) is corrected at three
// reference points; for each point the logger keeps a measured value and an
// offset in WordS, both in hundredths of a degree or a per cent, and the set
// point is the measured value minus the offset. The dialog shows the current
// set points and measured values, takes new ones, computes the new words into
// EditImage and writes the changed 4-byte groups of WordS to the logger.
//
// Values typed in hundredths are rounded to the nearest hundredth, and a word
// that its value does not fit is refused with a message, never wrapped. A
// written group is taken into ReadImage at once, so that a later setup
// transfer, which compares against ReadImage, cannot write the old words back.
#include "link/dialogs/PortTurn.h"

#include <QString>

#include <cstdint>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

namespace UnitFormSensCal {
#define QUORVEL_SENS_CAL_TEXTS(X) \
    X(msgGridCurrentSetting, "Momentane Einstellung") \
    X(msgGridNewSetting, "Neue Einstellung") \
    X(msgGridCalPoint, "Sollwert") \
    X(msgGridMeasure, "Messwert") \
    X(msgInvalidTableEntriesTitle, "Ungültige Tabelleneinträge!") \
    X(msgInvalidTableEntries, "Die Tabelle enthält ungültige Zahlenwerte!\r\n" \
                              "Korrigieren Sie die ungültigen Einträge oder brechen Sie den Abgleichversuch ab.\r\n\r\n" \
                              "Bei ungültigen Einträgen kann keine Übertragung an den Logger erfolgen!") \
    X(msgNoNewEntriesTitle, "Keine neuen Einstellungen vorhanden ?") \
    X(msgNoNewEntries, "Tragen Sie zunächst Ihre Kalibrierdaten ein oder\r\n\r\n" \
                       "beenden Sie den Abgleich mit der Taste \"Abbrechen\"") \
    X(msgAdjustSucessfullTitle, "Abgleich erfolgreich") \
    X(msgAdjustSucessfull, "Berechnung und Übertragung erfolgreich abgeschlossen") \
    X(msgValueOutOfRange, "Werte außerhalb von %s bis %s kann der Logger nicht speichern: %s") \
    X(msgAdjustFailedTitle, "Abgleich fehlgeschlagen") \
    X(msgAdjustFailed, "Diese Werte hat der Logger nicht übernommen:") \
    X(msgLoggerDoesNotAnswer, "Der Logger antwortet nicht!")

#define QUORVEL_DECLARE_SENS_CAL_TEXT(key, german) extern QString key;
QUORVEL_SENS_CAL_TEXTS(QUORVEL_DECLARE_SENS_CAL_TEXT)
#undef QUORVEL_DECLARE_SENS_CAL_TEXT
} // namespace UnitFormSensCal

// The sensor groups, top to bottom in the dialog.
enum class SensorGroup { TempInt, Humidity, TempExt };
inline constexpr int kSensorGroupCount = 3;

// The captions the language loader sets.
enum class SensCalCaption {
    Form, Headline, UseCalibration, TempInt, Humidity, TempExt, ResetButtons, CalcAndSave, Cancel, AdjustText,
};

// The grid columns of a sensor group; row 0 holds the headings, rows 1 to 3 the points.
inline constexpr int kCurrentSetPoint = 0;
inline constexpr int kCurrentMeasured = 1;
inline constexpr int kNewSetPoint = 2;
inline constexpr int kNewMeasured = 3;
inline constexpr int kCalibrationPoints = 3;

class SensCalView {
public:
    virtual ~SensCalView() = default;
    virtual QString Cell(SensorGroup group, int column, int row) const = 0;
    virtual void SetCell(SensorGroup group, int column, int row, const QString &text) = 0;
    // The heading strip above a grid: over the current and over the new columns.
    virtual void SetHeadings(SensorGroup group, const QString &current, const QString &newSetting) = 0;
    virtual void SetGroupVisible(SensorGroup group, bool visible) = 0;
    virtual void SetCaption(SensCalCaption caption, const QString &text) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    virtual void CloseDialog() = 0;
};

class SensCal {
public:
    explicit SensCal(SensCalView &view) : m_view(view) {}

    void SetLink(qzlink::TQZLogCalls *link)
    {
        m_link = link;
        m_turn.SetLink(link);
    }
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;
    // The write's turn on the port: a second press while it runs does
    // nothing, and closing the dialog waits for it to end.
    qzlink::PortTurn &Turn() { return m_turn; }

    // A cell that is no number, in any group that is computed.
    uint8_t InvalidEntries = 0;
    // The group being written.
    uint32_t ValueBuffer = 0;

    void FormShow();
    void LoadLanguageTexts();
    void ButtonCalcAndSaveClick();
    void ButtonTintResetClick();
    void ButtonHumiResetClick();
    void ButtonTextResetClick();
    void ButtonCancelClick();

    // A cell text in hundredths: with the system's decimal separator, or with
    // the first '.' or ',' taken as it; rounded to the nearest hundredth.
    // Sets InvalidEntries and gives 0 for a text that is no number; a value
    // beyond the 16-bit word is refused (see OutOfRange) and gives 0.
    int16_t ParseHundredths(const QString &text);
    // The offset measured minus set point, in hundredths; 0 once InvalidEntries
    // is set (by these texts or an earlier cell) or when it is beyond the word.
    int16_t OffsetHundredths(const QString &measured, const QString &setPoint);
    // A value that its word cannot hold was met since the last calculation began.
    bool OutOfRange() const { return !m_outOfRange.isEmpty(); }

    // v × 0.01 with two decimals and the system's separator.
    static QString HundredthsText(long long hundredths);
    // The text as a number of hundredths (no range limit); false when it is no number.
    static bool TextToHundredths(const QString &text, long long &hundredths);

    // The WordS elements of one sensor: measured values and offsets of its points.
    struct Words;

private:
    void fillGroup(SensorGroup group, const Words &words, bool newSetPoints);
    void resetGroup(SensorGroup group, const char *const points[kCalibrationPoints]);
    void computeGroup(SensorGroup group, const Words &words, bool interleaved);
    bool fitsWord(long long hundredths);
    void calculateAndSave();
    void writeChangedGroups();

    SensCalView &m_view;
    qzlink::TQZLogCalls *m_link = nullptr;
    qzlink::TFormUlvra *m_image = nullptr;
    QString m_outOfRange;   // the first value beyond its word, as shown
    qzlink::PortTurn m_turn;
};

} // namespace setup
