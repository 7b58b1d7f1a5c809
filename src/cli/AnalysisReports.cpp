/*
 * Builds two analysis reports for the report command, sub-account totals and phrase totals,
 * reading their options from the CliContext. phraseTotals first requires the account to exist in
 * the work chart. Without --phrase it totals the account's summary phrases; with --phrase it
 * builds the phrase detail for the account and then reports the lines of that phrase.
 */
#include "cli/AnalysisReports.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/reports/PhraseDetail.h"
#include "core/reports/PhraseTotals.h"
#include "core/reports/SubAccountTotals.h"

namespace kumiai::cli {

report::Model subAccountTotals(CliContext& context, const books::ReportQuery& query)
{
    // Without --account the report covers every account through AllAccountsCode.
    return report::subAccountReport(context.dm(), query, context.takeOption(QStringLiteral("--account"), report::AllAccountsCode));
}

report::Model phraseTotals(CliContext& context, const books::ReportQuery& query)
{
    const QString code = context.takeOption(QStringLiteral("--account"));
    if (code.isEmpty())
        throw KumiaiError(QStringLiteral("--account で科目コードを指定してください。"));
    const auto account = books::findAccountLine(context.dm().work(), code);
    if (!account)
        throw KumiaiError(QStringLiteral("科目コード「%1」は科目表にありません。").arg(code));
    // Presence is tested with indexOf rather than by the option's value, because an empty value is
    // a valid phrase.
    const qsizetype phraseAt = context.args().indexOf(QStringLiteral("--phrase"));
    if (phraseAt < 0)
        return report::phraseTotalsReport(context.dm(), query, code, account->name);
    // An empty phrase is a phrase too (lines without a summary).
    const QString phrase = context.takeOption(QStringLiteral("--phrase"));
    // The detail for the whole account is built first, and the report then picks out the lines of
    // the given phrase.
    report::buildPhraseDetail(context.dm(), query, code);
    return report::phraseDetailReport(context.dm(), query, phrase);
}

} // namespace kumiai::cli
