#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace kumiai {

class TDM;
class HeaderEditLock;

namespace header {

// What the header dialog edits of the books (ledger header) and of the
// organisation (home header), and the cash-entry button option.
struct Form {
    QDate fiscalStart;            // 会計期首
    std::array<QString, 5> seals; // 職印１ … 職印５
    QString representative;       // 代表者
    int dateDisplay = 1;          // PM2: 0 和暦表示, 1 西暦表示
    int taxMethod = 0;            // PM3: 0 本則計算, 1 簡易計算, 2 しない
    bool cashEntryHidden = false; // settings row 400
    QString postalCode;           // organisation, HeadM
    QString address;
    QString telephone;
};

Form load(const TDM& dm);

// Checks and stores the form, then brings the run state and the report
// header copy up to date: the report period becomes the fiscal year that
// starts on the new fiscal start, in the report header copy and in the
// ledger header alike (left as it was, the ledger's period would come back
// at the next choice of an accounting). Only a caller
// that holds the header (chkhead) may store it.
void save(TDM& dm, const HeaderEditLock& heldHeader, const Form& form);

// After the data folder changed: the report period becomes the fiscal year
// of the folder's ledger header.
void resetReportPeriod(TDM& dm);

// The fiscal start (会計期首) of a ledger's header.
QDate storedFiscalStart(const QSqlDatabase& ledger);

// The organisation-name dialog: the name is stored as typed; the run uses
// it without spaces. False (nothing stored) when nothing but spaces was typed.
bool registerOrganisationName(TDM& dm, const QString& typed);

} // namespace header
} // namespace kumiai
