#include "ui/reports/Tmotocyou_P.h"

#include "core/data/TDM.h"
#include "core/reports/GeneralLedger.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/reports/LedgerPrintOptionsPanel.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Caption = QStringLiteral("総勘定元帳の印刷");
using report::LedgerPrintRange;

bool isSubAccountRange(int range)
{
    return range == int(LedgerPrintRange::SubAccountRange) || range == int(LedgerPrintRange::AllSubAccounts);
}

} // namespace

Tmotocyou_P::Tmotocyou_P(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);

    auto* rangeBox = new QGroupBox(QStringLiteral("印刷範囲の選択"), this);
    range_ = ui::makeChoices(rangeBox, {QStringLiteral("画面に表示されている科目を印刷する。"), QStringLiteral("範囲指定印刷（勘定科目）"),
                                QStringLiteral("範囲指定印刷（補助科目）"), QStringLiteral("すべて印刷（勘定科目）"),
                                QStringLiteral("すべて印刷（補助科目）")});
    layout->addWidget(rangeBox);

    endsPanel_ = new QWidget(this);
    auto* ends = new QGridLayout(endsPanel_);
    auto* startButton = new QPushButton(QStringLiteral("印刷開始科目"), endsPanel_);
    auto* endButton = new QPushButton(QStringLiteral("印刷終了科目"), endsPanel_);
    startLabel_ = new QLabel(endsPanel_);
    endLabel_ = new QLabel(endsPanel_);
    ends->addWidget(startButton, 0, 0);
    ends->addWidget(startLabel_, 0, 1);
    ends->addWidget(endButton, 1, 0);
    ends->addWidget(endLabel_, 1, 1);
    ends->setColumnStretch(1, 1);
    layout->addWidget(endsPanel_);
    connect(startButton, &QPushButton::clicked, this, [this] { chooseEnd(true); });
    connect(endButton, &QPushButton::clicked, this, [this] { chooseEnd(false); });

    pageOptions_ = new LedgerPrintOptionsPanel(QStringLiteral("範囲期間内に取引のない科目"), this);
    layout->addWidget(pageOptions_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("印　　刷"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    report::GeneralLedgerPrintOptions remembered;
    ui::guarded(this, Caption, [&] { remembered = report::GeneralLedgerPrintOptions::load(dm_.home()); });
    range_->button(int(remembered.range))->setChecked(true);
    pageOptions_->setOptions(remembered);
    connect(range_, &QButtonGroup::idClicked, this, [this] {
        start_ = end_ = {};
        startLabel_->clear();
        endLabel_->clear();
        showRange();
    });
    showRange();
}

void Tmotocyou_P::showRange()
{
    const int range = range_->checkedId();
    endsPanel_->setVisible(range == int(LedgerPrintRange::AccountRange) || range == int(LedgerPrintRange::SubAccountRange));
    pageOptions_->askWithoutTransactions(range != int(LedgerPrintRange::Displayed));
}

// The account picker for an account range, the sub-account picker over
// every account for a sub-account range.
void Tmotocyou_P::chooseEnd(bool start)
{
    report::LedgerKey chosen;
    QString shown;
    if (isSubAccountRange(range_->checkedId())) {
        Thojo_SEL2 picker(dm_, QString(), this);
        if (picker.exec() != QDialog::Accepted || !picker.chosen())
            return;
        chosen = {picker.chosen()->accountCode, picker.chosen()->code};
        shown = QStringLiteral("%1-%2 %3・%4").arg(chosen.account, chosen.subAccount, picker.chosen()->accountName, picker.chosen()->name);
    } else {
        Tkamoku_SEL picker(dm_, this);
        picker.startAt((start ? start_ : end_).account);
        if (picker.exec() != QDialog::Accepted || picker.chosenCode().isEmpty())
            return;
        chosen = {picker.chosenCode(), {}};
        ui::guarded(this, Caption, [&] { shown = chosen.account + QLatin1Char(' ') + report::ledgerName(dm_.work(), {chosen.account, {}}); });
    }
    (start ? start_ : end_) = chosen;
    (start ? startLabel_ : endLabel_)->setText(shown);
}

report::GeneralLedgerPrintOptions Tmotocyou_P::options() const
{
    report::GeneralLedgerPrintOptions o;
    o.range = LedgerPrintRange(range_->checkedId());
    return pageOptions_->options(o);
}

report::LedgerRequest Tmotocyou_P::request(const report::LedgerRequest& displayed) const
{
    const int range = range_->checkedId();
    if (range == int(LedgerPrintRange::Displayed))
        return displayed;
    const report::LedgerKind kind = isSubAccountRange(range) ? report::LedgerKind::SubAccount : report::LedgerKind::Account;
    report::LedgerRequest all = report::LedgerRequest::all(kind);
    if (range == int(LedgerPrintRange::AllAccounts) || range == int(LedgerPrintRange::AllSubAccounts))
        return all;
    if (!start_.account.isEmpty())
        all.from = start_;
    if (!end_.account.isEmpty())
        all.to = end_;
    return all;
}

void Tmotocyou_P::done(int result)
{
    const report::GeneralLedgerPrintOptions chosen = options();
    ui::guarded(this, Caption, [&] { chosen.store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai
