/*
 * Builds the totals-period dialog that all four kinds share: a fiscal-start label, from and to
 * dates as year, month and day spin boxes, the adjusting and unsettled voucher filters, and the
 * run and cancel buttons. The constructor fills the dates from the stored query of the base
 * accounting. run reads the boxes back into a chosen query. Depending on the kind, it then stores
 * the monthly period, runs the department totals or runs the period totals, and accepts only when
 * that guarded work succeeded.
 */
#include "ui/totals/PeriodDialog.h"

#include "core/data/TDM.h"
#include "core/totals/DepartmentTotals.h"
#include "core/totals/PeriodSelection.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Wraps a new button group in a titled group box, adds the box to into, and returns the group.
QButtonGroup* choices(const QString& title, const QStringList& items, QWidget* parent, QVBoxLayout* into)
{
    auto* box = new QGroupBox(title, parent);
    QButtonGroup* group = ui::makeChoices(box, items);
    into->addWidget(box);
    return group;
}

} // namespace

PeriodDialog::PeriodDialog(TDM& dm, Kind kind, const books::ReportQuery& base, QWidget* parent)
    : QDialog(parent), dm_(dm), kind_(kind), query_(base)
{
    setWindowTitle(kind_ == Kind::Departments ? QStringLiteral("部門集計") : QStringLiteral("集計期間"));
    auto* layout = new QVBoxLayout(this);
    fiscalStartLabel_ = new QLabel(this);
    layout->addWidget(fiscalStartLabel_);
    layout->addWidget(ui::makeHeading(QStringLiteral("集計期間"), this));
    if (kind_ == Kind::Departments) {
        auto* rule = new QLabel(QStringLiteral("会計別の集計は期間内の伝票だけで行います。期首より後の日から集計すると、"
                                               "それより前の伝票は集計せず、期首繰越に期間内の増減を加えた額になります。"),
                                this);
        rule->setWordWrap(true);
        layout->addWidget(rule);
    }

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("自"), this), 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("至"), this), 1, 0);
    from_ = makeDateRow(this);
    to_ = makeDateRow(this);
    int column = 1;
    // The from row puts year, month and day in columns 1, 3 and 5, with their unit labels in 2, 4
    // and 6. The column count restarts at 1 for the to row below.
    for (const auto& [box, unit] : {std::pair{from_.year, "年"}, std::pair{from_.month, "月"}, std::pair{from_.day, "日"}}) {
        dates->addWidget(box, 0, column);
        dates->addWidget(new QLabel(QString::fromUtf8(unit), this), 0, column + 1);
        column += 2;
    }
    column = 1;
    for (const auto& [box, unit] : {std::pair{to_.year, "年"}, std::pair{to_.month, "月"}, std::pair{to_.day, "日"}}) {
        dates->addWidget(box, 1, column);
        dates->addWidget(new QLabel(QString::fromUtf8(unit), this), 1, column + 1);
        column += 2;
    }
    layout->addLayout(dates);

    QStringList adjustingItems{QStringLiteral("含める"), QStringLiteral("整理伝票は除く")};
    // Only the ledgers kind gets a third choice. run passes checkedId() straight to withPeriod, so
    // the ids carry the meaning.
    if (kind_ == Kind::Ledgers)
        adjustingItems << QStringLiteral("整理伝票のみ");
    auto* filters = new QVBoxLayout;
    adjusting_ = choices(QStringLiteral("整理伝票の扱い"), adjustingItems, this, filters);
    unsettled_ = choices(QStringLiteral("未決済伝票の扱い"), {QStringLiteral("含める"), QStringLiteral("未決済伝票は除く")}, this, filters);
    layout->addLayout(filters);

    auto* buttons = new QDialogButtonBox(this);
    runButton_ = buttons->addButton(QStringLiteral("実    行"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("中　　断"), QDialogButtonBox::RejectRole);
    connect(runButton_, &QPushButton::clicked, this, [this] { run(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // checkDay only runs dateOf under a guard, so a combination that periodDate rejects is
    // reported as soon as the day box is left. The boxes are not changed.
    for (const DateRow* row : {&from_, &to_})
        connect(row->day, &QSpinBox::editingFinished, this, [this, row] { checkDay(*row); });

    books::ReportQuery stored;
    // When loading fails, fiscalStart stays that of base and the boxes keep their spin minimums,
    // which show 1990/1/1.
    if (ui::guarded(this, QStringLiteral("集計期間"), [&] { stored = books::storedQuery(dm_, base.accounting); })) {
        query_.fiscalStart = stored.fiscalStart;
        fiscalStartLabel_->setText(QStringLiteral("会計期首　") + stored.fiscalStart.toString(QStringLiteral("yyyy/MM/dd")));
        // The monthly and department kinds start at the fiscal start; the other kinds show the
        // stored period start.
        showDate(from_, kind_ == Kind::Monthly || kind_ == Kind::Departments ? stored.fiscalStart : stored.periodStart);
        showDate(to_, stored.periodEnd);
    }
    // For the monthly kind run ignores the from boxes and uses query_.fiscalStart, so they are
    // disabled.
    if (kind_ == Kind::Monthly)
        for (QSpinBox* box : {from_.year, from_.month, from_.day})
            box->setEnabled(false);
}

PeriodDialog::DateRow PeriodDialog::makeDateRow(QWidget* parent)
{
    auto spin = [parent](int from, int to, int width) {
        auto* box = new QSpinBox(parent);
        box->setRange(from, to);
        box->setMinimumWidth(width);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    // The day range does not know the length of each month, so invalid days such as a 31st in a
    // 30-day month are caught only by periodDate in dateOf.
    return {spin(1990, 2999, 80), spin(1, 12, 55), spin(1, 31, 55)};
}

void PeriodDialog::showDate(const DateRow& row, const QDate& date)
{
    // An invalid date leaves the boxes as they were, for example at the minimums when nothing is
    // stored.
    if (!date.isValid())
        return;
    row.year->setValue(date.year());
    row.month->setValue(date.month());
    row.day->setValue(date.day());
}

QDate PeriodDialog::dateOf(const DateRow& row) const
{
    return totals::periodDate(row.year->value(), row.month->value(), row.day->value());
}

void PeriodDialog::checkDay(const DateRow& row)
{
    ui::guarded(this, QStringLiteral("集計期間"), [&] { dateOf(row); });
}

void PeriodDialog::run()
{
    // The button is disabled during the run so that a second click cannot start another one, and
    // it is enabled again whether the run succeeded or failed.
    runButton_->setEnabled(false);
    const bool done = ui::guarded(this, QStringLiteral("集計"), [this] {
        const QDate end = dateOf(to_);
        const QDate start = kind_ == Kind::Monthly ? query_.fiscalStart : dateOf(from_);
        const books::ReportQuery chosen = query_.withPeriod(start, end, adjusting_->checkedId(), unsettled_->checkedId());
        if (kind_ == Kind::Monthly) {
            // For the monthly kind, query_ takes what storeMonthlyPeriod returns, not chosen
            // itself.
            query_ = totals::storeMonthlyPeriod(dm_, chosen);
        } else if (kind_ == Kind::Departments) {
            totals::RunDepartmentTotals(dm_, chosen);
            query_ = chosen;
        } else {
            // Only the statements and ledgers kinds set warnings_. For the other kinds it keeps
            // its earlier value, which is empty in a new dialog.
            warnings_ = totals::runPeriodTotals(dm_, chosen);
            query_ = chosen;
        }
    });
    runButton_->setEnabled(true);
    // On failure the dialog stays open and query_ stays as it was, because the assignments come
    // last inside the guarded block.
    if (!done)
        return;
    // Warnings are shown one per line before the dialog accepts.
    if (!warnings_.isEmpty())
        ui::showWarning(this, warnings_.join(QLatin1Char('\n')));
    accept();
}

} // namespace kumiai
