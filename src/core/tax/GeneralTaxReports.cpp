/*
 * Turns the general tax worksheet and tables into printable report Models. worksheetItems flattens
 * a TaxWorksheet into labelled values with formulas, which worksheetReport prints as a four-column
 * list. The other reports list per-account class sums and per-side classified or taxable amounts,
 * each ending with a totals row. Each starts from taxListModel for the shared heading and then
 * adds its own columns, which the row cells follow by position.
 */
#include "core/tax/GeneralTaxReports.h"

#include "core/tax/TaxReportParts.h"

#include <QLocale>

#include <algorithm>

namespace kumiai::tax {

using report::CellKind;
using report::Column;
using report::Model;
using report::Row;
using report::RowStyle;

namespace {

// The C locale keeps a dot as decimal separator whatever the system settings: 8475 prints as
// 0.8475.
QString ratioText(qint64 tenThousandths) { return QLocale::c().toString(double(tenThousandths) / 10000.0, 'f', 4); }

// English grouping prints 590000 as 590,000.
QString yenText(qint64 yen) { return QLocale(QLocale::English).toString(yen); }

// A ratio line: the percentage with two decimals and its operands,
// "84.75 = 500,000 / 590,000 * 100".
QString ratioFormula(qint64 tenThousandths, qint64 numerator, qint64 denominator)
{
    // Ten-thousandths of one are hundredths of a percent: 8475 splits into 84 and 75, giving
    // "84.75"; the remainder is zero-padded, so 805 gives "8.05".
    const QString percent = QStringLiteral("%1%2.%3")
                                .arg(tenThousandths < 0 ? QStringLiteral("-") : QString())
                                .arg(std::abs(tenThousandths) / 100)
                                .arg(std::abs(tenThousandths) % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 = %2 / %3 * 100").arg(percent, yenText(numerator), yenText(denominator));
}

// The rate's figures as the formulas print them, exactly: the national
// rate "0.078" and the tax-inclusive factor "1.10".
QString nationalRateText(const TaxRate& rate) { return QStringLiteral("0.%1").arg(rate.nationalPermille, 3, 10, QLatin1Char('0')); }
// factorPercent 110 gives "1.10"; nationalRateText pads permille to three digits, so 78 gives
// "0.078".
QString factorText(const TaxRate& rate)
{
    return QStringLiteral("%1.%2").arg(rate.factorPercent / 100).arg(rate.factorPercent % 100, 2, 10, QLatin1Char('0'));
}

Column amount(const char* title, double width = 1.0) { return amountColumn(QString::fromUtf8(title), width); }
Column text(const char* title, double width) { return textColumn(QString::fromUtf8(title), width); }

// The class columns of the account and side lists: 0 … 5, 課税対象外
// (accounts only), 旧課税 and 旧個別対応.
QList<Column> classColumns(bool withUntaxed)
{
    QList<Column> columns{amount("0.非課税"), amount("1.課税"), amount("2.課税個別対応"), amount("3.特定（使途特定）"),
                          amount("4.特定（不特定）"), amount("5.その他特定")};
    if (withUntaxed)
        columns << amount("課税対象外");
    return columns << amount("旧課税") << amount("旧個別対応");
}

QVariantList classCells(const std::array<qint64, TaxClass::Count>& byClass, bool withUntaxed)
{
    QVariantList cells;
    // The cells follow classColumns: class indexes from NonTaxable through OtherSpecific, plus
    // Untaxed when asked, then the two old-rate classes.
    for (int c = TaxClass::NonTaxable; c <= (withUntaxed ? TaxClass::Untaxed : TaxClass::OtherSpecific); ++c)
        cells << byClass[static_cast<size_t>(c)];
    return cells << byClass[TaxClass::OldTaxable] << byClass[TaxClass::OldSpecificTaxable];
}

} // namespace

QString methodName(Apportionment method)
{
    // Any method other than Proportional prints as 個別対応方式B.
    return method == Apportionment::Proportional ? QStringLiteral("一括比例配分方式A") : QStringLiteral("個別対応方式B");
}

QList<WorksheetItem> worksheetItems(const TaxWorksheet& w)
{
    const bool itemised = w.method == Apportionment::Itemised;
    const QString kind = itemised ? QStringLiteral("（個別対応）") : QStringLiteral("（一括比例）");
    // On the proportional method the a and b split items print with an empty value and formula.
    const auto part = [itemised](qint64 v) { return itemised ? QVariant(v) : QVariant(); };
    // "( 5 + 6 ) / 1.10 * 0.078 * [X]": the national tax in sums of the figures.
    const QString taxOf = QStringLiteral(" / %1 * %2").arg(factorText(w.rate), nationalRateText(w.rate));
    // Example with factor 1.10 and national rate 0.078: shareOf("5", true) gives "5 / 1.10 * 0.078
    // * [X]".
    const auto shareOf = [&](const QString& figures, bool apportioned) {
        return figures + taxOf + (apportioned ? QStringLiteral(" * [X]") : QString());
    };
    const auto partFormula = [itemised](const QString& formula) { return itemised ? formula : QString(); };
    // Items print in this order. The ratio formulas rebuild their operands from the sums their
    // captions name: S1b 500,000 and S0 90,000 with X 8475 print "84.75 = 500,000 / 590,000 *
    // 100". ② and ③ show a + b on the itemised method and the apportioned sum of both figures
    // otherwise.
    return {
        {QStringLiteral("S0"), QStringLiteral("(0) 非課税売上"), w.S0},
        {QStringLiteral("S1"), QStringLiteral("(1) 課税売上"), w.S1},
        {QStringLiteral("S1b"), QStringLiteral("(1b) 課税売上（税抜）"), w.S1b},
        {QStringLiteral("S2"), QStringLiteral("(2) 課税個別対応"), w.S2},
        {QStringLiteral("S3"), QStringLiteral("(3) 使途特定収入"), w.S3},
        {QStringLiteral("S4"), QStringLiteral("(4) 使途不特定収入"), w.S4},
        {QStringLiteral("B5"), QStringLiteral("(5) 課税仕入"), w.B5},
        {QStringLiteral("B6"), QStringLiteral("(6) 課税個別対応"), w.B6},
        {QStringLiteral("X"), QStringLiteral("課税売上割合 (1b) / (0+1b)"), ratioText(w.X), ratioFormula(w.X, w.S1b, w.S0 + w.S1b)},
        {QStringLiteral("Y"), QStringLiteral("特定収入割合 (2+3+4) / (0+1b+2+3+4)"), ratioText(w.Y),
         ratioFormula(w.Y, w.S2 + w.S3 + w.S4, w.S0 + w.S1b + w.S2 + w.S3 + w.S4)},
        {QStringLiteral("Z"), QStringLiteral("調整割合 (4) / (0+1b+4)"), ratioText(w.Z), ratioFormula(w.Z, w.S4, w.S0 + w.S1b + w.S4)},
        {QStringLiteral("TB"), QStringLiteral("課税標準額(1000未満切捨て)"), w.TB},
        {QStringLiteral("①"), QStringLiteral("①課税売上に係る税額"), w.tax1, QStringLiteral("標準課税額 * ") + nationalRateText(w.rate)},
        {QStringLiteral("②a"), QStringLiteral("②課税割合での配分の部分"), part(w.tax2a), partFormula(shareOf(QStringLiteral("5"), true))},
        {QStringLiteral("②b"), QStringLiteral("②個別対応の部分"), part(w.tax2b), partFormula(shareOf(QStringLiteral("6"), false))},
        {QStringLiteral("②"), QStringLiteral("②通常の控除仕入税額") + kind, w.tax2,
         itemised ? QStringLiteral("②a + ②b") : shareOf(QStringLiteral("( 5 + 6 )"), true)},
        {QStringLiteral("③a"), QStringLiteral("③課税割合での配分の部分"), part(w.tax3a), partFormula(shareOf(QStringLiteral("3"), true))},
        {QStringLiteral("③b"), QStringLiteral("③個別対応の部分"), part(w.tax3b), partFormula(shareOf(QStringLiteral("2"), false))},
        {QStringLiteral("③"), QStringLiteral("③使途特定の特定収入に係る仕入税額") + kind, w.tax3,
         itemised ? QStringLiteral("③a + ③b") : shareOf(QStringLiteral("( 2 + 3 )"), true)},
        {QStringLiteral("④"), QStringLiteral("④使途不特定の特定収入に係る仕入税額（調整割合）"), w.tax4, QStringLiteral("( ② - ③ ) * [Z]")},
        {QStringLiteral("⑤"), QStringLiteral("⑤控除仕入税額　②-③-④"), w.tax5},
        {QStringLiteral("⑥"), QStringLiteral("⑥消費税額(100未満切捨て)"), w.tax6, QStringLiteral("① - ⑤")},
        {QStringLiteral("⑦"), QStringLiteral("⑦地方消費税額(100未満切捨て)"), w.tax7,
         QStringLiteral("⑥ * %1 / %2").arg(w.rate.localNumerator).arg(w.rate.localDenominator)},
        {QStringLiteral("⑧"), QStringLiteral("⑧合計税額　⑥+⑦"), w.tax8},
    };
}

Model worksheetReport(TDM* dm, const books::ReportQuery& query, const TaxWorksheet& w)
{
    Model model = taxListModel(dm, query, QStringLiteral("消費税本則計算"));
    model.heading.leftLines << methodName(w.method);
    model.options.zeroAsBlank = false; // every figure shows, 0 included
    // The CSV keeps the item and value headings the command line names.
    Column item = text("項目", 0.5);
    item.csvTitle = QStringLiteral("item");
    Column value = amount("金額", 1.1);
    value.csvTitle = QStringLiteral("value");
    model.columns << item << value << text("内容", 3.2) << text("計算式", 2.6);
    // Cells follow the four columns: name, value, caption, formula.
    for (const WorksheetItem& i : worksheetItems(w))
        model.rows << Row{{i.name, i.value, i.caption, i.formula}};
    return model;
}

Model accountClassReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables, bool income)
{
    Model model = taxListModel(dm, query, QStringLiteral("消費税計算"));
    model.heading.leftLines << (income ? QStringLiteral("収入科目の集計") : QStringLiteral("支出科目の集計"));
    model.options.orientation = report::Orientation::Landscape;
    model.columns << text("科目名", 2.2) << text("コード", 0.7) << amount("決済金額") << classColumns(true);
    for (const AccountClassSums& a : tables.accounts) {
        // Keeps accounts of the requested side with taxDefault set; accounts of the other side or
        // without it are left out.
        if ((income ? !a.isIncome() : !a.isExpense()) || !a.taxDefault)
            continue;
        model.rows << Row{QVariantList{a.name, a.code, a.total} << classCells(a.byClass, true)};
    }
    // Closing row built by sumsRow from the model, captioned 合計.
    model.rows << sumsRow(model, QStringLiteral("合　　計"));
    return model;
}

Model accountClassBothReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables)
{
    // Both halves are built as full models; only the expense rows are taken from the second, and
    // its heading is discarded.
    Model model = accountClassReport(dm, query, tables, true);
    const Model expense = accountClassReport(dm, query, tables, false);
    // The side caption moves from the heading into each group's line.
    model.heading.leftLines.clear();
    // The second group starts at the income model's row count, which already includes its totals
    // row, so each half keeps its own totals line.
    model.groups << report::Group{0, model.heading.title, QStringLiteral("収入科目の集計")}
                 << report::Group{model.rows.size(), model.heading.title, QStringLiteral("支出科目の集計")};
    model.rows << expense.rows;
    return model;
}

Model classifiedSidesReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables)
{
    Model model = taxListModel(dm, query, QStringLiteral("仕訳明細書（１）"));
    model.options.orientation = report::Orientation::Landscape;
    model.options.fontSize = 8;
    model.columns << text("伝票番号", 1.0) << text("日付", 1.1) << text("コード", 0.6) << text("科目名", 1.6) << amount("決済金額")
                  << classColumns(false) << text("摘要", 2.4);
    QList<ClassifiedSide> sides = tables.sides;
    // Stable sort by code, then voucherLine; equal keys keep the tables' order.
    std::stable_sort(sides.begin(), sides.end(), [](const ClassifiedSide& a, const ClassifiedSide& b) {
        return std::tie(a.code, a.voucherLine) < std::tie(b.code, b.voucherLine);
    });
    for (const ClassifiedSide& s : sides) {
        std::array<qint64, TaxClass::Count> byClass{};
        // A side puts its amount only in its own class column. An out-of-range class leaves every
        // class cell at 0 while the amount still shows. Untaxed has no column here, so an untaxed
        // side shows no class figure.
        if (s.taxClass >= 0 && s.taxClass < TaxClass::Count)
            byClass[static_cast<size_t>(s.taxClass)] = s.amount;
        model.rows << Row{QVariantList{s.voucherLine, dateText(s.date), s.code, s.name, s.amount} << classCells(byClass, false)
                          << s.summary};
    }
    model.rows << sumsRow(model, QStringLiteral("合　　計"));
    return model;
}

Model taxableSidesReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables)
{
    Model model = taxListModel(dm, query, QStringLiteral("仕訳明細書（２）"));
    model.options.orientation = report::Orientation::Landscape;
    model.columns << text("日付", 1.1) << text("伝票番号", 1.0) << text("科目コード", 0.7) << text("科目", 1.6) << text("摘要", 2.6)
                  << amount("課税金額") << amount("旧課税") << amount("仮払消費税") << amount("仮受消費税");
    QList<TaxableSide> sides = tables.taxable;
    // Sorted by code, then date, stably.
    std::stable_sort(sides.begin(), sides.end(),
                     [](const TaxableSide& a, const TaxableSide& b) { return std::tie(a.code, a.date) < std::tie(b.code, b.date); });
    for (const TaxableSide& s : sides)
        model.rows << Row{{dateText(s.date), s.voucherLine, s.code, s.name, s.summary, s.taxable, s.oldRateTaxable, s.purchaseTax,
                           s.salesTax}};
    model.rows << sumsRow(model, QStringLiteral("合　　計"));
    return model;
}

} // namespace kumiai::tax
