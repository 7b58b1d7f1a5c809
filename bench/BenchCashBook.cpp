// Times the cash book on the union's books of N journal lines (1,000,000 by
// default): opening the book of the busiest fund account of accounting 1
// as the window opens it (its footer and the page of rows it shows first)
// for the window's first period (the 60 days up to a date late in the year)
// and for the whole year, loading every row as the print and the CLI do,
// and saving one new row into the window's book.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"
#include "core/entry/CashBookEntry.h"

#include <QCoreApplication>

using namespace kumiai;
using namespace kumiai::bench;

namespace {

constexpr int Opens = 20;
constexpr int Saves = 50;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::ScratchBooks books(QDate(2027, 1, 31));
    TDM& dm = books.dm;
    fillUnionBooks(dm.ledger(), lines);
    dm.Init(QDate(2027, 1, 31));
    selection::commitSelection(dm, 1, QStringLiteral("会計1"));

    const QString busiest = sql::scalar(dm.ledger(), QStringLiteral("SELECT code FROM (SELECT Lcode AS code FROM denpyou1 UNION ALL "
                                                                    "SELECT Rcode FROM denpyou1) WHERE code IN ('10100', '10200', '10300') "
                                                                    "GROUP BY code ORDER BY count(*) DESC LIMIT 1"))
                                .toString();
    entry::CashBookQuery query;
    query.account = busiest;
    const books::ReportQuery year = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1);
    query.period = year.withPeriod(QDate(2027, 1, 31).addDays(-60), QDate(2027, 1, 31), 0, 0);
    // What the window does: the chart, the book without its rows, then the
    // page around the last row, where it opens.
    const auto openAsTheWindow = [&](const entry::CashBookQuery& q) {
        const entry::EntryChart chart = entry::EntryChart::load(dm.ledger(), 1);
        entry::CashBook opened = entry::openCashBook(dm, q);
        entry::readCashBookPage(dm, chart, opened, opened.count() - 1, entry::CashBookPageRows);
        return opened;
    };
    entry::CashBook book;
    const Figures window = timeEach(Opens, [&](int) { book = openAsTheWindow(query); });
    out << lines << " journal lines; account " << busiest << ", " << book.count() << " rows in the window's period\n";
    report(out, "open the book, the window's 60 days", window);

    entry::CashBookQuery wholeYear = query;
    wholeYear.period = year;
    entry::CashBook yearBook;
    report(out, "open the book, the whole year", timeEach(Opens, [&](int) { yearBook = openAsTheWindow(wholeYear); }));
    out << yearBook.count() << " rows in the year\n";

    report(out, "every row (print, CLI), the window's 60 days", timeEach(3, [&](int) { entry::loadCashBook(dm, query); }));
    report(out, "every row (print, CLI), the whole year", timeEach(3, [&](int) { entry::loadCashBook(dm, wholeYear); }));

    report(out, "save one new row", timeEach(Saves, [&](int k) {
               const int row = entry::appendNewVoucher(dm, book, QDate(2027, 1, 20));
               book.rows[row].BCode = QStringLiteral("60110");
               book.rows[row].Okingaku = 1000 + k;
               book.rows[row].tekiyou1 = QStringLiteral("事務用品");
               entry::saveCashBook(dm, book);
               book.rows[row].isNew = book.rows[row].newVoucher = false;
           }));
    return 0;
}
