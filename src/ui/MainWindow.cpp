#include "ui/MainWindow.h"

#include "app/ShellControls.h"
#include "generation/Ticket.h"
#include "ui/ChartView.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvik::ui {

MainWindow::MainWindow(app::TForm1& model) : model_(model), binder_(model) {
    setObjectName("TForm1");
    binder_.runner = [this](const std::function<void()>& command) { run(command); };
    binder_.bind(this);
    buildMenu();
    buildPages();
    buildStatusBar();

    // The design client size at the design position; the window stays resizable.
    resize(app::shell::DesignClientWidth, app::shell::DesignClientHeight + menuBar()->sizeHint().height() +
                                             statusBar()->sizeHint().height());
    move(app::shell::DesignLeft, app::shell::DesignTop);
    model_.onCloseRequested = [this] { close(); };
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
    update->setEnabled(false); // the Internet update arrives with its command
    binder_.bind(update, "Aktualisieren1");
    bar->addAction(update);

    auto* compute = new QAction(this);
    compute->setShortcut(QKeySequence("Ctrl+R"));
    compute->setEnabled(false); // the computation arrives with its command
    binder_.bind(compute, "Berechnen1");
    bar->addAction(compute);

    QMenu* languages = bar->addMenu(QString());
    languages->setObjectName("SpracheLanguage1");
    auto* languageAction = languages->menuAction();
    binder_.bind(languageAction, "SpracheLanguage1");
    auto* group = new QActionGroup(this);
    for (const auto& entry : app::languageEntries()) {
        auto* action = new QAction(this);
        action->setCheckable(true);
        group->addAction(action);
        binder_.bind(action, entry.control);
        const std::string name = entry.control;
        connect(action, &QAction::triggered, this, [this, name] { run([this, name] { model_.LanguageClick(name); }); });
        languages->addAction(action);
    }

    // Not shown in the menu bar; only its shortcut acts, so it belongs to the window.
    auto* submit = new QAction(this);
    submit->setShortcut(QKeySequence("Ctrl+G"));
    submit->setShortcutContext(Qt::WindowShortcut);
    binder_.bind(submit, "Abgeben1");
    addAction(submit);

    auto* closeAction = new QAction(this);
    binder_.bind(closeAction, "Schlieen1");
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    bar->addAction(closeAction);

    QMenu* help = bar->addMenu("&?");
    help->setObjectName("Hilfe1");
    QAction* about = help->addAction(QString::fromUtf8("Über Tarvik"));
    about->setObjectName("Info1");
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
    pages_->setCurrentIndex(0);
    model_.onPageChanged = [this](const std::string& name) {
        if (auto* page = pages_->findChild<QWidget*>(QString::fromStdString(name))) pages_->setCurrentWidget(page);
    };
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (QWidget* page = pages_->widget(index)) model_.ActivePage = page->objectName().toStdString();
    });
}

QWidget* MainWindow::buildTicketPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    // The shown draw with its browse buttons.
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
    layout->addLayout(drawRow);
    QLabel* crossSum = makeLabel("Label13", page);
    crossSum->setAlignment(Qt::AlignCenter);
    layout->addWidget(crossSum);

    // The twelve rows, created row by row so that the tab order runs the same way.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const auto& row : ticketRowControls()) {
        QLabel* label = makeLabel(row.label, page);
        label->setWordWrap(false);
        label->setCursor(Qt::PointingHandCursor);
        const std::string labelName = row.label;
        onClick(label, [this, labelName] { model_.Label28Click(labelName); });
        grid->addWidget(label, r, 0);
        int column = 1;
        for (const char* field : row.numbers) grid->addWidget(makeTicketField(field, page), r, column++);
        grid->addWidget(makeTicketField(row.powerball, page), r, column++);
        makeTicketField(row.extra, page); // hidden
        grid->addWidget(makeButton(row.editButton, page, "document-edit", QStyle::SP_FileDialogDetailedView, {}),
                        r, column++);
        QLabel* hits = makeLabel(row.hitLabel, page);
        hits->setWordWrap(false);
        hits->setMinimumWidth(48);
        grid->addWidget(hits, r, column++);
        QLabel* sum = makeLabel(row.crossSumLabel, page);
        sum->setWordWrap(false);
        grid->addWidget(sum, r, column++);
        ++r;
    }
    grid->setColumnStretch(10, 1);
    layout->addLayout(grid);

    auto* commands = new QHBoxLayout;
    commands->addWidget(makeButton("SpeedButton11", page, "edit-clear", QStyle::SP_DialogResetButton,
                                   [this] { model_.SpeedButton11Click(); }));
    auto* rowsToCompute = new QSpinBox(page);
    rowsToCompute->setObjectName("UpDown8");
    binder_.bind(rowsToCompute);
    commands->addWidget(rowsToCompute);
    commands->addStretch(1);
    commands->addWidget(makeTextButton("Button6", page, [this] { model_.Button6Click(); }));
    layout->addLayout(commands);
    layout->addStretch(1);

    auto* footer = new QHBoxLayout;
    for (auto [panelName, labelName] : {std::pair{"Panel2", "Label43"}, std::pair{"Panel5", "Label44"}}) {
        auto* panel = new QFrame(page);
        panel->setObjectName(panelName);
        panel->setFrameShape(QFrame::StyledPanel);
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
    return page;
}

QWidget* MainWindow::buildComputePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* inner = new QTabWidget(page);
    inner->setObjectName("PageControl2");
    for (const char* name : {"TabSheet7", "TabSheet8", "TabSheet9", "TabSheet10", "TabSheet11"}) {
        auto* sub = new QWidget;
        sub->setObjectName(name);
        inner->addTab(sub, QString());
        binder_.bindPage(inner, sub);
    }
    inner->setCurrentIndex(0);
    layout->addWidget(inner);
    return page;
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
    layout->addLayout(row);
    model_.onChartChanged = [this] { chart_->show(model_.Series); };
    return page;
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

    auto* statistics = new QGridLayout;
    statistics->addWidget(makeTextButton("Button2", page, [this] { model_.Button2Click(); }), 0, 0);
    statistics->addWidget(makeTextButton("Button3", page, [this] { model_.Button3Click(); }), 0, 1);
    statistics->addWidget(makeTextButton("Button4", page, [this] { model_.Button4Click(); }), 0, 2);
    statistics->addWidget(makeTextButton("Button5", page, [this] { model_.Button5Click(); }), 1, 0);
    statistics->addWidget(makeTextButton("Button8", page, [this] { model_.Button8Click(); }), 1, 1);
    layout->addLayout(statistics);
    layout->addStretch(1);
    return page;
}

QWidget* MainWindow::buildInternetPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->addRow(makeLabel("Label10", page), makeEdit("ProxyHostEdit", page));
    form->addRow(makeLabel("Label11", page), makeEdit("ProxyPortEdit", page));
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

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    panel0_ = new QLabel(bar);
    panel0_->setObjectName("StatusPanel0");
    panel0_->setFixedWidth(150);
    panel1_ = new QLabel(bar);
    panel1_->setObjectName("StatusPanel1");
    bar->addWidget(panel0_);
    bar->addWidget(panel1_, 1);
    model_.onStatusChanged = [this](int panel) {
        (panel == 0 ? panel0_ : panel1_)->setText(toQt(model_.status(panel)));
    };
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The activation sequence runs once the window is on the screen.
        QTimer::singleShot(0, this, [this] { run([this] { model_.FormActivate(); }); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (commandDepth_ > 0) {
        // A running command is stopped first; the window closes when it has ended.
        model_.stopRequested = true;
        closePending_ = true;
        event->ignore();
        return;
    }
    model_.runCommand([this] { model_.FormClose(); });
    event->accept();
}

void MainWindow::onClick(QWidget* widget, std::function<void()> command) {
    clicks_[widget] = std::move(command);
    widget->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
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

QWidget* MainWindow::makeButton(const char* name, QWidget* parent, const char* themeIcon, int standardIcon,
                                std::function<void()> command) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon::fromTheme(themeIcon, style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon))));
    button->setAutoRaise(false);
    if (command) connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
    binder_.bind(button);
    return button;
}

} // namespace tarvik::ui
