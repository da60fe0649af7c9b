/*
 * Shows four places for the data folder, each a radio button above a panel with its path, and
 * passes what the user does on to the member Choice, which holds the paths, the mode and the
 * message texts. A tick, by mouse or by code, runs one handler that recolours and enables the
 * panels. ShowPlaces fills the three fixed paths and is meant to run before ReadMode, which ticks
 * the stored mode's button and then fits the free folder's path into the width that is left. Two
 * free functions serve the dialogs around these controls: one lays out the buttons and status
 * line, the other runs a modal folder browser, which Choice reaches through a callback set in the
 * constructor.
 */
#include "shell/DataFolderControls.h"

#include "platform/LanguageText.h"
#include "shell/NamedWidgets.h"
#include "shell/WindowActivation.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace shell {

namespace {
// The panels are as wide as the explanation above them; a long fixed place
// widens the dialog rather than being cut.
constexpr int kPanelWidth = 560;

// The background fill is what makes setPanelColor visible: a child frame does not paint its Window
// colour by itself.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *p = MakeNamed<QFrame>(name, parent);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAutoFillBackground(true);
    p->setMinimumWidth(kPanelWidth);
    return p;
}

// Works on a copy of the widget's palette, so its other colour roles stay as they are.
void setPanelColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}
} // namespace

// The colour is built at the first call and lives until the program ends, so the returned
// reference may be kept.
const QColor &DataFolderControls::ChosenPanelColor()
{
    static const QColor moneyGreen(192, 220, 192);
    return moneyGreen;
}

DataFolderControls::DataFolderControls(const QString &titleText, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DataFolderControls"));
    LabelSetDataDirectoryTitle = PlainLabel("LabelSetDataDirectoryTitle", titleText, this);
    QFont bold = LabelSetDataDirectoryTitle->font();
    bold.setBold(true);
    LabelSetDataDirectoryTitle->setFont(bold);
    LabelSetDataDirectory = PlainLabel(
        "LabelSetDataDirectory",
        QString::fromUtf8("Wählen Sie ein Verzeichnis, in welches die Daten beim Auslesen des Loggers üblicherweise "
                          "gespeichert werden sollen. Die Einstellung kann nur mit administrativen Zugriffsrechten "
                          "geändert werden. Die notwendigen Unterverzeichnisse \\Measure, \\Ini oder \\Settings "
                          "werden stets automatisch ergänzt."),
        this);
    LabelSetDataDirectory->setWordWrap(true);

    // The four radio buttons are children of this widget and not of their panels. Qt makes radio
    // buttons with the same parent exclude each other, so moving one into its panel would let two
    // be ticked at once.
    auto makeRadio = [this](const char *name, const char *text) { return MakeNamed<QRadioButton>(name, text, this); };
    RadioButtonAllUsers = makeRadio("RadioButtonAllUsers", "Zugriff für alle Anwender (nach Windows-Standard)");
    RadioButtonCurrentUser = makeRadio("RadioButtonCurrentUser",
                                       "Zugriff nur für den jeweils eingeloggten Anwender (nach Windows-Standard)");
    RadioButtonProgram = makeRadio("RadioButtonProgram", "Unterverzeichnis im Programmverzeichnis");
    RadioButtonFreeData = makeRadio("RadioButtonFreeData", "Frei gewähltes Datenverzeichnis");

    PanelAllUsers = panel("PanelAllUsers", this);
    PanelCurrentUser = panel("PanelCurrentUser", this);
    PanelProgram = panel("PanelProgram", this);
    PanelFreeData = panel("PanelFreeData", this);
    const QString folderCaption = QStringLiteral("Verzeichnis:");
    LabelAllUsers = PlainLabel("LabelAllUsers", folderCaption, PanelAllUsers);
    LabelCurrentUser = PlainLabel("LabelCurrentUser", folderCaption, PanelCurrentUser);
    LabelProgram = PlainLabel("LabelProgram", folderCaption, PanelProgram);
    LabelFreeData = PlainLabel("LabelFreeData", folderCaption, PanelFreeData);
    StaticTextAllUsersPath = PlainLabel("StaticTextAllUsersPath", QString(), PanelAllUsers);
    StaticTextCurrentUserPath = PlainLabel("StaticTextCurrentUserPath", QString(), PanelCurrentUser);
    StaticTextProgramPath = PlainLabel("StaticTextProgramPath", QString(), PanelProgram);
    StaticTextFreeDataPath = PlainLabel("StaticTextFreeDataPath", QString(), PanelFreeData);
    ButtonChangeFreePath = MakeNamed<QPushButton>("ButtonChangeFreePath", "ändern", PanelFreeData);
    // The free folder is shortened to the room its row leaves it, so its
    // text never widens the dialog; a new room shortens it anew.
    StaticTextFreeDataPath->setSizePolicy(QSizePolicy::Ignored, StaticTextFreeDataPath->sizePolicy().verticalPolicy());
    // The label's size changes reach eventFilter this way. Setting a new text there cannot start a
    // loop of resizes, as the Ignored policy keeps the label's width independent of its text.
    StaticTextFreeDataPath->installEventFilter(this);

    // The path gets the row's only stretch, so it takes the width that the caption and the button
    // leave, and the button ends up at the right edge.
    auto fillPanel = [](QFrame *p, QLabel *caption, QLabel *path, QPushButton *button) {
        auto *row = new QHBoxLayout(p);
        row->setContentsMargins(6, 4, 6, 4);
        row->addWidget(caption);
        row->addWidget(path, 1);
        if (button)
            row->addWidget(button);
    };
    fillPanel(PanelAllUsers, LabelAllUsers, StaticTextAllUsersPath, nullptr);
    fillPanel(PanelCurrentUser, LabelCurrentUser, StaticTextCurrentUserPath, nullptr);
    fillPanel(PanelProgram, LabelProgram, StaticTextProgramPath, nullptr);
    fillPanel(PanelFreeData, LabelFreeData, StaticTextFreeDataPath, ButtonChangeFreePath);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LabelSetDataDirectoryTitle);
    layout->addWidget(LabelSetDataDirectory);
    // The order of the pairs is the order on the screen, each radio button directly above its own
    // panel.
    const std::pair<QRadioButton *, QFrame *> places[] = {{RadioButtonAllUsers, PanelAllUsers},
                                                           {RadioButtonCurrentUser, PanelCurrentUser},
                                                           {RadioButtonProgram, PanelProgram},
                                                           {RadioButtonFreeData, PanelFreeData}};
    for (const auto &[radio, p] : places) {
        layout->addSpacing(6);
        layout->addWidget(radio);
        layout->addWidget(p);
    }

    // A radio button acts when it becomes ticked, also when code ticks it.
    for (QRadioButton *radio : {RadioButtonAllUsers, RadioButtonCurrentUser, RadioButtonProgram, RadioButtonFreeData})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            // Ticking one button unticks another and both report it; the test lets just the newly
            // ticked one through, so the panels are redone once per change.
            if (on)
                RadioButtonAllUsersClick(radio);
        });
    connect(ButtonChangeFreePath, &QPushButton::clicked, this, &DataFolderControls::ButtonChangeFreePathClick);

    // window() is asked at each call, not now, so the browser belongs to the top-level window the
    // controls sit in by then, also when they were put into a page after construction.
    Choice.BrowseFolder = [this](const QString &hint, const QString &start) {
        return BrowseForFolder(window(), hint, start);
    };
}

// Both buttons must exist, as they are used without a test; formCaption alone may be null. The
// path labels are left out because they show folders, not language texts. A longer caption on
// ButtonChangeFreePath takes room from the free path, whose label is then resized and its text
// shortened anew through eventFilter.
void DataFolderControls::LoadLanguageTexts(QString *formCaption, QPushButton *saveButton, QPushButton *cancelButton)
{
    const QString section = QLatin1String(kDataDirectorySection);
    // Lives to the end of the function, so every read below happens inside it.
    platform::LanguageScope scope;
    auto read = [&section](const char *key) { return platform::ReadLanguageText(section, QLatin1String(key)); };
    if (formCaption)
        *formCaption = read("FormSetDataDirectoryCaption");
    LabelSetDataDirectoryTitle->setText(read("LabelSetDataDirectoryTitleCaption"));
    LabelSetDataDirectory->setText(read("LabelSetDataDirectoryCaption"));
    RadioButtonAllUsers->setText(read("RadioButtonAllUsersCaption"));
    RadioButtonCurrentUser->setText(read("RadioButtonCurrentUserCaption"));
    RadioButtonProgram->setText(read("RadioButtonProgramCaption"));
    RadioButtonFreeData->setText(read("RadioButtonFreeDataCaption"));
    LabelAllUsers->setText(read("LabelAllUsersCaption"));
    LabelCurrentUser->setText(read("LabelCurrentUserCaption"));
    LabelProgram->setText(read("LabelProgramCaption"));
    LabelFreeData->setText(read("LabelFreeDataCaption"));
    ButtonChangeFreePath->setText(read("ButtonChangeFreePathCaption"));
    saveButton->setText(read("ButtonSaveSettingsCaption"));
    cancelButton->setText(read("ButtonCancelCaption"));
    DataFolderMessages &t = Choice.Texts;
    // The list holds the addresses of the fields in Choice.Texts, so these texts go straight to
    // the logic and not through a widget.
    platform::ReadLanguageTexts(section, {{"msgStatusBarAllowed", &t.msgStatusBarAllowed},
                                          {"msgStatusBarDenied", &t.msgStatusBarDenied},
                                          {"msgMessageBoxDeniedTitle", &t.msgMessageBoxDeniedTitle},
                                          {"msgMessageBoxDenied", &t.msgMessageBoxDenied},
                                          {"msgPathSelectHint", &t.msgPathSelectHint}});
}

// The free folder is missing here because it depends on the stored mode; ReadMode sets and shows
// it.
void DataFolderControls::ShowPlaces()
{
    Choice.ComputePlaces();
    StaticTextCurrentUserPath->setText(Choice.CurrentUserPath);
    StaticTextAllUsersPath->setText(Choice.AllUsersPath);
    StaticTextProgramPath->setText(Choice.ProgramPath);
}

// FreeData leaves the switch and shares the last return, so the result is never null. Without a
// default label the compiler can warn when a new mode has no case.
QRadioButton *DataFolderControls::radioOf(DataFolderMode mode) const
{
    switch (mode) {
    case DataFolderMode::AllUsers: return RadioButtonAllUsers;
    case DataFolderMode::CurrentUser: return RadioButtonCurrentUser;
    case DataFolderMode::Program: return RadioButtonProgram;
    case DataFolderMode::FreeData: break;
    }
    return RadioButtonFreeData;
}

void DataFolderControls::ReadMode()
{
    const std::optional<DataFolderMode> mode = Choice.ReadMode();
    if (mode) {
        // The tick emits toggled, which colours the panels; no call to the handler is needed. A
        // button that is ticked already emits nothing, and the panels stay as they are.
        radioOf(*mode)->setChecked(true);
    } else {
        // No button stays ticked; the exclusive group would not let the last one go.
        for (QRadioButton *radio :
             {RadioButtonAllUsers, RadioButtonCurrentUser, RadioButtonProgram, RadioButtonFreeData}) {
            // Exclusiveness is off just while this one button is cleared and comes back at once,
            // so the next click again leaves a single tick.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
    }
    // Runs for an unknown mode too, with the empty optional, and must come before
    // showFreeDataPath, which reads Choice.FreeDataPath.
    Choice.SetFreeDataPathFor(mode);
    showFreeDataPath();
}

QString DataFolderControls::CheckPermission()
{
    // Stays empty when no Activation is set. Otherwise it lives until the function returns, so it
    // covers the whole probe, including the boxes it may open.
    std::optional<WindowActivation::OwnWindows> own;
    if (Activation)
        own.emplace(*Activation);
    return Choice.CheckPermission();
}

// Redoes all four panels at each call, so no earlier choice has to be remembered. With
// RadioButtonProgram as sender, PanelProgram turns green and is enabled, while the other three get
// the plain colour and are disabled, ButtonChangeFreePath with them. A sender that is none of the
// four leaves no panel chosen.
void DataFolderControls::RadioButtonAllUsersClick(QObject *sender)
{
    const std::pair<QFrame *, std::pair<QLabel *, QLabel *>> panels[] = {
        {PanelAllUsers, {LabelAllUsers, StaticTextAllUsersPath}},
        {PanelCurrentUser, {LabelCurrentUser, StaticTextCurrentUserPath}},
        {PanelProgram, {LabelProgram, StaticTextProgramPath}},
        {PanelFreeData, {LabelFreeData, StaticTextFreeDataPath}},
    };
    // Taken from the application's default palette, since a panel's own palette may still hold the
    // green of an earlier choice.
    const QColor face = QPalette().color(QPalette::Button);
    QFrame *chosen = nullptr;
    if (sender == RadioButtonAllUsers)
        chosen = PanelAllUsers;
    else if (sender == RadioButtonCurrentUser)
        chosen = PanelCurrentUser;
    else if (sender == RadioButtonProgram)
        chosen = PanelProgram;
    else if (sender == RadioButtonFreeData)
        chosen = PanelFreeData;
    for (const auto &[p, texts] : panels) {
        setPanelColor(p, p == chosen ? ChosenPanelColor() : face);
        // A label inside a disabled panel stays disabled for now; its own setting takes effect
        // when the panel is enabled at the end of the pass.
        texts.first->setEnabled(p == chosen);
        texts.second->setEnabled(p == chosen);
        // Only the free folder's panel takes input again (its button). The
        // other panels hold nothing to click; a chosen one is enabled as well,
        // since a widget shows its labels disabled while it is.
        p->setEnabled(p == chosen);
    }
}

void DataFolderControls::ButtonChangeFreePathClick()
{
    // Declared outside the if below, so that it outlives the folder browser and any box that
    // ChangeFreePath opens. The label is refreshed only when that call returns true.
    std::optional<WindowActivation::OwnWindows> own;
    if (Activation)
        own.emplace(*Activation);
    if (Choice.ChangeFreePath())
        showFreeDataPath();
}

// The free folder's tick is not passed on, so a ticked RadioButtonFreeData and no tick at all give
// the same answer.
DataFolderMode DataFolderControls::ChosenMode() const
{
    return DataFolderChoice::ChosenMode(RadioButtonAllUsers->isChecked(), RadioButtonCurrentUser->isChecked(),
                                        RadioButtonProgram->isChecked());
}

void DataFolderControls::showFreeDataPath()
{
    // The fixed places just shown may have widened the dialog.
    if (QLayout *layout = window()->layout())
        layout->activate();
    // Called directly because a new path in a label of unchanged width brings no resize event.
    fitFreeDataPath();
}

bool DataFolderControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StaticTextFreeDataPath && event->type() == QEvent::Resize)
        fitFreeDataPath();
    // The event is passed on and not swallowed, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Starts from the full path in Choice each time, never from the text shown, so a label that grows
// gets its folders back. The label may therefore hold a shortened path; code that needs the folder
// must read Choice.FreeDataPath.
void DataFolderControls::fitFreeDataPath()
{
    const QFontMetrics metrics(StaticTextFreeDataPath->font());
    StaticTextFreeDataPath->setText(MinimizeName(Choice.FreeDataPath, StaticTextFreeDataPath->contentsRect().width(),
                                                 [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }));
}

// The dialog must not have a layout yet, and body must not belong to one, since it is handed over
// to the new outer layout. The buttons come back unconnected; their clicks are the caller's to
// wire.
DataFolderDialogFoot LayOutDataFolderDialog(QDialog *dialog, QVBoxLayout *body, const QString &saveCaption)
{
    DataFolderDialogFoot foot;
    foot.StatusBar = MakeNamed<QStatusBar>("StatusBarSetDataDirectory", dialog);
    foot.StatusBar->setSizeGripEnabled(false);
    foot.Save = MakeNamed<QPushButton>("ButtonSaveSettings", saveCaption, dialog);
    foot.Cancel = MakeNamed<QPushButton>("ButtonCancel", "Abbrechen", dialog);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(foot.Save);
    buttons->addWidget(foot.Cancel);
    // The margins sit on body and the outer layout has none, so the contents keep a distance from
    // the edge while the status line runs along the full width.
    body->setContentsMargins(12, 12, 12, 6);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(foot.StatusBar);
    return foot;
}

// Blocks in its own event loop until the dialog closes. The dialog is on the stack and owns the
// model, the tree and the buttons, so all of them go when the function returns.
std::optional<QString> BrowseForFolder(QWidget *parent, const QString &hint, const QString &start)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FolderBrowser"));
    // Uses the context of Qt's own file dialog, so the title follows Qt's translation if one is
    // loaded and is English otherwise.
    dialog.setWindowTitle(QCoreApplication::translate("QFileDialog", "Find Directory"));
    auto *hintLabel = PlainLabel("LabelPathSelectHint", hint, &dialog);
    auto *model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setRootPath(QStringLiteral("/"));
    auto *tree = new QTreeView(&dialog);
    tree->setObjectName(QStringLiteral("TreeViewFolders"));
    tree->setModel(model);
    // Column 0 holds the folder name and stays; size, type and date are hidden.
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("ButtonBoxFolderBrowser"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(hintLabel);
    layout->addWidget(tree, 1);
    layout->addWidget(buttons);
    dialog.resize(420, 440);

    QString folder = start;
    // Trailing slashes are cut before the lookup: "/home/data//" becomes "/home/data". The length
    // test keeps a lone "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QModelIndex startIndex = model->index(folder);
    // An empty start or a folder the model cannot find gives an invalid index; the browser then
    // opens without a preset folder and without the scrolling below.
    if (startIndex.isValid()) {
        tree->setCurrentIndex(startIndex);
        tree->scrollTo(startIndex);
        // The model reads and sorts the folders on the way there later on,
        // and the rows it adds push the start folder out of sight again (and
        // a view not shown yet scrolls nowhere): it is brought back into view
        // until the user picks another folder or scrolls himself.
        auto scroll = [tree] { tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter); };
        const QList<QMetaObject::Connection> follow = {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, scroll, Qt::QueuedConnection),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, tree, scroll, Qt::QueuedConnection)};
        // Holds its own copy of the connections, because the list is local to this block and gone
        // by the time the dialog runs.
        auto stop = [follow] {
            for (const QMetaObject::Connection &c : follow)
                QObject::disconnect(c);
        };
        // Connected after setCurrentIndex above, as presetting the start folder would otherwise
        // end the following at once.
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree, stop);
        // actionTriggered reports the user's moves of the scroll bar but not the value set by
        // scrollTo, so the automatic scrolling does not stop itself.
        QObject::connect(tree->verticalScrollBar(), &QScrollBar::actionTriggered, tree, stop);
        // Fires once the event loop of exec runs, which gives a first scroll even if the model
        // reports nothing more.
        QTimer::singleShot(0, tree, scroll);
    }
    // OK without a current folder counts as Cancel, so a caller never gets an empty path in place
    // of a choice.
    if (dialog.exec() != QDialog::Accepted || !tree->currentIndex().isValid())
        return std::nullopt;
    return model->filePath(tree->currentIndex());
}

} // namespace shell
