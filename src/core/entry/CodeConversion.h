#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// One row of a conversion list: 変更前 → 変更後.
struct CodeConversion {
    QString oldCode;
    QString newCode;
};

// A conversion list saved as CSV: a header line (OldCode, NewCode), then
// one pair a line. Refused, naming the line, when a line has not two fields.
QList<CodeConversion> readCodeConversions(const QString& fileName);

// The journal lines a conversion works on: all, or those of one accounting,
// or of one period.
struct ConversionScope {
    std::optional<int> accounting;
    std::optional<QDate> from, to;
};

// Replaces account codes on both sides of the lines in scope by the list,
// each line's codes looked up as they were (A→B, B→C turns A into B). Every
// new code must be a postable account. A side whose account changes keeps
// its sub-account code only when the new account has that sub-account; the
// code is cleared when the new account has no sub-accounts, and the
// conversion is refused (naming the voucher) when the new account needs a
// sub-account the line cannot keep. One transaction; returns the number of
// lines changed.
int convertAccountCodes(TDM& dm, const QList<CodeConversion>& list, const ConversionScope& scope);

// Replaces the sub-account codes of `account` on the lines in scope by the
// list. Every old and new code must be a sub-account of the account, else
// nothing changes. One transaction; returns the number of lines changed.
int convertSubAccountCodes(TDM& dm, const QString& account, const QList<CodeConversion>& list, const ConversionScope& scope);

// Clears the sub-account codes left on the lines of an account that has no
// sub-accounts (any more). Returns the number of lines changed.
int clearSubAccountCodes(TDM& dm, const QString& account);

} // namespace kumiai::entry
