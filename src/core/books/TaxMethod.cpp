// The consumption-tax method of the books, its class captions and the rates
// in force on a date.
#include "core/books/TaxMethod.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::books {

void LoadTaxMethod(TDM& dm)
{
    dm.state().TaxSwitchDate = QDate(2014, 4, 1);
    dm.state().TaxMethod =
        sql::scalar(dm.ledger(), QStringLiteral("SELECT \"PM3\" FROM \"head\" ORDER BY rowid LIMIT 1")).toInt();

    auto& captions = dm.state().TaxClassCaption;
    captions.fill(QString());
    captions[0] = QStringLiteral("非課税");
    if (dm.state().TaxMethod != 0) {
        // Simplified method: the six business kinds with their deemed purchase rates.
        const QStringList kinds{QStringLiteral("第一種90%"), QStringLiteral("第二種80%"), QStringLiteral("第三種70%"),
                                QStringLiteral("第四種60%"), QStringLiteral("第五種50%"), QStringLiteral("第六種40%")};
        for (int i = 0; i < kinds.size(); ++i)
            captions[static_cast<size_t>(i + 1)] = kinds[i];
    } else {
        const QStringList classes{QStringLiteral("課　税"), QStringLiteral("個別対応"), QStringLiteral("使途特定"),
                                  QStringLiteral("使途不特定"), QStringLiteral("その他")};
        for (int i = 0; i < classes.size(); ++i)
            captions[static_cast<size_t>(i + 1)] = classes[i];
        captions[11] = QStringLiteral("課　税5%"); // taxable at the old 5 % rate
    }
}

void SetTaxRatesForDate(TDM& dm, const QDate& date)
{
    const bool eightPercent = date >= dm.state().TaxSwitchDate;
    dm.state().TaxFactor = eightPercent ? 1.08 : 1.05;
    dm.state().TaxRate = eightPercent ? 0.08 : 0.05;
    dm.state().NationalTaxRate = eightPercent ? 0.063 : 0.04;
    dm.state().LocalTaxShare = eightPercent ? 17.0 / 63.0 : 0.25;
}

} // namespace kumiai::books
