#include "core/demo/DemoBooks.h"

#include "core/books/AccountingSelection.h"
#include "core/books/FundChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/demo/DemoFunds.h"
#include "core/demo/DemoRandom.h"
#include "core/entry/EntryChart.h"
#include "core/entry/VoucherStore.h"
#include "core/master/AccountingRegister.h"
#include "core/master/ApportionmentRatios.h"
#include "core/master/ChartSync.h"
#include "core/master/ModelChart.h"
#include "core/totals/BudgetChart.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace kumiai::demo {

namespace {

const QString Withheld = QStringLiteral("20200");
const QString IncomeTax = QStringLiteral("001");
const QString SocialInsurance = QStringLiteral("002");
constexpr qint64 OpeningTax = 30000;
constexpr qint64 OpeningInsurance = 45000;

// What an accounting of the register is for; it decides its vouchers.
enum class Kind { General, Reserve, Mutual, Welfare, Section, Subtotal };

struct RegisterEntry {
    const char* name;
    Kind kind;
    int members;
    const char* reserveAsset = "";  // reserve funds: the asset saved into
    const char* reserveFund = "";   // and the net-assets line that backs it
};

// Accountings 1..20. A subtotal column (aggregation class 2) totals the
// branch accountings after it and takes no vouchers.
const RegisterEntry Register[RunState::MaxAccountingNo] = {
    {"一般会計", Kind::General, 400},
    {"闘争積立金特別会計", Kind::Reserve, 400, "15500", "30200"},
    {"共済会計", Kind::Mutual, 400},
    {"福利厚生特別会計", Kind::Welfare, 400},
    {"会館建設特別会計", Kind::Reserve, 400, "15600", "30300"},
    {"周年事業特別会計", Kind::Reserve, 400, "15700", "30400"},
    {"青年部会計", Kind::Section, 80},
    {"女性部会計", Kind::Section, 120},
    {"支部会計計", Kind::Subtotal, 0},
    {"第一支部会計", Kind::Section, 60},
    {"第二支部会計", Kind::Section, 50},
    {"第三支部会計", Kind::Section, 45},
    {"第四支部会計", Kind::Section, 40},
    {"第五支部会計", Kind::Section, 40},
    {"第六支部会計", Kind::Section, 35},
    {"第七支部会計", Kind::Section, 30},
    {"第八支部会計", Kind::Section, 30},
    {"第九支部会計", Kind::Section, 25},
    {"第十支部会計", Kind::Section, 25},
    {"第十一支部会計", Kind::Section, 20},
};

const RegisterEntry& entryOf(int accounting) { return Register[accounting - 1]; }

// Office costs shared by every accounting: common vouchers split them.
const char* const ApportionedAccounts[] = {"52100", "52410", "52420"};

struct Expense {
    const char* code;
    const char* summary;
    qint64 low, high, step;
};
const Expense OfficeCosts[] = {
    {"52100", "電話代", 2000, 30000, 10},      {"52200", "事務用品", 300, 20000, 10},
    {"52300", "ビラ印刷", 5000, 80000, 100},   {"52500", "交通費", 500, 30000, 10},
    {"52600", "振込手数料", 110, 880, 110},
};
const Expense Activities[] = {
    {"53110", "オルグ活動費", 3000, 60000, 100}, {"53120", "組織対策費", 5000, 100000, 100},
    {"53210", "機関紙印刷", 20000, 150000, 1000}, {"53220", "学習会講師料", 10000, 80000, 1000},
    {"54100", "定期大会会場費", 30000, 200000, 1000}, {"54200", "執行委員会", 3000, 40000, 100},
};
const Expense Receipts[] = {
    {"43100", "物品販売", 1000, 50000, 100}, {"43200", "行事参加費", 2000, 60000, 500}, {"44200", "雑収入", 100, 10000, 10},
};

QString text(const char* s) { return QString::fromUtf8(s); }

// The accountings that take vouchers, in number order.
QList<int> ordinaryAccountings(int count)
{
    QList<int> ordinary;
    for (int a = 1; a <= count; ++a)
        if (entryOf(a).kind != Kind::Subtotal)
            ordinary << a;
    return ordinary;
}

// Accounting 0, the total, is named as opening the register names it, so
// that it has charts of its own.
void nameAccountings(TDM& dm, int count)
{
    master::nameConsolidatedAccounting(dm);
    for (int a = 1; a <= count; ++a)
        master::storeAccounting(dm, {a, text(entryOf(a).name), entryOf(a).kind == Kind::Subtotal ? 2 : 1});
}

// Accounting 1 carries what the others' even shares leave of 100 %.
// Returns the percentages of the apportioned accounts.
QHash<QString, Percentages> setRatios(TDM& dm, const QList<int>& ordinary)
{
    master::ApportionmentRatios ratios = master::ApportionmentRatios::load(dm);
    const int others = static_cast<int>(ordinary.size()) - 1;
    const int share = others > 0 ? std::max(1, 40 / others) : 0;
    QHash<QString, Percentages> apportioned;
    for (qsizetype i = 0; i < ratios.lines().size(); ++i) {
        const QString code = ratios.lines().at(i).line.code;
        if (std::none_of(std::begin(ApportionedAccounts), std::end(ApportionedAccounts), [&](const char* c) { return code == QLatin1String(c); }))
            continue;
        Percentages& percentages = apportioned[code];
        for (int a : ordinary) {
            percentages[static_cast<size_t>(a - 1)] = a == ordinary.first() ? 100 - share * others : share;
            ratios.setPercent(static_cast<int>(i), a, percentages[static_cast<size_t>(a - 1)]);
        }
    }
    ratios.save(dm);
    return apportioned;
}

// Opening balances that balance: cash, two bank accounts, the reserve
// asset of a fund; last month's tax and insurance withheld by the general
// accounting; net assets as the difference, their total on the FlgG 6 line.
// The money is handed to `funds`.
void setOpeningBalances(TDM& dm, const QList<int>& ordinary, qint64 memberScale, DemoFunds& funds, DemoRandom& random)
{
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    const QString account = QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = ? WHERE \"B_ID\" = ? AND \"code\" = ?");
    const QString sub = QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\" = ? WHERE \"B_ID\" = ? AND \"kamoku_CD\" = ? AND \"hojo_CD\" = ?");
    for (int a : ordinary) {
        const RegisterEntry& e = entryOf(a);
        const qint64 scale = e.members * memberScale;
        const qint64 cash = random.amount(100 * scale, 500 * scale, 1000);
        const qint64 main = random.amount(2000 * scale, 8000 * scale, 1000);
        const qint64 post = random.amount(200 * scale, 1000 * scale, 1000);
        const qint64 reserve = *e.reserveAsset ? random.amount(10000 * scale, 30000 * scale, 100000) : 0;
        const qint64 tax = e.kind == Kind::General ? OpeningTax : 0;
        const qint64 insurance = e.kind == Kind::General ? OpeningInsurance : 0;
        const qint64 surplus = cash + main + post + reserve - tax - insurance;
        sql::exec(ledger, account, {cash, a, Cash});
        sql::exec(ledger, account, {main + post, a, Deposit});
        sql::exec(ledger, sub, {main, a, Deposit, MainBank});
        sql::exec(ledger, sub, {post, a, Deposit, PostBank});
        funds.deposit(a, Holding::Cash, cash);
        funds.deposit(a, Holding::MainBank, main);
        funds.deposit(a, Holding::PostBank, post);
        if (reserve != 0) {
            sql::exec(ledger, account, {reserve, a, text(e.reserveAsset)});
            sql::exec(ledger, account, {reserve, a, text(e.reserveFund)});
        }
        if (tax + insurance != 0) {
            sql::exec(ledger, account, {tax + insurance, a, Withheld});
            sql::exec(ledger, sub, {tax, a, Withheld, IncomeTax});
            sql::exec(ledger, sub, {insurance, a, Withheld, SocialInsurance});
        }
        sql::exec(ledger, account, {surplus - reserve, a, QStringLiteral("30500")});
        sql::exec(ledger, account, {surplus, a, QStringLiteral("39000")});
    }
    transaction.commit();
}

// Budgets of the fund statement's income and expenditure lines: what the
// year brought, give or take a tenth, in thousands of yen.
void setBudgets(TDM& dm, const QHash<QPair<int, QString>, qint64>& results, DemoRandom& random)
{
    const QSqlDatabase ledger = dm.ledger();
    // The posting lines of receipts and payments take budgets, by code.
    QMultiHash<QString, int> budgeted;
    for (const books::FundLine& line : books::fundLines(ledger))
        if (line.flags.isPosting() && line.flags.inIncomeAndExpenditure())
            budgeted.insert(line.code, line.sNo.value_or(0));
    sql::Transaction transaction(ledger);
    sql::Statement update(ledger, QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = ?, \"予算\" = ? WHERE \"B_ID\" = ? AND \"SNo\" = ?"));
    // A hash's order changes from run to run; the draws must not, or one
    // seed would give other budgets each time.
    QList<QPair<int, QString>> lines = results.keys();
    std::sort(lines.begin(), lines.end());
    QSet<int> accountings;
    QList<qint64> budgets;
    for (const auto& line : lines) {
        const qint64 budget = results.value(line) * random.between(90, 110) / 100 / 1000 * 1000;
        for (const int sNo : budgeted.values(line.second))
            update.exec({budget, budget, line.first, sNo});
        accountings.insert(line.first);
        budgets << budget;
    }
    // Next year's draft: this year's budget, give or take a twentieth (drawn
    // after this year's, which stay what one seed always gave).
    sql::Statement nextYear(ledger, QStringLiteral("UPDATE \"Mkamoku2\" SET \"次年度予算\" = ? WHERE \"B_ID\" = ? AND \"SNo\" = ?"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 next = budgets[i] * random.between(95, 105) / 100 / 1000 * 1000;
        for (const int sNo : budgeted.values(lines[i].second))
            nextYear.exec({next, lines[i].first, sNo});
    }
    transaction.commit();
    // Headings and totals as the budget window leaves them.
    for (const int accounting : accountings)
        totals::recomputeBudget(dm, accounting);
}

// The year's vouchers, produced day by day as the batch save asks for them:
// fixed monthly business first, then everyday vouchers until the day's
// share of the wanted lines is reached. No voucher pays out more cash or
// bank money than its accounting holds: a payment short of cash draws on
// the main bank account first; an everyday payment that cannot be met
// becomes a receipt, fixed business that cannot be met waits a month.
class YearOfVouchers {
public:
    YearOfVouchers(const TDM& dm, const DemoOptions& options, const QList<int>& ordinary, qint64 memberScale, DemoFunds& funds,
                   DemoRandom& random, Progress& progress)
        : chart_(entry::EntryChart::load(dm.ledger(), 0)), options_(options), ordinary_(ordinary), memberScale_(memberScale),
          funds_(funds), random_(random), progress_(progress),
          days_(static_cast<int>(options.fiscalStart.daysTo(options.fiscalStart.addYears(1))))
    {
        progress_.setRange(options.lines);
    }

    bool next(entry::Voucher& voucher)
    {
        while (pending_.empty() && day_ < days_)
            produceDay(day_++);
        if (pending_.empty())
            return false;
        voucher = std::move(pending_.front());
        pending_.pop_front();
        return true;
    }

    // Income and expenditure per accounting and account, for the budgets.
    const QHash<QPair<int, QString>, qint64>& results() const { return results_; }

private:
    struct Side {
        QString code, sub;
        std::optional<qint64> amount;
    };

    // The most the shared office and the payroll cost in a month.
    static constexpr qint64 MonthlyCommonCosts = 180000 + 40000;
    static constexpr qint64 Payroll = 620000;

    entry::Voucher& begin(int accounting, const QDate& date)
    {
        entry::Voucher& v = pending_.emplace_back();
        v.FlgT = accounting;
        v.hizuke = date;
        position_ = 0;
        return v;
    }

    // Adds a line to the voucher begun last; either side may be missing on
    // a compound voucher.
    void line(const Side& debit, const Side& credit, const QString& summary)
    {
        entry::Voucher& v = pending_.back();
        entry::VoucherLine& l = v.line(++position_);
        l.Lcode = debit.code;
        l.LHcode = debit.sub;
        l.Lkingaku = debit.amount;
        l.Rcode = credit.code;
        l.RHcode = credit.sub;
        l.Rkingaku = credit.amount;
        l.tekiyou1 = summary;
        if (debit.amount)
            l.LflgS = chart_.taxDefault(debit.code);
        if (credit.amount)
            l.RflgS = chart_.taxDefault(credit.code);
        ++produced_;
        count(v.FlgT, debit);
        count(v.FlgT, credit);
        funds_.post(v.FlgT, debit.code, debit.sub, debit.amount, credit.code, credit.sub, credit.amount);
    }

    void simple(int accounting, const QDate& date, const Side& debit, const Side& credit, const QString& summary)
    {
        begin(accounting, date);
        line(debit, credit, summary);
    }

    void count(int accounting, const Side& side)
    {
        if (!side.amount || !(side.code.startsWith(QLatin1Char('4')) || side.code.startsWith(QLatin1Char('5'))))
            return;
        if (accounting != 0) {
            results_[{accounting, side.code}] += *side.amount;
            return;
        }
        // A common line: each ordinary accounting budgets its share.
        for (int a : ordinary_)
            results_[{a, side.code}] += *side.amount / static_cast<qint64>(ordinary_.size());
    }

    static Side account(const QString& code, qint64 amount, const QString& sub = {}) { return {code, sub, amount}; }
    static Side account(const char* code, qint64 amount, const QString& sub = {}) { return {text(code), sub, amount}; }

    QString month(const QDate& date, const char* what) const { return QStringLiteral("%1月分").arg(date.month()) + text(what); }

    qint64 membership(int accounting) const { return entryOf(accounting).members * memberScale_; }

    // Bank money that everyday spending leaves alone: the accounting's
    // share of the shared office costs of the months left and, for the
    // general accounting, the tax and insurance withheld and a payroll,
    // which fall due before the next dues come in.
    qint64 keptBack(int accounting, const QDate& date) const
    {
        const QDate end = options_.fiscalStart.addYears(1);
        const qint64 monthsLeft = (end.year() - date.year()) * 12 + end.month() - date.month();
        qint64 kept = 0;
        for (const auto& [bearer, share] : funds_.bearers(0, QStringLiteral("52410"), Deposit, MonthlyCommonCosts))
            kept += bearer == accounting ? monthsLeft * share : 0;
        if (accounting == ordinary_.first())
            kept += withheld_.first + withheld_.second + Payroll;
        return kept;
    }

    // Whether every accounting that bears a payment of `amount` out of
    // `from` (cash or the main bank account) on a line against `code` can
    // pay its part, moving money between its cash and its main bank account
    // first where that is short. Everyday spending leaves keptBack() in the
    // bank.
    bool affordable(int accounting, const QDate& date, Holding from, const QString& code, qint64 amount, bool everyday)
    {
        const Holding other = from == Holding::Cash ? Holding::MainBank : Holding::Cash;
        const auto bearers = funds_.bearers(accounting, code, from == Holding::Cash ? Cash : Deposit, amount);
        for (const auto& [bearer, share] : bearers) {
            const qint64 shortfall = share - funds_.held(bearer, from);
            if (shortfall <= 0)
                continue;
            const qint64 spare = funds_.held(bearer, other) - (everyday && other == Holding::MainBank ? keptBack(bearer, date) : 0);
            // A treasurer moves round sums, some to spare where there is.
            const qint64 transfer = std::min(spare, (shortfall + 99999) / 100000 * 100000);
            if (transfer < shortfall)
                return false;
            if (from == Holding::Cash)
                simple(bearer, date, account(Cash, transfer), account(Deposit, transfer, MainBank), QStringLiteral("預金引出"));
            else
                simple(bearer, date, account(Deposit, transfer, MainBank), account(Cash, transfer), QStringLiteral("預金預入"));
        }
        return true;
    }

    void produceDay(int day)
    {
        const QDate date = options_.fiscalStart.addDays(day);
        if (date.day() == 10)
            payWithheld(date);
        if (date.day() == 25) {
            for (int a : ordinary_)
                monthlyBusiness(a, date);
        }
        if (date.day() == 27)
            commonCosts(date);
        if ((date.month() == 9 || date.month() == 3) && date.day() == 20) {
            for (int a : ordinary_) {
                const qint64 interest = random_.amount(10, 2000, 1);
                simple(a, date, account(Deposit, interest, PostBank), account("44100", interest), QStringLiteral("普通預金利息"));
            }
        }
        const qint64 target = options_.lines * (day + 1) / days_;
        while (produced_ < target)
            everyday(date);
        if (day == days_ - 1)
            yearEnd(date);
        progress_.setPosition(std::min(produced_, options_.lines));
    }

    // Last month's tax and insurance withheld go to the tax office and the
    // insurer on the 10th.
    void payWithheld(const QDate& date)
    {
        const qint64 total = withheld_.first + withheld_.second;
        if (total == 0 || !affordable(ordinary_.first(), date, Holding::MainBank, Withheld, total, false))
            return;
        begin(ordinary_.first(), date);
        line(account(Withheld, withheld_.first, IncomeTax), account(Deposit, withheld_.first, MainBank), QStringLiteral("源泉所得税納付"));
        line(account(Withheld, withheld_.second, SocialInsurance), account(Deposit, withheld_.second, MainBank), QStringLiteral("社会保険料納付"));
        withheld_ = {0, 0};
    }

    // A fixed payment out of the main bank account, when it can be met.
    void payFromBank(int a, const QDate& date, const char* code, qint64 amount, const QString& summary)
    {
        if (affordable(a, date, Holding::MainBank, text(code), amount, false))
            simple(a, date, account(code, amount), account(Deposit, amount, MainBank), summary);
    }

    void monthlyBusiness(int a, const QDate& date)
    {
        const RegisterEntry& e = entryOf(a);
        const qint64 members = membership(a) - random_.between(0, membership(a) / 20);
        switch (e.kind) {
        case Kind::General: {
            simple(a, date, account(Deposit, members * 3000, MainBank), account("41100", members * 3000), month(date, "組合費"));
            // Wages: tax and the employee's insurance withheld (a compound
            // line), the union's own insurance share owed with them; both
            // insurance halves go to the insurer with the tax on the 10th.
            const qint64 gross = random_.amount(580000, Payroll, 1000);
            const qint64 tax = gross / 20 / 10 * 10;
            const qint64 insurance = gross * 15 / 100 / 10 * 10;
            if (affordable(a, date, Holding::MainBank, text("51100"), gross - tax - insurance, false)) {
                begin(a, date);
                line(account("51100", gross), account(Deposit, gross - tax - insurance, MainBank), month(date, "書記給与"));
                line({}, account(Withheld, tax, IncomeTax), QStringLiteral("源泉所得税預り"));
                line({}, account(Withheld, insurance, SocialInsurance), QStringLiteral("社会保険料預り"));
                line(account("51300", insurance), account(Withheld, insurance, SocialInsurance), QStringLiteral("社会保険料事業主負担"));
                withheld_.first += tax;
                withheld_.second += 2 * insurance;
            }
            payFromBank(a, date, "55100", members * 600, month(date, "上部団体会費"));
            for (int other : ordinary_)
                if (entryOf(other).kind == Kind::Reserve)
                    payFromBank(a, date, "56100", members * 300, text(entryOf(other).name).left(6) + QStringLiteral("へ繰入"));
            break;
        }
        case Kind::Reserve: {
            const qint64 amount = members * 300;
            simple(a, date, account(Deposit, amount, MainBank), account("45100", amount), QStringLiteral("一般会計より繰入"));
            simple(a, date, account(e.reserveAsset, amount), account(Deposit, amount, MainBank), month(date, "積立"));
            break;
        }
        case Kind::Mutual:
            simple(a, date, account(Deposit, members * 500, MainBank), account("42100", members * 500), month(date, "共済会費"));
            break;
        case Kind::Welfare:
        case Kind::Section:
            simple(a, date, account(Deposit, members * 200, MainBank), account("41200", members * 200), month(date, "特別組合費"));
            break;
        case Kind::Subtotal:
            break;
        }
    }

    // Rent and utilities of the shared office, split over the accountings.
    void commonCosts(const QDate& date)
    {
        payFromBank(0, date, "52410", 180000, month(date, "事務所家賃"));
        payFromBank(0, date, "52420", random_.amount(15000, 40000, 1), month(date, "水道光熱費"));
    }

    // Everyday business: three vouchers in four go to the general accounting.
    void everyday(const QDate& date)
    {
        const int a = random_.chance(75) ? ordinary_.first() : ordinary_.at(random_.between(0, ordinary_.size() - 1));
        const int kind = static_cast<int>(random_.between(0, 99));
        if (kind < 30)
            pay(a, date, random_.pick(OfficeCosts), random_.chance(3));
        else if (kind < 50)
            pay(a, date, random_.pick(Activities), false);
        else if (kind < 58) {
            const qint64 amount = random_.amount(50000, 300000, 10000);
            if (funds_.held(a, Holding::MainBank) - keptBack(a, date) < amount)
                return receive(a, date);
            simple(a, date, account(Cash, amount), account(Deposit, amount, MainBank), QStringLiteral("預金引出"));
        } else if (kind < 70) {
            // Several receipts of a meeting on one voucher.
            QList<QPair<const Expense*, qint64>> receipts(random_.between(2, 5));
            qint64 total = 0;
            for (auto& [e, amount] : receipts) {
                e = &random_.pick(Activities);
                amount = random_.amount(e->low, e->high, e->step);
                total += amount;
            }
            if (!affordable(a, date, Holding::Cash, text(receipts.first().first->code), total, true))
                return receive(a, date);
            begin(a, date);
            for (const auto& [e, amount] : receipts)
                line(account(e->code, amount), account(Cash, amount), text(e->summary));
        } else if (kind < 78) {
            // A travel settlement: two costs against one payment.
            const qint64 fare = random_.amount(1000, 30000, 10);
            const qint64 stay = random_.amount(5000, 15000, 100);
            if (!affordable(a, date, Holding::Cash, text("52500"), fare + stay, true))
                return receive(a, date);
            begin(a, date);
            line(account("52500", fare), {}, QStringLiteral("出張旅費"));
            line(account("52500", stay), {}, QStringLiteral("宿泊費"));
            line({}, account(Cash, fare + stay), QStringLiteral("出張精算"));
        } else if (kind < 88) {
            receive(a, date);
        } else if (kind < 94 && entryOf(a).kind == Kind::Mutual) {
            const qint64 amount = random_.amount(10000, 100000, 10000);
            if (!affordable(a, date, Holding::Cash, text("53310"), amount, true))
                return receive(a, date);
            simple(a, date, account("53310", amount), account(Cash, amount), QStringLiteral("慶弔給付金"));
        } else if (kind < 97) {
            const qint64 amount = random_.amount(3000, 30000, 10);
            if (!affordable(0, date, Holding::Cash, text("52100"), amount, true))
                return receive(a, date);
            simple(0, date, account("52100", amount), account(Cash, amount), QStringLiteral("共用電話代"));
        } else {
            pay(a, date, random_.pick(OfficeCosts), true);
        }
    }

    void receive(int a, const QDate& date)
    {
        const Expense& r = random_.pick(Receipts);
        const qint64 amount = random_.amount(r.low, r.high, r.step);
        simple(a, date, account(Cash, amount), account(r.code, amount), text(r.summary));
    }

    void pay(int a, const QDate& date, const Expense& e, bool unsettled)
    {
        const qint64 amount = random_.amount(e.low, e.high, e.step);
        if (!affordable(a, date, Holding::Cash, text(e.code), amount, true))
            return receive(a, date);
        simple(a, date, account(e.code, amount), account(Cash, amount), text(e.summary));
        pending_.back().FlgV = unsettled;
    }

    // Adjusting vouchers of the closing: the retirement provision and the
    // utilities of the last month, still unpaid.
    void yearEnd(const QDate& date)
    {
        const int a = ordinary_.first();
        simple(a, date, account("51400", 200000), account("25200", 200000), QStringLiteral("退職給与引当金繰入"));
        pending_.back().FlgU = true;
        const qint64 utilities = random_.amount(15000, 40000, 1);
        simple(a, date, account("52420", utilities), account("20100", utilities), QStringLiteral("水道光熱費未払計上"));
        pending_.back().FlgU = true;
    }

    const entry::EntryChart chart_;
    const DemoOptions& options_;
    const QList<int>& ordinary_;
    const qint64 memberScale_;
    DemoFunds& funds_;
    DemoRandom& random_;
    Progress& progress_;
    const int days_;
    int day_ = 0;
    int position_ = 0;
    qint64 produced_ = 0;
    // Tax and insurance withheld, to be paid on the 10th: the opening
    // balance of the general accounting at first.
    QPair<qint64, qint64> withheld_{OpeningTax, OpeningInsurance};
    std::deque<entry::Voucher> pending_;
    QHash<QPair<int, QString>, qint64> results_;
};

// A busier journal is a larger union: the register's membership grows with
// the wanted lines, so that dues keep up with the everyday spending.
constexpr qint64 LinesPerMemberStep = 500;
qint64 membershipScale(qint64 lines) { return std::max<qint64>(1, lines / LinesPerMemberStep); }

// Voucher-number blocks hold 9,999 vouchers per accounting; books larger
// than a union's year use one running number.
constexpr qint64 LargestBlockedBooks = 30000;

void setHeader(TDM& dm, const DemoOptions& options)
{
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"head\" SET \"会計期首\" = ?, \"自期日\" = ?, \"至期日\" = ?, \"PM1\" = ?"),
              {options.fiscalStart.toString(Qt::ISODate), options.fiscalStart.toString(Qt::ISODate),
               options.fiscalStart.addYears(1).addDays(-1).toString(Qt::ISODate), options.lines <= LargestBlockedBooks ? 1 : 0});
}

} // namespace

void BuildDemoBooks(TDM& dm, const DemoOptions& requested, Progress& progress)
{
    DemoOptions options = requested;
    if (!options.fiscalStart.isValid())
        options.fiscalStart = TDM::defaultFiscalStart(QDate::currentDate());
    if (options.accountings < 1 || options.accountings > RunState::MaxAccountingNo || options.lines < 1)
        throw KumiaiError(QStringLiteral("会計の数は 1～%1、行数は 1 以上で指定してください。").arg(RunState::MaxAccountingNo));
    dm.state().requireChangeRight();
    if (!master::chartIsEmpty(dm))
        throw KumiaiError(QStringLiteral("このデータフォルダには既に科目が登録されていますので、サンプルデータを作成できません。"));

    setHeader(dm, options);
    master::FillChartFromModel(dm, master::ModelChart::Standard);
    nameAccountings(dm, options.accountings);
    master::SynchroniseAccountingCharts(dm.ledger(), master::SubAccountNaming::Common);
    // The register is read into the run state by Init, the header (fiscal
    // start, numbering) by selecting an accounting, as before voucher entry.
    dm.Init();
    const QList<int> ordinary = ordinaryAccountings(options.accountings);
    selection::commitSelection(dm, ordinary.first(), text(entryOf(ordinary.first()).name));

    DemoRandom random(options.seed);
    DemoFunds funds(setRatios(dm, ordinary), ordinary);
    const qint64 scale = membershipScale(options.lines);
    setOpeningBalances(dm, ordinary, scale, funds, random);
    YearOfVouchers year(dm, options, ordinary, scale, funds, random, progress);
    entry::saveNewVouchers(dm, [&](entry::Voucher& voucher) { return year.next(voucher); });
    setBudgets(dm, year.results(), random);
}

} // namespace kumiai::demo
