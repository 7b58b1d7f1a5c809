#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The print formats of the breakdown statements, 書式１ … 書式１１.
constexpr int BreakdownFormatCount = 11;

// What the breakdown statement builder remembers between uses: the texts
// that belong to the machine in its home settings row, those that belong
// to the books in the data folder's row (both row 101).
struct BreakdownSettings {
    int format = 6;                    // 書式１ … 書式１１
    QString yearText;                  // 年度, e.g. "2026年度"
    std::array<QString, 8> titles;     // 役職名 over the eight stamp boxes
    bool diagonals = false;            // 空白印欄には斜線を入れる
    bool contentFirst = false;         // 摘要１＝内容　摘要２＝相手先
    bool severalLines = false;         // 複数行印刷, else 一行印刷
    QString codeFrom, codeTo;          // account codes deciding receipt or payment
    QString remarks;                   // 備考
    std::array<QString, 6> namePairs;  // 団体名, 氏名 three times (書式８ … １０)
    bool hideReceiptParts = false;     // 領収書・請求書の表示しない
    QString method = QStringLiteral("現金"); // 収入・支出方法
    QString accountingName = QStringLiteral("○○会計");
    QString addressee;                 // 名称 … 殿
    QString receiptWording = defaultReceiptWording();
    bool hideNameAndSeal = false;      // 書式１の領収書　氏名　印の欄を表示しない
    QDate issued;                      // 起票日

    static QString defaultReceiptWording() { return QStringLiteral("上記の金額確かに領収しました。"); }

    // The code range counts only with both ends filled.
    bool hasCodeRange() const { return !codeFrom.trimmed().isEmpty() && !codeTo.trimmed().isEmpty(); }
    // Codes compare as text, so codes such as "#1020" lie in ranges too.
    bool inCodeRange(const QString& code) const { return hasCodeRange() && codeFrom.trimmed() <= code && code <= codeTo.trimmed(); }
    // The year text shown when none was kept: this year followed by 年度.
    static QString defaultYearText(const QDate& today) { return QStringLiteral("%1年度").arg(today.year()); }
    // Settings never kept start with this year's text and today as the date of issue.
    void fillDefaults(const QDate& today)
    {
        if (yearText.isEmpty())
            yearText = defaultYearText(today);
        if (!issued.isValid())
            issued = today;
    }

    // The fields' widths are checked before anything is stored: a text that
    // does not fit is refused with a message naming the field, never cut.
    void check() const;
    static BreakdownSettings load(const TDM& dm);
    // Both rows, each in one transaction; refused as check() refuses.
    void store(const TDM& dm) const;

    // The settings as a CSV file of one heading line and one line of values,
    // and back; a file that does not fit is refused naming its line, and
    // nothing is stored.
    void exportFile(const QString& fileName) const;
    static BreakdownSettings importFile(const QString& fileName);
};

} // namespace kumiai::report
