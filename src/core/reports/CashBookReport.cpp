/*
 * Builds the printable model of a cash book. The title is the account and sub-account names, the
 * accounting and period sit at the left, each book line becomes one two-line row, and a closing
 * rule follows the last line. A single note row then carries the carried-forward, receipt, payment
 * and balance figures. cashBookReport does all the building through the small helpers here, and
 * nothing is shared between calls.
 */
#include "core/reports/CashBookReport.h"

#include "core/data/NumberText.h"

namespace kumiai::report {

namespace {

// The caption, one space, then the amount as numbertext::withThousands renders the plain digits;
// e.g. "繰越金" and 1234567 give "繰越金 " followed by the formatted "1234567".
QString footerFigure(const QString& caption, qint64 yen) { return caption + QLatin1Char(' ') + numbertext::withThousands(QString::number(yen)); }

QString withSecond(const QString& first, const QString& second)
{
    // An empty second part leaves the first alone, so a counter account without a sub-account gets
    // no trailing full-width space.
    return second.isEmpty() ? first : first + QStringLiteral("　") + second;
}

} // namespace

QString cashBookTitle(const entry::CashBook& book)
{
    // Same rule as withSecond, but with four half-width spaces; a book without a sub-account shows
    // the account name alone.
    return book.subAccountName.isEmpty() ? book.accountName : book.accountName + QStringLiteral("    ") + book.subAccountName;
}

Model cashBookReport(const entry::CashBook& book, const QString& accountingName)
{
    Model model;
    model.heading.title = cashBookTitle(book);
    model.heading.leftLines = {accountingName, book.query.period.shownRange()};
    // Two text lines a row: the date and counter account on the second,
    // a receipt on the first at the left of the amount cell and a payment
    // on the second at its right, so the two stand apart.
    model.options.linesPerRow = 2;
    model.options.rowHeightMm = 8;
    model.columns = {{QStringLiteral("伝票番号"), CellKind::Text, 0.9}, {QStringLiteral("日付"), CellKind::Text, 0.9},
                     {QStringLiteral("相手科目"), CellKind::Text, 1.8}, {QStringLiteral("入金"), CellKind::Amount, 1.0},
                     {QStringLiteral("出金"), CellKind::Amount, 1.0},   {QStringLiteral("摘要名"), CellKind::Text, 2.8}};
    // Columns 1, 2 and 4 (date, counter account, payment) go on the second text line; any
    // reordering of the column list must move these indices with it.
    model.columns[1].line = model.columns[2].line = model.columns[4].line = 1;
    model.columns[4].joinsPrevious = true;
    for (const entry::CashBookRow& line : book.rows) {
        Row row;
        // Cells must follow the column order above; the last cell holds both description lines as
        // one list.
        row.cells << line.key() << line.hizuke.toString(QStringLiteral("yyyy/MM/dd")) << withSecond(line.kamokumei, line.hojomei)
                  << amountCell(line.Ikingaku) << amountCell(line.Okingaku) << QStringList{line.tekiyou1, line.tekiyou2};
        model.rows << row;
    }
    // The guard keeps last() off an empty list when the book has no lines.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    Row footer;
    footer.style = RowStyle::Note;
    // All four figures go into the first cell as one string, joined by two full-width spaces.
    footer.cells << QStringList{footerFigure(QStringLiteral("繰越金"), book.carriedForward), footerFigure(QStringLiteral("収入合計"), book.receipts),
                                footerFigure(QStringLiteral("支出合計"), book.payments), footerFigure(QStringLiteral("残高"), book.balance())}
                        .join(QStringLiteral("　　"));
    // Pads the footer to one cell per column: with six columns, the text cell plus five null
    // cells.
    for (int i = 1; i < model.columns.size(); ++i)
        footer.cells << QVariant();
    model.rows << footer;
    return model;
}

} // namespace kumiai::report
