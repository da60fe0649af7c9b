#pragma once
// Saving a read-out: the three files of one base name that a complete dump
// leaves on the PC.
//
//   .bin  the record characters as received, five per record, undecoded, all
//         of them; no header, separator, check or line end
//   .set  the long settings-image form (462 bytes) of ReadImage
//   .dbf  the measurement file: the records decoded, each stamped with its time
//
// The files are written under temporary names in the target folder and only
// then renamed to their final names, all three or none; a name that is taken
// already is never overwritten. No widget here: the read-out dialog shows the
// status texts and chooses the name.
#include "link/ParameterImage.h"
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace recordings {

inline constexpr int kRecordChars = 5;            // one Penta value per record
inline constexpr int kRingMemoryMargin = 1024;    // records short of full that still count as a wrapped ring

// What of ReadImage and the logger kind shapes the files.
struct ReadoutLayout {
    bool Fahrenheit = false;   // ISFAHR: temperature and dew point fields in °F
    bool Humidity = false;     // HASDS: HUMIDITY and dew point fields
    bool External = false;     // USETE: external temperature field
    bool Ring = false;         // ISRING: ring memory
    bool LowTemp = false;      // Elvik kind: two 13-bit temperature codes per record word
};
// The flags of ReadImage; LowTemp follows the current LoggerModelCode.
ReadoutLayout ReadoutLayoutOf(const qzlink::LoggerParameterImage &image);

struct ReadoutField {
    const char *Name;
    char Type;
    int Length;
    int Decimals;
};
// NUMBER, DATETIME, DATE, TIME, the internal temperature, then HUMIDITY and
// the dew point (with humidity) and the external temperature (with the sensor).
std::vector<ReadoutField> ReadoutFieldSet(const ReadoutLayout &layout);

// The time of the first record and the distance of two records (days).
struct ReadoutTimes {
    platform::TDateTime First = 0;
    platform::TDateTime Step = 0;
};
// The first record carries the start time; on a ring memory that was (nearly)
// full the last record carries the stop time instead, since the oldest
// records were written over.
ReadoutTimes ReadoutRecordTimes(int32_t logStart, int32_t logStop, int32_t intervalSeconds, int32_t records,
                                bool ring, int memorySize);
// "%2d:%2d:%2d": hours, minutes and seconds padded with blanks.
QString ReadoutTimeText(platform::TDateTime time);

// A finished transfer and what the files are made from.
struct ReadoutRecording {
    QByteArray Records;              // the record characters, five per record
    int32_t ReportedCount = 0;       // the count line of the dump reply
    qzlink::LoggerParameterImage Image;      // ReadImage as read at the connection
    int MemorySize = 20480;          // LoggerMemorySize
};
// The records that go into the measurement file: exactly the count the logger
// reported (a complete dump brings at least as many; never more than the
// complete records received). Records beyond it stay in the .bin file only.
int32_t ReadoutRecordCount(const ReadoutRecording &recording);

enum class ReadoutSaveError {
    None,
    TargetExists,   // a file of that base name is there already
    CannotWrite,    // creating, writing or renaming failed
};

struct ReadoutSaveResult {
    ReadoutSaveError Error = ReadoutSaveError::None;
    QString File;      // the final name the failure concerns
    QString DbfFile;   // the measurement file, when saved
    bool Saved() const { return Error == ReadoutSaveError::None; }
};

// The name with another extension (with its dot): "a/b.set" and ".bin" give "a/b.bin".
QString ChangeFileExt(const QString &fileName, const QString &extension);

// Makes the records of the measurement file, record text after record text,
// from the record characters as far as they have arrived. The read-out feeds
// it while the transfer is still running, so that little is left to do once
// the user has chosen the file; what was made early is used only when it
// matches the finished transfer exactly, and made again otherwise.
class ReadoutRecordBuilder {
public:
    ReadoutRecordBuilder();
    ~ReadoutRecordBuilder();
    ReadoutRecordBuilder(const ReadoutRecordBuilder &) = delete;
    ReadoutRecordBuilder &operator=(const ReadoutRecordBuilder &) = delete;

    void Reset();
    // The record characters received so far; expectedCount is the count the
    // logger reported (0 when not known). Only complete records are taken.
    void Feed(const qzlink::LoggerParameterImage &image, int memorySize, int32_t expectedCount, const QByteArray &received);
    // The records of the recording's file: RecordLength() bytes per record,
    // ReadoutRecordCount of them.
    const QByteArray &Finish(const ReadoutRecording &recording);
    int RecordLength() const;
    int32_t Built() const;

private:
    struct State;
    State *m_state;
};

class ReadoutSaver {
public:
    // The step being written ("Sicherungsdatei speichern ..."), and the pauses
    // between the steps; both may stay empty.
    std::function<void(const QString &)> ShowStatus;
    std::function<void(int ms)> Sleep;
    QString StatusBackupFile;
    QString StatusSettingsFile;
    QString StatusRecords;
    static constexpr int kStepPauseMs = 250;
    // Records made while the transfer ran; none: all are made here.
    ReadoutRecordBuilder *Prepared = nullptr;

    // Writes F.bin, F.set and F.dbf (F's extension replaced) and creates the
    // default measurement folder when missing. All or nothing.
    ReadoutSaveResult SaveFiles(const QString &fileName, const QString &defaultMeasureFolder,
                                const ReadoutRecording &recording);

    // The measurement file with the field set of the layout, no records.
    static bool CreateDbfStructure(const QString &fileName, const ReadoutLayout &layout);
    // Decodes the records and appends them to a file made by CreateDbfStructure.
    static bool WriteDbfRecords(const QString &fileName, const ReadoutRecording &recording,
                                ReadoutRecordBuilder *prepared = nullptr);

private:
    void status(const QString &text) const;
    void pause() const;
};

} // namespace recordings
