#pragma once

#include <QSqlQuery>

namespace kumiai::report {

// A radio index read back from a settings row: the fallback when the
// column is empty or holds an index the dialog does not have (0 … last).
int rememberedChoice(const QSqlQuery& q, int column, int fallback, int last);
// A text read back from a settings row: the fallback when it is empty.
QString rememberedText(const QSqlQuery& q, int column, const QString& fallback);

} // namespace kumiai::report
