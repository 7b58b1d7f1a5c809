/*
 * Starts the run after login. A refused login throws; otherwise the run state takes the view-only
 * right, the typed password that mayOpen compares access codes with, and the header of the first
 * HeadM row.
 */
#include "core/app/Session.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"

namespace kumiai::session {

void begin(TDM& dm, login::Result result, const QString& typedPassword)
{
    if (result == login::Result::Refused)
        throw KumiaiError(QStringLiteral("ユーザーパスワードが違いますので、終了します。"));
    RunState& state = dm.state();
    state.ViewOnly = result == login::Result::ViewOnly;
    state.LoginPassword = typedPassword;
    QSqlQuery head = sql::exec(dm.home(), QStringLiteral("SELECT coalesce(\"法人名\", ''), coalesce(\"代表者\", ''), coalesce(\"PM8\", 0) FROM \"HeadM\" LIMIT 1"));
    // Without a HeadM row, the header fields keep their earlier values.
    if (head.next()) {
        state.OrganisationName = StripSpaces(head.value(0).toString());
        state.Representative = head.value(1).toString();
        state.AccountingAccessMode = head.value(2).toInt();
    }
}

} // namespace kumiai::session
