/*
 * Runs the new fiscal year update for every accounting at once. The dialog proposes the closing
 * date from the fiscal start stored in the ledger header, or from the run state's fiscal start
 * when none is stored. The user enters the new year's data folder and confirms. The update then
 * runs through newyear::run, with a Gauge that moves the dialog's progress bar. On success the
 * dialog shows the resulting folder and fiscal start and closes; on failure it stays open.
 */
#include "ui/budget/TShinnendo.h"

#include "core/app/HeaderSettings.h"
#include "core/app/NewYear.h"
#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/reports/PrintDialogParts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString ShinnendoCaption = QStringLiteral("新年度更新処理");

// The dialog's own gauge, moved as the update goes.
class Gauge : public Progress {
public:
    // The bar belongs to the dialog, and the Gauge only lives for one runUpdate call.
    explicit Gauge(QProgressBar* bar) : bar_(bar) {}
    void setRange(qint64 maximum) override
    {
        // Each new range also puts the bar back to zero, so every phase the update reports starts
        // from an empty gauge.
        bar_->setRange(0, int(maximum));
        bar_->setValue(0);
    }
    void setPosition(qint64 position) override
    {
        bar_->setValue(int(position));
        // Processing events repaints the bar during the long update, while keys and clicks stay
        // unprocessed, so the dialog's buttons can't be pressed mid-run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar* bar_;
};

QSpinBox* dateField(int minimum, int maximum)
{
    auto* field = new QSpinBox;
    field->setRange(minimum, maximum);
    return field;
}

} // namespace

TShinnendo::TShinnendo(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    auto* closing = new QGroupBox(QStringLiteral("前年度会計と新年度会計の境になる期日"));
    auto* closingLayout = new QHBoxLayout(closing);
    year_ = dateField(1, 2999);
    month_ = dateField(1, 12);
    day_ = dateField(1, 31);
    closingLayout->addWidget(new QLabel(QStringLiteral("会計期末期日")));
    for (auto [field, unit] : {std::pair{year_, "年"}, std::pair{month_, "月"}, std::pair{day_, "日"}}) {
        closingLayout->addWidget(field);
        closingLayout->addWidget(new QLabel(QString::fromUtf8(unit)));
    }
    closingLayout->addStretch();
    QDate fiscalStart;
    // When the stored start can't be read or is invalid, fiscalStart stays an invalid QDate and
    // the run state's FiscalStart is used instead.
    ui::guarded(this, ShinnendoCaption, [&] { fiscalStart = header::storedFiscalStart(dm_.ledger()); });
    setClosingDate(newyear::proposedClosingDate(fiscalStart.isValid() ? fiscalStart : dm_.state().FiscalStart));

    auto* folders = new QGridLayout;
    folders->addWidget(new QLabel(QStringLiteral("新年度のデータパス名を入れてください。")), 0, 0, 1, 3);
    folders->addWidget(new QLabel(QStringLiteral("前年度")), 1, 0);
    folders->addWidget(new QLabel(dm_.state().DataPath), 1, 2);
    folders->addWidget(new QLabel(QStringLiteral("新年度")), 2, 0);
    folders->addWidget(new QLabel(QStringLiteral("データパス名")), 2, 1);
    // The field starts with the current data path, so the user edits it into the new year's folder
    // rather than typing it all.
    newFolder_ = new QLineEdit(dm_.state().DataPath);
    newFolder_->setMinimumWidth(420);
    folders->addWidget(newFolder_, 2, 2);
    // Enter in the folder field only moves the focus on.
    connect(newFolder_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    gauge_ = new QProgressBar;
    gauge_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #2e9e3e; }"));
    auto* notes = new QLabel(QStringLiteral("すべての部門（経理区分）が同時に新年度更新処理されます。\n\n"
                                            "会計期末の正しい期日が自動的に出ますが、もし違って\n"
                                            "いる場合はこの処理を中断して、会計期首期日や会計の\n"
                                            "選択をもう一度、確認してください。"));

    auto* buttons = new QHBoxLayout;
    QPushButton* run = ui::printButton(QStringLiteral("実    行"), this);
    QPushButton* cancel = ui::printButton(QStringLiteral("キャンセル"), this);
    connect(run, &QPushButton::clicked, this, [this] { askAndRun(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(closing);
    layout->addLayout(folders);
    layout->addWidget(gauge_);
    layout->addWidget(notes);
    layout->addLayout(buttons);
    newFolder_->setFocus();
}

QDate TShinnendo::closingDate() const { return QDate(year_->value(), month_->value(), day_->value()); }

void TShinnendo::setClosingDate(const QDate& date)
{
    year_->setValue(date.year());
    month_->setValue(date.month());
    day_->setValue(date.day());
}

void TShinnendo::askAndRun()
{
    // Declining leaves the dialog open and unchanged.
    if (!ui::askYesNo(this, QStringLiteral("新年度更新処理を実行しますが、実行してもよろしいでしょうか？"), QMessageBox::Warning))
        return;
    // Only a completed update closes the dialog, so after a failure the user can correct the date
    // or folder and run again.
    if (runUpdate())
        accept();
}

bool TShinnendo::runUpdate()
{
    // newyear::run receives this stack Gauge through the Progress interface, and it is valid only
    // for this call.
    Gauge gauge(gauge_);
    newyear::Result result;
    // result is filled only when the lambda completes; done is false when guarded does not finish
    // the update.
    const bool done = ui::guarded(this, ShinnendoCaption, [&] { result = newyear::run(dm_, newFolder_->text(), closingDate(), gauge); });
    if (done)
        ui::showInformation(this, QStringLiteral("新年度更新処理が終了しました。\n新年度のデータパス名：%1\n新年度の会計期首：%2")
                                      .arg(result.folder, result.fiscalStart.toString(QStringLiteral("yyyy/MM/dd"))));
    else
        gauge_->setValue(0);
    return done;
}

} // namespace kumiai
