/*
 * Builds the pages of the settings dialog and carries values between its widgets and the main
 * window. On activation, copies of the main window's stored and run settings become one
 * ProgramSettingsControls, which ShowControls spreads over the widgets. Saving goes the other way:
 * ShownControls collects the widgets, TakeControls puts them into fresh copies, Choice.Save writes
 * the stored part together with the folder mode, and only then does the main window receive both.
 * The data folder page is apart from this: DataFolderControls reads and shows its own mode.
 */
#include "shell/FormProgramSettings.h"

#include "shell/DataFolderControls.h"
#include "shell/FrameMKT.h"
#include "shell/MainForm.h"
#include "shell/NamedWidgets.h"
#include "shell/WindowActivation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

// The constructor does not set this pointer; it stays null until the creator of the dialog assigns
// it.
TFormProgramSettings *FormProgramSettings = nullptr;

namespace {
// Word wrap keeps a long text from forcing the dialog to the width of a single line.
QLabel *wrappedLabel(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *l = PlainLabel(name, text, parent);
    l->setWordWrap(true);
    return l;
}
QLabel *pageTitle(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *l = wrappedLabel(name, text, parent);
    // font() gives a read-only reference, so the weight is changed on a copy and set back; family
    // and size stay those of the label.
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}
// Appends the page as the last tab, so the order of the calls in the constructor is the order of
// the tabs. The page comes without a layout; the constructor gives each one its own.
QWidget *page(const QString &name, QTabWidget *pages, const QString &caption)
{
    auto *p = MakeNamed<QWidget>(name, pages);
    pages->addTab(p, caption);
    return p;
}

// The main window's values; the stored defaults while it does not exist.
ProgramSettings mainWindowSettings()
{
    // The main window is itself a ProgramSettings, and the cast picks out that part. The result is
    // a copy, so changing it leaves the main window alone until ButtonSaveSettingsClick assigns it
    // back.
    return MainForm ? static_cast<const ProgramSettings &>(*MainForm) : ProgramSettings{};
}
// The run settings travel beside the stored ones but are not handed to Choice.Save; saving only
// passes them to the main window.
ProgramRunSettings mainWindowRunSettings()
{
    return MainForm ? static_cast<const ProgramRunSettings &>(*MainForm) : ProgramRunSettings{};
}
} // namespace

// The order matters at the end: FormActivate uses the controls, the status bar and the buttons, so
// the activation object and the connections follow once all of them exist.
TFormProgramSettings::TFormProgramSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProgramSettings"));
    setWindowTitle(QString::fromUtf8("Allgemeine Programmeinstellungen (NUR ZUR ANSICHT UND z.Zt.- OHNE FUNKTION !)"));

    LabelProgramSettingsTitle = pageTitle("LabelProgramSettingsTitle", "Allgemeine Programmeinstellungen", this);
    LabelProgramSettings = wrappedLabel(
        "LabelProgramSettings",
        QString::fromUtf8("Hier werden alle Voreinstellungen des Programms vorgenommen. Der Logger selbst wird mit "
                          "dem Logger-Setup eingestellt, solange er angeschlossen ist. Änderungen erfordern "
                          "administrative Zugriffsrechte."),
        this);

    PageControlProgramSettings = new QTabWidget(this);
    PageControlProgramSettings->setObjectName(QStringLiteral("PageControlProgramSettings"));

    TabSheetDataDirectory = page("TabSheetDataDirectory", PageControlProgramSettings, "Dateiverzeichnisse");
    Controls = new DataFolderControls(QString::fromUtf8("Voreinstellung des Datenverzeichnisses für die Datenspeicherung"),
                                      TabSheetDataDirectory);
    auto *folders = new QVBoxLayout(TabSheetDataDirectory);
    folders->addWidget(Controls);
    folders->addStretch();

    TabSheetStart = page("TabSheetStart", PageControlProgramSettings, "Starteinstellungen");
    GroupBoxStart = new QGroupBox(QStringLiteral(" Start des Programms "), TabSheetStart);
    GroupBoxStart->setObjectName(QStringLiteral("GroupBoxStart"));
    // Both radio buttons have the group box as parent, and Qt makes radio buttons of one parent
    // exclude each other. ShowControls relies on this: it checks one of them and the other goes
    // off by itself.
    RadioButtonStartOnline = new QRadioButton(
        QStringLiteral("Online: beim Start stets nach einem angeschlossenen Logger suchen ..."), GroupBoxStart);
    RadioButtonStartOnline->setObjectName(QStringLiteral("RadioButtonStartOnline"));
    RadioButtonStartOffline = new QRadioButton(
        QStringLiteral("Offline: beim Start NICHT nach einem angeschlossenen Logger suchen (reine Auswertung starten)"),
        GroupBoxStart);
    RadioButtonStartOffline->setObjectName(QStringLiteral("RadioButtonStartOffline"));
    auto *startGroup = new QVBoxLayout(GroupBoxStart);
    startGroup->addWidget(RadioButtonStartOnline);
    startGroup->addWidget(RadioButtonStartOffline);
    auto *start = new QVBoxLayout(TabSheetStart);
    start->addWidget(pageTitle("LabelStartTitle", "Voreinstellung , wie das Programm gestartet werden soll",
                               TabSheetStart));
    start->addWidget(GroupBoxStart);
    start->addStretch();

    TabSheetView = page("TabSheetView", PageControlProgramSettings, "Grafik-/Tabellendarstellung");
    CheckBoxUseLimits = MakeNamed<QCheckBox>("CheckBoxUseLimits",
                                 "Grenzwerte in der Grafik anzeigen und Grenzwertüber/-unterschreitungen in der "
                                 "Tabelle rot ausgeben",
                                 TabSheetView);
    CheckBoxShowStdAviation =
        MakeNamed<QCheckBox>("CheckBoxShowStdAviation", "zusätzlich Standardabweichung in der Statistik anzeigen", TabSheetView);
    CheckBoxShowVariance = MakeNamed<QCheckBox>("CheckBoxShowVariance", "zusätzlich Varianz in der Statistik anzeigen", TabSheetView);
    CheckBoxTabShowMKTResult = MakeNamed<QCheckBox>(
        "CheckBoxTabShowMKTResult",
        "zusätzlich MKT berechnen und in der Statistik anzeigen (benötigt mehr Rechenzeit)", TabSheetView);
    CheckBoxTabShowLifetime = MakeNamed<QCheckBox>("CheckBoxTabShowLifetime",
                                       "zusätzlich Lagerdauer bei MKT berechnen und in der Statistik anzeigen",
                                       TabSheetView);
    auto *view = new QVBoxLayout(TabSheetView);
    view->addWidget(pageTitle("LabelViewTitle",
                              "Voreinstellung, was in der Grafik und den Tabellen angezeigt werden soll", TabSheetView));
    // The order in this list is the order of the boxes on the page.
    for (QCheckBox *c : {CheckBoxUseLimits, CheckBoxShowStdAviation, CheckBoxShowVariance, CheckBoxTabShowMKTResult,
                         CheckBoxTabShowLifetime})
        view->addWidget(c);
    view->addStretch();

    TabSheetMKT = page("TabSheetMKT", PageControlProgramSettings, "MKT-Berechnung");
    FrameMKTSetup = new TFrameMKT(TabSheetMKT);
    FrameMKTSetup->setObjectName(QStringLiteral("FrameMKTSetup"));
    auto *mkt = new QVBoxLayout(TabSheetMKT);
    mkt->addWidget(pageTitle("LabelMKTTitle", "Voreinstellung, ob die Berechnung und Anzeige der MKT verwendet werden soll",
                             TabSheetMKT));
    mkt->addWidget(FrameMKTSetup);
    // A tab widget starts on the page added first, which would be the data folder. This puts the
    // MKT page in front instead; it happens once here, and the activation steps of this class do
    // not choose a page again.
    PageControlProgramSettings->setCurrentWidget(TabSheetMKT);

    auto *body = new QVBoxLayout;
    body->addWidget(LabelProgramSettingsTitle);
    body->addWidget(LabelProgramSettings);
    // The stretch factor of 1 gives extra height to the pages, while the title and the
    // introduction keep theirs.
    body->addWidget(PageControlProgramSettings, 1);
    // The helper lays out the dialog around the body and returns the status bar and the two
    // buttons. The three members are null before this point.
    const DataFolderDialogFoot foot = LayOutDataFolderDialog(this, body, QStringLiteral("Einstellungen speichern"));
    StatusBarSetDataDirectory = foot.StatusBar;
    ButtonSaveSettings = foot.Save;
    ButtonCancel = foot.Cancel;

    m_activation = new WindowActivation(this, [this] { FormActivate(); });
    Controls->Activation = m_activation;
    connect(ButtonSaveSettings, &QPushButton::clicked, this, &TFormProgramSettings::ButtonSaveSettingsClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormProgramSettings::ButtonCancelClick);
}

// Runs on each activation, not just the first. ReadSettings sets every widget without checking
// whether the user has changed it, which is why entries that were not saved disappear here.
void TFormProgramSettings::FormActivate()
{
    LoadLanguageTexts();
    Controls->ShowPlaces();
    ReadSettings();
    CheckPermission();
}

void TFormProgramSettings::LoadLanguageTexts()
{
    // The data-folder dialog passes a QString here to get its caption back. The null pointer
    // leaves that result out, so the title set in the constructor stands.
    Controls->LoadLanguageTexts(nullptr, ButtonSaveSettings, ButtonCancel);
}

// Two separate paths: the folder page reads its mode itself, and all other widgets are filled from
// one struct built out of the main window's values.
void TFormProgramSettings::ReadSettings()
{
    Controls->ReadMode();
    ShowControls(ControlsOfSettings(mainWindowSettings(), mainWindowRunSettings()));
}

void TFormProgramSettings::CheckPermission()
{
    // Without a timeout the message stays until the next activation replaces it; an empty text
    // leaves the bar blank.
    StatusBarSetDataDirectory->showMessage(Controls->CheckPermission());
}

// Takes a plain snapshot: numbers stay the text that was typed, and nothing is checked or
// converted here. ShowControls is the counterpart, so a new control needs a line in both, or it
// would be shown but not saved, or the reverse.
ProgramSettingsControls TFormProgramSettings::ShownControls() const
{
    ProgramSettingsControls c;
    // One flag stands for the pair; false means that offline is shown.
    c.StartOnline = RadioButtonStartOnline->isChecked();
    c.UseLimits = CheckBoxUseLimits->isChecked();
    c.ShowStdAviation = CheckBoxShowStdAviation->isChecked();
    c.ShowVariance = CheckBoxShowVariance->isChecked();
    c.TabShowMKTResult = CheckBoxTabShowMKTResult->isChecked();
    c.TabShowLifetime = CheckBoxTabShowLifetime->isChecked();
    const TFrameMKT *f = FrameMKTSetup;
    // Index and text are both kept, because the user may type a unit that is not an item of the
    // list.
    c.TempUnitIndex = f->TempUnitIndex();
    c.TempUnitText = f->ComboBoxMKTTempUnit->currentText();
    c.DeltaHMolK = f->EditDeltaHMolK->text();
    c.StdRefTemp = f->EditStdRefTemp->text();
    c.MKTLowTemperature = f->CheckBoxMKTLowTemperature->isChecked();
    // Temperature i and days i belong to the same reference row. The count of 3 must fit the
    // arrays of the frame and of the struct alike.
    for (int i = 0; i < 3; ++i) {
        c.RefTemp[i] = f->EditRefTemp[i]->text();
        c.RefDays[i] = f->EditRefDays[i]->text();
    }
    c.TabMKTShowLifetime = f->CheckBoxTabMKTShowLifetime->isChecked();
    c.TabShowStorage = f->CheckBoxTabShowStorage->isChecked();
    c.TabShowReduction = f->CheckBoxTabShowReduction->isChecked();
    c.ShowRefMarks = f->CheckBoxShowRefMarks->isChecked();
    return c;
}

void TFormProgramSettings::ShowControls(const ProgramSettingsControls &c)
{
    (c.StartOnline ? RadioButtonStartOnline : RadioButtonStartOffline)->setChecked(true);
    CheckBoxUseLimits->setChecked(c.UseLimits);
    CheckBoxShowStdAviation->setChecked(c.ShowStdAviation);
    CheckBoxShowVariance->setChecked(c.ShowVariance);
    CheckBoxTabShowMKTResult->setChecked(c.TabShowMKTResult);
    CheckBoxTabShowLifetime->setChecked(c.TabShowLifetime);
    TFrameMKT *f = FrameMKTSetup;
    // The item first, then the text, which may be one the user typed.
    f->ComboBoxMKTTempUnit->setCurrentIndex(c.TempUnitIndex < f->ComboBoxMKTTempUnit->count() ? c.TempUnitIndex : -1);
    // With two items, a stored index of 2 fails the count test above and becomes -1, no item
    // selected; the text is still shown. A change of index replaces the edit text, so setting the
    // text first would lose a typed unit.
    f->ComboBoxMKTTempUnit->setEditText(c.TempUnitText);
    f->EditDeltaHMolK->setText(c.DeltaHMolK);
    f->EditStdRefTemp->setText(c.StdRefTemp);
    f->CheckBoxMKTLowTemperature->setChecked(c.MKTLowTemperature);
    for (int i = 0; i < 3; ++i) {
        f->EditRefTemp[i]->setText(c.RefTemp[i]);
        f->EditRefDays[i]->setText(c.RefDays[i]);
    }
    f->CheckBoxTabMKTShowLifetime->setChecked(c.TabMKTShowLifetime);
    f->CheckBoxTabShowStorage->setChecked(c.TabShowStorage);
    f->CheckBoxTabShowReduction->setChecked(c.TabShowReduction);
    f->CheckBoxShowRefMarks->setChecked(c.ShowRefMarks);
}

void TFormProgramSettings::ButtonSaveSettingsClick()
{
    // Both copies start from the main window's current values, so whatever TakeControls does not
    // set keeps its value instead of falling back to a default.
    ProgramSettings stored = mainWindowSettings();
    ProgramRunSettings run = mainWindowRunSettings();
    TakeControls(ShownControls(), stored, run);
    // A failed write is reported in a box of this dialog's own; the main
    // window's values then stay as they were, like the data folder.
    WindowActivation::OwnWindows own(*m_activation);
    // On failure the dialog stays open with the user's entries in place, ready for another try.
    if (!Controls->Choice.Save(Controls->ChosenMode(), stored))
        return;
    // The casts assign just the settings parts of the main window. Without a main window the
    // written file is the sole result.
    if (MainForm) {
        static_cast<ProgramSettings &>(*MainForm) = stored;
        static_cast<ProgramRunSettings &>(*MainForm) = run;
    }
    // The dialog is shown without blocking, so no caller waits for an accept result and closing is
    // enough.
    close();
}

void TFormProgramSettings::ButtonCancelClick()
{
    // Nothing has to be undone: the main window's values change only in ButtonSaveSettingsClick.
    close();
}

} // namespace shell
