#pragma once
// The main window as the read-out dialog sees it: the logger's record counter,
// the list of shown measurement files, new measurement windows, the busy
// window and the main window's texts.
#include "recordings/ReadoutHost.h"

namespace shell {

class LoggerActions;
class MeasurementFiles;
class TMainForm;

class MainReadoutHost : public recordings::ReadoutHost {
public:
    MainReadoutHost(TMainForm &main, LoggerActions &actions, MeasurementFiles &files)
        : m_main(main), m_actions(actions), m_files(files)
    {
    }

    bool WriteRecordCount() override;
    bool ClearRecordCount() override;
    bool AskOpenDiagramAgain(const QString &path) override;
    void NoteOpenedFile(const QString &path) override;
    void OpenMeasurementWindow(const QString &path, const QString &caption) override;
    QString ShortenPath(const QString &path, int maximum) override;
    void ShowBusy(int kind) override;
    void CloseBusy() override;
    QString MainText(const QString &name) const override;

private:
    TMainForm &m_main;
    LoggerActions &m_actions;
    MeasurementFiles &m_files;
};

} // namespace shell
