// The parts of the main window every desktop program has beside the original menu: the file menu
// with the recent ticket files, the standard shortcuts, the user guide and the window's place.
#include "app/Languages.h"
#include "ui/HelpDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>

namespace tarvik::ui {
namespace {
// Number of recent-ticket slots in the settings. Reading, storing and trimming all loop over
// exactly this many keys, so the list never holds more than six files.
constexpr int RecentTicketCount = 6;

// Maps a zero-based slot to its settings key, counting from one: index 0 gives "RecentTicket1" and
// index 5 gives "RecentTicket6".
std::string recentKey(int index) {
    return "RecentTicket" + std::to_string(index + 1);
}

// "&Datei" -> "Datei": a menu text as a window title.
QString withoutMnemonic(QString text) {
    // The lookahead drops every ampersand that is not followed by another one. For "A && &B" it
    // keeps the first of the pair, drops the second and the one before B, and the result is "A &
    // B".
    return text.remove(QRegularExpression("&(?!&)")).replace("&&", "&");
}
} // namespace

// Must run before retranslateConventions has any effect, because that method returns early while
// fileMenu_ is null. It ends by calling it, so the new actions get their texts.
void MainWindow::buildConventions() {
    fileMenu_ = new QMenu(this);
    fileMenu_->setObjectName("FileMenu");
    // value(0) is null on an empty bar, and insertMenu then appends. Otherwise the file menu goes
    // in front of whatever menu stands first.
    menuBar()->insertMenu(menuBar()->actions().value(0), fileMenu_);
    // The ticket files serve the original game (the menu is hidden for another); its keys say so.
    const auto ticketCommand = [this](void (app::TForm1::*command)()) {
        return [this, command] {
            if (!games_->isOriginal()) return sayOriginalGameOnly();
            run([this, command] { (model_.*command)(); });
        };
    };
    // The actions start with empty texts, which retranslateConventions fills in at the end of this
    // method.
    openTicket_ = fileMenu_->addAction(QString(), this, ticketCommand(&app::TForm1::SpeedButton16Click));
    openTicket_->setObjectName("OpenTicket");
    openTicket_->setShortcut(QKeySequence("Ctrl+O"));
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName("RecentTickets");
    saveTicket_ = fileMenu_->addAction(QString(), this, ticketCommand(&app::TForm1::SpeedButton15Click));
    saveTicket_->setObjectName("SaveTicket");
    saveTicket_->setShortcut(QKeySequence("Ctrl+S"));
    fileMenu_->addSeparator();
    printTicket_ = fileMenu_->addAction(QString(), this, ticketCommand(&app::TForm1::BitBtn7Click));
    printTicket_->setObjectName("PrintTicket");
    printTicket_->setShortcut(QKeySequence("Ctrl+P"));
    // Owned by the window, not the submenu. refreshRecentMenu clears the submenu, which deletes
    // the actions the menu owns, and then adds this same action again each time.
    clearRecent_ = new QAction(this);
    clearRecent_->setObjectName("ClearRecentTickets");
    connect(clearRecent_, &QAction::triggered, this, [this] {
        // An empty list writes an empty text into all six keys, and recentTicketFiles skips empty
        // texts.
        storeRecentTicketFiles({});
        refreshRecentMenu();
    });
    // Whenever the model calls this hook with a file, that file moves to the top of the recent
    // list.
    model_.hooks.onTicketFileUsed = [this](const std::string& file) {
        rememberTicketFile(QString::fromStdString(file));
    };

    // Both lookups go by object name. The shortcut and the guide action are added only when the
    // object is found, so guide_ can stay null, which retranslateConventions checks.
    if (auto* close = findChild<QAction*>("Schlieen1")) close->setShortcut(QKeySequence("Ctrl+Q"));
    if (auto* help = menuBar()->findChild<QMenu*>("Hilfe1")) {
        guide_ = new QAction(this);
        guide_->setObjectName("UserGuide");
        guide_->setShortcut(QKeySequence(Qt::Key_F1));
        help->insertAction(help->actions().value(0), guide_);
        connect(guide_, &QAction::triggered, this, &MainWindow::showUserGuide);
    }
    // The same test that ticketCommand makes at click time also hides the whole menu here.
    fileMenu_->menuAction()->setVisible(games_->isOriginal());
    retranslateConventions();
}

// Can be called again after a language change. It also retitles the help dialog if one was
// created, and it rebuilds the recent list.
void MainWindow::retranslateConventions() {
    if (!fileMenu_) return;
    auto text = [this](Msg entry) { return QString::fromStdString(model_.Messages.Get(entry)); };
    fileMenu_->setTitle(text(Msg::FileMenu));
    openTicket_->setText(text(Msg::OpenTicketMenu));
    saveTicket_->setText(text(Msg::SaveTicketMenu));
    printTicket_->setText(text(Msg::PrintTicketMenu));
    recentMenu_->setTitle(text(Msg::RecentTicketsMenu));
    clearRecent_->setText(text(Msg::ClearRecentMenu));
    if (guide_) guide_->setText(text(Msg::GuideMenu));
    if (help_) help_->setWindowTitle(withoutMnemonic(text(Msg::GuideMenu)));
    refreshRecentMenu();
}

// Reads the slots in order and skips missing or empty ones, so gaps close up: if only slots 1 and
// 3 hold files, the list has two entries.
QStringList MainWindow::recentTicketFiles() const {
    QStringList files;
    for (int i = 0; i < RecentTicketCount; ++i) {
        const auto file = model_.ports().settings.readText(recentKey(i));
        if (file && !file->empty()) files << QString::fromStdString(*file);
    }
    return files;
}

// Writes all six slots. value(i) gives an empty string past the end of the list, so a shorter list
// clears the stale keys behind it.
void MainWindow::storeRecentTicketFiles(const QStringList& files) {
    for (int i = 0; i < RecentTicketCount; ++i)
        model_.ports().settings.writeText(recentKey(i), files.value(i).toStdString());
}

void MainWindow::rememberTicketFile(const QString& file) {
    // An absolute path lets removeAll find the same file even when it was reached by a relative
    // path.
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList files = recentTicketFiles();
    // Removing and then prepending moves a known file to the front instead of adding it twice. mid
    // then drops the oldest entry once a seventh file arrives.
    files.removeAll(path);
    files.prepend(path);
    storeRecentTicketFiles(files.mid(0, RecentTicketCount));
    refreshRecentMenu();
}

void MainWindow::refreshRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentTicketFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QString name = QFileInfo(file).fileName();
        // Entries read "&1 name", "&2 name" and so on, so Alt with the digit picks them.
        // Ampersands in a file name are doubled so that they show literally.
        auto* entry = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(name.replace('&', "&&")));
        entry->setToolTip(QDir::toNativeSeparators(file));
        entry->setStatusTip(QDir::toNativeSeparators(file));
        connect(entry, &QAction::triggered, this, [this, file] {
            if (!games_->isOriginal()) return sayOriginalGameOnly();
            // A file that is gone leaves the list; opening it says which file and why.
            if (!QFileInfo::exists(file)) {
                QStringList kept = recentTicketFiles();
                kept.removeAll(file);
                storeRecentTicketFiles(kept);
                refreshRecentMenu();
            }
            run([this, file] { model_.openTicketFile(file.toStdString()); });
        });
    }
    // The separator appears only when there are files. With an empty list the whole submenu is
    // disabled, clear action included.
    recentMenu_->setToolTipsVisible(true);
    if (!files.isEmpty()) recentMenu_->addSeparator();
    recentMenu_->addAction(clearRecent_);
    recentMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::showUserGuide() {
    // The dialog is created on first use and then kept. Its title is set here once, and later
    // language changes reach it through retranslateConventions.
    if (!help_) {
        help_ = new HelpDialog(this);
        help_->setWindowTitle(withoutMnemonic(QString::fromStdString(model_.Messages.Get(Msg::GuideMenu))));
    }
    // If no language is found for the index, an empty code is passed to findUserGuide.
    const app::Language* language = app::languageByIndex(model_.window.LanguageIndex);
    const QString file = findUserGuide(QString::fromStdString(model_.files.ProgramFolder),
                                       QCoreApplication::applicationDirPath(),
                                       language ? QString::fromLatin1(language->code) : QString());
    help_->showGuide(file, QString::fromStdString(model_.Messages.Get(Msg::GuideMissing)));
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// Where the window stood and whether it was maximized, beside the size the model keeps.
void MainWindow::restorePlacement() {
    app::SettingsStore& store = model_.ports().settings;
    const auto left = store.readInteger("WindowLeft");
    const auto top = store.readInteger("WindowTop");
    // The position is restored only when both coordinates were stored. A missing maximized flag
    // counts as false.
    if (left && top) move(*left, *top); // kept on its screen once shown (fitIntoItsScreen)
    if (store.readBool("WindowMaximized").value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::savePlacement() {
    app::SettingsStore& store = model_.ports().settings;
    // Full screen is stored as maximized.
    const bool maximized = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    store.writeBool("WindowMaximized", maximized);
    // The place of the normal window; a maximized or minimized one keeps the place stored before.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    // frameGeometry includes the window frame, matching the frame-based position that move() sets
    // in restorePlacement.
    store.writeInteger("WindowLeft", frameGeometry().left());
    store.writeInteger("WindowTop", frameGeometry().top());
}

} // namespace tarvik::ui
