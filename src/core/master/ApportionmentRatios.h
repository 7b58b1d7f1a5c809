#pragma once

#include "core/books/AccountLine.h"
#include "core/data/CsvFormat.h"
#include "core/data/RunState.h"
#include "core/data/TableCsv.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

namespace kumiai {

class TDM;

namespace master {

// The percentages of one income or expenditure line of the chart: index n
// is column An (accounting n), index 0 the total A00. Null = empty.
using RatioCells = std::array<QVariant, RunState::MaxAccountingNo + 1>;

// An income or expenditure line of the chart with the percentages being
// edited.
struct RatioLine {
    books::AccountLine line;
    RatioCells percent;

    // Only posting lines are apportioned and checked.
    bool isPosting() const { return line.takesRatios(); }
    // Total lines take no input; lines of level 10 do.
    bool isEditable() const { return line.takesTypedFigures(); }
    // A01 + … + A20, empty cells counting 0.
    int total() const;
};

// A column of the ratio grid: the accounting's name without spaces as its
// title, editable only for an ordinary accounting (aggregation class 1).
struct RatioColumn {
    QString title;
    bool editable = false;
};

// The apportionment percentages of the income and expenditure lines, edited
// in memory and stored together. A common voucher is split by them; an
// account is apportioned when its percentages add up to 100 and not at all
// when they add up to 0.
class ApportionmentRatios {
public:
    static ApportionmentRatios load(const TDM& dm);

    const QList<RatioLine>& lines() const { return lines_; }
    // Column of accounting 0..20 (0 = the total A00).
    const RatioColumn& column(int accounting) const { return columns_.at(static_cast<size_t>(accounting)); }

    // A typed percentage: empty, or a whole number 0..100 (anything else is
    // refused with a message). False, changing nothing, on a total line or
    // in a grey column: the grid ignores such keys.
    bool setPercent(int line, int accounting, const QVariant& value);
    // Enter on a line: its A00 becomes its total.
    void confirmLine(int line);
    // The columns of accountings 1..20 that are grey become editable.
    void unlockColumns();

    // "再計算": A00 of each posting line, in order, becomes its total. Returns
    // the first line whose total is neither 0 nor 100 (badTotalMessage(),
    // the lines after it are left as they are), or -1 when all pass.
    int recalculate();
    static QString badTotalMessage();

    // "按分比自動設定": A00 … A20 of the line are copied to every posting line.
    static QString spreadQuestion();
    void spreadLine(int line);

    // Recalculates and, when every total passes, stores all percentages in
    // one transaction; else throws badTotalMessage() and stores nothing.
    void save(TDM& dm);

private:
    QList<RatioLine> lines_;
    std::array<RatioColumn, RunState::MaxAccountingNo + 1> columns_;
};

// CSV exchange of the percentages of every chart line: code, 科目名, A00 …
// A20. The export asks before it overwrites a file, like every table export;
// true when written.
bool exportRatiosCsv(const TDM& dm, const QString& fileName, const OverwriteQuestion& overwrite,
                     csv::Encoding encoding = csv::Encoding::Cp932);
// The import updates the percentages of the lines named by code (names in
// the file are not taken) and recomputes their A00. The whole file is
// checked first: unknown codes, percentages outside 0..100 and posting lines
// of income or expenditure whose total is neither 0 nor 100 name the line,
// and nothing is written. Returns the number of lines updated.
int importRatiosCsv(TDM& dm, const QString& fileName);

} // namespace master
} // namespace kumiai
