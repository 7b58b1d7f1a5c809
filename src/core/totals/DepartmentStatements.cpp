/*
 * Turns the filled department rows into the rows of the two net-assets statements. Both statements
 * feed a StatementBuilder, which lays out each line as the ordinary total in kin[0] followed by
 * one amount per choice position. Rows are appended in call order, so the order of the calls is
 * the order of the statement. Section and part sums are kept with addInto and difference, which
 * combine the yen values of every column, whether used or not.
 */
#include "core/totals/DepartmentStatements.h"

#include "core/books/ChartColumns.h"

namespace kumiai::totals {

using books::AccountLine;
using books::Level;
using books::yen;

namespace {

using Row = DepartmentRow<AccountLine>;

// Builds rows column by column; sums are kept per column.
class StatementBuilder {
public:
    // Holds the choice by reference, so the builder must not outlive it.
    explicit StatementBuilder(const books::ConsolidationChoice& choice) : choice_(choice) {}

    void caption(const QString& name, std::optional<int> FlgA = std::nullopt)
    {
        // A caption carries no amounts and no FlgG; FlgA is set only when given, as it is for the
        // major-total captions.
        rows_.push_back({name, {}, FlgA, std::nullopt});
    }
    void empty() { caption(QString()); }
    // A line of amounts; `sparse` leaves the zero columns empty.
    void amounts(const QString& name, const ColumnAmounts& columns, bool sparse, std::optional<int> FlgA = std::nullopt,
                 std::optional<int> FlgG = std::nullopt)
    {
        StatementRow row{name, {}, FlgA, FlgG};
        // Column i of the amounts goes to kin[i + 1]; positions past the choice's entries keep an
        // empty kin.
        for (qsizetype i = 0; i < choice_.entries.size(); ++i) {
            const qint64 value = yen(columns[size_t(i)]);
            if (!sparse || value != 0)
                row.kin[size_t(i + 1)] = value;
        }
        // The total leaves out subtotal columns, so an amount that sits under both a subtotal and
        // its ordinaries is counted only once.
        const qint64 total = ordinarySum(columns, choice_);
        if (!sparse || total != 0)
            row.kin[0] = total;
        rows_.push_back(row);
    }

    // Moves the rows out; it is called once, at the end of each statement.
    std::vector<StatementRow> take() { return std::move(rows_); }

private:
    const books::ConsolidationChoice& choice_;
    std::vector<StatementRow> rows_;
};

// Adds part times sign into sum, column by column; a sign of -1 subtracts, which is how difference
// works.
void addInto(ColumnAmounts& sum, const ColumnAmounts& part, qint64 sign = 1)
{
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = yen(sum[i]) + sign * yen(part[i]);
}

ColumnAmounts difference(const ColumnAmounts& a, const ColumnAmounts& b)
{
    ColumnAmounts out = a;
    addInto(out, b, -1);
    return out;
}

// Keeps only the income-and-expenditure lines and stable-sorts them by side, so each side forms
// one contiguous run that stays in chart order.
std::vector<const Row*> incomeAndExpenditureInSideOrder(const AccountRows& rows)
{
    std::vector<const Row*> order;
    for (const Row& row : rows)
        if (row.line->flags.inIncomeAndExpenditure())
            order.push_back(&row);
    std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
        return a->line->flags.side() < b->line->flags.side();
    });
    return order;
}

} // namespace

QString cleanedStatementName(const QString& name)
{
    return name.mid(name.lastIndexOf(u'　') + 1).trimmed();
}

std::vector<StatementRow> netAssetsByCause(const AccountRows& rows, const books::ConsolidationChoice& choice)
{
    StatementBuilder out(choice);
    const std::vector<const Row*> order = incomeAndExpenditureInSideOrder(rows);
    // Writes one side's section: a caption, the side's lines that moved in the ordinary total,
    // then the section sum and a blank row.
    const auto section = [&](const QString& title, int side) {
        out.caption(title);
        ColumnAmounts sums{};
        for (const Row* row : order) {
            const books::ChartFlags& flags = row->line->flags;
            // In the expenditure section, the first block-total line met ends the section; the
            // lines after it are the difference lines written further below.
            if (side == books::ChartFlags::DebitSide && flags.isLevel(Level::BlockTotal))
                break;
            // A line whose ordinary result is zero is left out, and this applies to captions too.
            if (flags.side() != side || ordinarySum(row->result, choice) == 0)
                continue;
            // A major total appears as a caption with its level in FlgA and no amounts; other
            // total lines are not shown, and only posting lines add to the section sum.
            if (flags.isLevel(Level::MajorTotal)) {
                out.caption(QStringLiteral("　　") + row->line->name, int(Level::MajorTotal));
            } else if (flags.isPosting()) {
                // Posting lines are sparse, marked with FlgA 0, and carry the line's G flag as
                // FlgG.
                out.amounts(QStringLiteral("　") + row->line->name, row->result, true, 0, flags[books::ChartFlags::G]);
                addInto(sums, row->result);
            }
        }
        out.amounts(QStringLiteral("　　合　　　計"), sums, true);
        out.empty();
    };
    // The credit side is written first, as section Ⅰ, then the debit side.
    section(QStringLiteral("Ⅰ　増加原因の部"), books::ChartFlags::CreditSide);
    section(QStringLiteral("Ⅱ　減少原因の部"), books::ChartFlags::DebitSide);

    // The difference lines below the expenditure block's total.
    bool afterBlockTotal = false;
    // Between the first and the second debit-side block total, each named line is written in full
    // with zeros shown, without the zero-result filter the sections apply.
    for (const Row* row : order) {
        const books::ChartFlags& flags = row->line->flags;
        if (flags.side() != books::ChartFlags::DebitSide)
            continue;
        if (flags.isLevel(Level::BlockTotal)) {
            if (afterBlockTotal)
                break;
            afterBlockTotal = true;
            continue;
        }
        if (afterBlockTotal && !row->line->name.isEmpty())
            out.amounts(cleanedStatementName(row->line->name), row->result, false);
    }
    out.empty();
    return out.take();
}

std::vector<StatementRow> netAssetsByMovement(const AccountRows& rows, const books::ConsolidationChoice& choice)
{
    StatementBuilder out(choice);
    // Per column, the debits less the credits of every balance-sheet fund account; a positive
    // ordinary total is shown below as an asset increase.
    ColumnAmounts fundDifference{};
    for (const Row& row : rows)
        if (row.line->flags.onBalanceSheet() && row.line->isFundAccount())
            addInto(fundDifference, difference(row.debit, row.credit));
    // Only this ordinary total decides which part shows the fund difference line.
    const qint64 totalFundDifference = ordinarySum(fundDifference, choice);

    // The balance accounts of one class (assets "1", liabilities "2") that
    // moved on one side, each a line, and their sum.
    const auto accounts = [&](QChar codeClass, bool debits, ColumnAmounts& sums) {
        for (const Row& row : rows) {
            const AccountLine& line = *row.line;
            if (!line.flags.isPosting() || !line.flags.onBalanceSheet() || !line.code.startsWith(codeClass))
                continue;
            // Funds on their own side are the fund difference line.
            const int fundSide = codeClass == u'1' ? books::ChartFlags::DebitSide : books::ChartFlags::CreditSide;
            if (line.isFundAccount() && line.flags.side() == fundSide)
                continue;
            const ColumnAmounts& amounts = debits ? row.debit : row.credit;
            // An account is skipped when its chosen side has a zero ordinary total, even if single
            // columns are not zero.
            if (ordinarySum(amounts, choice) == 0)
                continue;
            out.amounts(QStringLiteral("　") + line.name, amounts, true);
            addInto(sums, amounts);
        }
    };
    const auto part = [&](const QString& title, bool debits, qint64 fundSign, const QString& assetsTitle,
                          const QString& assetsSum, const QString& liabilitiesTitle, const QString& liabilitiesSum,
                          const QString& total) {
        out.caption(title);
        out.caption(assetsTitle);
        ColumnAmounts assets{}, liabilities{};
        // fundSign picks the part: a positive total shows in the increase part, a negative one in
        // the decrease part with its sign flipped, and zero in neither. Example: a total of -300
        // gives -1 × -300 = 300 > 0, so the decrease part shows 300; each column keeps its own
        // sign after the flip.
        if (fundSign * totalFundDifference > 0) {
            ColumnAmounts funds{};
            addInto(funds, fundDifference, fundSign);
            out.amounts(QStringLiteral("　　　当期収支差額"), funds, false);
            addInto(assets, funds);
        }
        // Asset lines come after the fund difference line and share its sum; the sum and total
        // rows are written even when nothing moved.
        accounts(u'1', debits, assets);
        out.amounts(assetsSum, assets, true);
        out.caption(liabilitiesTitle);
        accounts(u'2', debits, liabilities);
        out.amounts(liabilitiesSum, liabilities, true);
        ColumnAmounts sum = assets;
        addInto(sum, liabilities);
        // The part total is written in full and returned so that the change of net assets can be
        // taken from both parts.
        out.amounts(total, sum, false);
        out.empty();
        return sum;
    };
    // Increases read the debits and decreases the credits; the increase part is built first
    // because rows appear in call order.
    const ColumnAmounts increase = part(QStringLiteral("１　増加の部"), true, 1, QStringLiteral("　(1) 資産増加額"),
                                        QStringLiteral("　　　資産増加額合計"), QStringLiteral("　(2) 負債減少額"),
                                        QStringLiteral("　　　負債減少額合計"), QStringLiteral("　増　加　額　合　計"));
    const ColumnAmounts decrease = part(QStringLiteral("２　減少の部"), false, -1, QStringLiteral("　(1) 資産減少額"),
                                        QStringLiteral("　　　資産減少額合計"), QStringLiteral("　(2) 負債増加額"),
                                        QStringLiteral("　　　負債増加額合計"), QStringLiteral("　減　少　額　合　計"));
    // The change of net assets is the increase total less the decrease total, both per column and
    // in kin[0].
    out.amounts(QStringLiteral("当期正味財産増減額"), difference(increase, decrease), false);
    // The surplus lines follow in chart order with their period results, zeros shown.
    for (const Row& row : rows)
        if (row.line->isCarriedInSurplus() || row.line->isCarryForwardSurplus())
            out.amounts(cleanedStatementName(row.line->name), row.result, false);
    return out.take();
}

} // namespace kumiai::totals
