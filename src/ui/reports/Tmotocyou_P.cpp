/*
 * Builds the general-ledger print dialog: a five-way range choice, a LedgerRangeEnds panel for
 * picking the two ends of a range, and a print-options panel, all seeded from options loaded from
 * dm_.home(). Clicking a range clears both chosen ends and reruns showRange, which shows the ends
 * panel only for the two range-specified choices. chooseEnd opens the sub-account picker or the
 * account picker, depending on the checked range, and stores the key in start_ or end_. options()
 * and request() read the checked range, the panel and the chosen ends, and done stores options()
 * whichever button closed the dialog.
 */
#include "ui/reports/Tmotocyou_P.h"

#include "core/data/TDM.h"
#include "core/reports/GeneralLedger.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/reports/LedgerPrintOptionsPanel.h"
#include "ui/reports/PrintDialogParts.h"
#include "ui/reports/LedgerRangeEnds.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString MotocyouPCaption = QStringLiteral("総勘定元帳の印刷");
using report::LedgerPrintRange;

// True for the two sub-account choices, a sub-account range and all sub-accounts. chooseEnd uses
// it to pick the sub-account picker, and request uses it to pick LedgerKind::SubAccount.
bool isSubAccountRange(int range)
{
    return range == int(LedgerPrintRange::SubAccountRange) || range == int(LedgerPrintRange::AllSubAccounts);
}

} // namespace

Tmotocyou_P::Tmotocyou_P(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(MotocyouPCaption);
    auto* layout = new QVBoxLayout(this);

    auto* rangeBox = new QGroupBox(QStringLiteral("印刷範囲の選択"), this);
    // The code reads checkedId() as a LedgerPrintRange value and selects buttons by int(range), so
    // each choice's id must equal its enum value. Reordering these labels changes what each choice
    // means.
    range_ = ui::makeChoices(rangeBox, {QStringLiteral("画面に表示されている科目を印刷する。"), QStringLiteral("範囲指定印刷（勘定科目）"),
                                QStringLiteral("範囲指定印刷（補助科目）"), QStringLiteral("すべて印刷（勘定科目）"),
                                QStringLiteral("すべて印刷（補助科目）")});
    layout->addWidget(rangeBox);

    endsPanel_ = new LedgerRangeEnds(this);
    layout->addWidget(endsPanel_);
    // The panel only asks for an end. chooseEnd runs the picker and sends the chosen text back
    // through showEnd.
    connect(endsPanel_, &LedgerRangeEnds::endRequested, this, [this](bool start) { chooseEnd(start); });

    pageOptions_ = new LedgerPrintOptionsPanel(QStringLiteral("範囲期間内に取引のない科目"), this);
    layout->addWidget(pageOptions_);

    layout->addWidget(ui::printOrCancel(this));

    report::GeneralLedgerPrintOptions remembered;
    // remembered starts default-constructed and is overwritten only if the load inside guarded
    // completes.
    ui::guarded(this, MotocyouPCaption, [&] { remembered = report::GeneralLedgerPrintOptions::load(dm_.home()); });
    range_->button(int(remembered.range))->setChecked(true);
    pageOptions_->setOptions(remembered);
    // Changing the range drops both ends, because an account key and a sub-account key do not
    // belong to the same kind of range. The panel text is cleared to match.
    connect(range_, &QButtonGroup::idClicked, this, [this] {
        start_ = end_ = {};
        endsPanel_->clear();
        showRange();
    });
    // Applies the visibility for the loaded range once here, because setChecked above does not
    // emit idClicked.
    showRange();
}

void Tmotocyou_P::showRange()
{
    const int range = range_->checkedId();
    // Only the account-range and sub-account-range choices need ends. For the displayed ledger or
    // for all ledgers, the panel is hidden.
    endsPanel_->setVisible(range == int(LedgerPrintRange::AccountRange) || range == int(LedgerPrintRange::SubAccountRange));
    // The question about accounts with no transactions in the period is asked for every choice
    // except the displayed ledger.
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
        // Cancelling, or accepting with nothing chosen, leaves the end already stored unchanged.
        if (picker.exec() != QDialog::Accepted || !picker.chosen())
            return;
        // A sub-account end is keyed by the account code plus the sub-account code. The text shows
        // both codes joined by a hyphen, then both names.
        chosen = {picker.chosen()->accountCode, picker.chosen()->code};
        shown = QStringLiteral("%1-%2 %3・%4").arg(chosen.account, chosen.subAccount, picker.chosen()->accountName, picker.chosen()->name);
    } else {
        Tkamoku_SEL picker(dm_, this);
        // The account picker opens at the account already chosen for this side. When that side is
        // still empty, the account is empty.
        picker.startAt((start ? start_ : end_).account);
        if (picker.exec() != QDialog::Accepted || picker.chosenCode().isEmpty())
            return;
        chosen = {picker.chosenCode(), {}};
        // The label is the code, a space, and the ledger name read from the work tables.
        ui::guarded(this, MotocyouPCaption, [&] { shown = chosen.account + QLatin1Char(' ') + report::ledgerName(dm_.work(), {chosen.account, {}}); });
    }
    (start ? start_ : end_) = chosen;
    endsPanel_->showEnd(start, shown);
}

report::GeneralLedgerPrintOptions Tmotocyou_P::options() const
{
    report::GeneralLedgerPrintOptions o;
    // Only the range is set here. The panel fills in the remaining fields on top of it.
    o.range = LedgerPrintRange(range_->checkedId());
    return pageOptions_->options(o);
}

report::LedgerRequest Tmotocyou_P::request(const report::LedgerRequest& displayed) const
{
    const int range = range_->checkedId();
    // The displayed choice passes the caller's request through unchanged.
    if (range == int(LedgerPrintRange::Displayed))
        return displayed;
    const report::LedgerKind kind = isSubAccountRange(range) ? report::LedgerKind::SubAccount : report::LedgerKind::Account;
    // Starts from the request for every ledger of the kind. The range choices below only narrow
    // it.
    report::LedgerRequest all = report::LedgerRequest::all(kind);
    if (range == int(LedgerPrintRange::AllAccounts) || range == int(LedgerPrintRange::AllSubAccounts))
        return all;
    // An empty account means this end was never chosen or was cleared by a range click, so the
    // bound from all() stays. For example, with only a start of 300 chosen, from becomes 300 and
    // to keeps all()'s value.
    if (!start_.account.isEmpty())
        all.from = start_;
    if (!end_.account.isEmpty())
        all.to = end_;
    return all;
}

void Tmotocyou_P::done(int result)
{
    // Stored on every close, whether accepted or cancelled, so the next opening shows the last
    // choices.
    const report::GeneralLedgerPrintOptions chosen = options();
    ui::guarded(this, MotocyouPCaption, [&] { chosen.store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai
