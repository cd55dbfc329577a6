/*
 * Writes a PrintDocument as a PDF file and turns any failure into a short cause string; an empty
 * string means success.
 */
#include "ui/print/DocumentRenderer.h"

#include "draws/FileError.h"
#include "output/FileAccess.h"

#include <QFile>

namespace tarvik::ui {

QString writePdf(const PrintDocument& document, const QString& file) {
    const QByteArray bytes = pdfBytes(document);
    // An empty buffer is reported as the cause "PDF", and no file is touched.
    if (bytes.isEmpty()) return "PDF";
    return writeFileFromWindow(file, bytes);
}

QString writeFileFromWindow(const QString& file, const QByteArray& bytes) {
    try {
        // Only FileError becomes a cause string; any other exception propagates.
        writeFileReplacing(QFile::encodeName(file).toStdString(),
                           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& e) {
        return QString::fromStdString(e.error().cause);
    }
    return {};
}

} // namespace tarvik::ui
