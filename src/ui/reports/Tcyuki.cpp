/*
 * Edits an accounting's balance-sheet footnote in a plain text box. The footnote is loaded once in
 * the constructor and its text is put into the editor. save overrides the base dialog's hook and
 * writes the editor's text back through the same Footnote object.
 */
#include "ui/reports/Tcyuki.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString CyukiCaption = QStringLiteral("決算書脚注");

} // namespace

Tcyuki::Tcyuki(TDM& dm, int accounting, QWidget* parent) : ui::SaveOnCloseDialog(parent), dm_(dm)
{
    setWindowTitle(CyukiCaption);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memo"));
    memo_->setReadOnly(dm_.state().ViewOnly);
    // If loading fails, the error is shown and the editor starts from a default-constructed
    // footnote.
    ui::guarded(this, CyukiCaption, [&] { footnote_ = report::Footnote::load(dm_, accounting); });
    memo_->setPlainText(footnote_.text());
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(QStringLiteral("貸借対照表の脚注"), this));
    layout->addWidget(memo_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 420);
}

bool Tcyuki::save()
{
    // False when storing failed, after the error was shown.
    return ui::guarded(this, CyukiCaption, [this] { footnote_.save(dm_, memo_->toPlainText()); });
}

} // namespace kumiai
