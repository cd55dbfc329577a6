#pragma once

#include "output/PrintDocument.h"

#include <QString>
#include <memory>

class QTextDocument;

namespace tarvik::ui {

// Lays a page out for printing: the title as a heading, the table with its numbers right-aligned
// in columns, fixed-width lines, notes. Fonts fall back per script, so that every language of the
// program prints (the Noto fonts cover Chinese and Hindi).
std::unique_ptr<QTextDocument> layoutDocument(const PrintDocument& document);

// Writes the page as an A4 PDF with real, searchable text. Returns the cause of a failure, empty
// on success; an earlier file is replaced only by a complete new one.
QString writePdf(const PrintDocument& document, const QString& file);

} // namespace tarvik::ui
