#pragma once

#include <QDialog>

#include <optional>

class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

namespace entry {
class EntryChart;
}

// The accounts learned for an empty code field, most recently used first:
// the debit accounts (TWKTBL0) or the credit accounts used with one debit
// account (TWKTBL1). Enter takes the current row; digits typed first look
// the account up in the account picker instead, as does "科目一覧".
class LearnedAccountBox : public QDialog {
    Q_OBJECT
public:
    // The chosen account's code; empty when nothing was chosen.
    const QString& chosenCode() const { return chosen_; }

protected:
    // debitCode: the debit account whose credit accounts are shown
    // (none: the debit box).
    LearnedAccountBox(TDM& dm, const entry::EntryChart& chart, const std::optional<QString>& debitCode, QWidget* parent);

    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    QString currentCode() const;
    // The account picker started at `code`; closes with its choice.
    void pickFromChart(const QString& code);
    void choose(const QString& code);
    void forgetCurrent();

    TDM& dm_;
    const entry::EntryChart& chart_;
    std::optional<QString> debitCode_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    QString digits_;
    QString chosen_;
};

// "借方科目の自動学習テーブル".
class TWKTBL0 : public LearnedAccountBox {
    Q_OBJECT
public:
    TWKTBL0(TDM& dm, const entry::EntryChart& chart, QWidget* parent = nullptr);
};

// "貸方科目の自動学習テーブル": the credit accounts used with `debitCode`.
class TWKTBL1 : public LearnedAccountBox {
    Q_OBJECT
public:
    TWKTBL1(TDM& dm, const entry::EntryChart& chart, const QString& debitCode, QWidget* parent = nullptr);
};

} // namespace kumiai
