#include "ui/QtPorts.h"

#include "output/FileAccess.h"
#include "ui/Chime.h"
#include "ui/DrawEntryDialog.h"
#include "ui/NumberSelectionDialog.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/ScriptDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <algorithm>

namespace tarvik::ui {
namespace {
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
QString title() {
    return QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QString("Tarvik");
}
} // namespace

QString withTypableMnemonic(const QString& caption, QChar latin) {
    if (caption.isEmpty() || caption.contains('&')) return caption;
    const QChar first = caption[0];
    const bool standsAlone = caption.size() == 1 || !caption[1].isMark();
    const QChar::Script script = first.script();
    if (first.isLetter() && standsAlone &&
        (script == QChar::Script_Latin || script == QChar::Script_Greek || script == QChar::Script_Cyrillic))
        return '&' + caption;
    return caption + "(&" + latin + ")";
}

QString QtDialogs::word(Msg entry, QChar mnemonic) const {
    const QString text = QString::fromStdString((messages_ ? *messages_ : MessageTable()).Get(entry));
    return mnemonic.isNull() ? text : withTypableMnemonic(text, mnemonic);
}

// The toolkit's own buttons take the toolkit's words again when shown; buttons of our own keep
// the chosen language's.
void QtDialogs::showBox(int icon, const QString& caption, const std::string& text) {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), caption, qs(text), QMessageBox::NoButton, parent_);
    box.setDefaultButton(box.addButton(word(Msg::Ok), QMessageBox::AcceptRole));
    box.exec();
}

void QtDialogs::showMessage(const std::string& text) {
    showBox(QMessageBox::Information, title(), text);
}

void QtDialogs::showError(const std::string& text) {
    showBox(QMessageBox::Critical, title(), text);
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, qs(caption), qs(text), QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(word(Msg::Yes, 'Y'), QMessageBox::YesRole);
    QPushButton* no = box.addButton(word(Msg::No, 'N'), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::string QtDialogs::inputQuery(const std::string& caption, const std::string& prompt,
                                  const std::string& proposed) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(qs(caption));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(proposed));
    dialog.setOkButtonText(word(Msg::Ok));
    dialog.setCancelButtonText(word(Msg::Cancel));
    // The question stands in the title: wide enough that the title bar shows it whole.
    const QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 4 / 5 : 800;
    // (the dialog sizes itself after its layout, so the answer field asks for the width)
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(std::min(room, dialog.fontMetrics().horizontalAdvance(qs(caption)) + 80));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : proposed;
}

void QtDialogs::showAbout(const std::string& text) {
    // The addresses in the text are links that open in the browser.
    QString html = qs(text).toHtmlEscaped();
    html.replace(QRegularExpression(R"((https?://[^\s<]+))"), R"(<a href="\1">\1</a>)");
    html.replace('\n', "<br>");
    QMessageBox box(QMessageBox::NoIcon, "Tarvik", html, QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setDefaultButton(box.addButton(word(Msg::Ok), QMessageBox::AcceptRole));
    box.exec();
}

bool QtDialogs::showScriptDialog(app::TVKSForm& form) {
    ScriptDialog dialog(form, parent_);
    return dialog.run();
}

bool QtDialogs::showDrawEntry(app::TForm3& form) {
    DrawEntryDialog dialog(form, parent_);
    return dialog.run();
}

app::ModalResult QtDialogs::showNumberSelection(app::TForm6& form) {
    NumberSelectionDialog dialog(form, parent_);
    return dialog.run();
}

namespace {
// "Tippdatei|*.vlt" becomes "Tippdatei (*.vlt)".
QString qtFilter(const std::string& filter) {
    const auto bar = filter.find('|');
    if (bar == std::string::npos) return qs(filter);
    return qs(filter.substr(0, bar)) + " (" + qs(filter.substr(bar + 1)) + ")";
}

// The file list's dates in the chosen language: the toolkit writes them in the system's.
class LocalDates : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == 3 && role == Qt::DisplayRole)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// The folder last chosen for files of the request's extension, where the dialog starts next time
// unless the request proposes a file with its folder.
std::string lastFolderKey(const app::FileDialogRequest& request) {
    return "LastFolder_" + (request.defaultExtension.empty() ? std::string("any") : request.defaultExtension);
}

QString startFolder(app::SettingsStore* settings, const app::FileDialogRequest& request) {
    if (!settings || QFileInfo(qs(request.proposedName)).isAbsolute()) return qs(request.folder);
    const auto last = settings->readText(lastFolderKey(request));
    return last && QFileInfo(qs(*last)).isDir() ? qs(*last) : qs(request.folder);
}

std::optional<std::string> runFileDialog(QWidget* parent, app::SettingsStore* settings,
                                         const app::FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, qs(request.title), startFolder(settings, request), qtFilter(request.filter));
    dialog.setProxyModel(new LocalDates(&dialog));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(qs(request.defaultExtension));
    if (!request.proposedName.empty()) dialog.selectFile(qs(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    if (settings) settings->writeText(lastFolderKey(request), QFileInfo(chosen).absolutePath().toStdString());
    return chosen.toStdString();
}
} // namespace

std::optional<std::string> QtDialogs::chooseSaveFile(const app::FileDialogRequest& request) {
    return runFileDialog(parent_, settings_, request, true);
}

std::optional<std::string> QtDialogs::chooseOpenFile(const app::FileDialogRequest& request) {
    return runFileDialog(parent_, settings_, request, false);
}

bool QtDialogs::showPrintPreview(const app::PrintPreviewRequest& request) {
    PrintPreviewDialog dialog(request, parent_);
    return dialog.run();
}

void QtEventPump::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

bool QtDesktop::open(const std::string& documentOrAddress) {
    const QString target = qs(documentOrAddress);
    const bool local = QFileInfo::exists(target);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open says in its exit code whether a program took the file (0) or none is set up for it;
    // one that is still busy after a moment has found its program.
    if (local) {
        auto* opener = new QProcess;
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        opener->start("xdg-open", {target});
        if (!opener->waitForStarted(2000)) {
            delete opener; // no xdg-open: the toolkit's own way below
        } else if (opener->waitForFinished(3000)) {
            return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
        } else {
            return true; // a handler running in the foreground; the process ends on its own
        }
    }
#endif
    return QDesktopServices::openUrl(local ? QUrl::fromLocalFile(target) : QUrl(target));
}

bool QtDesktop::startProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const auto& a : arguments)
        args << qs(a);
    return QProcess::startDetached(qs(program), args);
}

void QtDesktop::playSound(const std::string& file) {
    // A file that is missing, no regular file, too large for a chime or no sound the chime knows
    // stays silent.
    std::string bytes;
    try {
        bytes = readBoundedFile(file, std::size_t{16} << 20);
    } catch (const std::exception&) {
        return;
    }
    std::optional<PcmSound> sound = readWav(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!sound) return;
    if (!sound_) sound_ = std::make_unique<Chime>();
    sound_->play(std::move(*sound));
}

} // namespace tarvik::ui
