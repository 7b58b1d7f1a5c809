/*
 * Shows the result of the data repair in a modal dialog: a summary that counts the tables that
 * could not be repaired, and a read-only list with one line per table report, failures first.
 * repairData runs the repair inside ui::guarded and builds the dialog only when that call
 * succeeds; reportText turns the reports into the list text.
 */
#include "ui/app/RepairReport.h"

#include "ui/common/Guarded.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

namespace {

// Takes the list by value, so the reordering below leaves the caller's list as it was.
QString reportText(QList<repair::TableReport> reports)
{
    // Failures move to the front; the stable partition keeps the original order within the failed
    // and the succeeded groups.
    std::stable_partition(reports.begin(), reports.end(), [](const repair::TableReport& r) { return !r.ok; });
    QStringList lines;
    for (const auto& r : reports) {
        // Only the database named "ledger" gets the first label; every other name gets the second.
        const QString database = r.database == QLatin1String("ledger") ? QStringLiteral("会計データ") : QStringLiteral("作業データ");
        // An empty table name means the report covers the whole database; otherwise it shows the
        // meaning with the table name in brackets.
        const QString table = r.table.isEmpty() ? QStringLiteral("データベース全体") : QStringLiteral("%1（%2）").arg(r.meaning, r.table);
        // Newlines in the detail become full-width spaces, so each report stays on one line of the
        // list.
        lines << QStringLiteral("%1　%2　%3　%4").arg(r.ok ? QStringLiteral("○") : QStringLiteral("×【修復できません】"), database, table,
                                                  QString(r.detail).replace(QLatin1Char('\n'), QStringLiteral("　")));
        // Technical text goes on an indented second line, with its own newlines replaced by
        // slashes.
        if (!r.technical.isEmpty())
            lines << QStringLiteral("　　　詳細：%1").arg(QString(r.technical).replace(QLatin1Char('\n'), QStringLiteral("／")));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

RepairReport::RepairReport(const QList<repair::TableReport>& reports, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("破損ファイルの修復"));
    setModal(true);

    // The failure count decides whether the second sentence, which asks for a restore from a
    // backup, is added to the summary.
    const auto failed = std::count_if(reports.begin(), reports.end(), [](const repair::TableReport& r) { return !r.ok; });
    QString summary = QStringLiteral("データ修復及びインデックスの再構築が終わりました。");
    if (failed > 0)
        summary += QStringLiteral("\n%1個のテーブルは修復できませんでした。バックアップをしたデータで復旧させてください。").arg(failed);
    auto* heading = new QLabel(summary, this);
    heading->setObjectName(QStringLiteral("summary"));

    auto* details = new QPlainTextEdit(reportText(reports), this);
    details->setObjectName(QStringLiteral("details"));
    details->setReadOnly(true);
    // With wrapping off, the long report lines scroll sideways instead of breaking, and the
    // minimum size keeps several of them readable.
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    details->setMinimumSize(640, 360);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(details, 1);
    layout->addWidget(buttons);
}

void repairData(TDM& dm, QWidget* parent)
{
    QList<repair::TableReport> reports;
    // If ui::guarded returns false, no report dialog is shown.
    if (!ui::guarded(parent, QStringLiteral("破損ファイルの修復"), [&] { reports = repair::run(dm); }))
        return;
    RepairReport report(reports, parent);
    report.exec();
}

} // namespace kumiai
