#pragma once
// What the read-out dialog needs of the main window and the shell around it.
// The shell installs one (TFormLogDump::SetHost); the defaults below are what
// a read-out without a main window does: nothing is written to the logger's
// counter, no measurement window opens, the logger model values are the
// program's own and the main window's texts are their German defaults.
#include "link/QZLogDecode.h"

#include <QString>

namespace recordings {

class ReadoutHost {
public:
    virtual ~ReadoutHost() = default;

    // TMainForm::WriteRecordCount: FLCNT := (FLEND - FLSTART) / 4 in ReadImage
    // and in the logger. True when the logger took it.
    virtual bool WriteRecordCount() { return false; }
    // TMainForm::ClearRecordCount: the logger's ERRCNT := FLCNT of ReadImage,
    // then its FLCNT := 0. True when both writes were taken.
    virtual bool ClearRecordCount() { return false; }

    // TMainForm::AskOpenDiagramAgain: false when the file is shown already and
    // the user wants no second window.
    virtual bool AskOpenDiagramAgain(const QString &path) { (void)path; return true; }
    // The file goes into TMainForm::OpenDiagramFiles; TMainForm::MeasureFolder
    // := its folder and TMainForm::CurrentFileName := the file.
    virtual void NoteOpenedFile(const QString &path) { (void)path; }
    // A new TGrafTabForm on the file, sized to the main window's Image1 less 18,
    // its automatic refresh off, with the caption given.
    virtual void OpenMeasurementWindow(const QString &path, const QString &caption)
    {
        (void)path;
        (void)caption;
    }
    // TMainForm::ShortenPath.
    virtual QString ShortenPath(const QString &path, int maximum) { (void)maximum; return path; }

    // The busy window TWaitMsgsForm: shown with its kind without waiting, and
    // closed (the close waits for the kind's minimum display time).
    virtual void ShowBusy(int kind) { (void)kind; }
    virtual void CloseBusy() {}

    // The logger model values (LoggerMemorySize, LoggerModelSuffix).
    virtual int LoggerMemorySize() const { return qzlink::LoggerMemorySize; }
    virtual QString LoggerModelSuffix() const { return qzlink::LoggerModelSuffix; }

    // A text of the main window's unit (section UnitPrgMain) by its name:
    // msgStartTime, msgStoppTime, msgLogPeriod, msgLogInterval, msgTimeSec, msgRecords.
    virtual QString MainText(const QString &name) const;
};

// The German defaults of the main window's texts the read-out shows.
QString ReadoutMainTextDefault(const QString &name);

inline QString ReadoutHost::MainText(const QString &name) const
{
    return ReadoutMainTextDefault(name);
}

} // namespace recordings
