#pragma once

#include "core/entry/Voucher.h"

#include <QList>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// Voucher templates (雛型): a header (DMemH: number and name) and the lines
// of a voucher (DMem, without its date). They belong to the machine. The
// template numbers of an accounting n lie in n × 10000 … n × 10000 + 9999.
struct TemplateHeader {
    int ID = 0;
    QString Name;
    bool operator==(const TemplateHeader&) const = default;
};

constexpr int ScratchTemplateId = 1; // "一時記憶", always offered

// The templates in number order: all of them, or those of one accounting
// ("部門別"). An empty store first gets template 1 "一時記憶".
QList<TemplateHeader> templateHeaders(TDM& dm, std::optional<int> accounting = std::nullopt);

// The number a typed template number stands for: in "部門別" mode (offset =
// the accounting) a number below 10000 moves into the accounting's range.
int templateId(int typed, int accountingOffset);

// Adds or renames a template.
void storeTemplateHeader(TDM& dm, int id, const QString& name);
// Deletes a template with its lines.
void deleteTemplate(TDM& dm, int id);

// 登録: the template's lines := the voucher's lines with an amount, each at
// its position, with names, tax classes, flags and the accounting's name.
// Adds the header (unnamed) when the template is new.
void storeTemplate(TDM& dm, int id, const Voucher& voucher);

// 選択: the template's lines fill positions 1, 2, … in order; the rest stay
// empty. Without amounts ("金額は0円にする") every amount is left empty.
std::array<VoucherLine, Voucher::MaxLines> loadTemplate(const TDM& dm, int id, bool withAmounts);

} // namespace kumiai::entry
