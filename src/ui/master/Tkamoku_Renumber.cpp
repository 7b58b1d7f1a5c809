/*
 * Dialog that reads a start code, an end code and a new start code, asks for confirmation, and
 * runs master::RenumberAccountCodes on the chart it was given. When that succeeds it reports how
 * many accounts changed and closes as accepted; 閉じる closes it as rejected.
 */
#include "ui/master/Tkamoku_Renumber.h"

#include "core/master/AccountCodeRenumbering.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TCodeEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString KamokuRenumberCaption = QStringLiteral("科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ");

QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* box = new TCodeEdit(5, parent);
    box->setObjectName(name);
    // Codes of the range are numbers: digits only.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
    // Wide enough for six digits plus a margin.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    return box;
}

} // namespace

Tkamoku_Renumber::Tkamoku_Renumber(master::ChartDatabase& chart, QWidget* parent)
    : QDialog(parent), chart_(chart), start_(numberBox(QStringLiteral("start"), this)), end_(numberBox(QStringLiteral("end"), this)),
      newStart_(numberBox(QStringLiteral("newStart"), this))
{
    setWindowTitle(KamokuRenumberCaption);
    setModal(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("開始番号"), start_);
    form->addRow(QStringLiteral("終了番号"), end_);
    form->addRow(QStringLiteral("新しい開始番号"), newStart_);
    QPushButton* run = new QPushButton(QStringLiteral("実　　行"), this);
    // No button is auto-default, so Enter in a box neither runs the renumbering nor closes the
    // dialog.
    run->setAutoDefault(false);
    run->setMinimumHeight(32);
    connect(run, &QPushButton::clicked, this, &Tkamoku_Renumber::renumber);
    QPushButton* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &Tkamoku_Renumber::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeNote(QStringLiteral("この処理を実行すると、科目ｺｰﾄﾞは１０番刻みでﾘﾅﾝﾊﾞﾘﾝｸﾞされます。"), this));
    layout->addLayout(form);
    layout->addWidget(run);
    layout->addWidget(close);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("この処理を実行すると、科目ｺｰﾄﾞは１０番刻みで")) + 40);
}

void Tkamoku_Renumber::renumber()
{
    // Only a yes answer goes on; no and cancel leave the boxes as they are.
    if (!ui::askYesNoCancel(this, QStringLiteral("実行してもよいですか。")))
        return;
    // A box that does not hold a number counts as 0, which is refused.
    const int start = start_->text().toInt();
    const int end = end_->text().toInt();
    const int newStart = newStart_->text().toInt();
    int renumbered = 0;
    // On failure the dialog stays open with the numbers kept, so they can be corrected and run
    // again.
    if (!ui::guarded(this, KamokuRenumberCaption, [&] { renumbered = master::RenumberAccountCodes(chart_, start, end, newStart); }))
        return;
    // The count is the value returned by RenumberAccountCodes.
    ui::showInformation(this, QStringLiteral("%1科目の科目コードを変更しました。").arg(renumbered));
    accept();
}

} // namespace kumiai
