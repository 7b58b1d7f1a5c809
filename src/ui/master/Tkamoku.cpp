/*
 * Edits the two charts of a ChartDatabase, account lines (B/S, P/L) and fund lines (C/F), each in
 * a QStandardItemModel shown by its own TLibXGrid tab. A ColumnSpec list per chart maps columns to
 * code, name, serial number or flag, and showLine and lineOfRow convert between a FundLine and a
 * grid row both ways; an account line travels as a FundLine without a serial number. Each grid has
 * a RowPosting that calls storeXRow to write an edited row and restoreXRow to redraw it on cancel;
 * the key the row was loaded with sits on its first item. Most actions post the pending rows first
 * and stop if that fails, and bulk changes to the database reload the grids afterwards. save posts
 * both grids, then finishes the chart with the chosen sub-account naming.
 */
#include "ui/master/Tkamoku.h"

#include "core/data/TDM.h"
#include "core/master/AccountChart.h"
#include "core/master/AccountingSubAccountNames.h"
#include "core/master/ChartCsv.h"
#include "core/master/ChartSync.h"
#include "core/master/FundChart.h"
#include "core/master/FundNamesCopy.h"
#include "core/reports/ChartListReport.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/ProgressDialog.h"
#include "ui/common/ReportPreview.h"
#include "ui/common/ScreenFit.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/RowPosting.h"
#include "ui/master/THojokamoku.h"
#include "ui/master/Tkamoku_Renumber.h"
#include "ui/master/Tkamoku_hojo.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kumiai {

namespace {

// Caption for the errors, questions and progress dialog of this editor.
const QString KamokuCaption = QStringLiteral("勘定科目の設定");
using books::ChartFlags;
using books::FundLine;

// What a grid column shows: SNo, code, name or one of the flags.
enum Field { SNoField = -3, CodeField = -2, NameField = -1 };
struct ColumnSpec {
    QString title;
    int field; // a Field or a ChartFlags::Flag
};

// Column order here fixes the indices below: 0 code, 1 name, 2 to 8 FlgA, FlgB, FlgC, E, D, G, H,
// and 9 the tax flag F.
const QList<ColumnSpec>& accountColumns()
{
    static const QList<ColumnSpec> columns{
        {QStringLiteral("科目ｺｰﾄﾞ"), CodeField}, {QStringLiteral("科目名"), NameField},   {QStringLiteral("FlgA"), ChartFlags::A},
        {QStringLiteral("FlgB"), ChartFlags::B},    {QStringLiteral("FlgC"), ChartFlags::C}, {QStringLiteral("小科目"), ChartFlags::E},
        {QStringLiteral("補助科目"), ChartFlags::D}, {QStringLiteral("FlgG"), ChartFlags::G}, {QStringLiteral("FlgH"), ChartFlags::H},
        {QStringLiteral("消費税"), ChartFlags::F},
    };
    return columns;
}
// Index of FlgH in accountColumns; Enter from it wraps to the next line.
constexpr int AccountHColumn = 8;
// Index of the tax class column in accountColumns.
constexpr int AccountTaxColumn = 9;

// Fund columns start with the serial number, so code is at 1 and the E flag at 6; flags D and F
// have no column here.
const QList<ColumnSpec>& fundColumns()
{
    static const QList<ColumnSpec> columns{
        {QStringLiteral("連番"), SNoField},       {QStringLiteral("科目ｺｰﾄﾞ"), CodeField}, {QStringLiteral("科目名"), NameField},
        {QStringLiteral("FlgA"), ChartFlags::A},  {QStringLiteral("FlgB"), ChartFlags::B},  {QStringLiteral("FlgC"), ChartFlags::C},
        {QStringLiteral("小科目"), ChartFlags::E}, {QStringLiteral("FlgG"), ChartFlags::G},  {QStringLiteral("FlgH"), ChartFlags::H},
    };
    return columns;
}
// Must match the code column's position in fundColumns; searchFund compares that column's text.
constexpr int FundCodeColumn = 1;
// Enter goes through the first seven fund columns, then to the next line.
constexpr int FundLastEnterColumn = 6;

// Every flag of the stored line, so that the flags the grid does not show
// are written back unchanged.
constexpr int FlagsRole = Qt::UserRole + 20;

QString flagText(const std::optional<int>& flag)
{
    // A missing flag shows as an empty cell, not as 0.
    return flag ? QString::number(*flag) : QString();
}

void showLine(QStandardItemModel* model, int row, const QList<ColumnSpec>& columns, const FundLine& line, const QVariant& key)
{
    // Lines that carry sub-accounts are drawn in red in every column.
    const bool red = line.flags.hasSubAccounts();
    for (int c = 0; c < columns.size(); ++c) {
        const int field = columns[c].field;
        const QString text = field == SNoField    ? (line.sNo ? QString::number(*line.sNo) : QString())
                             : field == CodeField ? line.code
                             : field == NameField ? line.name
                                                  : flagText(line.flags[ChartFlags::Flag(field)]);
        auto* item = new QStandardItem(text);
        if (field != NameField)
            item->setTextAlignment(field == CodeField ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (red)
            item->setForeground(Qt::red);
        // setItem replaces any item already in the cell, so redrawing a row drops whatever was
        // typed there.
        model->setItem(row, c, item);
    }
    // The key and the full flag set are kept on column 0's item; lineOfRow and the store and
    // restore functions read them back from there.
    model->item(row, 0)->setData(key, RowPosting::KeyRole);
    model->item(row, 0)->setData(line.flags.bound(), FlagsRole);
}

FundLine lineOfRow(const QStandardItemModel* model, int row, const QList<ColumnSpec>& columns)
{
    FundLine line;
    // The stored flags come first, so flags without a column keep their stored value; the shown
    // columns then overwrite theirs, and null entries stay unset.
    const QVariantList stored = model->item(row, 0)->data(FlagsRole).toList();
    // At most ChartFlags::Count entries are taken, even if the stored list is longer.
    for (int f = 0; f < stored.size() && f < ChartFlags::Count; ++f)
        if (!stored[f].isNull())
            line.flags.values[f] = stored[f].toInt();
    for (int c = 0; c < columns.size(); ++c) {
        // A missing item reads as empty text, giving an empty code or a missing serial number or
        // flag.
        const QString text = model->item(row, c) ? model->item(row, c)->text().trimmed() : QString();
        const int field = columns[c].field;
        if (field == SNoField)
            line.sNo = text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
        else if (field == CodeField)
            line.code = text;
        else if (field == NameField)
            line.name = model->item(row, c) ? model->item(row, c)->text() : QString();
        else
            line.flags[ChartFlags::Flag(field)] = text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
    }
    return line;
}

QStandardItemModel* chartModel(const QList<ColumnSpec>& columns, QObject* parent)
{
    // Starts with no rows; loadAccounts and loadFund set the row count.
    auto* model = new QStandardItemModel(0, int(columns.size()), parent);
    for (int c = 0; c < columns.size(); ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(columns[c].title));
    return model;
}

TLibXGrid* chartGrid(QStandardItemModel* model, const QList<ColumnSpec>& columns, const QString& name, QWidget* parent)
{
    auto* grid = new TLibXGrid(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a selected cell starts an edit, as do the edit key and a click on the current
    // cell.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    const QFontMetrics metrics = grid->fontMetrics();
    for (int c = 0; c < columns.size(); ++c) {
        const int field = columns[c].field;
        // A name holds 40 bytes: twenty full-width characters.
        const QString widest = field == NameField ? QString(20, QChar(0x79D1)) : field == CodeField || field == SNoField ? QStringLiteral("000000") : QStringLiteral("000");
        // Each column fits its widest expected text or its title, whichever is wider, plus 16
        // pixels.
        grid->setColumnWidth(c, std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(columns[c].title)) + 16);
    }
    return grid;
}

void restrictColumns(GridEnterDelegate* delegate, const QList<ColumnSpec>& columns)
{
    for (int c = 0; c < columns.size(); ++c) {
        const int field = columns[c].field;
        if (field == SNoField)
            delegate->restrictColumn(c, QStringLiteral("\\d{0,5}"));
        else if (field == CodeField)
            delegate->restrictColumn(c, QStringLiteral("[!-~]{0,5}"));
        else if (field != NameField)
            delegate->restrictColumn(c, QStringLiteral("\\d{0,4}"));
    }
}

QString taxLegend(int taxMethod)
{
    // Any nonzero tax method shows the business-class legend; zero shows the other one.
    if (taxMethod != 0)
        return QStringLiteral("【消費税区分の既定値】\n※入力時に変更可能\n\n  0  非課税\n  1  第一種事業(90%)\n  2  第二種事業(80%)\n"
                              "  3  第三種事業(70%)\n  4  第四種事業(60%)\n  5  第五種事業(50%)\n  6  第六種事業(40%)\n空白消費税対象外の科目");
    return QStringLiteral("【消費税区分の既定値】\n※入力時に変更可能\n\n  0  非課税科目\n  1  課税科目\n  2  課税個別対応\n  3  使途特定\n"
                          "  4  使途不特定\n空白 消費税対象外の科目");
}

} // namespace

Tkamoku::Tkamoku(TDM& dm, std::unique_ptr<master::ChartDatabase> chart, QWidget* parent)
    : ui::SaveOnCloseDialog(parent), dm_(dm), chart_(std::move(chart)), tabs_(new QTabWidget(this)),
      accountModel_(chartModel(accountColumns(), this)), fundModel_(chartModel(fundColumns(), this)),
      accountGrid_(chartGrid(accountModel_, accountColumns(), QStringLiteral("accounts"), this)),
      fundGrid_(chartGrid(fundModel_, fundColumns(), QStringLiteral("fund"), this)), naming_(new QButtonGroup(this))
{
    const QString accounting = dm_.state().CurrentAccountingName.trimmed();
    // A model chart is titled with its folder; otherwise the current accounting name is added when
    // there is one.
    setWindowTitle(chart_->isModelChart() ? QStringLiteral("%1【%2】").arg(KamokuCaption, chart_->folder())
                   : accounting.isEmpty()  ? KamokuCaption
                                           : QStringLiteral("%1【%2】").arg(KamokuCaption, accounting));
    setModal(true);

    // Each grid gets its own posting, which calls back into this dialog to store a row or to
    // redraw it from the database; the postings must exist before loadAccounts and loadFund, which
    // flag loading on them.
    accountPosting_ = new RowPosting(accountGrid_, accountModel_, KamokuCaption, [this](int row) { storeAccountRow(row); },
                                     [this](int row) { restoreAccountRow(row); });
    fundPosting_ = new RowPosting(fundGrid_, fundModel_, KamokuCaption, [this](int row) { storeFundRow(row); },
                                  [this](int row) { restoreFundRow(row); });

    // The tabs are built before updateSubAccountPanel, which needs subAccountPanel_ from
    // buildAccountTab; tab 0 is the accounts tab, as activeGrid assumes.
    tabs_->addTab(buildAccountTab(), QStringLiteral("勘定科目(B/S,P/L)"));
    tabs_->addTab(buildFundTab(), QStringLiteral("資金収支の科目(C/F)"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(tabs_, 1);
    // buildHiddenPanel creates hiddenPanel_ and csvButtons_, which showHiddenPanel uses later.
    layout->addWidget(buildHiddenPanel());

    loadAccounts();
    loadFund();
    // On an empty model index(0, 0) is invalid, and the grid is left without a current cell.
    accountGrid_->setCurrentIndex(accountModel_->index(0, 0));
    fundGrid_->setCurrentIndex(fundModel_->index(0, 0));
    updateSubAccountPanel();
    ui::resizeWithinScreen(this, QSize(1100, 760));
}

Tkamoku::~Tkamoku() = default;

void Tkamoku::edit(TDM& dm, QWidget* parent)
{
    std::unique_ptr<master::ChartDatabase> chart;
    // An empty TemplateDir builds the chart from dm alone; otherwise from dm and that model
    // folder.
    const QString modelFolder = dm.state().TemplateDir;
    // If opening the chart fails, edit returns and no dialog is shown.
    if (!ui::guarded(parent, KamokuCaption, [&] {
            chart = modelFolder.isEmpty() ? std::make_unique<master::ChartDatabase>(dm)
                                          : std::make_unique<master::ChartDatabase>(dm, modelFolder);
        }))
        return;
    Tkamoku dialog(dm, std::move(chart), parent);
    // The maximized flag is added to the current window state rather than replacing it.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

QWidget* Tkamoku::buildToolbar()
{
    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    // Two rows, so that the window fits a 1024-pixel screen: the navigator
    // and closing, then the prints, the fund search and the note.
    auto* rows = new QVBoxLayout(bar);
    auto* layout = new QHBoxLayout;
    rows->addLayout(layout);
    // Steps for navigate: -2 first row, -1 previous, 1 next, 2 last. The last three act on the
    // active grid's current cell and pending row; a cancel is followed by a panel update because
    // the redrawn row may differ.
    const std::pair<const char*, std::function<void()>> navigator[] = {
        {"先頭", [this] { navigate(-2); }},
        {"前へ", [this] { navigate(-1); }},
        {"次へ", [this] { navigate(1); }},
        {"最後", [this] { navigate(2); }},
        {"挿入", [this] { insertRow(); }},
        {"削除", [this] { deleteRow(); }},
        {"編集", [this] { grid(activeGrid())->setFocus(); grid(activeGrid())->edit(grid(activeGrid())->currentIndex()); }},
        {"確定", [this] { posting(activeGrid())->post(); }},
        {"取消", [this] { posting(activeGrid())->cancel(); updateSubAccountPanel(); }},
    };
    // Each button is at least as wide as its caption plus 14 pixels.
    for (const auto& [caption, action] : navigator) {
        QPushButton* b = ui::makePanelButton(QString::fromUtf8(caption), bar);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString::fromUtf8(caption)) + 14);
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b);
    }
    layout->addSpacing(12);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), bar);
    connect(close, &QPushButton::clicked, this, &Tkamoku::accept);
    layout->addWidget(close);
    layout->addStretch();
    // The second row starts here: prints, the fund search and the note.
    layout = new QHBoxLayout;
    rows->addLayout(layout);
    QPushButton* printChart = ui::makePanelButton(QStringLiteral("科目印刷"), bar);
    QPushButton* printSubs = ui::makePanelButton(QStringLiteral("補助科目印刷"), bar);
    QPushButton* printLinks = ui::makePanelButton(QStringLiteral("チェック表印刷"), bar);
    connect(printChart, &QPushButton::clicked, this, &Tkamoku::printChart);
    connect(printSubs, &QPushButton::clicked, this, &Tkamoku::printSubAccounts);
    connect(printLinks, &QPushButton::clicked, this, &Tkamoku::printLinkCheck);
    layout->addWidget(printChart);
    layout->addWidget(printSubs);
    layout->addWidget(printLinks);
    layout->addSpacing(12);

    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(new QLabel(QStringLiteral("資金収支科目へのコードジャンプ"), bar));
    QPushButton* backward = ui::makePanelButton(QStringLiteral("前方検索"), bar);
    QPushButton* forward = ui::makePanelButton(QStringLiteral("後方検索"), bar);
    for (QPushButton* b : {backward, forward}) {
        b->setToolTip(QStringLiteral("対応する資金科目を検索します。"));
        searchButtons->addWidget(b);
    }
    connect(backward, &QPushButton::clicked, this, [this] { searchFund(false); });
    connect(forward, &QPushButton::clicked, this, [this] { searchFund(true); });
    layout->addLayout(searchButtons);
    layout->addStretch();
    QLabel* subAccountNote = ui::makeNote(QStringLiteral("補助科目の設定は補助 = 1にして、ダブルクリック"), bar);
    subAccountNote->setWordWrap(false);
    layout->addWidget(subAccountNote);
    return bar;
}

QWidget* Tkamoku::buildAccountTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QHBoxLayout(tab);
    // Enter in the accounts grid goes to moveAfterEnter with Grid::Accounts.
    auto* delegate = new GridEnterDelegate(accountGrid_, [this](const QModelIndex& cell) { moveAfterEnter(Grid::Accounts, cell); });
    restrictColumns(delegate, accountColumns());
    accountGrid_->setItemDelegate(delegate);
    accountGrid_->setExportTitle(QStringLiteral("総勘定科目"));
    connect(accountGrid_, &QAbstractItemView::doubleClicked, this, &Tkamoku::accountDoubleClicked);
    // Every row change re-checks whether the sub-account panel should show.
    connect(accountGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateSubAccountPanel(); });
    layout->addWidget(accountGrid_, 1);

    auto* side = new QVBoxLayout;
    auto* legend = new QPlainTextEdit(taxLegend(dm_.state().TaxMethod), tab);
    legend->setObjectName(QStringLiteral("taxLegend"));
    legend->setReadOnly(true);
    legend->setFocusPolicy(Qt::NoFocus);
    // Width fits the legend's widest line; the height fits twelve lines.
    legend->setFixedWidth(legend->fontMetrics().horizontalAdvance(QStringLiteral("空白 消費税対象外の科目")) + 40);
    legend->setFixedHeight(legend->fontMetrics().lineSpacing() * 12 + 12);
    side->addWidget(legend);
    side->addWidget(ui::makeNote(QStringLiteral("【小科目の設定】\n①　集計科目のFlgAを「1」にする。\n②　小科目に「1」をつける。\n\n"
                                                "【補助科目の設定】\n①　補助科目に「１」をつける。\n②　補助科目の設定ボタンを押す。"),
                                 tab));
    QPushButton* excel = ui::makePanelButton(QStringLiteral("エクセル"), tab);
    connect(excel, &QPushButton::clicked, accountGrid_, [this] { accountGrid_->CopyExcel(dm_.home()); });
    side->addWidget(excel);

    subAccountPanel_ = new QFrame(tab);
    subAccountPanel_->setObjectName(QStringLiteral("subAccountPanel"));
    static_cast<QFrame*>(subAccountPanel_)->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(subAccountPanel_);
    QPushButton* subAccounts = ui::makePanelButton(QStringLiteral("補助科目の設定"), subAccountPanel_);
    namesButton_ = ui::makePanelButton(QStringLiteral("会計別名称変更"), subAccountPanel_);
    connect(subAccounts, &QPushButton::clicked, this, &Tkamoku::openSubAccounts);
    connect(namesButton_, &QPushButton::clicked, this, &Tkamoku::openAccountingNames);
    panel->addWidget(subAccounts);
    panel->addWidget(namesButton_);
    auto* namingBox = new QFrame(subAccountPanel_);
    auto* namingLayout = new QVBoxLayout(namingBox);
    namingLayout->addWidget(new QLabel(QStringLiteral("部門別の科目名称"), namingBox));
    auto* perAccounting = new QRadioButton(QStringLiteral("する"), namingBox);
    auto* common = new QRadioButton(QStringLiteral("しない"), namingBox);
    // The button ids are SubAccountNaming values; save casts checkedId back to that enum, so the
    // ids and the enum must stay in step.
    naming_->addButton(perAccounting, int(master::SubAccountNaming::PerAccounting));
    naming_->addButton(common, int(master::SubAccountNaming::Common));
    // Per-accounting naming is the default; namingChanged below sets the button and label to match
    // before the dialog shows.
    perAccounting->setChecked(true);
    auto* radios = new QHBoxLayout;
    radios->addWidget(perAccounting);
    radios->addWidget(common);
    namingLayout->addLayout(radios);
    panel->addWidget(namingBox);
    namingLabel_ = ui::makeNote(QString(), subAccountPanel_);
    namingLabel_->setObjectName(QStringLiteral("namingLabel"));
    namingLabel_->setWordWrap(true);
    panel->addWidget(namingLabel_);
    connect(naming_, &QButtonGroup::idClicked, this, &Tkamoku::namingChanged);
    namingChanged();
    side->addWidget(subAccountPanel_);

    // The blank spot that opens the maintenance panel.
    auto* blank = new QLabel(tab);
    blank->setObjectName(QStringLiteral("accountBlank"));
    blank->setMinimumHeight(40);
    // The accounts tab's blank spot opens the hidden panel with the CSV buttons; the fund tab's
    // spot opens it without them.
    ui::onDoubleClick(blank, [this] { showHiddenPanel(true); });
    side->addWidget(blank, 1);
    layout->addLayout(side);
    return tab;
}

QWidget* Tkamoku::buildFundTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QHBoxLayout(tab);
    auto* delegate = new GridEnterDelegate(fundGrid_, [this](const QModelIndex& cell) { moveAfterEnter(Grid::Fund, cell); });
    restrictColumns(delegate, fundColumns());
    fundGrid_->setItemDelegate(delegate);
    fundGrid_->setExportTitle(QStringLiteral("資金収支科目"));
    layout->addWidget(fundGrid_, 1);
    auto* side = new QVBoxLayout;
    QPushButton* excel = ui::makePanelButton(QStringLiteral("エクセル"), tab);
    connect(excel, &QPushButton::clicked, fundGrid_, [this] { fundGrid_->CopyExcel(dm_.home()); });
    side->addWidget(excel);
    auto* blank = new QLabel(tab);
    blank->setObjectName(QStringLiteral("fundBlank"));
    blank->setMinimumSize(120, 40);
    ui::onDoubleClick(blank, [this] { showHiddenPanel(false); });
    side->addWidget(blank, 1);
    layout->addLayout(side);
    return tab;
}

QWidget* Tkamoku::buildHiddenPanel()
{
    hiddenPanel_ = new QFrame(this);
    hiddenPanel_->setObjectName(QStringLiteral("hiddenPanel"));
    static_cast<QFrame*>(hiddenPanel_)->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(hiddenPanel_);
    QLabel* warning = ui::makeNote(QStringLiteral("このボタンは、隠し機能です。万一このボタンが開いても絶対に実行しないでください。入力した伝票・予算等が失われます。"),
                                   hiddenPanel_);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    warning->setWordWrap(true);
    layout->addWidget(warning, 1);
    QPushButton* copyNames = ui::makePanelButton(QStringLiteral("勘定科目の複写"), hiddenPanel_);
    copyNames->setToolTip(QStringLiteral("マニュアルを読んでください。"));
    QPushButton* renumberFund = ui::makePanelButton(QStringLiteral("連番のﾘﾅﾝﾊﾞﾘﾝｸﾞ"), hiddenPanel_);
    renumberFund->setToolTip(QStringLiteral("科目挿入が出来なくなったら実行してください。"));
    QPushButton* renumberCodes = ui::makePanelButton(QStringLiteral("科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ"), hiddenPanel_);
    connect(renumberCodes, &QPushButton::clicked, this, &Tkamoku::renumberCodes);
    connect(copyNames, &QPushButton::clicked, this, &Tkamoku::copyNames);
    connect(renumberFund, &QPushButton::clicked, this, &Tkamoku::renumberFundLines);
    layout->addWidget(copyNames);
    layout->addWidget(renumberFund);
    layout->addWidget(renumberCodes);

    // The CSV buttons sit in one widget so showHiddenPanel can show or hide them together.
    csvButtons_ = new QWidget(hiddenPanel_);
    auto* csv = new QHBoxLayout(csvButtons_);
    csv->setContentsMargins(0, 0, 0, 0);
    QPushButton* exportCsv = ui::makePanelButton(QStringLiteral("ＣＳＶ出力"), csvButtons_);
    QPushButton* importCsv = ui::makePanelButton(QStringLiteral("ＣＳＶ入力"), csvButtons_);
    connect(exportCsv, &QPushButton::clicked, this, &Tkamoku::exportCsv);
    connect(importCsv, &QPushButton::clicked, this, &Tkamoku::importCsv);
    csv->addWidget(exportCsv);
    csv->addWidget(importCsv);
    layout->addWidget(csvButtons_);
    // The panel stays hidden until a blank spot is double-clicked.
    hiddenPanel_->hide();
    return hiddenPanel_;
}

void Tkamoku::showHiddenPanel(bool withCsv)
{
    // Each call sets the CSV buttons anew, so the last blank spot double-clicked decides whether
    // they show.
    csvButtons_->setVisible(withCsv);
    hiddenPanel_->show();
}

void Tkamoku::loadAccounts()
{
    QList<books::AccountLine> lines;
    // On a failed read the grid keeps its old rows.
    if (!ui::guarded(this, KamokuCaption, [&] { lines = books::accountLines(chart_->db()); }))
        return;
    // The posting is told a load is under way for the whole rebuild; the flag is cleared only
    // after every row is shown.
    accountPosting_->setLoading(true);
    // Setting the count to 0 first drops every old item, so no stale key or flags survive into the
    // new rows.
    accountModel_->setRowCount(0);
    accountModel_->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        showAccountRow(row, lines[row]);
    accountPosting_->setLoading(false);
}

void Tkamoku::loadFund()
{
    QList<FundLine> lines;
    if (!ui::guarded(this, KamokuCaption, [&] { lines = books::fundLines(chart_->db()); }))
        return;
    fundPosting_->setLoading(true);
    fundModel_->setRowCount(0);
    fundModel_->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        showFundRow(row, lines[row]);
    fundPosting_->setLoading(false);
}

void Tkamoku::showAccountRow(int row, const books::AccountLine& line)
{
    // An account line has no serial number; its key is its code.
    showLine(accountModel_, row, accountColumns(), FundLine{std::nullopt, line.code, line.name, line.flags}, line.code);
}

void Tkamoku::showFundRow(int row, const FundLine& line)
{
    // A fund line's key is its serial number, or null when it has none.
    showLine(fundModel_, row, fundColumns(), line, line.sNo ? QVariant(*line.sNo) : QVariant());
}

void Tkamoku::storeAccountRow(int row)
{
    const FundLine cells = lineOfRow(accountModel_, row, accountColumns());
    const books::AccountLine line{cells.code, cells.name, cells.flags};
    // Saved under the key the row was loaded with, which differs from line.code when the code was
    // typed over; a new row's null key becomes an empty string.
    master::saveAccountLine(*chart_, accountModel_->item(row, 0)->data(RowPosting::KeyRole).toString(), line);
    // The row is redrawn from the database under the new code, or from the typed line when it is
    // not found; either way its key becomes the new code.
    showAccountRow(row, books::findAccountLine(chart_->db(), line.code).value_or(line));
    // The sub-account flag may have changed, so the panel is re-checked.
    updateSubAccountPanel();
}

void Tkamoku::storeFundRow(int row)
{
    const FundLine line = lineOfRow(fundModel_, row, fundColumns());
    const QVariant key = fundModel_->item(row, 0)->data(RowPosting::KeyRole);
    // A row never stored has a null key and passes no serial number.
    master::saveFundLine(*chart_, key.isNull() ? std::nullopt : std::optional<int>(key.toInt()), line);
    // A line without a serial number is looked up with 0.
    showFundRow(row, books::findFundLine(chart_->db(), line.sNo.value_or(0)).value_or(line));
}

void Tkamoku::restoreAccountRow(int row)
{
    const QVariant key = accountModel_->item(row, 0)->data(RowPosting::KeyRole);
    // A row that was inserted but never stored, or whose line is no longer found, is removed
    // instead of redrawn.
    const auto stored = key.isNull() ? std::nullopt : books::findAccountLine(chart_->db(), key.toString());
    if (stored)
        showAccountRow(row, *stored);
    else
        accountModel_->removeRow(row);
}

void Tkamoku::restoreFundRow(int row)
{
    const QVariant key = fundModel_->item(row, 0)->data(RowPosting::KeyRole);
    const auto stored = key.isNull() ? std::nullopt : books::findFundLine(chart_->db(), key.toInt());
    if (stored)
        showFundRow(row, *stored);
    else
        fundModel_->removeRow(row);
}

Tkamoku::Grid Tkamoku::activeGrid() const
{
    // Tab 0 is the accounts tab; any other tab counts as the fund tab.
    return tabs_->currentIndex() == 0 ? Grid::Accounts : Grid::Fund;
}

TLibXGrid* Tkamoku::grid(Grid which) const
{
    return which == Grid::Accounts ? accountGrid_ : fundGrid_;
}

RowPosting* Tkamoku::posting(Grid which) const
{
    return which == Grid::Accounts ? accountPosting_ : fundPosting_;
}

void Tkamoku::moveAfterEnter(Grid which, const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    TLibXGrid* view = grid(which);
    // nextRow is clamped to the last row, so Enter at the end of the last line stays on that line.
    const int lastRow = view->model()->rowCount() - 1;
    const int nextRow = std::min(cell.row() + 1, lastRow);
    int row = cell.row();
    int column = cell.column() + 1;
    // Examples: accounts column 9 on row 4 goes to row 5, column 9; column 8 goes to row 5, column
    // 0; column 3 goes to column 4 of row 4. In the fund grid column 6 or beyond goes to column 0
    // of the next row.
    if (which == Grid::Accounts) {
        // The tax class is typed down its column; the other flags end at FlgH.
        if (cell.column() == AccountTaxColumn) {
            row = nextRow;
            column = AccountTaxColumn;
        } else if (cell.column() >= AccountHColumn) {
            row = nextRow;
            column = 0;
        }
    } else if (cell.column() >= FundLastEnterColumn) {
        row = nextRow;
        column = 0;
    }
    view->setCurrentIndex(view->model()->index(row, column));
}

QString Tkamoku::currentAccountCode() const
{
    const int row = accountGrid_->currentIndex().row();
    // Column 0 of the account grid holds the code; no current row gives an empty code.
    return row < 0 ? QString() : accountModel_->item(row, 0)->text().trimmed();
}

void Tkamoku::updateSubAccountPanel()
{
    const int row = accountGrid_->currentIndex().row();
    // Read from the grid cells, so a typed but not yet stored sub-account flag already counts.
    const bool carries = row >= 0 && lineOfRow(accountModel_, row, accountColumns()).flags.hasSubAccounts();
    // A model chart never shows the sub-account panel.
    subAccountPanel_->setVisible(carries && !chart_->isModelChart());
}

void Tkamoku::navigate(int step)
{
    TLibXGrid* view = grid(activeGrid());
    const int rows = view->model()->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = view->currentIndex();
    // Example with 10 rows: step -2 gives row 0, 2 gives row 9, and 1 from row 9 stays at 9
    // through the clamp; with no current cell (row -1) step 1 gives row 0.
    const int row = step == -2 ? 0 : step == 2 ? rows - 1 : std::clamp(current.row() + step, 0, rows - 1);
    // The column is kept; -1 from a missing current cell becomes 0.
    view->setCurrentIndex(view->model()->index(row, std::max(current.column(), 0)));
    view->setFocus();
}

void Tkamoku::insertRow()
{
    const Grid which = activeGrid();
    // The pending row is posted first; if that fails nothing is inserted.
    if (!posting(which)->post())
        return;
    TLibXGrid* view = grid(which);
    auto* model = which == Grid::Accounts ? accountModel_ : fundModel_;
    // The blank row goes above the current row, or at the top when there is none.
    const int row = std::max(view->currentIndex().row(), 0);
    QList<QStandardItem*> items;
    for (int c = 0; c < model->columnCount(); ++c)
        items << new QStandardItem;
    posting(which)->setLoading(true);
    // The new row has no key, so cancelling it makes restore remove it, and storing it passes a
    // null key.
    model->insertRow(row, items);
    posting(which)->setLoading(false);
    view->setCurrentIndex(model->index(row, 0));
    view->setFocus();
}

void Tkamoku::deleteRow()
{
    const Grid which = activeGrid();
    TLibXGrid* view = grid(which);
    const int row = view->currentIndex().row();
    if (row < 0)
        return;
    auto* model = which == Grid::Accounts ? accountModel_ : fundModel_;
    const QVariant key = model->item(row, 0)->data(RowPosting::KeyRole);
    // A row without a key was never stored and is removed without a question.
    if (!key.isNull()) {
        if (!ui::askYesNo(this, QStringLiteral("この科目を削除してもよいですか。")))
            return;
        // If deleting from the database fails, the row stays in the grid.
        if (!ui::guarded(this, KamokuCaption, [&] {
                if (which == Grid::Accounts)
                    master::deleteAccountLine(*chart_, key.toString());
                else
                    master::deleteFundLine(*chart_, key.toInt());
            }))
            return;
    }
    posting(which)->setLoading(true);
    model->removeRow(row);
    posting(which)->setLoading(false);
    updateSubAccountPanel();
}

void Tkamoku::accountDoubleClicked(const QModelIndex& cell)
{
    if (!cell.isValid() || !accountPosting_->post())
        return;
    const QString code = currentAccountCode();
    const books::ChartFlags flags = lineOfRow(accountModel_, cell.row(), accountColumns()).flags;
    // Only posting accounts can carry sub-accounts; for any other line a message is shown and
    // nothing opens.
    if (!flags.isPosting()) {
        ui::showInformation(this, QStringLiteral("ここは入力科目ではありませんので、補助科目の設定は出来ません。"));
        return;
    }
    // A posting account without the sub-account flag opens nothing.
    if (flags.hasSubAccounts())
        THojokamoku::edit(*chart_, code, this);
}

void Tkamoku::openSubAccounts()
{
    if (!accountPosting_->post())
        return;
    const int row = accountGrid_->currentIndex().row();
    if (row >= 0 && lineOfRow(accountModel_, row, accountColumns()).flags.hasSubAccounts())
        THojokamoku::edit(*chart_, currentAccountCode(), this);
}

void Tkamoku::openAccountingNames()
{
    if (!accountPosting_->post())
        return;
    // The per-accounting names are prepared first; if that fails, the names editor does not open.
    if (!ui::guarded(this, KamokuCaption, [this] { master::PrepareAccountingSubAccountNames(*chart_); }))
        return;
    Tkamoku_hojo::edit(dm_, *chart_, currentAccountCode(), this);
}

void Tkamoku::namingChanged()
{
    const bool perAccounting = naming_->checkedId() == int(master::SubAccountNaming::PerAccounting);
    // The names button is only offered when each accounting names its sub-accounts itself.
    namesButton_->setVisible(perAccounting);
    namingLabel_->setText(perAccounting ? QStringLiteral("補助科目名は部門別の名称に変更できます。")
                                        : QStringLiteral("補助科目名はすべての部門が同じ名松になります。"));
}

void Tkamoku::searchFund(bool forward)
{
    if (!posting(activeGrid())->post())
        return;
    // The code comes from the accounts grid's current row even when the fund tab is showing.
    const QString code = currentAccountCode();
    const int rows = fundModel_->rowCount();
    if (rows == 0)
        return;
    const int step = forward ? 1 : -1;
    int start = fundGrid_->currentIndex().row();
    int row = start + step;
    // From the accounts tab the search switches to the fund tab and includes the first row going
    // forward, or the last going backward; from the fund tab it starts one row past the current
    // one.
    if (tabs_->currentIndex() == 0) {
        tabs_->setCurrentIndex(1);
        start = forward ? 0 : rows - 1;
        row = start;
    }
    // Example with 5 fund rows, current row 1, forward: rows 2, 3 and 4 are compared; with no
    // match the cursor returns to row 1.
    while (row >= 0 && row < rows && fundModel_->item(row, FundCodeColumn)->text().trimmed() != code)
        row += step;
    if (row < 0 || row >= rows)
        row = std::clamp(start, 0, rows - 1);
    fundGrid_->setCurrentIndex(fundModel_->index(row, FundCodeColumn));
    fundGrid_->scrollTo(fundGrid_->currentIndex(), QAbstractItemView::PositionAtCenter);
    fundGrid_->setFocus();
}

void Tkamoku::printChart()
{
    if (!posting(activeGrid())->post())
        return;
    report::Model model;
    if (ui::guarded(this, KamokuCaption, [&] {
            // The report follows the tab that is showing.
            model = activeGrid() == Grid::Accounts ? master::accountChartReport(chart_->db()) : master::fundChartReport(chart_->db());
        }))
        render::previewReport(model, dm_.home(), this);
}

void Tkamoku::printSubAccounts()
{
    report::Model model;
    if (ui::guarded(this, KamokuCaption, [&] { model = master::subAccountReport(chart_->db()); }))
        render::previewReport(model, dm_.home(), this);
}

void Tkamoku::printLinkCheck()
{
    // Both grids are posted before the report is built.
    if (!accountPosting_->post() || !fundPosting_->post())
        return;
    report::Model model;
    if (ui::guarded(this, KamokuCaption, [&] { model = master::accountLinkReport(chart_->db()); }))
        render::previewReport(model, dm_.home(), this);
}

void Tkamoku::copyNames()
{
    if (!accountPosting_->post() || !fundPosting_->post())
        return;
    if (!ui::askYesNo(this, QStringLiteral("コード番号をキーに消費収支科目から複写します。")))
        return;
    // The fund grid is reloaded whether or not the copy succeeded.
    ui::guarded(this, QStringLiteral("勘定科目の複写"), [this] { master::CopyIncomeNamesToFundChart(*chart_); });
    loadFund();
    accountGrid_->setCurrentIndex(accountModel_->index(0, 0));
    fundGrid_->setCurrentIndex(fundModel_->index(0, 0));
}

void Tkamoku::renumberFundLines()
{
    if (!fundPosting_->post())
        return;
    // Stops unless the question returns true.
    if (!ui::askYesNoCancel(this, QStringLiteral("この処理を実行すると、連番がかわりますが、予算等が既に入力されている場合は予算が失われます。")))
        return;
    ui::guarded(this, QStringLiteral("連番のﾘﾅﾝﾊﾞﾘﾝｸﾞ"), [this] { master::renumberFundLines(*chart_); });
    loadFund();
    fundGrid_->setCurrentIndex(fundModel_->index(0, 0));
}

void Tkamoku::renumberCodes()
{
    if (!accountPosting_->post() || !fundPosting_->post())
        return;
    Tkamoku_Renumber dialog(*chart_, this);
    // The grids are reloaded only when the renumbering dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return;
    loadAccounts();
    loadFund();
    accountGrid_->setCurrentIndex(accountModel_->index(0, 0));
    fundGrid_->setCurrentIndex(fundModel_->index(0, 0));
    updateSubAccountPanel();
}

void Tkamoku::exportCsv()
{
    if (!accountPosting_->post() || !fundPosting_->post())
        return;
    // One overwrite question serves both files.
    const OverwriteQuestion overwrite = ui::overwriteQuestion(this);
    QStringList written;
    ui::guarded(this, QStringLiteral("ＣＳＶ出力"), [&] {
        for (const master::ChartKind kind : {master::ChartKind::Accounts, master::ChartKind::Fund}) {
            const QString file = master::chartCsvFileName(*chart_, kind);
            // Only files ExportChartCsv reports as written are listed in the message.
            if (master::ExportChartCsv(chart_->db(), kind, file, overwrite))
                written << file;
        }
    });
    if (!written.isEmpty())
        ui::showInformation(this, QStringLiteral("ＣＳＶファイルを作成しました。\n%1").arg(written.join(QLatin1Char('\n'))));
}

void Tkamoku::importCsv()
{
    if (!accountPosting_->post() || !fundPosting_->post())
        return;
    ui::guarded(this, QStringLiteral("ＣＳＶ入力"), [this] {
        // Each kind reads the file named by chartCsvFileName, the same names exportCsv writes.
        for (const master::ChartKind kind : {master::ChartKind::Accounts, master::ChartKind::Fund})
            master::ImportChartCsv(*chart_, kind, master::chartCsvFileName(*chart_, kind));
    });
    // Both grids reload even if the import failed partway.
    loadAccounts();
    loadFund();
    accountGrid_->setCurrentIndex(accountModel_->index(0, 0));
    fundGrid_->setCurrentIndex(fundModel_->index(0, 0));
    updateSubAccountPanel();
}

bool Tkamoku::save()
{
    // A row that cannot be posted stops the save before anything is finished.
    if (!accountPosting_->post() || !fundPosting_->post())
        return false;
    // The checked radio id is read back as a SubAccountNaming value.
    const auto naming = master::SubAccountNaming(naming_->checkedId());
    // The progress dialog is handed to FinishChartEditing for the finishing steps.
    ui::ProgressDialog progress(this, KamokuCaption);
    return ui::guarded(this, KamokuCaption, [&] { master::FinishChartEditing(*chart_, naming, progress); });
}

} // namespace kumiai
