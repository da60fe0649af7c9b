#pragma once
// The read-out dialog: the user reads a logger's recording out and saves it.
// Created once at start and kept for the whole run. The widgets carry the
// names the program knows them by; every handler goes to the read-out logic
// (LogDump), and the dialog shows the controls the logic fills.
#include "recordings/LogDump.h"

#include <QDialog>
#include <QString>

#include <functional>

class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace recordings {

class TFormLogDump : public QDialog, public LogDumpView {
    Q_OBJECT
public:
    // Design sizes; the short height cuts the progress area off.
    static constexpr int kDesignWidth = 464;
    static constexpr int kDesignHeight = 420;

    explicit TFormLogDump(QWidget *parent = nullptr);

    LogDump Logic;

    // The main window's side (TMainForm); without it nothing reaches the main
    // window (see ReadoutHost).
    void SetHost(ReadoutHost *host) { Logic.SetHost(host); }

    // The loader of section UnitFormLogDump: captions, the save dialog's
    // filter, the headline with the model suffix, then the message texts.
    Q_INVOKABLE void LoadLanguageTexts() override;

    // Handlers, as the widgets call them.
    void FormCreate();
    void FormActivate();
    void ButtonDumpDataClick();
    void TimerDumpReadTimer();
    void ButtonDumpVarioClick();
    void ButtonDumpCloseClick();
    bool FormCloseQuery();

    // Tests answer the save dialog here instead of showing it: the dialog is
    // set up (folder, file, filters) and handed over; true with the file name
    // chosen, false for Cancel.
    std::function<bool(QFileDialog &dialog, QString &chosen)> SaveDialogResponder;

    // The save dialog's filter as the language file holds it ("text|pattern|...").
    QString SaveDialogDumpFilter;
    QString AdvPicture1Version;

    // --- components ---
    QFrame *Panel1 = nullptr;
    QLabel *LabelDumpHeadline = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *ImageHead = nullptr;
    QLabel *LabelLogStartTime = nullptr;
    QLabel *LabelLogStoppTime = nullptr;
    QLabel *LabelLogStoppPeriod = nullptr;
    QLabel *LabelLogRtcMeas = nullptr;
    QLabel *LabelDumpMaxCount = nullptr;
    QLabel *LabelReportedDumpCount = nullptr;
    QLabel *LabelReceivedDumpCount = nullptr;
    QPushButton *ButtonDumpData = nullptr;
    QPushButton *ButtonDumpVario = nullptr;
    QPushButton *ButtonDumpClose = nullptr;
    QGroupBox *GroupBoxDump = nullptr;
    QLabel *LabelCurrentCount = nullptr;
    QLabel *LabelDumpMax = nullptr;
    QProgressBar *ProgressBarDump = nullptr;
    QLabel *AdvPicture1 = nullptr;
    QLabel *LabelRunningWord = nullptr;
    QFrame *PanelShortMarker = nullptr;
    QStatusBar *StatusBarDump = nullptr;
    QTimer *TimerDumpRead = nullptr;
    QFileDialog *SaveDialogDump = nullptr;

    // --- LogDumpView ---
    void Repaint(const LogDumpControls &controls) override;
    bool ChooseSaveFile(const QString &folder, const QString &file, QString &chosen) override;
    void HideDialog() override;
    void ShowDialog() override;
    void CloseDialog() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void reject() override;

private:
    void buildWidgets();
    QStringList qtNameFilters() const;
    // The headline with the model's name in the width the head panel leaves:
    // bold and larger when it fits, smaller down to the dialog's own size,
    // and cut with an ellipsis (the whole text as tool tip) only beyond that.
    void fitHeadline();

    QString m_headline;
    bool m_closing = false;
};

extern TFormLogDump *FormLogDump;

} // namespace recordings
