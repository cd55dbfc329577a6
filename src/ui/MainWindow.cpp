#include "ui/MainWindow.h"

#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "generation/Ticket.h"
#include "ui/ChartView.h"
#include "ui/GameView.h"
#include "ui/HonestNumbersView.h"
#include "ui/LedgerView.h"
#include "ui/ToolkitTexts.h"

#include <QActionGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace tarvik::ui {

QRect fitIntoScreen(const QRect& frame, const QRect& available) {
    QRect fitted = frame;
    fitted.setWidth(std::min(frame.width(), available.width()));
    fitted.setHeight(std::min(frame.height(), available.height()));
    fitted.moveLeft(std::clamp(frame.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {}

void StatusPanel::setFullText(const QString& text) {
    full_ = text;
    elide();
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()}; // the panel never widens the window
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void StatusPanel::elide() {
    const int room = contentsRect().width() - 2 * margin() - indent() - 2;
    const QString shown = fontMetrics().horizontalAdvance(full_) <= room
                              ? full_
                              : fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0));
    setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

namespace {
// A settings page that scrolls only when the screen is too small for it: it asks for the whole of
// its page, so that the window opens large enough to show every page without a scroll bar.
class FittingScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        // Wrapped texts may need more lines at the width the page gets than its hint counts.
        QSize page = widget()->sizeHint();
        if (widget()->hasHeightForWidth())
            page.setHeight(std::max(page.height(), widget()->heightForWidth(page.width())));
        const int frame = 2 * frameWidth();
        return page + QSize(frame, frame);
    }
};
} // namespace

MainWindow::MainWindow(app::TForm1& model) : model_(model), binder_(model) {
    setObjectName("TForm1");
    binder_.runner = [this](const std::function<void()>& command) { run(command); };
    binder_.bind(this);
    honest_ = new HonestNumbersView(model_, this);
    // A longer coverage table widens the window as a longer text does.
    connect(honest_, &HonestNumbersView::coverageGrew, this, [this] {
        if (shownOnce_) QTimer::singleShot(0, this, [this] { fitIntoItsScreen(); });
    });
    binder_.afterAnyChange = [this](const std::string&) {
        honest_->inputsChanged();
        if (gamePages_) gamePages_->inputsChanged();
        followLongCommand();
    };
    buildMenu();
    buildPages();
    buildStatusBar();
    buildGameChooser();
    buildConventions();
    retranslateChartTitle(); // remembers the words of the language the model starts in

    // The design client size at the design position; the window stays resizable.
    resize(app::shell::DesignClientWidth, app::shell::DesignClientHeight + menuBar()->sizeHint().height() +
                                              statusBar()->sizeHint().height());
    // The stored size is the outer size; the frame's share is taken off once the window is framed.
    if (model_.window.Width > 0 && model_.window.Height > 0) {
        restoredFrame_ = QSize(model_.window.Width, model_.window.Height);
        resize(restoredFrame_);
    }
    move(app::shell::DesignLeft, app::shell::DesignTop);
    restorePlacement();
    model_.hooks.onCloseRequested = [this] { close(); };
    loadToolkitTranslation(1); // German until a language is applied
    model_.hooks.onLanguageApplied = [this](int index) {
        loadToolkitTranslation(index);
        applyChartTexts();
        retranslateLedger();
        retranslateChartTitle();
        retranslateGameChooser();
        retranslateConventions();
        // Texts in another language may need more room: the window grows to fit them.
        if (shownOnce_) QTimer::singleShot(0, this, [this] { fitIntoItsScreen(); });
    };
}

void MainWindow::loadToolkitTranslation(int languageIndex) {
    const app::Language* language = app::languageByIndex(languageIndex);
    const QString code = language ? language->toolkitLocale : "de";
    for (QTranslator** installed : {&toolkitTranslation_, &toolkitTexts_}) {
        if (!*installed) continue;
        QCoreApplication::removeTranslator(*installed);
        delete *installed;
        *installed = nullptr;
    }
    auto* translation = new QTranslator(this);
    if (translation->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translation);
        toolkitTranslation_ = translation;
    } else {
        delete translation; // no translation of the toolkit (Hindi): our own texts below stand in
    }
    toolkitTexts_ = new ToolkitTexts(code, this);
    QCoreApplication::installTranslator(toolkitTexts_);
    // Month and weekday names, file kinds and dates in the language: the dialogs opened from now on
    // take the default, the widgets that exist already (the date pickers' calendars) are told.
    const QLocale locale(code);
    QLocale::setDefault(locale);
    setLocale(locale);
    for (QDateTimeEdit* picker : findChildren<QDateTimeEdit*>()) {
        picker->setLocale(locale);
        if (picker->calendarWidget()) picker->calendarWidget()->setLocale(locale);
    }
}

void MainWindow::run(const std::function<void()>& command) {
    ++commandDepth_;
    model_.runCommand(command);
    --commandDepth_;
    if (commandDepth_ == 0 && closePending_) {
        closePending_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    auto* update = new QAction(this);
    update->setShortcut(QKeySequence("Ctrl+A"));
    binder_.bind(update, "Aktualisieren1");
    connect(update, &QAction::triggered, this, [this] {
        if (!games_->isOriginal()) return gamePages_->updateDraws();
        run([this] { model_.Aktualisieren1Click(); });
    });
    bar->addAction(update);

    auto* import = new QAction(this);
    binder_.bind(import, "Importieren1");
    connect(import, &QAction::triggered, this, [this] {
        if (!games_->isOriginal()) return run([this] { gamePages_->importFile(); });
        run([this] { model_.Importieren1Click(); });
    });
    bar->addAction(import);

    auto* compute = new QAction(this);
    compute->setShortcut(QKeySequence("Ctrl+R"));
    binder_.bind(compute, "Berechnen1");
    connect(compute, &QAction::triggered, this, [this] {
        if (!games_->isOriginal()) return gamePages_->compute();
        run([this] { model_.BitBtn4Click(); });
    });
    bar->addAction(compute);

    QMenu* languages = bar->addMenu(QString());
    languages->setObjectName("SpracheLanguage1");
    auto* languageAction = languages->menuAction();
    binder_.bind(languageAction, "SpracheLanguage1");
    auto* group = new QActionGroup(this);
    for (const auto& entry : app::languages()) {
        auto* action = new QAction(this);
        action->setCheckable(true);
        group->addAction(action);
        binder_.bind(action, entry.control);
        const std::string name = entry.control;
        connect(action, &QAction::triggered, this,
                [this, name] { run([this, name] { model_.LanguageClick(name); }); });
        languages->addAction(action);
    }

    // Not shown in the menu bar; only its shortcut acts, so it belongs to the window.
    auto* submit = new QAction(this);
    submit->setShortcut(QKeySequence("Ctrl+G"));
    submit->setShortcutContext(Qt::WindowShortcut);
    binder_.bind(submit, "Abgeben1");
    connect(submit, &QAction::triggered, this, [this] {
        if (!games_->isOriginal()) return sayOriginalGameOnly();
        run([this] { model_.OnlineTippClick(); });
    });
    addAction(submit);

    auto* closeAction = new QAction(this);
    binder_.bind(closeAction, "Schlieen1");
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    bar->addAction(closeAction);

    QMenu* help = bar->addMenu(QString());
    help->setObjectName("Hilfe1");
    binder_.bind(help->menuAction(), "Hilfe1");
    QAction* about = help->addAction(QString());
    binder_.bind(about, "Info1");
    connect(about, &QAction::triggered, this, [this] { run([this] { model_.AboutClick(); }); });
}

QLabel* MainWindow::makeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    binder_.bind(label);
    return label;
}

QLabel* MainWindow::makeLinkLabel(const char* name, QWidget* parent) {
    QLabel* label = makeLabel(name, parent);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::Link);
    const std::string address = name;
    onClick(label, [this, address] { model_.OpenAddressClick(address); });
    return label;
}

QWidget* MainWindow::makeDatePicker(const char* name, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat("dd.MM.yyyy");
    picker->setCalendarPopup(true);
    binder_.bind(picker);
    return picker;
}

QPushButton* MainWindow::makeTextButton(const char* name, QWidget* parent, std::function<void()> command) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    if (command) connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
    binder_.bind(button);
    return button;
}

QWidget* MainWindow::makeTicketField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("0000") + 12);
    binder_.bind(edit);
    return edit;
}

QWidget* MainWindow::makeEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    binder_.bind(edit);
    return edit;
}

void MainWindow::buildPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    pages_->setUsesScrollButtons(false);
    setCentralWidget(pages_);

    auto addPage = [this](const char* name, QWidget* page) {
        page->setObjectName(name);
        pages_->addTab(page, QString());
        binder_.bindPage(pages_, page);
    };
    addPage("TabSheet1", buildTicketPage());
    addPage("TabSheet2", new QWidget); // holds the message table; never shown
    addPage("TabSheet6", buildComputePage());
    addPage("TabSheet5", buildChartPage());
    addPage("TabSheet4", buildDatabasePage());
    addPage("TabSheet3", buildInternetPage());
    ledger_ = new LedgerView(
        model_,
        {[]() -> const Game& { return originalGame(); }, [this] { return app::originalTicketRows(model_); }},
        [this](const std::function<void()>& command) { run(command); }, nullptr);
    pages_->addTab(ledger_, QString());
    retranslateLedger();
    model_.hooks.onLedgerChecked = [this] { ledger_->ledgerChanged(); };
    pages_->setCurrentIndex(0);
    model_.hooks.onPageChanged = [this](const std::string& name) {
        if (auto* page = pages_->findChild<QWidget*>(QString::fromStdString(name)))
            pages_->setCurrentWidget(page);
    };
    addPageKeys(pages_);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (QWidget* page = pages_->widget(index))
            model_.window.ActivePage = page->objectName().toStdString();
    });
}

namespace {
// The next page shown (and on) after the current one in the step's direction, round the end.
void stepToShownPage(QTabWidget* tabs, int step) {
    const int count = tabs->count();
    int index = tabs->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        index = ((index + step) % count + count) % count;
        if (tabs->isTabVisible(index) && tabs->isTabEnabled(index)) {
            tabs->setCurrentIndex(index);
            return;
        }
    }
}
} // namespace

void MainWindow::addPageKeys(QTabWidget* tabs) {
    // Ctrl+PgDn and Ctrl+PgUp step through the pages shown, as Ctrl+Tab does, wherever the focus is;
    // only the page control on the screen takes them.
    for (const auto& [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto* action = new QAction(tabs);
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, tabs, [tabs, step] { stepToShownPage(tabs, step); });
        tabs->addAction(action);
    }
}

QWidget* MainWindow::buildTicketPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Close lines, so that the twelve rows and the links below them fit a low screen at 150 %.
    layout->setSpacing(4);
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), 6, margins.right(), 6);
    addShownDraw(page, layout);
    addTicketRows(page, layout);
    addTicketCommands(page, layout);
    layout->addStretch(1);
    addFooterLinks(page, layout);
    return page;
}

// The shown draw with its browse buttons, its cross sum and the ticket number.
void MainWindow::addShownDraw(QWidget* page, QVBoxLayout* layout) {
    auto* drawRow = new QHBoxLayout;
    drawRow->addWidget(makeButton("SpeedButton6", page, "go-previous", QStyle::SP_ArrowLeft,
                                  [this] { model_.SpeedButton6Click(); }));
    QLabel* drawLine = makeLabel("Label35", page);
    drawLine->setWordWrap(false);
    drawLine->setAlignment(Qt::AlignCenter);
    QFont bold = drawLine->font();
    bold.setBold(true);
    drawLine->setFont(bold);
    drawRow->addWidget(drawLine, 1);
    drawRow->addWidget(makeButton("SpeedButton7", page, "go-next", QStyle::SP_ArrowRight,
                                  [this] { model_.SpeedButton7Click(); }));
    drawRow->addWidget(makeButton("SpeedButton10", page, "view-refresh", QStyle::SP_BrowserReload,
                                  [this] { model_.QuintaroClick(); }));
    layout->addLayout(drawRow);
    QLabel* crossSum = makeLabel("Label13", page);
    crossSum->setAlignment(Qt::AlignCenter);
    layout->addWidget(crossSum);
    QLabel* ticketNumber = makeLabel("Losnummer", page);
    ticketNumber->setAlignment(Qt::AlignCenter);
    binder_.afterRefresh["Losnummer"] = [ticketNumber](const app::Control& c) {
        ticketNumber->setVisible(!c.caption.empty());
    };
    ticketNumber->setVisible(!model_.Controls.caption("Losnummer").empty());
    layout->addWidget(ticketNumber);
}

// The twelve rows with their edit buttons, hits and cross sums; the ticket's odds beside them.
void MainWindow::addTicketRows(QWidget* page, QVBoxLayout* layout) {
    // The twelve rows, created row by row so that the tab order runs the same way.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const auto& row : app::ticketRowControls()) {
        QLabel* label = makeLabel(row.label, page);
        label->setWordWrap(false);
        label->setCursor(Qt::PointingHandCursor);
        const std::string labelName = row.label;
        onClick(label, [this, labelName] { model_.Label28Click(labelName); });
        grid->addWidget(label, r, 0);
        int column = 1;
        for (const char* field : row.numbers)
            grid->addWidget(makeTicketField(field, page), r, column++);
        grid->addWidget(makeTicketField(row.powerball, page), r, column++);
        makeTicketField(row.extra, page); // hidden
        const int rowNumber = r + 1;
        grid->addWidget(makeButton(row.editButton, page, "document-edit", QStyle::SP_FileDialogDetailedView,
                                   [this, rowNumber] { model_.TippEdit(rowNumber); }),
                        r, column++);
        QLabel* hits = makeLabel(row.hitLabel, page);
        hits->setWordWrap(false);
        hits->setMinimumWidth(48);
        grid->addWidget(hits, r, column++);
        QLabel* sum = makeLabel(row.crossSumLabel, page);
        sum->setWordWrap(false);
        // Room for any cross sum from the start: a checked ticket never widens the window.
        sum->setMinimumWidth(sum->fontMetrics().horizontalAdvance("000"));
        grid->addWidget(sum, r, column++);
        ++r;
    }
    // The odds of the ticket stand beside its rows, however wide the window is.
    auto* rowsAndOdds = new QHBoxLayout;
    rowsAndOdds->setSpacing(16); // the rows' cross sums never run into the odds
    rowsAndOdds->addLayout(grid);
    QWidget* odds = honest_->makeOddsWidget(page);
    rowsAndOdds->addWidget(odds); // as tall as the rows
    rowsAndOdds->addStretch(1);
    layout->addLayout(rowsAndOdds);
}

// Clear, save, load, rows to compute, lucky number and compute; the ticket's other commands.
void MainWindow::addTicketCommands(QWidget* page, QVBoxLayout* layout) {
    auto* commands = new QHBoxLayout;
    commands->addWidget(makeButton("SpeedButton11", page, "edit-clear", QStyle::SP_DialogResetButton,
                                   [this] { model_.SpeedButton11Click(); }));
    commands->addWidget(makeButton("SpeedButton15", page, "document-save", QStyle::SP_DialogSaveButton,
                                   [this] { model_.SpeedButton15Click(); }));
    commands->addWidget(makeButton("SpeedButton16", page, "document-open", QStyle::SP_DialogOpenButton,
                                   [this] { model_.SpeedButton16Click(); }));
    auto* rowsToCompute = new QSpinBox(page);
    rowsToCompute->setObjectName("UpDown8");
    binder_.bind(rowsToCompute);
    commands->addWidget(rowsToCompute);
    commands->addStretch(1);
    commands->addWidget(makeButton("SpeedButton13", page, "media-playlist-shuffle",
                                   QStyle::SP_DialogHelpButton, [this] { model_.SpeedButton13Click(); }));
    QPushButton* compute = makeTextButton("BitBtn4", page, [this] { model_.BitBtn4Click(); });
    QFont strong = compute->font();
    strong.setBold(true);
    compute->setFont(strong);
    commands->addWidget(compute);
    layout->addLayout(commands);

    // The ticket's other commands on one line, so that the page fits a low screen at 150 %.
    auto* more = new QHBoxLayout;
    more->addWidget(makeTextButton("Button6", page, [this] { model_.Button6Click(); }), 1);
    more->addWidget(makeTextButton("BitBtn7", page, [this] { model_.BitBtn7Click(); }), 1);
    more->addWidget(makeTextButton("OnlineTipp", page, [this] { model_.OnlineTippClick(); }), 1);
    more->addWidget(makeTextButton("SpeedButton4", page, [this] { model_.SpeedButton4Click(); }), 1);
    layout->addLayout(more);
}

// The two address panels at the foot of the page.
void MainWindow::addFooterLinks(QWidget* page, QVBoxLayout* layout) {
    auto* footer = new QHBoxLayout;
    for (auto [panelName, labelName] : {std::pair{"Panel2", "Label43"}, std::pair{"Panel5", "Label44"}}) {
        auto* panel = new QFrame(page);
        panel->setObjectName(panelName);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // never squeezed off its border
        panel->setCursor(Qt::PointingHandCursor);
        const std::string panelAddress = panelName;
        onClick(panel, [this, panelAddress] { model_.OpenAddressClick(panelAddress); });
        binder_.bind(panel);
        auto* inner = new QHBoxLayout(panel);
        inner->setContentsMargins(4, 2, 4, 2);
        QLabel* label = makeLinkLabel(labelName, panel);
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignCenter);
        inner->addWidget(label);
        footer->addWidget(panel);
    }
    layout->addLayout(footer);
}

QWidget* MainWindow::buildComputePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* inner = new QTabWidget(page);
    inner->setObjectName("PageControl2");
    for (const char* name : {"TabSheet7", "TabSheet8", "TabSheet9", "TabSheet10", "TabSheet11"}) {
        // Long pages scroll instead of forcing the window larger.
        auto* scroll = new FittingScrollArea;
        scroll->setObjectName(name);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(buildSettingsPage(name));
        inner->addTab(scroll, QString());
        binder_.bindPage(inner, scroll);
    }
    inner->setCurrentIndex(0);
    layout->addWidget(inner, 1);
    layout->addWidget(honest_->makeCoverageWidget(page));
    computePage_ = page;
    settingsPages_ = inner;
    page->installEventFilter(this);
    return page;
}

QWidget* MainWindow::makeSpin(const std::string& upDown, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromStdString(upDown));
    spin->setAlignment(Qt::AlignRight);
    binder_.bind(spin);
    // The spins that keep each other in range react to the mouse on their arrows.
    const std::string name = upDown;
    onMouse(spin, [this, name](bool pressed) { model_.UpDownMouse(name, pressed); });
    return spin;
}

QWidget* MainWindow::buildCaptionWithSpins(const std::string& name, const std::vector<std::string>& spins,
                                           QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QAbstractButton* box = nullptr;
    QLabel* lead = nullptr;
    if (model_.Controls[name].kind == app::ControlKind::CheckBox) {
        box = new QCheckBox(row);
        box->setObjectName(QString::fromStdString(name));
        layout->addWidget(box);
    } else {
        lead = new QLabel(row);
        lead->setObjectName(QString::fromStdString(name));
        layout->addWidget(lead);
    }
    // The caption's gaps are where the spins stand; pieces after a gap are plain labels.
    std::vector<QLabel*> pieces;
    for (std::size_t i = 0; i < spins.size(); ++i) {
        layout->addWidget(makeSpin(spins[i], row));
        auto* piece = new QLabel(row);
        pieces.push_back(piece);
        layout->addWidget(piece);
    }
    layout->addStretch(1);
    binder_.afterRefresh[name] = [box, lead, pieces](const app::Control& control) {
        QStringList parts = QString::fromStdString(control.caption).split(QRegularExpression(" {4,}"));
        const bool gaps = parts.size() > 1;
        if (!gaps) parts = QStringList{QString::fromStdString(control.caption)};
        if (box) box->setText(parts.value(0).trimmed());
        if (lead) lead->setText(parts.value(0).trimmed());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->setText(gaps ? parts.value(static_cast<qsizetype>(i + 1)).trimmed() : QString());
        }
        if (gaps && parts.size() > static_cast<qsizetype>(pieces.size() + 1) && !pieces.empty())
            pieces.back()->setText(parts.mid(static_cast<qsizetype>(pieces.size())).join(' ').trimmed());
        for (QLabel* piece : pieces)
            piece->setHidden(piece->text().isEmpty()); // no gap after a spin without text
    };
    if (box) binder_.bind(box);
    if (lead) binder_.bind(lead);
    return row;
}

// The command a settings control runs when clicked: the chart and label shortcuts; none for others.
std::function<void()> MainWindow::settingsShortcut(const std::string& control) {
    using Command = void (app::TForm1::*)();
    static const std::map<std::string, Command> shortcuts = {
        {"SpeedButton26", &app::TForm1::SpeedButton26Click},
        {"SpeedButton22", &app::TForm1::Button5Click},
        {"SpeedButton23", &app::TForm1::Label89Click},
        {"SpeedButton24", &app::TForm1::Label91Click},
        {"SpeedButton25", &app::TForm1::Label90Click},
        {"Superselten", &app::TForm1::SuperseltenClick},
        {"SuperAus", &app::TForm1::SuperAusClick},
        {"Label88", &app::TForm1::Label88Click},
        {"Label89", &app::TForm1::Label89Click},
        {"Label90", &app::TForm1::Label90Click},
        {"Label91", &app::TForm1::Label91Click},
    };
    const auto shortcut = shortcuts.find(control);
    if (shortcut == shortcuts.end()) return {};
    const Command handler = shortcut->second;
    return [this, handler] { (model_.*handler)(); };
}

QWidget* MainWindow::buildSettingsPage(const std::string& pageName) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(3);
    QVBoxLayout* target = layout;    // where radio buttons go: into the group box before them
    QHBoxLayout* lastLine = nullptr; // the line a chart shortcut or a joined option joins
    // The options that stand beside the option before them ("seltensten", "Tausend").
    static const std::set<std::string> joinsLine = {"CheckBox11", "CheckBox12", "CheckBox13", "Label86"};
    for (const auto& item : app::settingsPageLayout()) {
        if (item.page != pageName) continue;
        const app::ControlKind kind = model_.Controls[item.control].kind;
        if (item.control == "GroupBox1") {
            target = addSettingsGroup(page, layout);
        } else if (kind == app::ControlKind::RadioButton) {
            target->addWidget(makeSettingsRadio(item.control, page));
        } else if (kind == app::ControlKind::Button) {
            target = layout;
            addSettingsButton(item.control, page, layout, lastLine);
        } else if (lastLine && joinsLine.contains(item.control)) {
            target = layout;
            lastLine->insertWidget(lastLine->count() - 1,
                                   makeJoinedOption(item.control, page)); // before the stretch
        } else if (!item.spins.empty() || kind == app::ControlKind::CheckBox) {
            target = layout;
            QWidget* line = buildCaptionWithSpins(item.control, item.spins, page);
            lastLine = qobject_cast<QHBoxLayout*>(line->layout());
            layout->addWidget(line);
        } else {
            target = layout;
            lastLine = nullptr;
            layout->addWidget(makeSettingsLabel(item.control, page));
        }
    }
    layout->addStretch(1);
    return page;
}

QVBoxLayout* MainWindow::addSettingsGroup(QWidget* page, QVBoxLayout* layout) {
    auto* group = new QGroupBox(page);
    group->setObjectName("GroupBox1");
    auto* inner = new QVBoxLayout(group);
    binder_.afterRefresh["GroupBox1"] = [group](const app::Control& c) {
        group->setTitle(QString::fromStdString(c.caption));
    };
    binder_.bind(group);
    layout->addWidget(group);
    return inner;
}

QWidget* MainWindow::makeSettingsRadio(const std::string& name, QWidget* page) {
    auto* radio = new QRadioButton(page);
    radio->setObjectName(QString::fromStdString(name));
    connect(radio, &QRadioButton::clicked, this,
            [this, name] { run([this, name] { model_.RadioButtonClick(name); }); });
    binder_.bind(radio);
    return radio;
}

// A chart shortcut stands at the end of the line before it, a text button on a line of its own.
void MainWindow::addSettingsButton(const std::string& name, QWidget* page, QVBoxLayout* layout,
                                   QHBoxLayout* lastLine) {
    const std::function<void()> command = settingsShortcut(name);
    QWidget* button =
        model_.Controls[name].caption.empty()
            ? makeButton(name.c_str(), page, "office-chart-bar", QStyle::SP_FileDialogInfoView, command)
            : static_cast<QWidget*>(makeTextButton(name.c_str(), page, command));
    if (lastLine) {
        lastLine->insertWidget(lastLine->count() - 1, button); // before the line's stretch
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
}

QWidget* MainWindow::makeJoinedOption(const std::string& name, QWidget* page) {
    if (model_.Controls[name].kind == app::ControlKind::CheckBox) {
        auto* box = new QCheckBox(page);
        box->setObjectName(QString::fromStdString(name));
        binder_.bind(box);
        return box;
    }
    QLabel* label = makeLabel(name.c_str(), page);
    label->setWordWrap(false);
    return label;
}

// A text of the page: headings bold; the chart links run their statistic when clicked.
QLabel* MainWindow::makeSettingsLabel(const std::string& name, QWidget* page) {
    QLabel* label = makeLabel(name.c_str(), page);
    if (const std::function<void()> command = settingsShortcut(name)) {
        label->setCursor(Qt::PointingHandCursor);
        onClick(label, command);
    }
    static const std::set<std::string> headings = {"Label73", "Label76", "Label77", "Label78",
                                                   "Label79", "Label83", "Label84"};
    if (headings.contains(name)) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    return label;
}

QWidget* MainWindow::buildChartPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chart_ = new ChartView(page);
    layout->addWidget(chart_, 1);
    auto* row = new QGridLayout;
    row->setHorizontalSpacing(4);
    row->setVerticalSpacing(2);
    row->addWidget(makeButton("SpeedButton2", page, "office-chart-bar", QStyle::SP_FileDialogInfoView,
                              [this] { model_.SpeedButton2Click(); }),
                   0, 0);
    row->addWidget(makeTextButton("SpeedButton9", page, [this] { model_.SpeedButton9Click(); }), 0, 1);
    row->addWidget(makeTextButton("SpeedButton19", page, [this] { model_.Button5Click(); }), 0, 2);
    row->addWidget(makeTextButton("SpeedButton20", page, [this] { model_.SuperseltenClick(); }), 0, 3);
    row->addWidget(makeTextButton("SpeedButton21", page, [this] { model_.Button8Click(); }), 0, 4);
    row->addWidget(makeTextButton("SpeedButton1", page, [this] { model_.Button2Click(); }), 1, 1);
    row->addWidget(makeTextButton("SpeedButton3", page, [this] { model_.Button3Click(); }), 1, 2);
    row->addWidget(makeTextButton("SpeedButton12", page, [this] { model_.Button4Click(); }), 1, 3);
    row->addWidget(makeDatePicker("DateTimePicker2", page), 1, 4);
    QPushButton* exportButton = makeTextButton("SpeedButton27", page, {});
    connect(exportButton, &QPushButton::clicked, chart_, &ChartView::exportWithDialog);
    row->addWidget(exportButton, 0, 5);
    row->addWidget(makeTextButton("SpeedButton28", page, [this] { model_.ChartReportClick(); }), 1, 5);
    layout->addLayout(row);
    model_.hooks.onChartChanged = [this] {
        applyChartTexts();
        retranslateChartTitle(); // a new title is in the language now applied: nothing changes
        chart_->show(model_.statistics.Series);
    };
    return page;
}

namespace {
// The words chart titles are made of.
constexpr Msg ChartTitleWords[] = {Msg::DistributionTitle,
                                   Msg::Draws,
                                   Msg::CrossSum,
                                   Msg::CrossSumTitle,
                                   Msg::StatisticDraws,
                                   Msg::PowerballFrequencyTitle,
                                   Msg::OverdueTitle,
                                   Msg::PowerballOverdueTitle,
                                   Msg::TicketDistributionTitle,
                                   Msg::SearchChartTitle,
                                   Msg::PairsFound,
                                   Msg::TriplesFound,
                                   Msg::QuadruplesFound};
} // namespace

void MainWindow::retranslateChartTitle() {
    std::vector<std::pair<std::string, std::string>> words;
    std::vector<std::string> now;
    for (std::size_t i = 0; i < std::size(ChartTitleWords); ++i) {
        now.push_back(model_.Messages.Get(ChartTitleWords[i]));
        if (i < chartTitleWords_.size() && chartTitleWords_[i] != now.back())
            words.emplace_back(chartTitleWords_[i], now.back());
    }
    chartTitleWords_ = std::move(now);
    if (words.empty() || !chart_) return;
    const std::string title = retranslated(model_.statistics.Series.CategoryTitle, words);
    if (title == model_.statistics.Series.CategoryTitle) return;
    model_.statistics.Series.CategoryTitle = title;
    chart_->show(model_.statistics.Series);
}

void MainWindow::applyChartTexts() {
    if (!chart_) return;
    auto text = [this](Msg entry) { return QString::fromStdString(model_.Messages.Get(entry)); };
    chart_->texts = {text(Msg::SaveChartCaption), text(Msg::ExportChartCaption), text(Msg::ExportPngFilter),
                     text(Msg::ExportSvgFilter),  text(Msg::ExportCsvFilter),    text(Msg::CannotWriteFile)};
}

QWidget* MainWindow::buildDatabasePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(makeDatePicker("DateTimePicker1", page));
    row->addWidget(makeButton("SpeedButton5", page, "system-search", QStyle::SP_DialogApplyButton,
                              [this] { model_.SpeedButton5Click(); }));
    row->addStretch(1);
    layout->addLayout(row);
    QLabel* drawLine = makeLabel("Label29", page);
    drawLine->setWordWrap(false);
    layout->addWidget(drawLine);

    auto* maintenance = new QHBoxLayout;
    maintenance->addWidget(makeTextButton("BitBtn8", page, [this] { model_.BitBtn8Click(); }));
    maintenance->addWidget(makeTextButton("BitBtn6", page, [this] { model_.BitBtn6Click(); }));
    maintenance->addStretch(1);
    maintenance->addWidget(makeTextButton("BitBtn1", page, [this] { model_.QuintaroClick(); }));
    maintenance->addWidget(makeButton("SpeedButton8", page, "process-stop", QStyle::SP_BrowserStop,
                                      [this] { model_.SpeedButton8Click(); }));
    layout->addLayout(maintenance);

    auto* statistics = new QGridLayout;
    statistics->addWidget(makeTextButton("Button2", page, [this] { model_.Button2Click(); }), 0, 0);
    statistics->addWidget(makeTextButton("Button3", page, [this] { model_.Button3Click(); }), 0, 1);
    statistics->addWidget(makeTextButton("Button4", page, [this] { model_.Button4Click(); }), 0, 2);
    statistics->addWidget(makeTextButton("Button5", page, [this] { model_.Button5Click(); }), 1, 0);
    statistics->addWidget(makeTextButton("Button8", page, [this] { model_.Button8Click(); }), 1, 1);
    layout->addLayout(statistics);
    for (const char* name : {"BitBtn9", "BitBtn19"}) {
        QPushButton* analysis = makeTextButton(name, page, {});
        const std::string command = name;
        connect(analysis, &QPushButton::clicked, this, [this, command] {
            run([this, command] { command == "BitBtn9" ? model_.BitBtn9Click() : model_.BitBtn19Click(); });
        });
        layout->addWidget(analysis);
    }
    // How many random tickets the replay is compared with, and whether the draws look random.
    layout->addWidget(buildCaptionWithSpins("Label92", {"UpDown21"}, page));
    layout->addWidget(makeTextButton("BitBtn21", page, [this] { model_.BitBtn21Click(); }));
    layout->addStretch(1);
    return page;
}

QWidget* MainWindow::buildInternetPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->addRow(makeLabel("Label10", page), makeEdit("ProxyHostEdit", page));
    form->addRow(makeLabel("Label11", page), makeEdit("ProxyPortEdit", page));
    form->addRow(makeLabel("Label57", page), makeEdit("ZiehungsServerEdit", page));
    form->addRow(makeLabel("Label58", page), makeEdit("ScriptServerEdit", page));
    layout->addLayout(form);
    layout->addSpacing(12);
    for (auto [caption, link] : {std::pair{"Label51", "Label52"}, std::pair{"Label53", "Label54"},
                                 std::pair{"Label55", "Label56"}}) {
        layout->addWidget(makeLabel(caption, page));
        layout->addWidget(makeLinkLabel(link, page));
        layout->addSpacing(8);
    }
    layout->addStretch(1);
    return page;
}

namespace {

// The window's title for the chosen game: the original game's own caption, and for another game the
// same words naming it ("Velmoras Quintaro for US Powerball").
QString titleForGame(const std::string& caption, const tarvik::Game& game, bool original) {
    if (original) return QString::fromStdString(caption);
    static const std::string Tail = "PowerBall Australia";
    if (caption.size() > Tail.size() && caption.ends_with(Tail))
        return QString::fromStdString(caption.substr(0, caption.size() - Tail.size()) + game.name);
    return QString::fromStdString(caption + " - " + game.name);
}

} // namespace

void MainWindow::buildGameChooser() {
    binder_.afterRefresh["TForm1"] = [this](const app::Control& control) {
        setWindowTitle(titleForGame(control.caption, games_->game(), games_->isOriginal()));
    };
    games_ = std::make_unique<app::GameSession>(model_.files.ProgramFolder, model_.ports().settings,
                                                model_.ports().clock);
    run([this] { games_->restore(); });
    gamePages_ = new GamePages(
        model_, *games_, [this](const std::function<void()>& command) { run(command); }, this);
    gamePages_->hide();
    addPageKeys(gamePages_);

    gameMenu_ = menuBar()->addMenu(QString());
    gameMenu_->setObjectName("GameMenu");
    // Before the help menu, which stays last.
    menuBar()->insertMenu(menuBar()->actions().at(menuBar()->actions().size() - 2), gameMenu_);
    auto* group = new QActionGroup(this);
    gameChooser_ = new QComboBox(this);
    gameChooser_->setObjectName("GameChooser");
    gameChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // No taller than the tabs beside it, so that the pages keep their height.
    gameChooser_->setFixedHeight(
        std::min(gameChooser_->sizeHint().height(), pages_->tabBar()->sizeHint().height()));
    for (const Game& game : games_->catalog().games) {
        QString name = QString::fromStdString(game.name);
        auto* action = gameMenu_->addAction(QString(name).replace('&', "&&"));
        action->setObjectName(QString::fromStdString("Game:" + game.id));
        action->setCheckable(true);
        group->addAction(action);
        const std::string id = game.id;
        connect(action, &QAction::triggered, this, [this, id] { chooseGame(id); });
        gameActions_.push_back(action);
        gameChooser_->addItem(name, QString::fromStdString(game.id));
    }
    connect(gameChooser_, &QComboBox::activated, this,
            [this](int index) { chooseGame(gameChooser_->itemData(index).toString().toStdString()); });
    // Visible from every page of every game, at the right of the status bar.
    statusBar()->addPermanentWidget(gameChooser_);
    retranslateGameChooser();
    showChosenGame();
    // A player's game file that could not be read is said once the window is up, with the file, the
    // line and the fault, instead of the game silently missing from the choice.
    if (!games_->catalog().problems.empty())
        QTimer::singleShot(0, this, [this] {
            std::string text = model_.Messages.Get(Msg::GameFilesRefused);
            for (const GameFileProblem& problem : games_->catalog().problems)
                text += "\n" + problem.message();
            model_.ports().dialogs.showError(text);
        });
}

void MainWindow::chooseGame(const std::string& id) {
    if (id == games_->game().id) return;
    run([this, id] { games_->choose(id); });
    showChosenGame();
}

void MainWindow::showChosenGame() {
    const bool original = games_->isOriginal();
    if (!original) gamePages_->rebuild();
    // The ticket files are the original game's: their menu shows with its pages only.
    if (fileMenu_) fileMenu_->menuAction()->setVisible(original);
    // The page control of the chosen game is the window's centre; the other waits hidden.
    QTabWidget* front = original ? pages_ : static_cast<QTabWidget*>(gamePages_);
    QTabWidget* back = original ? static_cast<QTabWidget*>(gamePages_) : pages_;
    if (centralWidget() != front) {
        takeCentralWidget();
        back->setParent(this);
        back->hide();
        setCentralWidget(front);
        front->show();
    }
    const QString id = QString::fromStdString(games_->game().id);
    for (QAction* action : gameActions_)
        action->setChecked(action->objectName() == "Game:" + id);
    gameChooser_->setCurrentIndex(gameChooser_->findData(id));
    setWindowTitle(titleForGame(model_.Controls["TForm1"].caption, games_->game(), original));
    if (shownOnce_) QTimer::singleShot(0, this, [this] { fitIntoItsScreen(); });
}

void MainWindow::sayOriginalGameOnly() {
    model_.ports().dialogs.showMessage(
        app::fillMessage(model_.Messages.Get(Msg::GameOriginalOnly), {originalGame().name}));
}

void MainWindow::retranslateLedger() {
    pages_->setTabText(pages_->indexOf(ledger_),
                       QString::fromStdString(model_.Messages.Get(Msg::LedgerPage)));
    ledger_->retranslate();
}

void MainWindow::followLongCommand() {
    const bool busy = model_.longCommand().running();
    if (!gameChooser_ || busy == gameCommandsOff_) return;
    ledger_->setBusy(busy);
    // Another game cannot be chosen while a command of the chosen one runs.
    gameCommandsOff_ = busy;
    gameChooser_->setEnabled(!busy);
    gameMenu_->setEnabled(!busy);
    gamePages_->setBusy(busy);
}

void MainWindow::retranslateGameChooser() {
    if (!gameMenu_) return;
    gameMenu_->setTitle(QString::fromStdString(model_.Messages.Get(Msg::GameMenu)));
    gamePages_->retranslate();
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    panel0_ = new StatusPanel(bar);
    panel0_->setObjectName("StatusPanel0");
    panel0_->setFixedWidth(150);
    panel1_ = new StatusPanel(bar);
    panel1_->setObjectName("StatusPanel1");
    bar->addWidget(panel0_);
    bar->addWidget(panel1_, 1);
    // The stop control of the analyses, visible from every page while one runs.
    bar->addPermanentWidget(makeTextButton("BitBtn20", bar, [this] { model_.AnalysisStopClick(); }));
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, [this] { model_.EscapePressed(); });
    addAction(escape);
    model_.hooks.onStatusChanged = [this](int panel) {
        (panel == 0 ? panel0_ : panel1_)->setFullText(toQt(model_.status(panel)));
    };
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The activation sequence runs once the window is on the screen; afterwards the window is
        // widened if the menu bar in the applied language would not fit.
        QTimer::singleShot(0, this, [this] {
            run([this] { model_.FormActivate(); });
            fitIntoItsScreen();
        });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (commandDepth_ > 0) {
        // A running command is stopped first; the window closes when it has ended.
        model_.StopLongCommands();
        closePending_ = true;
        event->ignore();
        return;
    }
    model_.window.NormalState =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // The outer size, frame included, as the stored size has always meant.
    model_.window.Width = frameGeometry().width();
    model_.window.Height = frameGeometry().height();
    savePlacement();
    model_.runCommand([this] { model_.FormClose(); });
    event->accept();
}

void MainWindow::fitIntoItsScreen() {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (restoredFrame_.isValid()) {
        resize((restoredFrame_ - (frameGeometry().size() - size())).expandedTo(minimumSizeHint()));
        restoredFrame_ = QSize();
    }
    // Large enough for every page and for the menu bar in the applied language, measured after the
    // layouts have taken in the new texts: the layouts of pages not shown yet keep the sizes
    // their widgets had when they were last laid out, so every widget's size is asked afresh.
    const auto measure = [this] {
        for (QWidget* child : findChildren<QWidget*>()) {
            child->ensurePolished();
            child->updateGeometry();
        }
        // A hidden page's layout keeps the sizes it cached while shown: they are counted afresh.
        for (QLayout* layout : findChildren<QLayout*>())
            layout->invalidate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return sizeHint().expandedTo(QSize(menuBar()->sizeHint().width(), 0));
    };
    const auto tooLow = [this, shown](QSize size) {
        return shown &&
               size.height() + frameGeometry().height() - height() > shown->availableGeometry().height();
    };
    QSize needed = measure();
    // On a screen too low for the settings with the coverage's table and chart below them (150 %
    // on 1280 x 900), the coverage shows its total, and its button the rest; unless the user has
    // chosen.
    if (tooLow(needed) && honest_->coverageDetailsShown() && !honest_->coverageDetailsChosen()) {
        honest_->setCoverageDetailsShown(false);
        coverageGaveWay_ = true;
        needed = measure();
    }
    // On a screen too low even so the pages scroll: room for their scroll bar.
    if (tooLow(needed)) needed.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (needed.width() > width() || needed.height() > height()) resize(size().expandedTo(needed));
    if (!shown) return;
    const QRect frame = frameGeometry();
    const QRect fitted = fitIntoScreen(frame, shown->availableGeometry());
    if (fitted == frame) return;
    const QSize border = frame.size() - size();
    resize(fitted.size() - border);
    move(fitted.topLeft());
}

void MainWindow::onMouse(QWidget* widget, std::function<void(bool pressed)> handler) {
    mouse_[widget] = std::move(handler);
    widget->installEventFilter(this);
}

void MainWindow::onClick(QWidget* widget, std::function<void()> command) {
    clicks_[widget] = std::move(command);
    widget->installEventFilter(this);
}

void MainWindow::fitCoverageToPage() {
    auto* shown = qobject_cast<QScrollArea*>(settingsPages_->currentWidget());
    if (!shown || honest_->coverageDetailsChosen()) return;
    // The tallest page, so that the choice does not change with the page in front.
    int needed = 0;
    for (int i = 0; i < settingsPages_->count(); ++i)
        if (auto* page = qobject_cast<QScrollArea*>(settingsPages_->widget(i)); page && page->widget())
            needed = std::max(needed, page->widget()->sizeHint().height());
    const int room = shown->viewport()->height();
    if (honest_->coverageDetailsShown() && room < needed) {
        honest_->setCoverageDetailsShown(false);
        coverageGaveWay_ = true;
    } else if (coverageGaveWay_ && !honest_->coverageDetailsShown() &&
               room >= needed + honest_->coverageDetailsHeight()) {
        honest_->setCoverageDetailsShown(true);
        coverageGaveWay_ = false;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == computePage_ && event->type() == QEvent::Resize) {
        QMetaObject::invokeMethod(
            this, [this] { fitCoverageToPage(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        if (const auto it = mouse_.find(watched); it != mouse_.end()) {
            const bool pressed = event->type() == QEvent::MouseButtonPress;
            const auto handler = it->second;
            run([handler, pressed] { handler(pressed); });
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const auto it = clicks_.find(watched);
        if (mouse->button() == Qt::LeftButton && it != clicks_.end()) {
            const auto command = it->second;
            run(command);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {
// A small bar chart, for the buttons that show a chart.
QIcon chartIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(2, 8, 3, 7, QColor(0x00, 0x80, 0x00));
    painter.fillRect(6, 3, 3, 12, QColor(0xFF, 0x00, 0x00));
    painter.fillRect(10, 6, 3, 9, QColor(0x00, 0x80, 0x00));
    painter.fillRect(1, 15, 14, 1, Qt::black);
    return QIcon(pixmap);
}
} // namespace

QWidget* MainWindow::makeButton(const char* name, QWidget* parent, const char* themeIcon, int standardIcon,
                                std::function<void()> command) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (QString(themeIcon) == "office-chart-bar" && !QIcon::hasThemeIcon(themeIcon)) {
        button->setIcon(chartIcon());
    } else {
        button->setIcon(QIcon::fromTheme(
            themeIcon, style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon))));
    }
    button->setAutoRaise(false);
    if (command) connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
    binder_.bind(button);
    return button;
}

} // namespace tarvik::ui
