#pragma once

#include <QDate>
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QSpinBox;

namespace kumiai {

class TDM;

// 新年度更新処理: the closing date and the new data folder; 実    行 asks,
// then runs the whole update with its gauge and closes once it succeeded.
// A refusal or failure is shown and the dialog stays open, nothing changed.
class TShinnendo : public QDialog {
    Q_OBJECT
public:
    explicit TShinnendo(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* newFolderEdit() const { return newFolder_; }
    QDate closingDate() const;
    void setClosingDate(const QDate& date);
    QProgressBar* gauge() const { return gauge_; }
    // 実    行 without the question (the question is asked by the button).
    bool runUpdate();

private:
    void askAndRun();

    TDM& dm_;
    QSpinBox* year_;
    QSpinBox* month_;
    QSpinBox* day_;
    QLineEdit* newFolder_;
    QProgressBar* gauge_;
};

} // namespace kumiai
