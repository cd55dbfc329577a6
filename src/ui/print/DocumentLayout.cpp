/*
 * Turns a PrintDocument into HTML, lets QTextDocument lay it out, and prints that into a PDF held
 * in memory. layoutDocument emits the parts in a fixed order: title, optional subtitle, table,
 * fixed-width lines, then notes. Every text is escaped, so characters such as < and & print as
 * themselves. pdfBytes runs layoutDocument against a QPdfWriter writing into a QBuffer. The font
 * for the lines depends on a scan of their characters.
 */
#include "ui/print/DocumentRenderer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

namespace tarvik::ui {
namespace {

// Escapes <, >, & and quotes, so the text prints literally inside the markup.
QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

const char* const TextFonts = "'Noto Sans', 'DejaVu Sans', 'Liberation Sans', sans-serif";
const char* const FixedFonts = "'DejaVu Sans Mono', 'Noto Sans Mono', 'Liberation Mono', monospace";
// For lines with Chinese characters: a font whose Chinese characters are exactly two of its Latin
// ones wide, so that the columns the report lines up stay lined up.
const char* const WideFixedFonts =
    "'Noto Sans Mono CJK SC', 'DejaVu Sans Mono', 'Noto Sans Mono', 'Liberation Mono', monospace";

// Returns true when any line holds a character in U+2E80 to U+A4CF or U+FF00 to U+FF60, the CJK
// and fullwidth ranges. A single such character switches the whole block of lines to the wide
// fixed fonts.
bool hasWideCharacters(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        const QString text = QString::fromStdString(line);
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return (c.unicode() >= 0x2E80 && c.unicode() <= 0xA4CF) ||
                   (c.unicode() >= 0xFF00 && c.unicode() <= 0xFF60);
        });
    });
}

} // namespace

std::unique_ptr<QTextDocument> layoutDocument(const PrintDocument& document) {
    QString body = QString("<html><body style=\"font-family: %1; font-size: 11pt;\">").arg(TextFonts);
    // Sizes in points throughout: the document is laid out for the printer's resolution.
    body += "<p style=\"font-size: 20pt; font-weight: bold; margin-bottom: 12pt;\">" + html(document.title) +
            "</p>";
    if (!document.subtitle.empty())
        body += "<p style=\"font-size: 12pt;\">" + html(document.subtitle) + "</p>";
    // A table is emitted for a header or for at least one row; a header alone gives a table with
    // just its header line.
    if (!document.rows.empty() || !document.columns.empty()) {
        body += "<table cellspacing=\"0\" cellpadding=\"7\" style=\"font-size: 15pt;\">";
        if (!document.columns.empty()) {
            body += "<tr>";
            for (const auto& cell : document.columns)
                body +=
                    "<th align=\"right\" style=\"border-bottom: 1px solid #000;\">" + html(cell) + "</th>";
            body += "</tr>";
        }
        for (const auto& row : document.rows) {
            body += "<tr>";
            for (std::size_t i = 0; i < row.size(); ++i) {
                // The last column (the Powerball) stands apart.
                const bool last = i + 1 == row.size() && row.size() > 2;
                body += QString("<td align=\"right\"%1>")
                            .arg(last ? " style=\"padding-left: 24pt; font-weight: bold;\"" : "") +
                        html(row[i]) + "</td>";
            }
            body += "</tr>";
        }
        body += "</table>";
    }
    if (!document.lines.empty()) {
        // A line wider than the page wraps instead of being cut off at its edge.
        body += QString("<pre style=\"font-family: %1; font-size: 11pt; white-space: pre-wrap;\">")
                    .arg(hasWideCharacters(document.lines) ? WideFixedFonts : FixedFonts);
        // Each line ends in a newline inside the pre block, so every line starts on its own line
        // and keeps its inner spacing.
        for (const auto& line : document.lines)
            body += html(line) + "\n";
        body += "</pre>";
    }
    for (const auto& note : document.notes)
        body += "<p style=\"font-size: 12pt; margin-top: 12pt;\">" + html(note) + "</p>";
    body += "</body></html>";

    // The caller owns the returned document.
    auto laidOut = std::make_unique<QTextDocument>();
    laidOut->setHtml(body);
    // The title also goes into the metadata, separate from the heading in the body.
    laidOut->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(document.title));
    return laidOut;
}

QByteArray pdfBytes(const PrintDocument& document) {
    QByteArray bytes;
    {
        // The inner block destroys the writer and the buffer before bytes is returned, so
        // everything they wrote is in bytes by then.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator("Tarvik");
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0) /* the text document keeps 2 cm itself */,
                                         QPageLayout::Millimeter));
        // Sets 300 dots per inch. The HTML sizes are in points, so they keep their physical size
        // at this resolution.
        writer.setResolution(300);
        // The temporary document lives until the end of this statement, which is long enough to
        // print it.
        layoutDocument(document)->print(&writer);
    }
    return bytes;
}

} // namespace tarvik::ui
