// Times the financial statements and the property inventory against the
// totals chain they are printed from, on a data folder of N journal lines:
// a report is the chain followed by its model (and its PDF), so the ratio
// (chain + report) / chain says what printing a statement adds to the
// totals. Each step is timed three times and the fastest run counts, since
// the machine is shared.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/data/TDM.h"
#include "core/reports/FinancialStatementReport.h"
#include "core/reports/PropertyInventoryReport.h"

#include "render/ReportFiles.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>


using namespace kumiai;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::UnionScratchBooks books(lines);
    TDM& dm = books.dm;
    const books::ReportQuery& query = books.query;
    const double chain = books.fastestChain();
    out << lines << " journal lines; totals chain of accounting 1: " << chain << " s\n";

    const QString pdf = books.root.filePath(QStringLiteral("report.pdf"));
    const struct {
        const char* name;
        report::Statement statement;
        report::StatementForm form;
    } prints[] = {
        {"balance sheet A'", report::Statement::BalanceSheet, report::StatementForm::APrime},
        {"balance sheet A", report::Statement::BalanceSheet, report::StatementForm::A},
        {"balance sheet B", report::Statement::BalanceSheet, report::StatementForm::B},
        {"balance sheet C", report::Statement::BalanceSheet, report::StatementForm::C},
        {"income statement A", report::Statement::IncomeStatement, report::StatementForm::A},
        {"income statement B", report::Statement::IncomeStatement, report::StatementForm::B},
        {"income statement C", report::Statement::IncomeStatement, report::StatementForm::C},
        {"fund statement A", report::Statement::FundStatement, report::StatementForm::A},
        {"fund statement B", report::Statement::FundStatement, report::StatementForm::B},
        {"fund statement C", report::Statement::FundStatement, report::StatementForm::C},
    };
    double worst = 0;
    report::StatementPrintOptions options;
    options.printZeroRows = true;
    options.range = report::PrintRange::All;
    for (const auto& print : prints) {
        report::Model model;
        const double build = bench::fastestOfThree([&] { model = report::financialStatementReport(dm, query, print.statement, print.form, options); });
        const double file = bench::fastestOfThree([&] { render::writePdf(model, pdf); });
        worst = std::max(worst, (chain + build + file) / chain);
        out << print.name << ": " << model.rows.size() << " rows, model " << build * 1000 << " ms, PDF " << file * 1000
            << " ms, ratio (chain + model + PDF) / chain " << (chain + build + file) / chain << "\n";
    }
    report::Model inventory;
    const double refresh = bench::fastestOfThree([&] { inventory = report::inventoryReport(dm, query, report::refreshInventory(dm), {}); });
    const double inventoryFile = bench::fastestOfThree([&] { render::writePdf(inventory, pdf); });
    worst = std::max(worst, (chain + refresh + inventoryFile) / chain);
    out << "inventory (refresh and model): " << refresh * 1000 << " ms, PDF " << inventoryFile * 1000 << " ms, ratio "
        << (chain + refresh + inventoryFile) / chain << "\n";
    out << "worst ratio: " << worst << " (goal: at most 1.2)\n";
    return 0;
}
