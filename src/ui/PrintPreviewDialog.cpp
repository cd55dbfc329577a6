/*
 * Shows a page from an app::PrintPreviewRequest as an A4 preview, with buttons to print, save as
 * PDF, ask for the text file and close. The constructor lays out the request's document once into
 * document_. The preview's paintRequested handler and printPage both print that same text
 * document, so the preview and the paper come from one layout. savePdf instead passes the
 * request's own document to writePdf. run shows the dialog modally and reports whether the text
 * button closed it, the only place that sets openText_.
 */
#include "ui/PrintPreviewDialog.h"

#include "ui/print/DocumentRenderer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tarvik::ui {
namespace {
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

PrintPreviewDialog::PrintPreviewDialog(const app::PrintPreviewRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), document_(layoutDocument(request.document)),
      printer_(QPrinter::HighResolution) {
    setObjectName("PrintPreview");
    setWindowTitle(qs(request_.caption) + " - " + qs(request_.document.title));
    // Zero printer margins leave all spacing to the text document.
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0) /* the text document keeps 2 cm itself */,
                                       QPageLayout::Millimeter));
    printer_.setDocName(qs(request_.document.title));

    auto* layout = new QVBoxLayout(this);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName("PreviewPage");
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    // The preview widget asks for the page again whenever it needs to redraw, and each time the
    // document prints itself onto the preview's printer.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { document_->print(printer); });
    layout->addWidget(preview_, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto add = [&](const char* name, const std::string& caption, QDialogButtonBox::ButtonRole role) {
        QPushButton* button = buttons->addButton(qs(caption), role);
        button->setObjectName(name);
        return button;
    };
    QPushButton* print = add("PrintButton", request_.printButton, QDialogButtonBox::ActionRole);
    QPushButton* pdf = add("PdfButton", request_.pdfButton, QDialogButtonBox::ActionRole);
    // A page without a text file of its own has no such button (the button box would show a
    // hidden one again as it lays out its buttons).
    if (!request_.textButton.empty()) {
        QPushButton* text = add("TextButton", request_.textButton, QDialogButtonBox::ActionRole);
        connect(text, &QPushButton::clicked, this, [this] {
            // The flag is set before accept, so run returns true once exec ends.
            openText_ = true;
            accept();
        });
    }
    // The standard Close button has the reject role, so the rejected connection below closes the
    // dialog; Escape rejects the dialog as well.
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("CloseButton");
    if (!request_.closeButton.empty())
        close->setText(qs(request_.closeButton)); // the toolkit's lacks languages
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &PrintPreviewDialog::printPage);
    connect(pdf, &QPushButton::clicked, this, &PrintPreviewDialog::askAndSavePdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // An A4 page at a readable size, but never larger than the screen (at 150 % a 900-pixel-high
    // screen has room for 600).
    QSize size(720, 860);
    // For example, an available area of 1366 by 768 bounds the size to 1229 by 691, so the dialog
    // opens at 720 by 691.
    if (const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(size);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

bool PrintPreviewDialog::run() {
    // Reset on each call so that a dialog shown again reports false unless the text button is
    // pressed again.
    openText_ = false;
    exec();
    return openText_;
}

void PrintPreviewDialog::printPage() {
    // The print dialog edits printer_, the same printer object the preview draws onto. A cancelled
    // print dialog prints nothing.
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    document_->print(&printer_);
}

void PrintPreviewDialog::askAndSavePdf() {
    // The title is the PDF button's caption without a trailing " …", so "Save as PDF …" becomes
    // "Save as PDF".
    QFileDialog dialog(this, qs(request_.pdfButton).remove(QString::fromUtf8(" …")), QString(),
                       qs(request_.pdfFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile(qs(request_.proposedPdf));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().first();
    const QString cause = savePdf(file);
    // An empty cause means success. Otherwise the message reads the cannotSave text, the quoted
    // native path, a new line and the cause.
    if (!cause.isEmpty())
        QMessageBox::critical(this, windowTitle(),
                              qs(request_.cannotSave) + "\"" + QDir::toNativeSeparators(file) + "\"\n" +
                                  cause);
}

QString PrintPreviewDialog::savePdf(const QString& file) {
    // Writes from request_.document, not from the laid-out document_ that the preview and the
    // printer use.
    return writePdf(request_.document, file);
}

} // namespace tarvik::ui
