/*
 * Tests the print preview dialog. sheetRequest builds a one-row ticket sheet with German captions.
 * The tests check the window title, the button captions found by object name, and that savePdf
 * writes a file starting with "%PDF-" while returning an empty message but returns a non-empty one
 * when the folder is missing. They also check that run() returns true only when the text button
 * ends it, that an empty textButton caption leaves that button out, and that a long report line
 * wraps within a set width.
 */
#include "support/TempDir.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/print/DocumentRenderer.h"

#include <QFile>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

// Shared request; the tests change single fields of a copy, as the text-button test clears
// textButton.
app::PrintPreviewRequest sheetRequest() {
    app::PrintPreviewRequest request;
    request.document.title = "Velmoras Lotto-Tipp für 04.03.2013";
    request.document.columns = {"Tipp", "1", "2", "3", "4", "5", "PowerBall"};
    request.document.rows = {{"1.", "3", "12", "19", "27", "33", "7"}};
    request.document.notes = {"Glückszahl: 4711"};
    request.caption = "Druckvorschau";
    request.printButton = "Drucken …";
    request.pdfButton = "Als PDF speichern …";
    request.textButton = "Als Text öffnen";
    request.pdfFilter = "PDF-Dokument (*.pdf)";
    return request;
}

TEST(PrintPreview, OffersPrintPdfAndTextAndSavesThePageAsPdf) {
    test::TempDir dir;
    PrintPreviewDialog dialog(sheetRequest());
    // The window title joins the caption and the document title with " - ".
    EXPECT_EQ(dialog.windowTitle(), "Druckvorschau - Velmoras Lotto-Tipp für 04.03.2013");
    for (const auto& [name, caption] : {std::pair{"PrintButton", "Drucken …"},
                                        {"PdfButton", "Als PDF speichern …"},
                                        {"TextButton", "Als Text öffnen"}}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    }

    const QString file = QString::fromStdString(dir.folder()) + "Tipp.pdf";
    ASSERT_EQ(dialog.savePdf(file), "");
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    // A target folder that does not exist gives a non-empty message from savePdf instead of a
    // written file.
    EXPECT_NE(dialog.savePdf(QString::fromStdString(dir.folder()) + "missing/Tipp.pdf"), "");

    // "Open as text" closes the preview and says so; Close does not.
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("TextButton")->click(); });
    // singleShot with 0 queues the click so it fires only once run() is waiting on the dialog.
    EXPECT_TRUE(dialog.run());
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("CloseButton")->click(); });
    EXPECT_FALSE(dialog.run());
}

// A page without a text file of its own (another game's sheet or report) offers no text button,
// not even an empty one.
TEST(PrintPreview, APageWithoutATextFileHasNoTextButton) {
    app::PrintPreviewRequest request = sheetRequest();
    request.textButton.clear();
    PrintPreviewDialog dialog(request);
    dialog.show();
    // An empty caption means no button of that name exists at all, and the loop below also rules
    // out any visible button without text.
    EXPECT_EQ(dialog.findChild<QPushButton*>("TextButton"), nullptr);
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isVisible() && button->text().isEmpty()) << button->objectName().toStdString();
}

// A report's line wider than the page wraps on it instead of running off its edge.
TEST(PrintPreview, AReportsLongLineWrapsOnThePage) {
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "draws from 2025-07-12 ";
    // Forty repeats of the 22-character phrase give one 880-character line with no break in it.
    const auto document = layoutDocument(reportDocument({"Report", line, "a\t1", "b\t2"}));
    document->setTextWidth(400);
    // An ideal width of at most 400 shows the line was wrapped rather than widening the document.
    EXPECT_LE(document->idealWidth(), 400);
    // trimmed drops the line's final space, which the laid-out text need not keep.
    EXPECT_TRUE(document->toPlainText().contains(QString::fromStdString(line).trimmed()));
}

} // namespace
} // namespace tarvik::ui
