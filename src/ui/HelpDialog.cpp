/*
 * Finds the user guide on disk and shows it, rendered from Markdown, in a dialog of its own.
 * findUserGuide tries each file name in turn, the language's guide before UserGuideName, and for
 * each name three folders; the first existing file wins. HelpDialog holds a text browser and a
 * Close button, and showGuide fills the browser with the file, or with the message when the file
 * cannot be read.
 */
#include "ui/HelpDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tarvik::ui {

QString findUserGuide(const QString& programFolder, const QString& executableFolder,
                      const QString& languageCode) {
    const QDir executable(executableFolder);
    QStringList names;
    if (!languageCode.isEmpty()) names << QString("user-guide.%1.md").arg(languageCode);
    names << QString(UserGuideName);
    // File names outrank folders, so a language's guide beside the executable wins over the
    // English guide in the installed share folder.
    for (const QString& name : names)
        for (const QString& candidate : {executable.filePath("../share/tarvik/" + name),
                                         QDir(programFolder).filePath(name), executable.filePath(name)}) {
            if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
        }
    return {};
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("HelpDialog");
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpText");
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    // About forty lines of eighty characters, in whatever font the desktop uses.
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 40);
}

void HelpDialog::showGuide(const QString& file, const QString& missingMessage) {
    QFile guide(file);
    // An empty path, a file over 4 MiB or one that fails to open all give the message, with %1
    // replaced by the path, or by UserGuideName when the path is empty.
    if (file.isEmpty() || guide.size() > 4 * 1024 * 1024 || !guide.open(QIODevice::ReadOnly)) {
        browser_->setPlainText(
            QString(missingMessage).replace("%1", file.isEmpty() ? QString(UserGuideName) : file));
        return;
    }
    // Relative image links in the guide resolve against the guide's own folder.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setMarkdown(QString::fromUtf8(guide.readAll()));
}

} // namespace tarvik::ui
