/*
 * Builds and prints the simplified method's two lists. buildSimplifiedTaxTables passes once over
 * the voucher lines, summing classified sides per account and business kind and listing each side
 * of an account that has a default class. runSimplifiedTax reads the period through readTaxPeriod
 * and pairs its rate with those tables. kindSummaryReport prints one row per account plus four
 * total rows computed per kind by kindFigures. kindDetailReport lists the sides sorted by code and
 * then date, closing with a sum row.
 */
#include "core/tax/SimplifiedTax.h"

#include "core/books/AccountChart.h"
#include "core/data/Money.h"
#include "core/data/TDM.h"
#include "core/tax/TaxReportParts.h"
#include "core/tax/TaxRun.h"

#include <algorithm>
#include <map>

namespace kumiai::tax {

namespace {

// Kind 0's column comes before the six kinds in both lists.
constexpr int NonTaxableKind = 0;

// "仕入率90%" … "仕入率40%" for the kinds 1 … 6.
QString purchaseRateText(int kind, const QString& percent) { return QStringLiteral("仕入率%1").arg(100 - kind * 10) + percent; }

// The detail list's caption of a kind: the non-taxable and the six kinds.
QString kindCaption(const std::optional<int>& kind)
{
    // A missing class or one outside 0 … 6 gets an empty caption.
    if (!kind || *kind < NonTaxableKind || *kind >= BusinessKindCount)
        return {};
    return *kind == NonTaxableKind ? QStringLiteral("非課税") : purchaseRateText(*kind, QStringLiteral("％"));
}

} // namespace

SimplifiedTaxTables buildSimplifiedTaxTables(const QList<TaxLine>& lines, const books::AccountChart& chart)
{
    std::map<QString, AccountKindSums> accounts;
    SimplifiedTaxTables tables;
    const auto add = [&](const TaxLine& line, const TaxSide& side, bool debit) {
        const books::AccountLine* account = chart.find(side.code);
        const QString name = account ? account->shownName() : QString();
        // An account missing from the chart is signed as debit-natured here, so its sides still
        // count.
        const qint64 amount = signedAmount(account ? account->flags.side() : books::ChartFlags::DebitSide, debit, side.amount);
        // Only classified sides enter the sums. A class outside 0 … 6 still creates the account's
        // row, but adds nothing to it.
        if (side.taxClass) {
            AccountKindSums& sums = accounts[side.code];
            sums.code = side.code;
            sums.name = name;
            if (*side.taxClass >= NonTaxableKind && *side.taxClass < BusinessKindCount)
                money::add(sums.byKind[static_cast<size_t>(*side.taxClass)], amount);
        }
        // This listing ignores the class, so unclassified sides of a defaulted account appear too,
        // with tekiyou1 alone as the summary.
        if (account && account->taxDefault())
            tables.sides << KindSide{static_cast<int>(tables.sides.size()) + 1, line.date, side.code, name, side.taxClass, line.summary1, amount};
    };
    for (const TaxLine& line : lines) {
        add(line, line.debit, true);
        add(line, line.credit, false);
    }
    for (auto& [code, sums] : accounts)
        tables.accounts << sums;
    return tables;
}

// withoutTax = withTax × 100 ÷ factor, taxableBase = withTax × 100 × kind ÷ (factor × 10), and tax
// = withTax × rate × kind ÷ (factor × 10), each rounded by roundWhole. For example, 110,000 of
// kind 2 at factor 110 gives 100,000, 20,000 and 2,000.
KindFigures kindFigures(qint64 withTax, int kind, const TaxRate& rate)
{
    const Wide inclusive = withTax;
    return {withTax, roundWhole(rate.withoutTax(withTax)), roundWhole(fraction(inclusive * 100 * kind, Wide(rate.factorPercent) * 10)),
            roundWhole(fraction(inclusive * rate.ratePercent() * kind, Wide(rate.factorPercent) * 10))};
}

SimplifiedTax runSimplifiedTax(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    const TaxPeriod period = readTaxPeriod(dm, query, progress);
    // The chart comes from the work copy that readTaxPeriod leaves behind.
    return {period.rate, buildSimplifiedTaxTables(period.lines, books::AccountChart::read(dm.work()))};
}

report::Model kindSummaryReport(TDM* dm, const books::ReportQuery& query, const SimplifiedTax& taxes)
{
    report::Model model = taxListModel(dm, query, QStringLiteral("簡易消費税計算（１）"));
    model.options.leftMarginMm = 20;
    // After code and name, the columns run kind 0 then kinds 1 … 6, matching the order of byKind
    // in each row.
    model.columns << textColumn(QStringLiteral("コード"), 0.7) << textColumn(QStringLiteral("科目名"), 2.0)
                  << amountColumn(QStringLiteral("非課税"));
    for (int kind = 1; kind < BusinessKindCount; ++kind)
        model.columns << amountColumn(purchaseRateText(kind, QStringLiteral("%")));
    for (const AccountKindSums& a : taxes.tables.accounts) {
        report::Row row{{a.code, a.name}};
        for (qint64 amount : a.byKind)
            row.cells << amount;
        model.rows << row;
    }
    // Sums each amount column: cell 2 holds kind 0, and cell 2 + kind holds each kind's total with
    // tax.
    const report::Row inclusive = sumsRow(model, {});
    report::Row sums[4];
    const QString captions[4] = {QStringLiteral("合計（税込）"), QStringLiteral("合計（税抜）"), QStringLiteral("課税対象額（税抜）"),
                                 QStringLiteral("消費税")};
    for (int r = 0; r < 4; ++r) {
        sums[r].style = report::RowStyle::Total;
        // Each total row opens with an empty code cell and its caption. Only the first row shows
        // the non-taxable sum.
        sums[r].cells << QVariant() << captions[r] << (r == 0 ? inclusive.cells.value(2) : QVariant());
    }
    for (int kind = 1; kind < BusinessKindCount; ++kind) {
        // Each kind's four figures come from its column sum at the period's rate.
        const KindFigures f = kindFigures(inclusive.cells.value(2 + kind).toLongLong(), kind, taxes.rate);
        sums[0].cells << f.withTax;
        sums[1].cells << f.withoutTax;
        sums[2].cells << f.taxableBase;
        sums[3].cells << f.tax;
    }
    for (const report::Row& row : sums)
        model.rows << row;
    return model;
}

report::Model kindDetailReport(TDM* dm, const books::ReportQuery& query, const SimplifiedTax& taxes)
{
    report::Model model = taxListModel(dm, query, QStringLiteral("簡易消費税計算（２）"));
    model.columns << textColumn(QStringLiteral("日付"), 1.0) << textColumn(QStringLiteral("コード"), 0.7)
                  << textColumn(QStringLiteral("科目名"), 1.8) << textColumn(QStringLiteral("摘要名"), 2.6)
                  << amountColumn(QStringLiteral("税込金額")) << textColumn(QStringLiteral("課税区分"), 1.0);
    QList<KindSide> sides = taxes.tables.sides;
    // The stable sort keeps read order among sides with the same code and date.
    std::stable_sort(sides.begin(), sides.end(), [](const KindSide& a, const KindSide& b) { return std::tie(a.code, a.date) < std::tie(b.code, b.date); });
    for (const KindSide& s : sides)
        model.rows << report::Row{{dateText(s.date), s.code, s.name, s.summary, s.amount, kindCaption(s.kind)}};
    model.rows << sumsRow(model, QStringLiteral("合　　計"));
    return model;
}

} // namespace kumiai::tax
