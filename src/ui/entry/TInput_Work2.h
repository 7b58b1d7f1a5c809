#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace kumiai {

class TDM;

// 補助作業: the bulk operations on the journal that are not done voucher by
// voucher (deleting a range, renumbering and the choice of numbering, tax
// classes, code conversion, moving between accountings, loading from
// another data folder, clearing sub-account codes, rebuilding the learned
// lists), the CSV dialog, the phrase-learning scope and the accounts each
// accounting offers. Each operation asks first and runs in one transaction
// of the core; the scope is stored when the dialog closes.
class TInput_Work2 : public QDialog {
    Q_OBJECT
public:
    TInput_Work2(TDM& dm, int accounting, QWidget* parent = nullptr);

    void done(int result) override;

private:
    QWidget* buildDeleteAndNumbering();
    QWidget* buildTaxClassesAndLearning();
    QWidget* buildOtherTools();

    void deleteRange();
    void renumber(bool ask);
    void setTaxClasses();
    void changeTaxClass();
    void clearSubAccountCodes();
    void showAccountName();
    void pickAccountToClear();
    void rebuildLearnedLists();
    void openDisplayFlags();
    void openCsv();
    void openCodeConversion();
    void openMove();
    void openLoad();

    TDM& dm_;
    int accounting_;
    QLineEdit* deleteFrom_ = nullptr;
    QLineEdit* deleteTo_ = nullptr;
    QButtonGroup* numbering_ = nullptr;
    QLineEdit* taxFrom_ = nullptr;
    QLineEdit* taxTo_ = nullptr;
    QButtonGroup* taxAction_ = nullptr;
    QLineEdit* classFrom_ = nullptr;
    QLineEdit* classTo_ = nullptr;
    QLineEdit* oldClass_ = nullptr;
    QLineEdit* newClass_ = nullptr;
    QLineEdit* clearCode_ = nullptr;
    QLabel* clearName_ = nullptr;
    QButtonGroup* phraseScope_ = nullptr;
    int shownPhraseScope_ = 0;
};

} // namespace kumiai
