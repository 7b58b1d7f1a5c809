#pragma once

#include "core/entry/CashBook.h"
#include "core/reports/ReportModel.h"

namespace kumiai::report {

// The print of a cash and deposit book (A4 portrait): the account (and
// sub-account) as the title, the accounting and the period at the left, one
// row per line of the book in its order with the receipt and the payment
// in columns of their own, and the footer figures in one line at the end.
Model cashBookReport(const entry::CashBook& book, const QString& accountingName);

// The account text of the title: the account's name, then four spaces and
// the sub-account's name when the book is of one.
QString cashBookTitle(const entry::CashBook& book);

} // namespace kumiai::report
