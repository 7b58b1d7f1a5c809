/*
 * Drives the backup dialog TdataBackUpB and the repair report dialog against freshly opened books,
 * as a user would, with ModalAnswerer clicking through the message boxes they raise. The backup
 * dialog is built from the books' TDM and a starting destination and method. It shows the resolved
 * folder in "target"; running it copies the data, reports the result, closes and saves the chosen
 * settings. RepairReport takes per-table results and is checked through its summary label and its
 * details text.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/app/Backup.h"

#include "ui/app/RepairReport.h"
#include "ui/app/TdataBackUpB.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace kumiai;

class TestBackupDialogs : public QObject {
    Q_OBJECT

private slots:
    void resultLineFollowsDestinationAndMethod()
    {
        test::OpenBooks books;
        TdataBackUpB dialog(*books.dm, {QStringLiteral("/srv/a"), backup::Method::Overwrite});
        dialog.show();
        auto* target = test::child<QLineEdit>(&dialog, "target");
        QCOMPARE(target->text(), QStringLiteral("/srv/a"));

        // A relative destination resolves against the program folder and loses its trailing slash:
        // "backups/" becomes ProgramDir/backups.
        test::child<QLineEdit>(&dialog, "destination")->setText(QStringLiteral("backups/"));
        QCOMPARE(target->text(), QDir(books.dm->state().ProgramDir).filePath(QStringLiteral("backups")));

        // Switching to time series appends a dated folder under the destination, whose name ends
        // in 秒.
        test::child<QRadioButton>(&dialog, "timeSeries")->setChecked(true);
        const QString dated = target->text();
        QVERIFY2(dated.startsWith(QDir(books.dm->state().ProgramDir).filePath(QStringLiteral("backups/"))), qPrintable(dated));
        QVERIFY2(dated.endsWith(QStringLiteral("秒")), qPrintable(dated));
    }

    void runCopiesReportsAndRemembers()
    {
        test::OpenBooks books;
        const QString destination = books.root.filePath(QStringLiteral("backup"));
        TdataBackUpB dialog(*books.dm, {QStringLiteral("somewhere"), backup::Method::TimeSeries});
        dialog.show();
        // The answerer must exist before the click, because the completion box opens modally
        // inside click() and only its timer can answer it.
        test::ModalAnswerer answerer;
        test::child<QLineEdit>(&dialog, "destination")->setText(destination);
        test::child<QRadioButton>(&dialog, "overwrite")->setChecked(true);
        test::button(&dialog, QStringLiteral("実　　行"))->click();

        QCOMPARE(answerer.texts,
                 QStringList{QStringLiteral("データのバックアップは終わりました。\n保存先は　") + destination + QStringLiteral("　のフォルダの中です。")});
        QVERIFY(!dialog.isVisible());
        // The copy is checked through the ledger file inside destination/data.
        QVERIFY(QFileInfo(TDM::ledgerFile(QDir(destination).filePath(QStringLiteral("data")))).isFile());
        // The saved settings are the ones chosen in the dialog: Overwrite replaces the TimeSeries
        // the dialog opened with.
        const auto remembered = backup::Settings::load(*books.dm);
        QCOMPARE(remembered.destination, destination);
        QCOMPARE(remembered.method, backup::Method::Overwrite);
    }

    void refusedDestinationKeepsTheDialog()
    {
        test::OpenBooks books;
        TdataBackUpB dialog(*books.dm, {QStringLiteral("x"), backup::Method::Overwrite});
        dialog.show();
        test::ModalAnswerer answerer;
        // The destination "x" is refused with exactly one message, and the dialog stays open.
        test::button(&dialog, QStringLiteral("実　　行"))->click();
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts[0].startsWith(QStringLiteral("保存先のデータパス名が正しくないので、確かめてください。")));
        QVERIFY(dialog.isVisible());
    }

    void repairReportListsFailuresFirst()
    {
        // Only the second report failed. It sits between two successes, so its place in the
        // details shows that ordering is by outcome.
        const QList<repair::TableReport> reports{
            {QStringLiteral("ledger"), QStringLiteral("kamoku"), true, QStringLiteral("再構築"), QStringLiteral("勘定科目"), {}},
            {QStringLiteral("work"), QStringLiteral("WKTBL0"), false, QStringLiteral("壊れています"), QStringLiteral("借方科目の学習"),
             QStringLiteral("row 3 missing from index")},
            {QStringLiteral("ledger"), QStringLiteral("head"), true, QStringLiteral("再構築"), QStringLiteral("団体と会計年度の設定"), {}}};
        RepairReport dialog(reports);
        const QString summary = test::child<QLabel>(&dialog, "summary")->text();
        QVERIFY(summary.startsWith(QStringLiteral("データ修復及びインデックスの再構築が終わりました。")));
        QVERIFY(summary.contains(QStringLiteral("1個のテーブルは修復できませんでした")));
        const QStringList lines = test::child<QPlainTextEdit>(&dialog, "details")->toPlainText().split(QLatin1Char('\n'));
        // Tables named by what they hold; the engine's words on a line of
        // their own under the failure.
        QCOMPARE(lines.size(), 4);
        // The failure comes first although it is second in the input, named by its description
        // with the table name in brackets. The two successes keep their input order.
        QVERIFY(lines[0].contains(QStringLiteral("借方科目の学習（WKTBL0）")) && lines[0].contains(QStringLiteral("壊れています")));
        QCOMPARE(lines[1], QStringLiteral("　　　詳細：row 3 missing from index"));
        QVERIFY(lines[2].contains(QStringLiteral("勘定科目（kamoku）")));
        QVERIFY(lines[3].contains(QStringLiteral("団体と会計年度の設定（head）")));
    }
};

QTEST_MAIN(TestBackupDialogs)
#include "TestBackupDialogs.moc"
