/*
 * Runs the new-year update. It checks the target path and the closing date under the header lock,
 * then an Update does all the work in a hidden staging folder beside the target: the copy, its
 * integrity check, the roll-over of each accounting, voucher renumbering and the advance of the
 * header dates. Only after that is the folder renamed into place and the home database's data path
 * and path records switched. Update::enter records the current step and accounting, so the catch
 * in run can name the step that failed, and moves the progress bar on. A lock file inside each
 * staging folder marks it as owned by a live run; leftover folders whose lock can be taken are
 * deleted first.
 */
#include "core/app/NewYear.h"

#include "core/app/DataPath.h"
#include "core/app/HeaderSettings.h"
#include "core/app/PathRecords.h"
#include "core/books/AccountingSelection.h"
#include "core/data/DatabaseCopy.h"
#include "core/data/HeaderEditLock.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TCalc1.h"
#include "core/totals/YearEndRollOver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

namespace kumiai::newyear {

namespace {

const QString BadName = QStringLiteral("データパス名に誤りがありますので、訂正してください。");
const QString Exists = QStringLiteral("同名のデータフォルダが既に存在しますので、実行できません。");
const QString ForbiddenCharacters = QStringLiteral("*;<>?");
// Temporary folders are named "." + the target's name + this + a unique
// part, and hold this lock file while their run lives.
const QString StagingMark = QStringLiteral(".kumiai-new-");
const QString OwnerLock = QStringLiteral("new-year.lock");

// The temporary folders of runs that were killed: their owner's lock is
// free (a lock of another PC is never taken for free).
void removeAbandonedFolders(const QString& parent)
{
    // Staging names start with "." so they need QDir::Hidden to be listed. Folders without the
    // mark are never touched.
    for (const QString& name : QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(QLatin1Char('.')) || !name.contains(StagingMark))
            continue;
        const QString folder = QDir(parent).filePath(name);
        QLockFile owner(QDir(folder).filePath(OwnerLock));
        // With a stale time of 0, a lock is not given up because of its age, so tryLock succeeds
        // only when no live holder is found.
        owner.setStaleLockTime(0);
        // tryLock(0) does not wait: a folder whose lock is held, by a running update, is left
        // alone.
        if (owner.tryLock(0)) {
            owner.unlock();
            QDir(folder).removeRecursively();
        }
    }
}

// Used only for the failure message. The accounting number appears only for the roll-over step.
QString stepName(Step step, int accounting)
{
    switch (step) {
    case Step::Copy:
        return QStringLiteral("データのコピー");
    case Step::IntegrityCheck:
        return QStringLiteral("コピーの検査");
    case Step::RollOver:
        return QStringLiteral("会計%1の繰越処理").arg(accounting);
    case Step::Renumber:
        return QStringLiteral("伝票の削除と番号の振り直し");
    case Step::Switch:
        return QStringLiteral("新しいデータフォルダへの切り替え");
    }
    return {};
}

// The label of the new year's path record: the folder's name.
QString recordLabel(const QString& target) { return QFileInfo(target).fileName() + QStringLiteral(" 年度会計"); }

// SHA-256 over the whole file. A file that cannot be opened or read throws, so a failed read is
// never compared as a hash.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw KumiaiError(QStringLiteral("ファイル「%1」を読めません。").arg(path));
    return hash.result();
}

// The files of the data folder other than the ledger (copied through
// SQLite), its journal and the header lock this update holds.
QStringList plainFiles(const QString& folder)
{
    // The ledger is skipped because backupTo copies it. Its journal belongs to the live ledger.
    // The header lock is held by this run and must not appear in the new folder.
    const QString ledger = QFileInfo(TDM::ledgerFile(folder)).fileName();
    const QStringList skipped{ledger, ledger + QStringLiteral("-journal"), QFileInfo(HeaderEditLock::lockFile(folder)).fileName()};
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!skipped.contains(name))
            files << name;
    return files;
}

// What one run goes through, so that a failure can say which step failed.
class Update {
public:
    Update(TDM& dm, const QString& target, const QDate& closingDate, Progress& progress, const BeforeStep& beforeStep)
        : dm_(dm), target_(target), closing_(closingDate), progress_(progress), beforeStep_(beforeStep)
    {
        // The staging folder lies in the target's parent, so the final rename only changes the
        // name. The UUID keeps two runs for the same target apart; for example, target /d/next
        // gives /d/.next.kumiai-new-<uuid>.
        staging_ = QDir(QFileInfo(target).absolutePath())
                       .filePath(QStringLiteral(".") + QFileInfo(target).fileName() + StagingMark
                                 + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }

    Result run()
    {
        const QString source = dm_.state().DataPath;
        const QStringList files = plainFiles(source);
        // Each setPosition is one tick: Copy, one per file, IntegrityCheck, MaxAccountingNo + 1
        // roll-overs, Renumber, Switch and the final tick. For example, with 3 files and
        // MaxAccountingNo 2 the positions run 0…10, and the last one equals this range, 3 + 2 + 5.
        progress_.setRange(files.size() + RunState::MaxAccountingNo + 5);
        // The cleanup runs before this run's own folder exists, so it can never remove it.
        removeAbandonedFolders(QFileInfo(staging_).absolutePath());
        try {
            copy(source, files);
            Result result = rollOver();
            switchTo(result);
            return result;
        } catch (const KumiaiError& e) {
            // Destroying the QLockFile releases the lock before the folder, lock file included, is
            // removed.
            owner_.reset();
            QDir(staging_).removeRecursively();
            // A failure in any step leaves the original folder untouched, but the selected
            // accounting's report header is rebuilt from the current books.
            restoreSelection();
            throw KumiaiError(QStringLiteral("新年度更新処理の%1に失敗しました。元のデータフォルダは変更されていません。\n%2")
                                  .arg(stepName(step_, accounting_), e.message()),
                              e.detail());
        }
    }

private:
    // The roll-over went through the shared work tables: the selected
    // accounting's report header is made from the current books again.
    void restoreSelection()
    {
        const RunState& state = dm_.state();
        // -1 means no accounting is selected, so there is nothing to rebuild.
        if (state.CurrentAccountingNo < 0)
            return;
        try {
            selection::commitSelection(dm_, state.CurrentAccountingNo, state.CurrentAccountingName);
        } catch (const KumiaiError&) {
            // The failure being reported matters more.
        }
    }

    void enter(Step step, int accounting = -1)
    {
        step_ = step;
        accounting_ = accounting;
        // position_ is post-incremented, so each step ticks before its work. beforeStep_ runs
        // after step_ is set, so a throw from it is reported as that step.
        progress_.setPosition(position_++);
        if (beforeStep_)
            beforeStep_(step, accounting);
    }

    void copy(const QString& source, const QStringList& files)
    {
        enter(Step::Copy);
        if (!QDir().mkdir(staging_))
            throw KumiaiError(QStringLiteral("フォルダ「%1」を作成できません。").arg(staging_));
        // The lock is taken before any data is copied in, so a concurrent run's cleanup sees the
        // folder as live.
        owner_ = std::make_unique<QLockFile>(QDir(staging_).filePath(OwnerLock));
        if (!owner_->tryLock(0))
            throw KumiaiError(QStringLiteral("フォルダ「%1」を作成できません。").arg(staging_));
        sql::backupTo(dm_.ledger(), TDM::ledgerFile(staging_));
        for (const QString& name : files) {
            const QString from = QDir(source).filePath(name), to = QDir(staging_).filePath(name);
            // Each copy is compared by hash with its source. A failed copy or a mismatch throws,
            // and run's catch removes the staging folder.
            if (!QFile::copy(from, to) || fileHash(from) != fileHash(to))
                throw KumiaiError(QStringLiteral("ファイル「%1」をコピーできませんでした。").arg(name));
            progress_.setPosition(position_++);
        }
        enter(Step::IntegrityCheck);
        // A non-empty text means the check found a problem; that text becomes the error's detail.
        const QString problem = sql::integrityProblem(TDM::ledgerFile(staging_), QStringLiteral("head"));
        if (!problem.isEmpty())
            throw KumiaiError(QStringLiteral("コピーした元帳の検査に失敗しました。"), problem);
    }

    // The roll-over on books of their own opened on the copy; they are
    // closed again before the copy is moved into place.
    Result rollOver()
    {
        // A second TDM, so dm_ keeps working on the old folder throughout. The state is copied and
        // its DataPath redirected before ConnectDatabases, so the copy's connections open the
        // staging ledger.
        TDM copy(dm_.state().ProgramDir);
        copy.OpenHome();
        copy.state() = dm_.state();
        copy.state().DataPath = staging_;
        copy.ConnectDatabases();
        const QDate fiscalStart = header::storedFiscalStart(copy.ledger());
        // Accountings 0 through MaxAccountingNo inclusive, which is MaxAccountingNo + 1
        // roll-overs, the count stored in result.accountings.
        for (int accounting = 0; accounting <= RunState::MaxAccountingNo; ++accounting) {
            enter(Step::RollOver, accounting);
            totals::RollOverAccounting(copy, accounting, fiscalStart, closing_);
        }
        enter(Step::Renumber);
        Result result;
        result.folder = target_;
        result.fiscalStart = fiscalStart.addYears(1);
        result.accountings = RunState::MaxAccountingNo + 1;
        // Counting before and after CalcB2 gives the removed lines. For example, 1200 lines before
        // and 300 after means 900 removed and 300 kept.
        const qint64 lines = sql::scalar(copy.ledger(), QStringLiteral("SELECT count(*) FROM \"denpyou1\"")).toLongLong();
        totals::TCalc1::CalcB2(copy, closing_);
        result.vouchersKept = sql::scalar(copy.ledger(), QStringLiteral("SELECT count(*) FROM \"denpyou1\"")).toLongLong();
        result.vouchersRemoved = lines - result.vouchersKept;
        // The fiscal start and the report period are set together. A new start on the 1st of a
        // month gives a period ending on the last day of the month before, one year later.
        sql::exec(copy.ledger(), QStringLiteral("UPDATE \"head\" SET \"会計期首\" = ?, \"自期日\" = ?, \"至期日\" = ?"),
                  {result.fiscalStart.toString(Qt::ISODate), result.fiscalStart.toString(Qt::ISODate),
                   result.fiscalStart.addYears(1).addDays(-1).toString(Qt::ISODate)});
        return result;
    }

    // The home changes are committed only after the rename succeeded, and
    // the rename is undone when the commit fails.
    void switchTo(const Result& result)
    {
        enter(Step::Switch);
        const QString stored = datapath::storedForm(dm_.state().ProgramDir, target_);
        {
            sql::Transaction transaction(dm_.home());
            // The home changes stay uncommitted until the rename has succeeded.
            sql::exec(dm_.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PathName1\" = ?"), {stored});
            pathrecords::append(dm_.home(), recordLabel(target_), stored);
            // Releasing the lock deletes its file, so the renamed folder does not carry the
            // staging lock.
            owner_.reset();
            // If the rename fails, the throw leaves the transaction uncommitted, and the catch in
            // run removes the staging folder.
            if (!QDir().rename(staging_, target_))
                throw KumiaiError(QStringLiteral("フォルダ「%1」を「%2」に移せません。").arg(staging_, target_));
            try {
                transaction.commit();
            } catch (const KumiaiError&) {
                // Moving the folder back keeps the target absent, and lets the catch in run remove
                // the staging folder. The result of this rename is not checked.
                QDir().rename(target_, staging_);
                throw;
            }
        }
        progress_.setPosition(position_++);
        // The live state moves to the new folder only after the commit. No accounting is selected
        // there until the user picks one.
        dm_.state().DataPath = result.folder;
        dm_.state().CurrentAccountingNo = -1;
        dm_.ConnectDatabases();
    }

    TDM& dm_;
    QString target_;
    QDate closing_;
    Progress& progress_;
    // progress_ and beforeStep_ are references to run's parameters, which outlive the Update.
    const BeforeStep& beforeStep_;
    QString staging_;
    std::unique_ptr<QLockFile> owner_;
    Step step_ = Step::Copy;
    int accounting_ = -1;
    // The next progress position to set.
    qint64 position_ = 0;
};

} // namespace

// The last day of the fiscal year: the start plus one year, minus one day.
QDate proposedClosingDate(const QDate& fiscalStart) { return fiscalStart.addYears(1).addDays(-1); }

QString checkTarget(const TDM& dm, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || std::any_of(ForbiddenCharacters.begin(), ForbiddenCharacters.end(), [&](QChar c) { return text.contains(c); }))
        throw KumiaiError(BadName);
    // ".." is looked for in the '/'-split text before cleanPath, which would fold it away; for
    // example, "/a/b/../c" is refused.
    if (QDir::isRelativePath(text) || text.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        throw KumiaiError(BadName, QStringLiteral("新年度のデータパス名は「..」を含まない絶対パスで入れてください。"));
    const QString target = QDir::cleanPath(text);
    if (QFileInfo::exists(target))
        throw KumiaiError(Exists);
    const QString current = QDir::cleanPath(dm.state().DataPath);
    // The trailing '/' keeps a sibling such as "/d/2007b" from counting as inside "/d/2007". A
    // target equal to the current folder already failed the existence check.
    if (target.startsWith(current + QLatin1Char('/')))
        throw KumiaiError(BadName, QStringLiteral("新年度のデータフォルダは前年度のフォルダの外に作ってください。"));
    const QFileInfo parent(QFileInfo(target).absolutePath());
    if (!parent.isDir() || !parent.isWritable())
        throw KumiaiError(BadName, QStringLiteral("フォルダ「%1」がないか、書き込めません。").arg(parent.filePath()));
    // Only the widths matter here, so the record's No is 0.
    pathrecords::requireFits({0, recordLabel(target), datapath::storedForm(dm.state().ProgramDir, target)});
    return target;
}

void checkClosingDate(const TDM& dm, const QDate& fiscalStart, const QDate& closingDate)
{
    const QDate nextStart = fiscalStart.addYears(1);
    // Accepted dates run from fiscalStart up to, but not including, the next start.
    if (!closingDate.isValid() || closingDate < fiscalStart || closingDate >= nextStart)
        throw KumiaiError(QStringLiteral("会計期末期日は、会計期首 %1 から %2 までの日付にしてください。")
                              .arg(fiscalStart.toString(QStringLiteral("yyyy/MM/dd")), nextStart.addDays(-1).toString(QStringLiteral("yyyy/MM/dd"))));
    // Vouchers dated exactly on the closing date, or on or after the next start, are not counted;
    // only those strictly between the two refuse the run.
    const qint64 between = sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE \"hizuke\" > ? AND \"hizuke\" < ?"),
                                       {closingDate.toString(Qt::ISODate), nextStart.toString(Qt::ISODate)})
                               .toLongLong();
    if (between > 0)
        throw KumiaiError(QStringLiteral("会計期末期日 %1 の後、新年度の会計期首 %2 より前の日付の伝票が %3 行あるため、実行できません。"
                                         "会計期末期日を確かめてください。")
                              .arg(closingDate.toString(QStringLiteral("yyyy/MM/dd")), nextStart.toString(QStringLiteral("yyyy/MM/dd")))
                              .arg(between));
}

Result run(TDM& dm, const QString& typedTarget, const QDate& closingDate, Progress& progress, const BeforeStep& beforeStep)
{
    // The rights and all-accountings checks come first. The header lock then lives until run
    // returns, and the closing date is checked under it against the ledger's stored fiscal start.
    dm.state().requireChangeRight();
    for (int accounting = 0; accounting <= RunState::MaxAccountingNo; ++accounting)
        if (!selection::mayOpen(dm.state(), accounting))
            throw KumiaiError(QStringLiteral("すべての会計を選択できる利用者でなければ、新年度更新処理は実行できません。"));
    const QString target = checkTarget(dm, typedTarget);
    const std::unique_ptr<HeaderEditLock> lock = dm.chkhead();
    checkClosingDate(dm, header::storedFiscalStart(dm.ledger()), closingDate);
    return Update(dm, target, closingDate, progress, beforeStep).run();
}

} // namespace kumiai::newyear
