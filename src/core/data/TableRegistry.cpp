/*
 * Declares the fixed table layouts of the three databases, built from small column and index
 * helpers. tablesOf keeps each set in a function-local static, built once on first use. findLayout
 * and fixedLayout return references into those statics, so the layouts stay valid for the life of
 * the program. Several tables are shared: the work set reuses ledger builders, sometimes renamed
 * or with text made variable-width. legacyLayouts lists earlier shapes of some tables, each tagged
 * with its database kind and a description. seedTaxClassLines produces comma-separated rows shaped
 * for the syohizei layout.
 */
#include "core/data/TableRegistry.h"

#include "core/data/KumiaiError.h"

namespace kumiai {

namespace {

// Each helper fills Column in member order (name, type, width). Only the two text helpers carry a
// width; the rest pass 0.
Column chr(const QString& name, int width) { return {name, ColumnType::Character, width}; }
Column vchr(const QString& name, int width) { return {name, ColumnType::Varchar, width}; }
Column smallint(const QString& name) { return {name, ColumnType::SmallInt, 0}; }
Column integer(const QString& name) { return {name, ColumnType::Integer, 0}; }
Column money(const QString& name) { return {name, ColumnType::Money, 0}; }
Column real(const QString& name) { return {name, ColumnType::Float, 0}; }
Column date(const QString& name) { return {name, ColumnType::Date, 0}; }
Column boolean(const QString& name) { return {name, ColumnType::Boolean, 0}; }

using Columns = QList<Column>;

// Names run from prefix+from to prefix+to inclusive. With fullWidth the number is written in
// full-width digits: 補正額, 1 to 5 gives 補正額１…補正額５. Otherwise it is zero-padded to pad digits: A, 0
// to 25, pad 2 gives A00…A25, 26 columns. A pad of 0 leaves the number as is.
Columns numbered(const QString& prefix, int from, int to, Column (*make)(const QString&), bool fullWidth = false,
                 int pad = 0)
{
    Columns out;
    for (int i = from; i <= to; ++i) {
        const QString n = fullWidth ? fullWidthNumber(i) : QString::number(i).rightJustified(pad, QLatin1Char('0'));
        out << make(prefix + n);
    }
    return out;
}

// Unlike numbered, the number is never padded: S, 1 to 20 gives S1…S20. variable picks Varchar,
// otherwise Character, at the same width.
Columns numberedText(const QString& prefix, int from, int to, int width, bool variable)
{
    Columns out;
    for (int i = from; i <= to; ++i)
        out << (variable ? vchr(prefix + QString::number(i), width) : chr(prefix + QString::number(i), width));
    return out;
}

// FlgA … FlgL, FlgAN: the line flags of every chart.
Columns chartFlags()
{
    // Thirteen columns: twelve single-letter flags, then FlgAN.
    Columns out;
    for (char c = 'A'; c <= 'L'; ++c)
        out << smallint(QStringLiteral("Flg") + QLatin1Char(c));
    out << smallint(QStringLiteral("FlgAN"));
    return out;
}

// Seven columns; every chart amount and sub-account layout ends with this block.
Columns periodFigures()
{
    return {money(QStringLiteral("前残高")), money(QStringLiteral("借方")), money(QStringLiteral("貸方")),
            money(QStringLiteral("残高")),   money(QStringLiteral("残高合計")), money(QStringLiteral("差異")),
            real(QStringLiteral("比"))};
}

// The budget, figure and note columns shared by Mkamoku and Mkamoku2, from
// 当初予算 to 注記２.
Columns chartAmounts()
{
    // Twenty-one columns: 1 initial budget, 5 corrections, 4 budget and opening columns, the 7
    // period figures, then 4 more.
    Columns out{money(QStringLiteral("当初予算"))};
    out << numbered(QStringLiteral("補正額"), 1, 5, money, true);
    out << money(QStringLiteral("予算")) << money(QStringLiteral("前年度予算")) << money(QStringLiteral("予算増減額"))
        << money(QStringLiteral("期首繰越"));
    out << periodFigures();
    out << money(QStringLiteral("次年度予算")) << money(QStringLiteral("予算増減額２")) << chr(QStringLiteral("注記"), 40)
        << chr(QStringLiteral("注記２"), 40);
    return out;
}

// chartAmounts plus three result columns, 24 in all; only mkamoku(true) and workKamoku use it.
Columns mainChartAmounts()
{
    return chartAmounts() << money(QStringLiteral("前年実績")) << money(QStringLiteral("差異２"))
                          << real(QStringLiteral("実績比"));
}

// Nine columns: budget and opening carry-over, then the seven period figures.
Columns subAccountAmounts()
{
    return Columns{money(QStringLiteral("予算")), money(QStringLiteral("期首繰越"))} << periodFigures();
}

// Forty columns in fixed order; only the widths of 法人名 and of the five seal captions vary.
// Variants built with other widths are told apart from each other by those widths alone.
Columns headColumns(int organisationWidth, int sealWidth)
{
    Columns out{chr(QStringLiteral("法人名"), organisationWidth), chr(QStringLiteral("施設名"), 40),
                chr(QStringLiteral("代表者"), 20),                 chr(QStringLiteral("郵便番号"), 10),
                chr(QStringLiteral("住所"), 40),                   chr(QStringLiteral("電話"), 15)};
    out << numbered(QStringLiteral("PM"), 1, 5, integer);
    out << date(QStringLiteral("会計期首")) << date(QStringLiteral("自期日")) << date(QStringLiteral("至期日"))
        << chr(QStringLiteral("PassWord"), 10) << chr(QStringLiteral("PathName1"), 30)
        << chr(QStringLiteral("PathName2"), 30);
    for (int i = 1; i <= 5; ++i)
        out << chr(QStringLiteral("職印") + fullWidthNumber(i), sealWidth);
    out << chr(QStringLiteral("開始科目code"), 5) << chr(QStringLiteral("開始科目名"), 40)
        << chr(QStringLiteral("終了科目code"), 5) << chr(QStringLiteral("終了科目名"), 40)
        << chr(QStringLiteral("開始補助code1"), 5) << chr(QStringLiteral("開始補助code2"), 3)
        << chr(QStringLiteral("終了補助code1"), 5) << chr(QStringLiteral("終了補助code2"), 3)
        << chr(QStringLiteral("K1"), 40) << chr(QStringLiteral("K2"), 20) << chr(QStringLiteral("K3"), 40)
        << chr(QStringLiteral("K4"), 20);
    out << numbered(QStringLiteral("chk"), 0, 5, boolean);
    return out;
}

// Seventeen columns. The last three, FlgU, FlgV and FlgW, are the ones ledgerDenpyou1 lets a file
// leave out.
Columns voucherLineColumns()
{
    return {integer(QStringLiteral("SNo")),      integer(QStringLiteral("Sub_No")),  date(QStringLiteral("hizuke")),
            chr(QStringLiteral("Lcode"), 5),      chr(QStringLiteral("Rcode"), 5),    chr(QStringLiteral("LHcode"), 3),
            chr(QStringLiteral("RHcode"), 3),     money(QStringLiteral("Lkingaku")), money(QStringLiteral("Rkingaku")),
            chr(QStringLiteral("tekiyou1"), 40),  chr(QStringLiteral("tekiyou2"), 40), smallint(QStringLiteral("LflgS")),
            smallint(QStringLiteral("RflgS")),    smallint(QStringLiteral("FlgT")),   smallint(QStringLiteral("FlgU")),
            smallint(QStringLiteral("FlgV")),     smallint(QStringLiteral("FlgW"))};
}

// dateIndex leads with the date and ends with the full voucher key, so its entries sort by date,
// then voucher, then line.
const QStringList voucherKey{QStringLiteral("SNo"), QStringLiteral("Sub_No")};
const QStringList dateIndex{QStringLiteral("hizuke"), QStringLiteral("SNo"), QStringLiteral("Sub_No")};

Index idx(const QString& name, const QStringList& columns) { return {name, columns}; }
// Chart indexes ordered by FlgC, then FlgB, then the table's own code or serial column.
Index flgCB(const QString& name, const QString& last)
{
    return {name, {QStringLiteral("FlgC"), QStringLiteral("FlgB"), last}};
}
// Shared by the layouts that end with a code column after their serial number; every one of them
// has both FlgC and code.
const Index cCode{QStringLiteral("CCode"), {QStringLiteral("FlgC"), QStringLiteral("code")}};

// The defaults 40 and 8 give the current ledger head; work and legacy variants pass other widths.
// There is no key and no index.
TableLayout head(int organisationWidth = 40, int sealWidth = 8)
{
    return {QStringLiteral("head"), headColumns(organisationWidth, sealWidth), {}, {}};
}

// Used as-is in the work set and as the base of ledgerDenpyou1, so both start with the same
// columns, key and date index.
TableLayout denpyou1()
{
    return {QStringLiteral("denpyou1"), voucherLineColumns(), voucherKey, {idx(QStringLiteral("hizuke"), dateIndex)}};
}

// The ledger journal is also searched by accounting: the entry's voucher list
// and the next number of an accounting's block read the last number of its
// vouchers, which the index keeps a lookup instead of a scan. A cash book
// reads the lines of one account and accounting by date: each side's index
// also holds the sub-account, the amount and the other side's account and
// amount, so the balance brought forward (common lines split one by one)
// is read from the indexes alone.
TableLayout ledgerDenpyou1()
{
    // Starts from denpyou1 and only appends indexes, so the work copy keeps the date index alone.
    TableLayout layout = denpyou1();
    layout.indexes << idx(QStringLiteral("FlgT"), {QStringLiteral("FlgT"), QStringLiteral("SNo")});
    // For side L the index is Lcode on Lcode, FlgT, hizuke, LHcode, Lkingaku, Rcode, Rkingaku;
    // side R mirrors it. The composed names must match voucherLineColumns, e.g. L + Hcode gives
    // LHcode.
    const auto sideIndex = [](const QString& side, const QString& other) {
        return idx(side + QStringLiteral("code"), {side + QStringLiteral("code"), QStringLiteral("FlgT"), QStringLiteral("hizuke"),
                                                   side + QStringLiteral("Hcode"), side + QStringLiteral("kingaku"), other + QStringLiteral("code"),
                                                   other + QStringLiteral("kingaku")});
    };
    layout.indexes << sideIndex(QStringLiteral("L"), QStringLiteral("R")) << sideIndex(QStringLiteral("R"), QStringLiteral("L"));
    // With 17 columns, requiredColumns() is 14.
    layout.optionalTrailing = 3; // FlgU, FlgV, FlgW: unset means not set
    return layout;
}

// Twenty-three columns: code, name, Path, F1…F15 and S1…S5. The upper-case name still matches
// "bumon" because lookups ignore case. The same layout is listed in both the ledger and the work
// set.
TableLayout bumon()
{
    Columns cols{integer(QStringLiteral("code")), vchr(QStringLiteral("Bumonmei"), 40), vchr(QStringLiteral("Path"), 200)};
    cols << numbered(QStringLiteral("F"), 1, 15, integer);
    cols << numberedText(QStringLiteral("S"), 1, 5, 10, true);
    TableLayout layout{QStringLiteral("BUMON"), cols, {QStringLiteral("code")}, {}};
    layout.optionalTrailing = cols.size() - 2; // a file may give just code and name
    return layout;
}

// Fifteen columns: code, name and the thirteen chart flags, the common head of the main-chart
// tables.
Columns mainChartLine()
{
    return Columns{chr(QStringLiteral("code"), 5), chr(QStringLiteral("科目名"), 40)} << chartFlags();
}

// With display flags: 15 + 26 + 26 = 67 columns, of which 52 are optional, so requiredColumns() is
// 15. Without them (a legacy shape): 41 columns, 26 optional, so still 15 required.
TableLayout ledgerKamoku(bool withDisplayFlags = true)
{
    Columns cols = mainChartLine();
    // Taken before the ratio and flag blocks are appended; optionalTrailing is counted from it.
    const qsizetype lineColumns = cols.size();
    cols << numbered(QStringLiteral("A"), 0, 25, smallint, false, 2);
    if (withDisplayFlags)
        cols << numbered(QStringLiteral("B"), 0, 25, smallint, false, 2);
    TableLayout layout{QStringLiteral("kamoku"), cols, {QStringLiteral("code")}, {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("code"))}};
    // Ratios and display flags may be left out of a chart file.
    layout.optionalTrailing = cols.size() - lineColumns;
    return layout;
}

// Forty-two columns: SNo, name, 13 flags, A00…A25, then code last. Nothing is optional.
TableLayout ledgerKamoku2()
{
    Columns cols{integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << numbered(QStringLiteral("A"), 0, 25, smallint, false, 2) << chr(QStringLiteral("code"), 5);
    return {QStringLiteral("kamoku2"), cols, {QStringLiteral("SNo")},
            {cCode, flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("SNo"))}};
}

TableLayout hojokamoku()
{
    return {QStringLiteral("hojokamoku"),
            {chr(QStringLiteral("kamoku_CD"), 5), chr(QStringLiteral("hojo_CD"), 3), chr(QStringLiteral("補助科目名"), 20)},
            {QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")},
            {}};
}

// Keyed and indexed by B_ID first, so rows and lookups are grouped per accounting. With results
// there are 40 columns, without them 37.
TableLayout mkamoku(bool withResults = true)
{
    Columns cols{smallint(QStringLiteral("B_ID"))};
    cols << mainChartLine();
    cols << (withResults ? mainChartAmounts() : chartAmounts());
    return {QStringLiteral("Mkamoku"), cols, {QStringLiteral("B_ID"), QStringLiteral("code")},
            {idx(QStringLiteral("FlgCBcode"), {QStringLiteral("B_ID"), QStringLiteral("FlgC"), QStringLiteral("FlgB"),
                                               QStringLiteral("code")})}};
}

// Thirty-eight columns: B_ID, SNo, name, 13 flags, 21 amounts, code. Both indexes lead with B_ID.
TableLayout mkamoku2()
{
    Columns cols{smallint(QStringLiteral("B_ID")), integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << chartAmounts() << chr(QStringLiteral("code"), 5);
    return {QStringLiteral("Mkamoku2"), cols, {QStringLiteral("B_ID"), QStringLiteral("SNo")},
            {idx(QStringLiteral("FlgCBcode"), {QStringLiteral("B_ID"), QStringLiteral("FlgC"), QStringLiteral("FlgB"),
                                               QStringLiteral("SNo")}),
             idx(QStringLiteral("CCode"), {QStringLiteral("B_ID"), QStringLiteral("FlgC"), QStringLiteral("code")})}};
}

// Thirteen columns: B_ID, the two codes, the name and the nine sub-account amounts.
TableLayout mhojokamoku()
{
    Columns cols{smallint(QStringLiteral("B_ID")), chr(QStringLiteral("kamoku_CD"), 5), chr(QStringLiteral("hojo_CD"), 3),
                 chr(QStringLiteral("補助科目名"), 20)};
    cols << subAccountAmounts();
    return {QStringLiteral("Mhojokamoku"), cols,
            {QStringLiteral("B_ID"), QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")},
            {}};
}

// Sixty-one columns: ID, S1…S20 (50-byte variable text), P1…P20, F1…F10 and D1…D10.
TableLayout regist2()
{
    Columns cols{integer(QStringLiteral("ID"))};
    cols << numberedText(QStringLiteral("S"), 1, 20, 50, true) << numbered(QStringLiteral("P"), 1, 20, integer)
         << numbered(QStringLiteral("F"), 1, 10, real) << numbered(QStringLiteral("D"), 1, 10, date);
    return {QStringLiteral("Regist2"), cols, {QStringLiteral("ID")}, {}};
}

// Twenty-two columns, keyed like hojokamoku by account and sub-account code; the bumon column is
// not part of the key.
TableLayout kariire()
{
    Columns cols{chr(QStringLiteral("kamoku_CD"), 5), chr(QStringLiteral("hojo_CD"), 3), integer(QStringLiteral("bumon")),
                 chr(QStringLiteral("補助科目名"), 20)};
    cols << subAccountAmounts();
    cols << money(QStringLiteral("補助金")) << chr(QStringLiteral("利率"), 5) << money(QStringLiteral("利息"))
         << money(QStringLiteral("利息補助")) << chr(QStringLiteral("返済期限"), 15) << chr(QStringLiteral("使途"), 20)
         << chr(QStringLiteral("種類"), 20) << chr(QStringLiteral("地番"), 20) << money(QStringLiteral("帳簿価額"));
    return {QStringLiteral("kariire"), cols, {QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")}, {}};
}

// Twelve columns (zeiID, zeimei, zeiritu, kubun, P1…P5, S1…S3). Each row of seedTaxClassLines has
// exactly twelve fields.
TableLayout syohizei()
{
    Columns cols{integer(QStringLiteral("zeiID")), chr(QStringLiteral("zeimei"), 20), real(QStringLiteral("zeiritu")),
                 integer(QStringLiteral("kubun"))};
    cols << numbered(QStringLiteral("P"), 1, 5, real) << numberedText(QStringLiteral("S"), 1, 3, 20, false);
    return {QStringLiteral("syohizei"), cols, {QStringLiteral("zeiID")}, {}};
}

// The property inventory: one for all accountings of the data folder.
TableLayout zaisan()
{
    // Seven columns keyed by code alone, so each code appears once across all accountings.
    return {QStringLiteral("zaisan"),
            {chr(QStringLiteral("code"), 5), chr(QStringLiteral("科目名"), 40), integer(QStringLiteral("FlgA")), integer(QStringLiteral("FlgB")),
             integer(QStringLiteral("FlgC")), money(QStringLiteral("残高")), chr(QStringLiteral("注記"), 100)},
            {QStringLiteral("code")},
            {}};
}

// Work copies of the ledger layouts keep their names and columns, with
// variable-width text.
TableLayout withVariableText(TableLayout layout)
{
    // Only Character becomes Varchar and widths are kept. sqlType maps both to TEXT(width), so the
    // declared SQL type does not change; only the column type does.
    for (Column& c : layout.columns)
        if (c.type == ColumnType::Character)
            c.type = ColumnType::Varchar;
    return layout;
}

// Same name as the ledger kamoku, but 39 columns: the chart line and the 24 main amounts, without
// the A and B blocks.
TableLayout workKamoku()
{
    Columns cols = mainChartLine();
    cols << mainChartAmounts();
    return {QStringLiteral("kamoku"), cols, {QStringLiteral("code")}, {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("code"))}};
}

// Like ledgerKamoku2's head and tail, but with the 21 chart amounts in place of A00…A25, and an
// extra index on FlgH.
TableLayout workKamoku2()
{
    Columns cols{integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << chartAmounts() << chr(QStringLiteral("code"), 5);
    return {QStringLiteral("kamoku2"), cols, {QStringLiteral("SNo")},
            {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("SNo")), cCode,
             idx(QStringLiteral("FlgH"), {QStringLiteral("FlgH")})}};
}

// The ledger hojokamoku's three columns plus the nine sub-account amounts, under the same key.
TableLayout workHojokamoku()
{
    Columns cols{chr(QStringLiteral("kamoku_CD"), 5), chr(QStringLiteral("hojo_CD"), 3), chr(QStringLiteral("補助科目名"), 20)};
    cols << subAccountAmounts();
    return {QStringLiteral("hojokamoku"), cols, {QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")}, {}};
}

// The monthly and department tables: a chart line, then its own figures.
Columns monthlyFigures(const QString& totalName)
{
    // Four columns; only the third, the total, is named by the caller.
    return {money(QStringLiteral("予算")), money(QStringLiteral("前残高")), money(totalName), money(QStringLiteral("予算差異"))};
}

// Thirty-four columns: the chart line, four figures with 月合計, then M1…M15.
TableLayout tukibetu()
{
    Columns cols = mainChartLine();
    cols << monthlyFigures(QStringLiteral("月合計")) << numbered(QStringLiteral("M"), 1, 15, money);
    return {QStringLiteral("tukibetu"), cols, {QStringLiteral("code")}, {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("code"))}};
}

TableLayout tukibetu2()
{
    Columns cols{integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << monthlyFigures(QStringLiteral("月合計")) << numbered(QStringLiteral("M"), 1, 15, money)
         << chr(QStringLiteral("code"), 5);
    return {QStringLiteral("tukibetu2"), cols, {QStringLiteral("SNo")},
            {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("SNo")), cCode}};
}

// 4 + departments columns, plus 40 more (予算１…予算２０, 残高１…残高２０) when asked. With 20 and true this
// gives 64; with 30 and false it gives 34.
Columns departmentColumns(int departments, bool withBudgetAndBalance)
{
    Columns out = monthlyFigures(QStringLiteral("部門合計"));
    out << numbered(QStringLiteral("部門"), 1, departments, money, true);
    if (withBudgetAndBalance)
        out << numbered(QStringLiteral("予算"), 1, 20, money, true) << numbered(QStringLiteral("残高"), 1, 20, money, true);
    return out;
}

// Fifteen chart-line columns plus 64 department columns, 79 in all.
TableLayout bumonbetu()
{
    Columns cols = mainChartLine();
    cols << departmentColumns(20, true);
    return {QStringLiteral("Bumonbetu"), cols, {QStringLiteral("code")}, {flgCB(QStringLiteral("FlgCBcode"), QStringLiteral("code"))}};
}

// SNo, name and 13 flags, then 64 department columns and code: 80 columns.
TableLayout bumonbetu2()
{
    Columns cols{integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << departmentColumns(20, true) << chr(QStringLiteral("code"), 5);
    return {QStringLiteral("Bumonbetu2"), cols, {QStringLiteral("SNo")},
            {flgCB(QStringLiteral("FlgCBSNo"), QStringLiteral("SNo")), cCode}};
}

// The net-assets statements of the department totals: rows in report
// order, kin0 the total of the accountings, kin1 … kin20 their columns.
TableLayout departmentStatement(const QString& name)
{
    // Twenty-four columns: kamokumei, kin0…kin20, FlgA and FlgG. There is no primary key and no
    // index.
    Columns cols{chr(QStringLiteral("kamokumei"), 40)};
    cols << numbered(QStringLiteral("kin"), 0, 20, money) << smallint(QStringLiteral("FlgA")) << smallint(QStringLiteral("FlgG"));
    return {name, cols, {}, {}};
}

// Four or five columns; the key covers the first three either way, so the BMNFlg variant keeps the
// same key.
TableLayout tekiyou(bool withAccountingFlag = true)
{
    Columns cols{chr(QStringLiteral("code1"), 5), chr(QStringLiteral("code2"), 5), smallint(QStringLiteral("RenNo")),
                 chr(QStringLiteral("摘要名"), 60)};
    if (withAccountingFlag)
        cols << smallint(QStringLiteral("BMNFlg"));
    return {QStringLiteral("TEKIYOU"), cols, {QStringLiteral("code1"), QStringLiteral("code2"), QStringLiteral("RenNo")}, {}};
}

// GID in front of the 17 voucher-line columns, then five name columns. GID leads the key, so the
// same voucher number can appear under different GIDs.
TableLayout dmem()
{
    Columns cols{integer(QStringLiteral("GID"))};
    cols << voucherLineColumns();
    cols << chr(QStringLiteral("Lkamoku"), 40) << chr(QStringLiteral("Rkamoku"), 40) << chr(QStringLiteral("LHkamoku"), 20)
         << chr(QStringLiteral("RHkamoku"), 20) << chr(QStringLiteral("Bumonmei"), 20);
    return {QStringLiteral("DMem"), cols, {QStringLiteral("GID"), QStringLiteral("SNo"), QStringLiteral("Sub_No")},
            {idx(QStringLiteral("hizuke"), {QStringLiteral("hizuke")})}};
}

// Seventeen columns like a voucher line, but with its own code and amount names. It shares the
// voucher key and has no index.
TableLayout inputMoto()
{
    Columns cols{integer(QStringLiteral("SNo")),      integer(QStringLiteral("Sub_No")),  date(QStringLiteral("hizuke")),
                 chr(QStringLiteral("ACode"), 5),      chr(QStringLiteral("AHCode"), 3),   chr(QStringLiteral("BCode"), 5),
                 chr(QStringLiteral("BHcode"), 3),     money(QStringLiteral("Okingaku")), money(QStringLiteral("Ikingaku")),
                 chr(QStringLiteral("tekiyou1"), 40),  chr(QStringLiteral("tekiyou2"), 40)};
    for (const char* flag : {"LflgS", "RflgS", "FlgT", "FlgU", "FlgV", "FlgW"})
        cols << smallint(QString::fromLatin1(flag));
    return {QStringLiteral("InputMoto"), cols, voucherKey, {}};
}

// The 17 voucher-line columns plus four name columns and chkmdy, with denpyou1's key and date
// index.
TableLayout wdenpyo()
{
    Columns cols = voucherLineColumns();
    cols << chr(QStringLiteral("Lkamokumei"), 40) << chr(QStringLiteral("Rkamokumei"), 40)
         << chr(QStringLiteral("LHkamokumei"), 20) << chr(QStringLiteral("RHkamokumei"), 20) << boolean(QStringLiteral("chkmdy"));
    return {QStringLiteral("wdenpyo"), cols, voucherKey, {idx(QStringLiteral("hizuke"), dateIndex)}};
}

// Thirty departments and no budget or balance blocks: 3 + 13 + 34 = 50 columns.
TableLayout wkBmn()
{
    Columns cols{integer(QStringLiteral("SNo")), chr(QStringLiteral("code"), 5), chr(QStringLiteral("科目名"), 40)};
    cols << chartFlags() << departmentColumns(30, false);
    return {QStringLiteral("wkBmn"), cols, {QStringLiteral("SNo")},
            {idx(QStringLiteral("Code"), {QStringLiteral("Code")}), flgCB(QStringLiteral("FlgCBSNo"), QStringLiteral("SNo")),
             cCode}};
}

// Twenty-seven columns, or 28 with PathName3 last; the shorter form is the legacy shape. There is
// no key.
TableLayout headM(bool withImportFolder = true)
{
    Columns cols{chr(QStringLiteral("法人名"), 100), chr(QStringLiteral("施設名"), 100), chr(QStringLiteral("代表者"), 20),
                 chr(QStringLiteral("郵便番号"), 15), chr(QStringLiteral("住所"), 100),   chr(QStringLiteral("電話"), 15)};
    cols << numbered(QStringLiteral("PM"), 1, 15, integer);
    cols << chr(QStringLiteral("PassWord"), 10) << chr(QStringLiteral("PassWord1"), 10) << chr(QStringLiteral("PassWord2"), 10)
         << boolean(QStringLiteral("PassCheck")) << chr(QStringLiteral("PathName1"), 100) << chr(QStringLiteral("PathName2"), 100);
    if (withImportFolder)
        cols << chr(QStringLiteral("PathName3"), 100);
    return {QStringLiteral("HeadM"), cols, {}, {}};
}

// Fifty-one columns; textWidth sets the width of S1…S10 only, 100 now and 50 in the legacy shape.
TableLayout regist(int textWidth = 100)
{
    Columns cols{integer(QStringLiteral("ID"))};
    cols << numberedText(QStringLiteral("S"), 1, 10, textWidth, true) << numbered(QStringLiteral("P"), 1, 20, integer)
         << numbered(QStringLiteral("F"), 1, 10, real) << numbered(QStringLiteral("D"), 1, 10, date);
    return {QStringLiteral("Regist"), cols, {QStringLiteral("ID")}, {}};
}

TableLayout pathRec()
{
    return {QStringLiteral("PathRec"),
            {integer(QStringLiteral("No")), chr(QStringLiteral("会計年度"), 50), chr(QStringLiteral("データパス名"), 100)},
            {QStringLiteral("No")},
            {}};
}

// Per-user settings without a column of their own (password hashes, the
// values that stand in for built-in passwords).
TableLayout homeSettings()
{
    // Two variable-width text columns, keyed by Key, so each setting has one row.
    return {QStringLiteral("Settings"), {vchr(QStringLiteral("Key"), 50), vchr(QStringLiteral("Value"), 255)}, {QStringLiteral("Key")}, {}};
}

// Takes the layout by value and changes only the name; columns, key and indexes stay the same, and
// index names follow the table name given at creation.
TableLayout renamed(TableLayout layout, const QString& name)
{
    layout.name = name;
    return layout;
}

// Keyed by renNo alone; code1 carries the stored account.
TableLayout learnedDebitAccounts()
{
    return {QStringLiteral("WKTBL0"),
            {smallint(QStringLiteral("renNo")), chr(QStringLiteral("code1"), 5), smallint(QStringLiteral("F"))},
            {QStringLiteral("renNo")},
            {}};
}

// Keyed by code1 and renNo, so numbering restarts for each code1.
TableLayout learnedCreditAccounts()
{
    return {QStringLiteral("WKTBL1"),
            {chr(QStringLiteral("code1"), 5), smallint(QStringLiteral("renNo")), chr(QStringLiteral("code2"), 5),
             smallint(QStringLiteral("F"))},
            {QStringLiteral("code1"), QStringLiteral("renNo")},
            {}};
}

TableLayout templateHeaders()
{
    return {QStringLiteral("DMemH"),
            {integer(QStringLiteral("GID")), integer(QStringLiteral("ID")), chr(QStringLiteral("Name"), 20)},
            {QStringLiteral("GID"), QStringLiteral("ID")},
            {}};
}

TableLayout workMkamoku()
{
    TableLayout layout = withVariableText(mkamoku());
    layout.columns << integer(QStringLiteral("SNo"));
    return layout;
}

} // namespace

// Maps each ASCII digit to the full-width digit at the same offset from ０, e.g. 12 gives "１２". All
// calls in this file pass 1…20.
QString fullWidthNumber(int n)
{
    QString out;
    for (const QChar digit : QString::number(n))
        out += QChar(u'０' + (digit.unicode() - u'0'));
    return out;
}

// The three lists are function-local statics, so each is built once, on the first call for any
// kind, as C++ guarantees. The references and pointers handed out stay valid for the whole run.
const QList<TableLayout>& tablesOf(DatabaseKind kind)
{
    // Thirteen ledger layouts, one for each ledger name in the meaning table.
    static const QList<TableLayout> ledger{
        head(),     ledgerDenpyou1(), bumon(),       ledgerKamoku(), ledgerKamoku2(), hojokamoku(),
        mkamoku(),  mkamoku2(), mhojokamoku(), regist2(),      kariire(),       syohizei(), zaisan()};
    // Twenty-three work layouts. Head uses a 100-byte 法人名, which is what tells it apart from the
    // legacy 40-byte shapes.
    static const QList<TableLayout> work{
        renamed(head(100), QStringLiteral("Head")),
        denpyou1(),
        workKamoku(),
        workKamoku2(),
        workHojokamoku(),
        tukibetu(),
        tukibetu2(),
        bumonbetu(),
        bumonbetu2(),
        departmentStatement(QStringLiteral("bumonFlow")),
        departmentStatement(QStringLiteral("bumonStock1")),
        learnedDebitAccounts(),
        learnedCreditAccounts(),
        tekiyou(),
        templateHeaders(),
        dmem(),
        inputMoto(),
        wdenpyo(),
        wkBmn(),
        workMkamoku(),
        withVariableText(mkamoku2()),
        withVariableText(mhojokamoku()),
        bumon()};
    static const QList<TableLayout> home{headM(), regist(), pathRec(), homeSettings()};
    switch (kind) {
    case DatabaseKind::Ledger:
        return ledger;
    case DatabaseKind::Work:
        return work;
    case DatabaseKind::Home:
        return home;
    }
    // Reached only for a value outside the three enumerators; it yields the ledger set rather than
    // nothing.
    return ledger;
}

// Linear, case-insensitive search that returns the first layout of that name, or nullptr. The
// pointer refers into the static list of tablesOf.
const TableLayout* findLayout(DatabaseKind kind, const QString& table)
{
    for (const TableLayout& layout : tablesOf(kind))
        if (layout.name.compare(table, Qt::CaseInsensitive) == 0)
            return &layout;
    return nullptr;
}

// Same lookup as findLayout, but a missing layout throws KumiaiError naming the table instead of
// returning nullptr.
const TableLayout& fixedLayout(DatabaseKind kind, const QString& table)
{
    if (const TableLayout* layout = findLayout(kind, table))
        return *layout;
    throw KumiaiError(QStringLiteral("表「%1」の定義がありません。").arg(table));
}

const QList<LegacyLayout>& legacyLayouts()
{
    // Built once by an immediately invoked lambda. Each entry gives a database kind, a description
    // and the older layout.
    static const QList<LegacyLayout> layouts = [] {
        // Six columns against the current 23, with Path at 50 bytes instead of 200, all as
        // fixed-width text.
        TableLayout oldBumon{QStringLiteral("BUMON"),
                             {integer(QStringLiteral("code")), chr(QStringLiteral("Bumonmei"), 40),
                              chr(QStringLiteral("Path"), 50), integer(QStringLiteral("F1")), integer(QStringLiteral("F2")),
                              integer(QStringLiteral("F3"))},
                             {QStringLiteral("code")},
                             {}};
        // Eleven columns: SNo, name, FlgA…FlgH and code, with none of FlgI…FlgL, FlgAN or the A
        // block.
        TableLayout oldKamoku2{QStringLiteral("kamoku2"), {integer(QStringLiteral("SNo")), chr(QStringLiteral("科目名"), 40)},
                               {QStringLiteral("SNo")}, {}};
        for (char c = 'A'; c <= 'H'; ++c)
            oldKamoku2.columns << smallint(QStringLiteral("Flg") + QLatin1Char(c));
        oldKamoku2.columns << chr(QStringLiteral("code"), 5);
        // Two Head entries differ only in widths: 40 and 6, and 40 and 8 (the ledger head
        // renamed). The current work Head has 100 and 8.
        return QList<LegacyLayout>{
            {DatabaseKind::Ledger, QStringLiteral("head with 6-byte seal captions"), head(40, 6)},
            {DatabaseKind::Ledger, QStringLiteral("BUMON before F4…F15 and S1…S5, Path of 50 bytes"), oldBumon},
            {DatabaseKind::Ledger, QStringLiteral("kamoku without the display flags B00…B25"), ledgerKamoku(false)},
            {DatabaseKind::Ledger, QStringLiteral("kamoku2 before FlgI"), oldKamoku2},
            {DatabaseKind::Ledger, QStringLiteral("Mkamoku without 前年実績, 差異２, 実績比"), mkamoku(false)},
            {DatabaseKind::Work, QStringLiteral("Head with 6-byte seal captions"), renamed(head(40, 6), QStringLiteral("Head"))},
            {DatabaseKind::Work, QStringLiteral("Head with a 40-byte 法人名"), renamed(head(40, 8), QStringLiteral("Head"))},
            {DatabaseKind::Work, QStringLiteral("kamoku in the ledger layout"), ledgerKamoku()},
            {DatabaseKind::Work, QStringLiteral("TEKIYOU without BMNFlg"), tekiyou(false)},
            {DatabaseKind::Home, QStringLiteral("HeadM without PathName3"), headM(false)},
            {DatabaseKind::Home, QStringLiteral("Regist with 50-byte texts"), regist(50)},
        };
    }();
    return layouts;
}

const QStringList& seedTaxClassLines()
{
    // Built once: three groups times five kinds give 15 rows, with ids group×10+kubun, i.e. 0…4,
    // 10…14 and 20…24.
    static const QStringList lines = [] {
        struct Rate {
            int group;
            const char* factor;
            const char* percent;
            const char* national;
            const char* share;
            const char* base;
        };
        const Rate rates[] = {{0, "1.05", "105", "4", "25", "100"},
                              {1, "1.08", "108", "6.3", "17", "63"},
                              {2, "1.1", "110", "7.8", "22", "78"}};
        const QString names[] = {QStringLiteral("非課税科目"), QStringLiteral("課税科目"), QStringLiteral("課税個別対応科目"),
                                 QStringLiteral("使途特定の特定収入"), QStringLiteral("使途不特定の特定収入")};
        QStringList out;
        // Each arg call fills the lowest placeholders left: the id fills %1, then name and factor
        // fill %2 and %3, kubun fills %4, and the last four fields fill %5…%8. The first row is
        // "0,非課税科目,1.05,0,105,4,25,100,,,,". The four trailing commas leave P5 and S1…S3 empty,
        // giving the syohizei layout's twelve fields.
        for (const Rate& r : rates)
            for (int kubun = 0; kubun < 5; ++kubun)
                out << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,,,,")
                           .arg(r.group * 10 + kubun)
                           .arg(names[kubun], QLatin1String(r.factor))
                           .arg(kubun)
                           .arg(QLatin1String(r.percent), QLatin1String(r.national), QLatin1String(r.share),
                                QLatin1String(r.base));
        return out;
    }();
    return lines;
}

} // namespace kumiai
