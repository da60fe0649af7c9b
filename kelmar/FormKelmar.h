#pragma once
// The Kelmar window: shows the detected system and starts the installer on a
// button press or, in auto mode, by a timer after the window has been painted.
#include "kelmar/Kelmar.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kelmar {

class TFormKelmar : public QDialog {
    Q_OBJECT
public:
    // arguments: the command line after the program's own path.
    TFormKelmar(const QStringList &arguments, std::shared_ptr<const SystemInfoProvider> system,
                InstallerStarter starter = StartDetached, QWidget *parent = nullptr);

    Kelmar &logic() { return m_logic; }
    // What the program ends with: 0, or kExitNotStarted after an unattended
    // attempt that started nothing.
    static constexpr int kExitNotStarted = 2;
    int ExitCode() const { return m_exitCode; }

    void FormShow();
    void FormPaint();
    void FormClose();
    void Timer1Timer();
    void ButtonContinueClick();
    void ButtonCancelClick();
    void ShowDetectedSystem();
    void InstallDriver();

    QLabel *Label2;
    QLabel *LabelFoundBS;
    QLabel *Label1;
    QLabel *LabelBsDef;
    QGroupBox *GroupBox3;
    QRadioButton *RadioButtonx86;
    QRadioButton *RadioButtonamd64;
    QRadioButton *RadioButtonCancel;
    QLabel *LabelBsVersion;
    QPushButton *ButtonCancel;
    QPushButton *ButtonContinue;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    Kelmar m_logic;
    bool m_installing = false;
    bool m_closed = false;
    int m_exitCode = 0;
};

} // namespace kelmar
