#pragma once

#include "app/Ports.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QPrintPreviewWidget;
class QTextDocument;

namespace tarvik::ui {

// The print preview of a page (the ticket sheet, a report): the page as it will print, with
// Print, Save as PDF, Open as text and Close.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    PrintPreviewDialog(const app::PrintPreviewRequest& request, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    // Shows the dialog modally; true when the user asked for the text file.
    bool run();
    // Saves the page as PDF; the cause of a failure, empty on success.
    QString savePdf(const QString& file);

  private:
    void printPage();
    void askAndSavePdf();

    app::PrintPreviewRequest request_;
    std::unique_ptr<QTextDocument> document_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    bool openText_ = false;
};

} // namespace tarvik::ui
