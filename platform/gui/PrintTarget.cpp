/*
 * The constructor picks the route by output format, and a null m_file marks the direct printer in
 * every later call. Open must succeed before Device gives anything to paint on.
 */
#include "platform/gui/PrintTarget.h"

#include <QPdfWriter>
#include <QPrinter>

namespace platform::gui {

PrintTarget::PrintTarget(QPrinter &printer, const QString &title) : m_printer(printer), m_title(title)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        m_file = std::make_unique<platform::WholeFileWriter>(printer.outputFileName());
}

// Defined here, where QPdfWriter is a complete type, as the unique_ptr needs to delete it.
PrintTarget::~PrintTarget() = default;

QString PrintTarget::FileName() const
{
    return m_printer.outputFileName();
}

bool PrintTarget::Open()
{
    if (!m_file) {
        m_printer.setDocName(m_title);
        m_device = &m_printer;
        return true;
    }
    if (!m_file->Open())
        return false;
    // The writer paints into m_file's device, so the file is opened first; m_writer, declared
    // later, is destroyed before it.
    m_writer = std::make_unique<QPdfWriter>(m_file->Device());
    m_writer->setResolution(m_printer.resolution());
    m_writer->setPageLayout(m_printer.pageLayout());
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("Quorvel"));
    m_device = m_writer.get();
    return true;
}

bool PrintTarget::Finish()
{
    return !m_file || m_file->Commit();
}

void PrintTarget::Cancel()
{
    if (m_file)
        m_file->Cancel();
}

QString PrintTarget::ErrorString() const
{
    return m_file ? m_file->ErrorString() : QString();
}

} // namespace platform::gui
