#pragma once

#include "core/entry/JournalCheck.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

// 仕訳点検: lists the doubtful journal lines; stray tax classes are listed
// too and cleared only when the user asks (修復).
class JournalCheckTab : public QWidget {
    Q_OBJECT
public:
    explicit JournalCheckTab(TDM& dm, QWidget* parent = nullptr);

signals:
    void voucherRequested(int number, int accounting);
    // The check found nothing: the entry tab forgets the requested voucher.
    void journalClean();

private:
    void runCheck();
    void repairTaxClasses();
    void show(const entry::JournalCheck& check, bool repaired);

    TDM& dm_;
    entry::JournalCheck check_;
    QStandardItemModel* model_ = nullptr;
    TLibXGrid* grid_ = nullptr;
    QPushButton* repairButton_ = nullptr;
};

} // namespace kumiai
