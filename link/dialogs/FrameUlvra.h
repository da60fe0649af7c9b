#pragma once
// The parameter frame: the logger parameter image element by element, one
// page per memory area, and a table of decoded dump records. The image holder,
// the internal-parameters window, the settings-image viewer and the test
// console each embed one (FrameUlvra1); a stand-alone one (FrameUlvra) is made
// at start and never shown.
//
// The frame only shows: it never talks to the logger and never changes the
// image. Its owner fills a page after it has read or loaded the image; a box
// keeps what the last fill wrote. The pages are made from the element map
// (FrameUlvraPages.h), the dump table is a DumpTable.
#include "link/dialogs/DumpTable.h"
#include "link/dialogs/FrameUlvraPages.h"

#include "platform/gui/FileDialogs.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;

namespace qzlink {

class TFormUlvra;
class DumpTableModel;

class TFrameUlvra : public QFrame {
    Q_OBJECT
public:
    explicit TFrameUlvra(QWidget *parent = nullptr);
    ~TFrameUlvra() override;

    // The image shown; FormUlvra unless a test puts in its own.
    void SetImageHolder(TFormUlvra *holder) { m_image = holder; }
    TFormUlvra &ImageHolder() const;

    // Page fills: each rewrites every box (and hint) of its page from
    // ReadImage and AreaAddresses.
    void ShowByteS();
    void ShowBoolS1();
    void ShowBoolS2();
    void ShowWordS();
    void ShowLongS();
    void ShowStringS();
    void ShowIdn();
    void ShowDataS();
    void ShowBlinkLedRdS();
    void ShowBeepS();
    void ShowAddrS();
    // The show event of the "Addr" page: its boxes are always current.
    void TabSheetAddrSShow();
    // Every page but the dump table, the addresses first when asked for, in the
    // order the holder and the viewer fill them.
    void ShowImagePages(bool withAddresses);

    // The dump table for n records: header row, rows, column widths.
    void PrepareDumpTable(int recordCount);
    // Decodes n records of a dump's data line (five characters each) into rows 1..n.
    void ShowDumpRecords(const QByteArray &recordChars, int recordCount);
    // The context menu item "Tabelle speichern": asks for a file in the data
    // folder's Measure/ and writes the table there; a file that cannot be
    // written is reported and not left behind.
    void mnuSaveDumpClick();
    const DumpTable &DumpRows() const { return m_dump; }
    // The record word of the dump record decoded last.
    uint32_t RecordWord = 0;

    static QString PatternBitsText(uint32_t value) { return qzlink::PatternBitsText(value); }

    // Pages by their place in the tab order.
    FramePage CurrentPage() const;
    void SetCurrentPage(FramePage page);
    void SetPageVisible(FramePage page, bool visible);
    bool PageVisible(FramePage page) const;
    QWidget *Page(FramePage page) const;
    // A value box by its name ("ByteS_01", "WordS_12_2", "AddrS_Idx3").
    QLabel *ValueBox(const QString &name) const;

    // Tests answer the save dialog here instead of showing it: it gets the
    // prepared dialog and gives the chosen file (false: cancelled).
    platform::gui::FileDialogResponder SaveDialogResponder;

    QTabWidget *PageControl1 = nullptr;
    QTableView *StringGridDump = nullptr;
    QMenu *PopupMenuDump = nullptr;
    QAction *mnuSaveDump = nullptr;
    QFileDialog *SaveDialogDump = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        const BoxSource *Source;
        QLabel *Label;
    };
    void buildPage(const FramePageLayout &layout);
    QWidget *buildSection(const FrameSection &section, QWidget *parent);
    QLabel *makeBox(const BoxSource &source, QWidget *parent);
    QWidget *buildDumpPage();
    void fill(FrameFill which);
    void showDumpWidths();
    bool chooseSaveFile(const QString &folder, const QString &proposed, QString &chosen);

    TFormUlvra *m_image = nullptr;
    std::array<std::vector<Box>, kFrameFillCount> m_boxes;
    std::map<QString, QLabel *> m_boxByName;
    std::array<QWidget *, kFramePageCount> m_pages{};
    DumpTable m_dump;
    DumpTableModel *m_dumpModel = nullptr;
};

extern TFrameUlvra *FrameUlvra;

// Texts of the frame's own messages (section "UnitFrameUlvra").
namespace UnitFrameUlvra {
extern QString msgDumpTableNotWritten;
void LoadLanguageTexts();
} // namespace UnitFrameUlvra

} // namespace qzlink
