// The GUI part of tarvik-cli: loaded only for --pdf.
#include "cli/modules/Modules.h"
#include "ui/print/DocumentRenderer.h"

#include <QGuiApplication>

extern "C" {

__attribute__((visibility("default"))) void tarvikPdfApplication(int& argc, char** argv) {
    static QGuiApplication application(argc, argv);
}

__attribute__((visibility("default"))) bool tarvikPdfBytes(const tarvik::PrintDocument& page,
                                                           std::string& bytes) {
    const QByteArray pdf = tarvik::ui::pdfBytes(page);
    bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return !pdf.isEmpty();
}
}

// The declarations the program uses must match the definitions above.
static_assert(std::is_same_v<decltype(&tarvikPdfApplication), TarvikPdfApplication>);
static_assert(std::is_same_v<decltype(&tarvikPdfBytes), TarvikPdfBytes>);
