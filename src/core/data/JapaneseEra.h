#pragma once

#include <QDate>
#include <QString>

namespace kumiai {

// A date's year in the Japanese calendar: 平成27 for 2015-04-01. Before the
// first era of the table (明治, from 1868-10-23) there is no era: the name is
// empty and the year is the Western year.
struct EraYear {
    QString name;
    int year = 0;
};

EraYear japaneseEra(const QDate& date);

} // namespace kumiai
