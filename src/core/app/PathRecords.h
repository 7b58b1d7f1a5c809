#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kumiai {

class TDM;

namespace pathrecords {

// The user's list of data folders (typically one per fiscal year), kept in
// the home database so that switching years is a pick from the list.
struct Record {
    int no = 0;
    QString fiscalYear; // 会計年度: a label such as "２００７年度会計"
    QString path;       // データパス名: as typed, possibly relative to the home folder
};

// Ordered by No.
QList<Record> list(const QSqlDatabase& home);

// Changes of the list; refused in a view-only session.
// Appends an empty record numbered one more than the last one; returns its No.
int add(const TDM& dm);

// Stores the label and path of the record with the record's No.
void update(const TDM& dm, const Record& record);

void remove(const TDM& dm, int no);

// Refused when the label or path does not fit its column.
void requireFits(const Record& record);

// Appends a record numbered one more than the last one inside the caller's
// transaction of the home database; the caller has checked the right to
// change and the widths.
void append(const QSqlDatabase& home, const QString& fiscalYear, const QString& path);

} // namespace pathrecords
} // namespace kumiai
