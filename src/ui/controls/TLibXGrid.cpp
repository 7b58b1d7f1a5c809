#include "ui/controls/TLibXGrid.h"

#include "core/data/KumiaiError.h"
#include "core/reports/ItemModelReport.h"
#include "core/reports/ReportCsv.h"

#include "render/ReportFiles.h"

#include "ui/common/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>
#include <QUrl>

namespace kumiai {

TLibXGrid::TLibXGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
}

void TLibXGrid::setPickList()
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

void TLibXGrid::setEntryGrid()
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
}

report::Model TLibXGrid::contents() const
{
    QList<int> columns;
    if (model()) {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (!isColumnHidden(c) && columnWidth(c) > 0)
                columns << c;
    }
    return model() ? report::fromItemModel(*model(), columns, exportTitle_) : report::Model{};
}

int TLibXGrid::CopyCsvFile(const QString& fileName)
{
    const report::Model rows = contents();
    try {
        report::writeCsvFile(rows, fileName, csv::Encoding::Cp932);
    } catch (const KumiaiError& e) {
        if (showMessages_) {
            QApplication::beep();
            ui::showError(this, QStringLiteral("ＣＳＶファイルが作成できません。") + QLatin1Char('\n') + e.message());
        }
        return 0;
    }
    return int(rows.rows.size()) + 1;
}

bool TLibXGrid::CopyExcel()
{
    const report::Model rows = contents();
    copyToClipboard();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString name = (exportTitle_.isEmpty() ? QStringLiteral("kumiai") : exportTitle_) +
                         QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss")) + QStringLiteral(".xlsx");
    QString file = QDir(folder).filePath(name);
    try {
        render::writeXlsx(rows, file);
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
            return true;
        const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("エクセル出力"), QDir::home().filePath(name),
                                                            QStringLiteral("Excel (*.xlsx)"));
        if (target.isEmpty())
            return false;
        render::writeXlsx(rows, target);
        return true;
    } catch (const KumiaiError& e) {
        if (showMessages_) {
            QApplication::beep();
            ui::showError(this, QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。") + QLatin1Char('\n') + e.message());
        }
        return false;
    }
}

void TLibXGrid::copyToClipboard() const
{
    QApplication::clipboard()->setText(report::toTabSeparated(contents()));
}

} // namespace kumiai
