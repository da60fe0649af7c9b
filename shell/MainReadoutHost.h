#pragma once
// The main window as the read-out dialog sees it: the logger's record counter,
// the list of shown measurement files, new measurement windows, the busy
// window and the main window's texts.
#include "recordings/ReadoutHost.h"

namespace shell {

class TMainForm;

class MainReadoutHost : public recordings::ReadoutHost {
public:
    explicit MainReadoutHost(TMainForm &main) : m_main(main) {}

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
};

} // namespace shell
