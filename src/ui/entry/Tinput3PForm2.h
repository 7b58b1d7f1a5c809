#pragma once

#include "core/reports/ReportModel.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kumiai {

class TDM;
class PrintAccountingChoice;

// 仕訳日記帳の集計期間: prints the journal daybook of a period, a page per
// day or continuously. The period is this print's own: the one stored for
// the other reports stays.
class Tinput3PForm2 : public QDialog {
    Q_OBJECT
public:
    Tinput3PForm2(TDM& dm, int accounting, QWidget* parent = nullptr);

    report::Model daybook() const;
    void done(int result) override;

private:
    void printDaybook();

    TDM& dm_;
    PrintAccountingChoice* accounting_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QButtonGroup* pageBreak_ = nullptr;
};

} // namespace kumiai
