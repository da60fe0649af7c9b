#pragma once
// Where a print goes: the printer itself, or, when the printer prints into a
// PDF file, a PDF writer of the printer's page layout and resolution on a
// file that gets its name only once every page is in it (platform/WholeFile.h).
// The printer would write the file as it goes, so that a kill or a full disk
// left a part of it under the name.
#include "platform/WholeFile.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace platform::gui {

class PrintTarget {
public:
    PrintTarget(QPrinter &printer, const QString &title);
    ~PrintTarget();
    PrintTarget(const PrintTarget &) = delete;
    PrintTarget &operator=(const PrintTarget &) = delete;

    bool IsFile() const { return m_file != nullptr; }
    QString FileName() const;
    // False when the file cannot be made; ErrorString says why.
    bool Open();
    QPagedPaintDevice *Device() const { return m_device; }
    // After the painter has ended: the file under its name.
    bool Finish();
    void Cancel();
    QString ErrorString() const;

private:
    QPrinter &m_printer;
    QString m_title;
    std::unique_ptr<platform::WholeFileWriter> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPagedPaintDevice *m_device = nullptr;
};

} // namespace platform::gui
