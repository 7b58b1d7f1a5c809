/*
 * Asks for an output file name in a small modal form. It has a line edit prefilled with the
 * default name, a browse button that opens a save dialog at the current text and writes the chosen
 * path back, and OK/Cancel. The caller reads fileName after exec accepts.
 */
#include "ui/reports/TCsv.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

TCsv::TCsv(const QString& defaultName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Csv"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("出力ファイル名の入力"), this));
    auto* row = new QHBoxLayout;
    name_ = new QLineEdit(defaultName, this);
    name_->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("参照"), this);
    row->addWidget(name_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QString(), name_->text(), QStringLiteral("CSVファイル (*.CSV *.csv)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name chosen without an extension gets the CSV suffix from the save dialog; cancelling
        // leaves the field unchanged.
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name_->setText(dialog.selectedFiles().first());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TCsv::fileName() const
{
    // Blank when the field holds only spaces; accepting the dialog does not check for that.
    return name_->text().trimmed();
}

} // namespace kumiai
