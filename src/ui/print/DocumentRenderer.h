#pragma once

#include "output/PrintDocument.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;

namespace tarvik::ui {

// Lays a page out for printing: the title as a heading, the table with its numbers right-aligned
// in columns, fixed-width lines, notes. Fonts fall back per script, so that every language of the
// program prints (the Noto fonts cover Chinese and Hindi).
std::unique_ptr<QTextDocument> layoutDocument(const PrintDocument& document);

// The page as an A4 PDF with real, searchable text; empty when it could not be made.
QByteArray pdfBytes(const PrintDocument& document);

// Writes the page as an A4 PDF. Returns the cause of a failure, empty on success; an earlier file
// is replaced only by a complete new one, and never one of the program's own files.
QString writePdf(const PrintDocument& document, const QString& file);

// Writes a file the window made as writeFileReplacing does. Returns the cause of a failure, empty
// on success.
QString writeFileFromWindow(const QString& file, const QByteArray& bytes);

} // namespace tarvik::ui
