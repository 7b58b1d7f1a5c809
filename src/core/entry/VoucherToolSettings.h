#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// Choices the voucher tools remember on this machine (Regist of the home
// database). Each is remembered only after its operation succeeded.

// ＣＳＶ入力's import mode (row 501, P1): 0 overwrite by number, 1 append.
int rememberedCsvImportMode(const TDM& dm);
void rememberCsvImportMode(TDM& dm, int mode);

// The voucher loader's source folder and period (row 220: S1, D1, D2).
struct LoaderChoice {
    QString folder;
    QDate from;
    QDate to;
    bool operator==(const LoaderChoice&) const = default;
};
// Nothing until a period was remembered.
std::optional<LoaderChoice> rememberedLoaderChoice(const TDM& dm);
// The folder is kept absolute and canonical.
void rememberLoaderChoice(TDM& dm, const LoaderChoice& choice);

} // namespace kumiai::entry
