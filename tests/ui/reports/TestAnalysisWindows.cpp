#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/totals/PeriodSelection.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/reports/Tshisanhyou2.h"
#include "ui/reports/Tshisanhyou3.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace kumiai;

namespace {

// The small chart with sub-accounts under the deposit and the venue costs,
// and a few vouchers: one before the period, one under a phrase with an
// apostrophe, one without a summary; the totals run from June.
struct AnalysisBooks : test::TotalsBooks {
    AnalysisBooks()
    {
        test::addSmallChart(*this);
        subAccount(QStringLiteral("60110"), QStringLiteral("002"), QStringLiteral("支部会場"));
        subAccount(QStringLiteral("60110"), QStringLiteral("001"), QStringLiteral("本部会場"));
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費／4月", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-06-15", "60110", "10100", 2000, "O'Brien会館", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-07-01", "60110", "10100", 1500, "O'Brien会館／追加", 0, 0, {}, QStringLiteral("002")});
        voucher({"2026-09-01", "60110", "10100", 800, "", 0, 0, {}, QStringLiteral("002")});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 6, 1), QDate(2027, 3, 31), 0, 0);
    }
};

QStringList column(const QAbstractItemModel* model, int c)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, c).data().toString();
    return texts;
}

QStringList totalsOf(const QWidget* window)
{
    QStringList texts;
    for (const char* name : {"totalOpening", "totalDebit", "totalCredit", "totalClosing"})
        texts << test::child<QLineEdit>(window, name)->text();
    return texts;
}

// Clicks a print button and returns the title of the preview it opened
// (closing it), or an empty text when none opened.
QString previewTitleOf(const QWidget* window, const QString& button)
{
    QString title;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (preview && preview->inherits("QPrintPreviewDialog")) {
            title = preview->windowTitle();
            preview->reject();
        }
    });
    test::button(window, button)->click();
    return title;
}

} // namespace

class TestAnalysisWindows : public QObject {
    Q_OBJECT

private slots:
    // The key code the trial balance passes selects the entry and lists its
    // sub-accounts; another entry lists its own.
    void subAccountsOfTheChosenEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("subNames");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("all accounts") << "00000" << "（　す　べ　て　表　示　）" << QStringList{"A銀行", "B銀行", "本部会場", "支部会場"}
                                      << QStringList{"15,000", "4,300", "", "19,300"};
        QTest::newRow("one account") << "60110" << "60110  会場費" << QStringList{"本部会場", "支部会場"}
                                     << QStringList{"", "4,300", "", "4,300"};
        QTest::newRow("unknown code: all accounts") << "10100" << "（　す　べ　て　表　示　）"
                                                    << QStringList{"A銀行", "B銀行", "本部会場", "支部会場"}
                                                    << QStringList{"15,000", "4,300", "", "19,300"};
    }

    void subAccountsOfTheChosenEntry()
    {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QStringList, subNames);
        QFETCH(QStringList, totals);
        AnalysisBooks books;
        Tshisanhyou2 window(books.dm(), books.query, key);
        window.show();
        auto* accounts = test::child<QComboBox>(&window, "accounts");
        QCOMPARE(accounts->count(), 3);
        QCOMPARE(accounts->currentText(), entry);
        QCOMPARE(column(test::child<TLibXGrid>(&window, "subAccounts")->model(), 3), subNames);
        QCOMPARE(totalsOf(&window), totals);

        accounts->setCurrentIndex(accounts->findData(QStringLiteral("10200")));
        QCOMPARE(column(test::child<TLibXGrid>(&window, "subAccounts")->model(), 3), (QStringList{"A銀行", "B銀行"}));
        QCOMPARE(totalsOf(&window), (QStringList{"15,000", "", "", "15,000"}));
    }

    // Amounts show as "#,#" (zero empty) but reach the spreadsheet as
    // numbers; printing previews the report of the chosen entry.
    void subAccountGridHandsOverNumbersAndPrints()
    {
        AnalysisBooks books;
        Tshisanhyou2 window(books.dm(), books.query, QStringLiteral("10200"));
        window.show();
        auto* grid = test::child<TLibXGrid>(&window, "subAccounts");
        QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("12,000"));
        QCOMPARE(grid->model()->index(0, 5).data().toString(), QString());
        const report::Model contents = grid->contents();
        QCOMPARE(contents.columns.at(4).kind, report::CellKind::Amount);
        QCOMPARE(contents.rows.at(0).cells.at(4).toLongLong(), qint64(12000));
        QCOMPARE(contents.rows.at(0).cells.at(5).toLongLong(), qint64(0));
        QCOMPARE(previewTitleOf(&window, QStringLiteral("印      刷")), QStringLiteral("補助科目による金額集計"));
    }

    // The account name without spaces at the top, one row per phrase with
    // the sums; the list prints under the account's name, the detail under
    // the current phrase, an apostrophe and all.
    void phraseWindow()
    {
        AnalysisBooks books;
        Tshisanhyou3 window(books.dm(), books.query, QStringLiteral("60110"), QStringLiteral("　会　場　費 "));
        window.show();
        QCOMPARE(test::child<QLabel>(&window, "accountName")->text(), QStringLiteral("会場費"));
        auto* grid = test::child<TLibXGrid>(&window, "phrases");
        QCOMPARE(column(grid->model(), 0), (QStringList{"O'Brien会館", "その他"}));
        QCOMPARE(column(grid->model(), 1), (QStringList{"2", "1"}));
        QCOMPARE(column(grid->model(), 3), (QStringList{"3,500", "800"}));
        QCOMPARE(totalsOf(&window), (QStringList{"", "4,300", "", "4,300"}));

        QCOMPARE(previewTitleOf(&window, QStringLiteral("印      刷")), QStringLiteral("会場費の摘要名による金額集計"));
        QCOMPARE(previewTitleOf(&window, QStringLiteral("仕訳明細印刷")), QStringLiteral("O'Brien会館の明細書印刷"));
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(previewTitleOf(&window, QStringLiteral("仕訳明細印刷")), QStringLiteral("その他の明細書印刷"));
    }

    // Opening the phrase window again rebuilds its detail over whatever
    // the table held, e.g. another account's detail.
    void phraseWindowReopens()
    {
        AnalysisBooks books;
        { Tshisanhyou3 first(books.dm(), books.query, QStringLiteral("10100"), QStringLiteral("現金")); }
        test::ModalAnswerer answerer;
        Tshisanhyou3 second(books.dm(), books.query, QStringLiteral("60110"), QStringLiteral("会場費"));
        QVERIFY(answerer.texts.isEmpty());
        QCOMPARE(test::child<TLibXGrid>(&second, "phrases")->model()->rowCount(), 2);
    }
};

QTEST_MAIN(TestAnalysisWindows)
#include "TestAnalysisWindows.moc"
