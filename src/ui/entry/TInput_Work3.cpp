/*
 * Shows one account's budget figures in a small modal box. The constructor lays out labels for the
 * accounting, the account and three caption and amount rows; showAccount fills them from
 * entry::budgetInformation. A failed read shows the failure, returns false and leaves the labels
 * as they were.
 */
#include "ui/entry/TInput_Work3.h"

#include "core/entry/BudgetInformation.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString InputWork3Caption = QStringLiteral("予算・累計額等の情報");

} // namespace

TInput_Work3::TInput_Work3(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(InputWork3Caption);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    accounting_ = new QLabel(this);
    account_ = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("部　　　門"), this), 0, 0);
    grid->addWidget(accounting_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("科　　　目"), this), 1, 0);
    grid->addWidget(account_, 1, 1);
    // Three rows, indexed 0 to 2 here and in showAccount alike.
    for (int i = 0; i < 3; ++i) {
        captions_[size_t(i)] = new QLabel(this);
        amounts_[size_t(i)] = new QLabel(this);
        amounts_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amounts_[size_t(i)]->setMinimumWidth(140);
        grid->addWidget(captions_[size_t(i)], 2 + i, 0);
        grid->addWidget(amounts_[size_t(i)], 2 + i, 1);
    }
    layout->addLayout(grid);
    layout->addWidget(ui::makeNote(QStringLiteral("エンターキーを押しても閉じます。"), this));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // As the default button, close is pressed by Enter, which accepts the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    close->setFocus();
}

bool TInput_Work3::showAccount(int accounting, const QString& code)
{
    entry::BudgetInformation info;
    if (!ui::guarded(this, InputWork3Caption, [&] { info = entry::budgetInformation(dm_, accounting, code); }))
        return false;
    accounting_->setText(info.accounting);
    account_->setText(info.account);
    // Amounts use Japanese digit grouping, so 1234567 is shown as 1,234,567.
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    for (size_t i = 0; i < 3; ++i) {
        captions_[i]->setText(info.captions[i]);
        amounts_[i]->setText(locale.toString(info.amounts[i]));
    }
    return true;
}

} // namespace kumiai
