#pragma once

#include "core/data/RunState.h"
#include "core/master/ModelChart.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace kumiai {

class TDM;

namespace master {

// Asks the user a Yes/No question; true means go on.
using Confirm = std::function<bool(const QString& question)>;

// One accounting of the register (BUMON): its number, its name (empty = the
// number is not in use) and its aggregation class F1 (null = none, 1 an
// ordinary accounting, 2..5 a subtotal column).
struct Accounting {
    int code = 0;
    QString name;
    QVariant aggregationClass;
};

// The accountings 1..20 in number order.
QList<Accounting> loadAccountings(const TDM& dm);

// On opening the register: the consolidated accounting 0 is named "合　計"
// while it has no name. A view-only session leaves it as it is.
void nameConsolidatedAccounting(TDM& dm);

// Stores the name and aggregation class of accounting 1..20. Under the
// permission mode only an accounting the user may select can be changed.
void storeAccounting(TDM& dm, const Accounting& accounting);

// The number typed into a move box: 1..20, else "設定に間違いがありますので、
// 処理を中断します。".
int parseAccountingNumber(const QString& text);

// Moving, inserting and deleting carry every row of the accountings with
// them: the journal lines (FlgT), the per-accounting charts Mkamoku,
// Mkamoku2 and Mhojokamoku (B_ID) and the register row (name, Path, F1, F2,
// F3). With per-accounting voucher numbers every voucher is then renumbered
// into its accounting's block (n × 10000 + the number within the block).
// Each asks its question through `confirm` first and returns false when the
// user declines; each runs in one transaction. Under the permission mode
// they are refused, since they touch accountings of other users.

// Swaps accountings a and b.
bool swapAccountings(TDM& dm, int a, int b, const Confirm& confirm);
// Opens a free number at accounting c: c..19 move one number up and the
// unused number 20 arrives at c. Refused while accounting 20 is in use.
bool insertAccounting(TDM& dm, int c, const Confirm& confirm);
// Deletes accounting c with its vouchers and amounts; the accountings above
// it move one number down and number 20 becomes unnamed, without class.
bool deleteAccounting(TDM& dm, int c, const Confirm& confirm);

// Whether the data folder's chart of accounts has no line yet: only then is
// a model chart offered.
bool chartIsEmpty(const TDM& dm);

// The register's run button. While the chart is empty it asks
// "雛形科目の選択は間違いないですか。" and copies the chosen model chart; false
// when the user declines (the register stays open). The window then shows
// nextStepMessage() and opens the chart of accounts.
bool runRegister(TDM& dm, ModelChart chart, const Confirm& confirm);
QString nextStepMessage();

// Model-chart editing: the chart dialog works on the model folder while
// TemplateDir names it; the register's cancel clears it.
void beginModelChartEditing(RunState& state, ModelChart chart);
void endModelChartEditing(RunState& state);

} // namespace master
} // namespace kumiai
