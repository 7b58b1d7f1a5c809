#include "ui/budget/TkurikoshiPForm.h"

#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

TkurikoshiPForm::TkurikoshiPForm(const TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm), accounting_(accounting)
{
    setWindowTitle(QStringLiteral("開始貸借対照表の印刷"));
    const QStringList printOrNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    // A default-constructed options object supplies the initial choices and field texts, so the
    // dialog opens on the report's own defaults.
    const report::OpeningBalancePrintOptions defaults;
    auto* choices = new QVBoxLayout;
    zeroRows_ = ui::printChoices(QStringLiteral("０円の科目"), printOrNot, Qt::Horizontal, choices, this);
    smallItems_ = ui::printChoices(QStringLiteral("小科目の印刷"), printOrNot, Qt::Horizontal, choices, this);
    // Button id 0 is treated as 印刷する and id 1 as 印刷しない; options() reads checkedId() with the same
    // meaning.
    zeroRows_->button(defaults.printZeroRows ? 0 : 1)->setChecked(true);
    smallItems_->button(defaults.printSmallItems ? 0 : 1)->setChecked(true);
    rowSpacing_ = ui::printSizeField(QStringLiteral("rowSpacing"), this);
    leftMargin_ = ui::printSizeField(QStringLiteral("leftMargin"), this);
    fontSize_ = ui::printSizeField(QStringLiteral("fontSize"), this);
    rowSpacing_->setText(defaults.rowSpacing);
    leftMargin_->setText(defaults.leftMargin);
    fontSize_->setText(defaults.fontSize);
    auto* sizes = new QGridLayout;
    // Each label is paired with its field and placed in one row of the size grid.
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("行間隔\n(標準　5mm)"), rowSpacing_},
                                                     {QStringLiteral("左余白 \n　　 mm"), leftMargin_},
                                                     {QStringLiteral("フォントサイズ\n(標準　9)"), fontSize_}};
    for (int i = 0; i < 3; ++i) {
        sizes->addWidget(new QLabel(fields[i].first, this), i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }
    choices->addLayout(sizes);
    choices->addStretch();

    auto* buttons = new QVBoxLayout;
    QPushButton* print = ui::printButton(QStringLiteral("印　刷　Ａ"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    // The report is built and previewed inside ui::guarded, with the window title as its caption.
    connect(print, &QPushButton::clicked, this,
            [this] { ui::guarded(this, windowTitle(), [this] { render::previewReport(openingBalanceSheet(), dm_.home(), this); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
}

report::OpeningBalancePrintOptions TkurikoshiPForm::options() const
{
    report::OpeningBalancePrintOptions o;
    o.printZeroRows = zeroRows_->checkedId() == 0;
    o.printSmallItems = smallItems_->checkedId() == 0;
    // The size fields are trimmed but passed on as text; nothing here parses or checks them.
    o.rowSpacing = rowSpacing_->text().trimmed();
    o.leftMargin = leftMargin_->text().trimmed();
    o.fontSize = fontSize_->text().trimmed();
    return o;
}

// Reads the ledger at call time, so it shows what Tkurikoshi stored before opening this dialog.
report::Model TkurikoshiPForm::openingBalanceSheet() const { return report::openingBalanceSheetReport(dm_, accounting_, options()); }

} // namespace kumiai
