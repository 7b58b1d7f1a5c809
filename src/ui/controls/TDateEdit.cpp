/*
 * Sets up the date field: slashed format, popup calendar, Japanese locale, and today as its first
 * value.
 */
#include "ui/controls/TDateEdit.h"

namespace kumiai {

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCalendarPopup(true);
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setDate(QDate::currentDate());
}

} // namespace kumiai
