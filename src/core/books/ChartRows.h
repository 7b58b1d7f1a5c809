#pragma once

#include <QList>
#include <QSqlQuery>

#include <optional>

// What the chart readers share: a query's rows read one by one into lines.
namespace kumiai::books {

template <class Line, class ReadLine>
QList<Line> readRows(QSqlQuery rows, const ReadLine& readLine)
{
    QList<Line> lines;
    while (rows.next())
        lines << readLine(rows);
    return lines;
}

// The first row, none when the query found nothing.
template <class Line, class ReadLine>
std::optional<Line> readFirstRow(QSqlQuery rows, const ReadLine& readLine)
{
    return rows.next() ? std::optional<Line>(readLine(rows)) : std::nullopt;
}

} // namespace kumiai::books
