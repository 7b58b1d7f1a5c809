/*
 * Writes a report model to disk as a PDF or an xlsx workbook, each through a PendingFile. The
 * output goes to a hidden temporary file in the target's directory, and only once it is fully
 * written is it given ordinary permissions and renamed over the target. writePdf hands the drawing
 * to ReportPainter. writeXlsx lays the heading, column titles and rows onto one worksheet with
 * libxlsxwriter, creating one number format per distinct pattern. Every failure throws
 * KumiaiError, and a PendingFile destroyed without commit deletes its temporary file, leaving the
 * target as it was.
 */
#include "render/ReportFiles.h"

#include "core/data/KumiaiError.h"

#include "render/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

namespace kumiai::render {

namespace {

// A temporary file beside the target, moved over it when complete.
class PendingFile {
public:
    explicit PendingFile(const QString& fileName) : target_(fileName)
    {
        // The template sits in the target's own directory, so the final rename stays within one
        // file system, and the leading dot hides the file while it is being written.
        temporary_.setFileTemplate(QFileInfo(fileName).absoluteDir().filePath(QStringLiteral(".kumiai-XXXXXX")));
        if (!temporary_.open())
            throw KumiaiError(QStringLiteral("ファイル「%1」を作成できません。\n%2").arg(fileName, temporary_.errorString()));
        // Opening creates the file and so reserves its name; it is closed at once because the PDF
        // writer and libxlsxwriter open the path themselves.
        temporary_.close();
    }
    QString path() const { return temporary_.fileName(); }
    void commit()
    {
        // A temporary file is private to its owner; the report is an
        // ordinary file, with the permissions the umask gives new files.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::chmod(QFile::encodeName(temporary_.fileName()).constData(), 0666 & ~mask) != 0)
            throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。").arg(target_));
        // QFile::rename does not overwrite an existing file, so the old report is removed first.
        QFile::remove(target_);
        if (!QFile::rename(temporary_.fileName(), target_))
            throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。").arg(target_));
        // Only a committed file is kept; after any failure, destroying the PendingFile deletes the
        // temporary file.
        temporary_.setAutoRemove(false);
    }

private:
    QString target_;
    QTemporaryFile temporary_;
};

// Apostrophes are also stripped from both ends, the trailing ones only after truncation so that a
// cut cannot leave one last; "'A/B'" becomes "A_B", and the result may be empty.
QString sheetName(const QString& title)
{
    // A sheet name holds at most 31 characters and none of : \ / ? * [ ].
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    QString name = QString(title).replace(forbidden, QStringLiteral("_")).trimmed();
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    name.truncate(31);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name;
}

} // namespace

void writePdf(const report::Model& model, const QString& fileName)
{
    PendingFile pending(fileName);
    {
        QPdfWriter pdf(pending.path());
        // At 600 dpi ReportPainter converts each millimetre to about 23.6 device pixels.
        pdf.setResolution(600);
        pdf.setTitle(model.heading.title);
        pdf.setCreator(QStringLiteral("kumiai"));
        ReportPainter(model).paint(pdf);
    }
    // An empty file means nothing was painted into it; it is refused before it can replace the old
    // report.
    if (QFileInfo(pending.path()).size() == 0)
        throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。").arg(fileName));
    pending.commit();
}


void writeXlsx(const report::Model& model, const QString& fileName)
{
    PendingFile pending(fileName);
    const QByteArray path = QFile::encodeName(pending.path());
    // Nothing reaches the path until workbook_close, which assembles the whole workbook.
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw KumiaiError(QStringLiteral("ファイル「%1」を作成できません。").arg(fileName));
    auto text = [](const QString& s) { return s.toUtf8(); };
    const QByteArray name = text(sheetName(model.heading.title));
    // An empty sheet name is passed as null, so libxlsxwriter gives the sheet its default name.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    // Numbers in the format they are printed with: separators for amounts,
    // ratios with their decimals, a zero the report leaves blank hidden
    // (the cell keeps its 0 for sums).
    QHash<QByteArray, lxw_format*> numberFormats;
    // Formats are cached under the pattern plus boldness, so each combination is added to the
    // workbook once, however many cells use it.
    const auto numberFormat = [&](int column, bool isBold) {
        const report::Column& c = model.columns[column];
        // Amounts get #,##0, a ratio with 2 decimals gets 0.00, other numbers 0; a blank zero
        // turns #,##0 into #,##0;-#,##0; whose empty third section shows nothing for 0.
        QByteArray pattern = c.kind == report::CellKind::Amount ? QByteArray("#,##0")
                             : c.decimals > 0                   ? "0." + QByteArray(c.decimals, '0')
                                                                : QByteArray("0");
        if (report::zeroShownBlank(model, column))
            pattern = pattern + ";-" + pattern + ";";
        const QByteArray key = pattern + (isBold ? "|bold" : "");
        if (!numberFormats.contains(key)) {
            lxw_format* format = workbook_add_format(workbook);
            format_set_num_format(format, pattern.constData());
            if (isBold)
                format_set_bold(format);
            numberFormats.insert(key, format);
        }
        return numberFormats.value(key);
    };
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    format_set_align(header, LXW_ALIGN_CENTER);

    lxw_row_t row = 0;
    // Row 0 holds the bold title, followed by one row per subtitle and then one row with the
    // non-empty names joined by ideographic spaces.
    worksheet_write_string(sheet, row++, 0, text(model.heading.title).constData(), bold);
    for (const QString& line : model.heading.subtitles)
        worksheet_write_string(sheet, row++, 0, text(line).constData(), nullptr);
    QStringList names = QStringList{model.heading.organisation, model.heading.facility} + model.heading.leftLines
                        + QStringList{model.heading.unit};
    names.removeAll(QString());
    if (!names.isEmpty())
        worksheet_write_string(sheet, row++, 0, text(names.join(QStringLiteral("　"))).constData(), nullptr);
    // One empty row separates the heading from the column titles.
    ++row;
    for (int c = 0; c < model.columns.size(); ++c) {
        worksheet_write_string(sheet, row, lxw_col_t(c), text(model.columns[c].title).constData(), header);
        // Text columns are 28 characters wide, all others 14.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), model.columns[c].kind == report::CellKind::Text ? 28 : 14, nullptr);
    }
    ++row;
    for (qsizetype index = 0; index < model.rows.size(); ++index) {
        // A later group with column titles of its own starts with them.
        for (int g = 1; g < model.groups.size(); ++g) {
            if (model.groups[g].firstRow != index || model.groupColumnTitles.value(g).isEmpty())
                continue;
            for (int c = 0; c < model.columns.size(); ++c)
                worksheet_write_string(sheet, row, lxw_col_t(c), text(report::columnTitle(model, g, c)).constData(), header);
            ++row;
        }
        const report::Row& r = model.rows[index];
        const bool isTotal = r.style == report::RowStyle::Total || r.style == report::RowStyle::MajorTotal;
        for (int c = 0; c < model.columns.size(); ++c) {
            const QVariant value = r.cells.value(c);
            // Null, invalid and empty-string cells are left empty instead of holding blank
            // strings.
            if (value.isNull() || !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                continue;
            switch (model.columns[c].kind) {
            case report::CellKind::Amount:
                // Amounts are written as whole numbers; total and major total rows use the bold
                // variant of their format.
                worksheet_write_number(sheet, row, lxw_col_t(c), double(value.toLongLong()), numberFormat(c, isTotal));
                break;
            case report::CellKind::Ratio:
                // Ratios keep the plain format even in total rows.
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), numberFormat(c, false));
                break;
            case report::CellKind::Number:
                // Counts are numbers; codes with leading zeros stay text.
                if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
                    worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), nullptr);
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c), text(value.toString()).constData(), nullptr);
                break;
            case report::CellKind::Text:
                // The text is cellText's, as on the painted report, and is written as a string, so
                // a leading = is not read as a formula.
                worksheet_write_string(sheet, row, lxw_col_t(c), text(report::cellText(model, c, value)).constData(), isTotal ? bold : nullptr);
                break;
            }
        }
        ++row;
    }
    // A failure here throws, and the PendingFile then deletes the unfinished temporary file.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。").arg(fileName));
    pending.commit();
}

} // namespace kumiai::render
