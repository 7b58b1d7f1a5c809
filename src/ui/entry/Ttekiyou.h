#pragma once

#include "core/entry/SummaryPhrases.h"

#include <QDialog>

class QLineEdit;
class QStandardItem;
class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

// The summary phrases learned for one pair of debit and credit account,
// most recently used first. Enter takes the current phrase (edited or
// typed on the empty last row) into the summary and moves it to the front;
// the search box narrows the list to the phrases containing its text.
class Ttekiyou : public QDialog {
    Q_OBJECT
public:
    Ttekiyou(TDM& dm, const QString& debitCode, const QString& creditCode, QWidget* parent = nullptr);

    // The summary text taken, as typed; empty when none was.
    const QString& chosenPhrase() const { return chosen_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The pair's phrases with an empty row to type a new one at the end.
    void showPhrases();
    void search();
    void fill(const QList<entry::Phrase>& list, bool withNewRow);
    void take(int row);
    void rowEdited(QStandardItem* item);
    void insertPhrase();
    void deletePhraseRow();

    TDM& dm_;
    QString debitCode_;
    QString creditCode_;
    QLineEdit* search_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    bool searching_ = false;
    bool filling_ = false;
    QString chosen_;
};

} // namespace kumiai
