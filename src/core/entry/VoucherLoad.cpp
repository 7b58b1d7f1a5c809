/*
 * Copies the vouchers of a date range from another data folder's ledger into the open books as new
 * vouchers. readSourceVouchers opens the source ledger read-only under a one-off connection,
 * rebuilds each voucher from its rows and closes the connection again. loadVouchersFromFolder then
 * checks rights, the folder, the organisation name and duplicate signatures before handing the
 * vouchers one by one to saveNewVouchers.
 */
#include "core/entry/VoucherLoad.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherSignature.h"
#include "core/entry/VoucherStore.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace kumiai::entry {

namespace {

QString organisationOf(const QSqlDatabase& ledger)
{
    return sql::scalar(ledger, QStringLiteral("SELECT \"法人名\" FROM \"head\" LIMIT 1")).toString().trimmed();
}

// The vouchers of the period in the source ledger, each line at its Sub_No.
QList<Voucher> readSourceVouchers(const QString& ledgerFile, const QDate& from, const QDate& to, QString& organisation)
{
    // A fresh UUID as the connection name keeps this connection apart from every other, including
    // the open books' own.
    const QString name = QUuid::createUuid().toString();
    QList<Voucher> vouchers;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ledgerFile);
        // The ledger is opened read-only, waiting up to 1500 ms when the source file is busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1500"));
        try {
            // A file lacking denpyou1 or head is refused the same way as one that does not open.
            if (!db.open() || !sql::tableExists(db, QStringLiteral("denpyou1")) || !sql::tableExists(db, QStringLiteral("head")))
                throw KumiaiError(QStringLiteral("「%1」はデータフォルダではありません。").arg(QFileInfo(ledgerFile).path()));
            organisation = organisationOf(db);
            QSqlQuery q = sql::exec(db, journalRowSelect() + QStringLiteral(" WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? ORDER BY \"SNo\", \"Sub_No\""),
                                    {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
            while (q.next()) {
                const JournalRow row = readJournalRow(q);
                // Rows come ordered by SNo, so a change of SNo starts the next voucher; its date
                // and accounting are those of its first row.
                if (vouchers.isEmpty() || vouchers.last().SNo != row.SNo) {
                    vouchers << Voucher();
                    vouchers.last().SNo = row.SNo;
                    vouchers.last().hizuke = row.hizuke;
                    vouchers.last().FlgT = row.FlgT;
                }
                Voucher& v = vouchers.last();
                if (row.Sub_No < 1 || row.Sub_No > Voucher::MaxLines)
                    throw KumiaiError(QStringLiteral("読込先の伝票番号【%1】の枝番【%2】は1～20の範囲にありません。").arg(row.SNo).arg(row.Sub_No));
                v.line(row.Sub_No) = row.line;
                // Each row overwrites the voucher flags, so the last row's flags stand.
                v.FlgU = row.FlgU;
                v.FlgV = row.FlgV;
            }
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return vouchers;
}

} // namespace

int loadVouchersFromFolder(TDM& dm, const QString& sourceFolder, const QDate& from, const QDate& to)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    if (state.AccountingAccessMode == 1)
        throw KumiaiError(QStringLiteral("部門別のパスワードでログインしているので、全部門の伝票を読み込むことはできません。"));
    // canonicalFilePath is empty for a path that does not exist, which is refused with the same
    // message as a folder without a ledger.
    const QString folder = QFileInfo(sourceFolder).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo::exists(TDM::ledgerFile(folder)))
        throw KumiaiError(QStringLiteral("「%1」はデータフォルダではありません。").arg(sourceFolder));
    // Comparing canonical paths recognises the open folder even when it is reached by another
    // spelling or a link.
    if (folder == QFileInfo(state.DataPath).canonicalFilePath())
        throw KumiaiError(QStringLiteral("読込先に使用中のデータフォルダは指定できません。"));
    QString organisation;
    const QList<Voucher> vouchers = readSourceVouchers(TDM::ledgerFile(folder), from, to, organisation);
    // The organisations are compared by the trimmed 法人名 of each head table.
    if (organisation != organisationOf(dm.ledger()))
        throw KumiaiError(QStringLiteral("読込先のデータフォルダは別の団体（%1）のものですので、読み込めません。").arg(organisation));

    // One match anywhere refuses the whole load, before anything is saved.
    const QSet<QString> stored = storedVoucherSignatures(dm.ledger(), from, to);
    for (const Voucher& v : vouchers)
        if (stored.contains(voucherSignature(v)))
            throw KumiaiError(QStringLiteral("読込先の伝票番号【%1】（%2）と同じ伝票が既にあります。この期間は読み込み済みですので、二度読み込みはできません。")
                                  .arg(v.SNo)
                                  .arg(v.hizuke.toString(QStringLiteral("yyyy/MM/dd"))));
    qsizetype next = 0;
    int lines = 0;
    saveNewVouchers(dm, [&](Voucher& v) {
        if (next >= vouchers.size())
            return false;
        v = vouchers.at(next++);
        // Only lines with an amount count, so the result is a number of journal lines, not of
        // vouchers or positions.
        lines += int(std::count_if(v.lines.cbegin(), v.lines.cend(), [](const VoucherLine& l) { return l.hasAmount(); }));
        return true;
    });
    return lines;
}

} // namespace kumiai::entry
