/*
 * Stores and recalls voucher templates in the work database. DMemH holds one header (ID, Name) per
 * template, and DMem holds its lines keyed by SNo = template ID, all under GID 0. Template IDs
 * fall in ranges of 10000 per accounting offset, shared by templateId and the filtered header
 * list. Storing a template replaces all its lines in one transaction and keeps the display names
 * beside the codes. loadTemplate can therefore restore a voucher's lines, names included, from
 * DMem alone.
 */
#include "core/entry/VoucherTemplates.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Cp932.h"
#include "core/data/FieldWidth.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/NullableValue.h"

namespace kumiai::entry {

namespace {

// Width of each accounting's ID range: accounting 2 owns IDs 20000 … 29999.
constexpr int TemplateRange = 10000;

// Expects the columns ID and Name, in that order.
QList<TemplateHeader> readHeaders(QSqlQuery query)
{
    QList<TemplateHeader> headers;
    while (query.next())
        headers << TemplateHeader{query.value(0).toInt(), query.value(1).toString()};
    return headers;
}

} // namespace

QList<TemplateHeader> templateHeaders(TDM& dm, std::optional<int> accounting)
{
    const QSqlDatabase work = dm.work();
    // An empty header table first gets the scratch template, so it exists before any list is read.
    if (sql::scalar(work, QStringLiteral("SELECT count(*) FROM \"DMemH\"")).toInt() == 0)
        sql::exec(work, QStringLiteral("INSERT INTO \"DMemH\" (\"GID\", \"ID\", \"Name\") VALUES (0, ?, '一時記憶')"), {ScratchTemplateId});
    if (!accounting)
        return readHeaders(sql::exec(work, QStringLiteral("SELECT \"ID\", coalesce(\"Name\", '') FROM \"DMemH\" WHERE \"GID\" = 0 ORDER BY \"ID\"")));
    // The range is half-open: for accounting 2, ID >= 20000 and ID < 30000. A NULL name reads as
    // empty through coalesce.
    return readHeaders(sql::exec(work, QStringLiteral("SELECT \"ID\", coalesce(\"Name\", '') FROM \"DMemH\" WHERE \"GID\" = 0 AND \"ID\" >= ? "
                                                      "AND \"ID\" < ? ORDER BY \"ID\""),
                                 {*accounting * TemplateRange, (*accounting + 1) * TemplateRange}));
}

int templateId(int typed, int accountingOffset)
{
    // A typed number below 10000 is local to the accounting: 12 with offset 3 gives 30012. A
    // number of 10000 or more, such as 45000, is taken as a full ID.
    return typed < TemplateRange ? typed + accountingOffset * TemplateRange : typed;
}

void storeTemplateHeader(TDM& dm, int id, const QString& name)
{
    dm.state().requireChangeRight();
    // An oversized name is refused before anything is written.
    requireFits(name, 20, QStringLiteral("名称"));
    // Upsert: a new ID gets a header, while an existing one only gets a new name and its lines are
    // untouched.
    sql::exec(dm.work(), QStringLiteral("INSERT INTO \"DMemH\" (\"GID\", \"ID\", \"Name\") VALUES (0, ?, ?) "
                                        "ON CONFLICT (\"GID\", \"ID\") DO UPDATE SET \"Name\" = excluded.\"Name\""),
              {id, name});
}

void deleteTemplate(TDM& dm, int id)
{
    dm.state().requireChangeRight();
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    // Lines and header go together in one transaction.
    sql::exec(work, QStringLiteral("DELETE FROM \"DMem\" WHERE \"GID\" = 0 AND \"SNo\" = ?"), {id});
    sql::exec(work, QStringLiteral("DELETE FROM \"DMemH\" WHERE \"GID\" = 0 AND \"ID\" = ?"), {id});
    transaction.commit();
}

void storeTemplate(TDM& dm, int id, const Voucher& voucher)
{
    dm.state().requireChangeRight();
    // Accounting 0 is stored under a fixed label. Any other accounting stores its name from the
    // selection list, cut to 20 CP932 bytes.
    const QString accountingName = cp932::truncateToBytes(
        voucher.FlgT == 0 ? QStringLiteral("自動按分") : selection::accountingNames(dm).value(voucher.FlgT), 20);
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    // INSERT OR IGNORE keeps an existing header's name. A new ID gets a header with no name, which
    // the header list shows as empty.
    sql::exec(work, QStringLiteral("INSERT OR IGNORE INTO \"DMemH\" (\"GID\", \"ID\") VALUES (0, ?)"), {id});
    // The old lines are cleared first, so a shorter template leaves none of its previous lines
    // behind.
    sql::exec(work, QStringLiteral("DELETE FROM \"DMem\" WHERE \"GID\" = 0 AND \"SNo\" = ?"), {id});
    sql::Statement insert(work, QStringLiteral("INSERT INTO \"DMem\" (\"GID\", \"SNo\", \"Sub_No\", \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", "
                                               "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"tekiyou2\", \"LflgS\", \"RflgS\", \"FlgT\", \"FlgU\", "
                                               "\"FlgV\", \"FlgW\", \"Lkamoku\", \"Rkamoku\", \"LHkamoku\", \"RHkamoku\", \"Bumonmei\") "
                                               "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Only lines with an amount are kept, each at its own position as Sub_No, as journal saving
    // does.
    for (int position = 1; position <= Voucher::MaxLines; ++position) {
        const VoucherLine& l = voucher.line(position);
        if (!l.hasAmount())
            continue;
        // Account names are cut to 40 CP932 bytes and sub-account names to 20, and the accounting
        // name is repeated on every line.
        insert.exec({id, position, textOrNull(l.Lcode), textOrNull(l.Rcode), textOrNull(l.LHcode), textOrNull(l.RHcode),
                     valueOrNull(l.Lkingaku), valueOrNull(l.Rkingaku), textOrNull(l.tekiyou1), textOrNull(l.tekiyou2),
                     valueOrNull(l.LflgS), valueOrNull(l.RflgS), voucher.FlgT, voucher.FlgU ? QVariant(1) : QVariant(),
                     voucher.FlgV ? QVariant(1) : QVariant(), valueOrNull(l.FlgW), textOrNull(cp932::truncateToBytes(l.Lkamoku, 40)),
                     textOrNull(cp932::truncateToBytes(l.Rkamoku, 40)), textOrNull(cp932::truncateToBytes(l.LHkamoku, 20)),
                     textOrNull(cp932::truncateToBytes(l.RHkamoku, 20)), textOrNull(accountingName)});
    }
    transaction.commit();
}

std::array<VoucherLine, Voucher::MaxLines> loadTemplate(const TDM& dm, int id, bool withAmounts)
{
    QSqlQuery q = sql::exec(dm.work(), QStringLiteral("SELECT \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", \"Lkingaku\", \"Rkingaku\", \"tekiyou1\", "
                                                      "\"tekiyou2\", \"LflgS\", \"RflgS\", \"FlgW\", \"Lkamoku\", \"Rkamoku\", \"LHkamoku\", \"RHkamoku\" "
                                                      "FROM \"DMem\" WHERE \"GID\" = 0 AND \"SNo\" = ? ORDER BY \"Sub_No\""),
                            {id});
    // Positions past the stored rows keep default-constructed lines.
    std::array<VoucherLine, Voucher::MaxLines> lines;
    // Rows fill positions 1, 2, … in Sub_No order, so gaps close up: Sub_No 1 and 3 land at
    // positions 1 and 2.
    for (VoucherLine& l : lines) {
        if (!q.next())
            break;
        l.Lcode = q.value(0).toString();
        l.Rcode = q.value(1).toString();
        l.LHcode = q.value(2).toString();
        l.RHcode = q.value(3).toString();
        // Without amounts, Lkingaku and Rkingaku keep their default values while codes, summaries
        // and flags still load.
        if (withAmounts) {
            l.Lkingaku = optionalValue<qint64>(q.value(4));
            l.Rkingaku = optionalValue<qint64>(q.value(5));
        }
        l.tekiyou1 = q.value(6).toString();
        l.tekiyou2 = q.value(7).toString();
        l.LflgS = optionalValue<int>(q.value(8));
        l.RflgS = optionalValue<int>(q.value(9));
        l.FlgW = optionalValue<int>(q.value(10));
        l.Lkamoku = q.value(11).toString();
        l.Rkamoku = q.value(12).toString();
        l.LHkamoku = q.value(13).toString();
        l.RHkamoku = q.value(14).toString();
    }
    return lines;
}

} // namespace kumiai::entry
