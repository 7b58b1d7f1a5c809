/*
 * Asks how the fund ledgers are printed: the line on screen, a range of lines, or all lines, plus
 * the page options. The range ends are picked with the fund-line picker and stored in start_ and
 * end_. showRange shows or hides the ends panel to suit the checked choice, and request() turns
 * that choice into a FundLedgerRequest.
 */
#include "ui/reports/Tmotocyou2_P.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/master/Tkamoku2_SEL.h"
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

const QString Motocyou2PCaption = QStringLiteral("資金収支元帳の印刷");
// These values are compared with range_->checkedId() and passed to button(), so they must be the
// ids of the three choices in their order.
enum Range { Displayed, LineRange, AllLines };

} // namespace

Tmotocyou2_P::Tmotocyou2_P(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(Motocyou2PCaption);
    auto* layout = new QVBoxLayout(this);

    auto* rangeBox = new QGroupBox(QStringLiteral("印刷範囲の選択"), this);
    range_ = ui::makeChoices(rangeBox, {QStringLiteral("画面に表示されている科目を印刷する。"),
                                        QStringLiteral("勘定科目を範囲指定して、連続印刷をする。"), QStringLiteral("勘定科目をすべて連続印刷する。")});
    // The dialog opens on the line shown on screen.
    range_->button(Displayed)->setChecked(true);
    layout->addWidget(rangeBox);

    endsPanel_ = new LedgerRangeEnds(this);
    layout->addWidget(endsPanel_);
    connect(endsPanel_, &LedgerRangeEnds::endRequested, this, [this](bool start) { chooseEnd(start); });

    pageOptions_ = new LedgerPrintOptionsPanel(QStringLiteral("期間範囲内に取引のない科目"), this);
    layout->addWidget(pageOptions_);

    layout->addWidget(ui::printOrCancel(this));

    connect(range_, &QButtonGroup::idClicked, this, [this] { showRange(); });
    // Called once here so the panels match the default choice before any click.
    showRange();
}

void Tmotocyou2_P::showRange()
{
    const int range = range_->checkedId();
    // The range ends are shown only for a range of lines. The question about lines without
    // transactions is asked only when more than the displayed line is printed.
    endsPanel_->setVisible(range == LineRange);
    pageOptions_->askWithoutTransactions(range != Displayed);
}

void Tmotocyou2_P::chooseEnd(bool start)
{
    Tkamoku2_SEL picker(dm_, this);
    // The picker starts at the end already chosen for this side, if there is one.
    if (const std::optional<int> current = start ? start_ : end_)
        picker.startAt(*current);
    if (picker.exec() != QDialog::Accepted || !picker.chosenSNo())
        return;
    const int chosen = *picker.chosenSNo();
    (start ? start_ : end_) = chosen;
    QString name;
    // If the name lookup fails, the name stays empty and the panel still shows the number.
    ui::guarded(this, Motocyou2PCaption, [&] { name = report::fundLineName(dm_.work(), chosen); });
    endsPanel_->showEnd(start, QStringLiteral("%1 %2").arg(chosen).arg(name));
}

report::GeneralLedgerPrintOptions Tmotocyou2_P::options() const { return pageOptions_->options(); }

report::FundLedgerRequest Tmotocyou2_P::request(int displayed) const
{
    const report::FundLedgerRequest all = report::FundLedgerRequest::all();
    switch (range_->checkedId()) {
    case Displayed:
        return {displayed, {}};
    case LineRange:
        // An end left unchosen falls back to the first or last line. For example, with only the
        // end set to 5, the request runs from all.from to 5.
        return {start_.value_or(all.from), end_.value_or(*all.to)};
    default:
        // Covers AllLines and the case where no choice is checked.
        return all;
    }
}

} // namespace kumiai
