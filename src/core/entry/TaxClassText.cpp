/*
 * Gives the caption for a tax class only when the code indexes TaxClassCaption and the ledger's
 * syohizei table has a row with that zeiID; otherwise it returns an empty string.
 */
#include "core/entry/TaxClassText.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::entry {

QString taxClassText(const TDM& dm, std::optional<int> taxClass)
{
    const auto& captions = dm.state().TaxClassCaption;
    if (!taxClass || *taxClass < 0 || *taxClass >= static_cast<int>(captions.size()))
        return {};
    if (!sql::scalar(dm.ledger(), QStringLiteral("SELECT 1 FROM \"syohizei\" WHERE \"zeiID\" = ?"), {*taxClass}).isValid())
        return {};
    return captions[static_cast<size_t>(*taxClass)];
}

} // namespace kumiai::entry
