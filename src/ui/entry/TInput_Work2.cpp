/*
 * Builds the auxiliary-work dialog: three columns of numbered sections, each with a run button
 * wired to one private slot, plus a hidden CSV voucher button and a close button at the bottom.
 * The slots parse their fields inside guarded, ask for confirmation, then call one core function
 * under guarded again. deleteRange, renumber, setTaxClasses and rebuildLearnedLists accept the
 * dialog only when the core call succeeds; changeTaxClass and clearSubAccountCodes report a line
 * count and leave it open. The phrase-learning scope is read when its section is built and written
 * back in done only if the user changed it.
 */
#include "ui/entry/TInput_Work2.h"

#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/entry/CodeConversion.h"
#include "core/entry/EntryChart.h"
#include "core/entry/JournalSearch.h"
#include "core/entry/LearnedListsRebuild.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/TaxClassBulk.h"
#include "core/entry/VoucherRangeDelete.h"
#include "core/entry/VoucherRenumbering.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/TCSV_Out.h"
#include "ui/entry/TCSV_denpyo.h"
#include "ui/entry/Tdenpyo_Bhenkou.h"
#include "ui/entry/Tdenpyo_Load.h"
#include "ui/entry/TdenpyoReNo.h"
#include "ui/entry/VoucherToolDialogs.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/master/Tkamoku_View.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Fallback window title and caption of every message raised through guarded here.
const QString InputWork2Caption = QStringLiteral("補助作業");

QGroupBox* section(const QString& title, QWidget* parent)
{
    return new QGroupBox(title, parent);
}

// A note on one line: a wrapped note takes less height than it needs
// here and squeezes the choices above it.
QLabel* oneLineNote(const QString& text, QWidget* parent)
{
    QLabel* note = ui::makeNote(text, parent);
    note->setWordWrap(false);
    return note;
}

} // namespace

TInput_Work2::TInput_Work2(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm), accounting_(accounting)
{
    // The title is the accounting's name when toolAccountingNames holds an entry for this
    // accounting, otherwise the caption.
    setWindowTitle(ui::toolAccountingNames(dm_).value(accounting_, InputWork2Caption));
    auto* layout = new QVBoxLayout(this);
    // Never smaller than what the sections need: wrapped notes would
    // otherwise squeeze the choices above them.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* warning = new QLabel(QStringLiteral("この操作を実行すると、データは元には復元できませんので、バックアップコピーをしてから行ってください。"), this);
    warning->setStyleSheet(QStringLiteral("background: #ffff80; padding: 4px;"));
    layout->addWidget(warning);
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildDeleteAndNumbering());
    columns->addWidget(buildTaxClassesAndLearning());
    columns->addWidget(buildOtherTools());
    layout->addLayout(columns);
    // The office-file reader hides until the empty label at the lower left
    // is double-clicked; each double-click shows or hides it again.
    auto* bottom = new QHBoxLayout;
    auto* hiddenSwitch = new QLabel(this);
    hiddenSwitch->setMinimumSize(40, 20);
    QPushButton* officeFile = ui::makePanelButton(QStringLiteral("CSV伝票入力"), this);
    officeFile->hide();
    // The lambda holds only the button pointer; both widgets are children of the dialog, so the
    // button outlives any double-click on the label.
    ui::onDoubleClick(hiddenSwitch, [officeFile] { officeFile->setVisible(!officeFile->isVisible()); });
    connect(officeFile, &QPushButton::clicked, this, [this] {
        // The CSV voucher dialog runs modally; this dialog stays open after it.
        TCSV_denpyo dialog(dm_, accounting_, this);
        dialog.exec();
    });
    bottom->addWidget(hiddenSwitch);
    bottom->addWidget(officeFile);
    bottom->addStretch();
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    // Closing by reject still passes through done, so a changed phrase scope is stored.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);
}

// First column: deleting a number range, choosing the numbering and renumbering, the CSV dialog
// and rebuilding the learned lists.
QWidget* TInput_Work2::buildDeleteAndNumbering()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* del = section(QStringLiteral("１　伝票番号の範囲"), panel);
    auto* delLayout = new QGridLayout(del);
    deleteFrom_ = new QLineEdit(del);
    deleteTo_ = new QLineEdit(del);
    delLayout->addWidget(deleteFrom_, 0, 0);
    delLayout->addWidget(new QLabel(QStringLiteral("～"), del), 0, 1);
    delLayout->addWidget(deleteTo_, 0, 2);
    QPushButton* runDelete = ui::makePanelButton(QStringLiteral("伝票削除の実行"), del);
    delLayout->addWidget(runDelete, 1, 0, 1, 3);
    connect(runDelete, &QPushButton::clicked, this, &TInput_Work2::deleteRange);
    layout->addWidget(del);

    auto* numbering = section(QStringLiteral("２　伝票番号"), panel);
    auto* numberingLayout = new QVBoxLayout(numbering);
    auto* choice = new QGroupBox(QStringLiteral("伝票番号"), numbering);
    numbering_ = ui::makeChoices(choice, {QStringLiteral("全体の連番"), QStringLiteral("部門別の連番(既定)")});
    // VoucherNoMode 1 checks the second choice; any other value checks the first. The checked id
    // goes straight to renumberVouchers, so the choices must keep this order.
    numbering_->button(dm_.state().VoucherNoMode == 1 ? 1 : 0)->setChecked(true);
    numberingLayout->addWidget(choice);
    QPushButton* runRenumber = ui::makePanelButton(QStringLiteral("伝票番号の付替え"), numbering);
    // This button asks first; openMove calls renumber(false) after asking its own question.
    connect(runRenumber, &QPushButton::clicked, this, [this] { renumber(true); });
    numberingLayout->addWidget(runRenumber);
    numberingLayout->addWidget(oneLineNote(QStringLiteral("日付順に伝票番号を付けなおします。"), numbering));
    layout->addWidget(numbering);

    auto* csv = section(QStringLiteral("３　ＣＳＶ"), panel);
    auto* csvLayout = new QVBoxLayout(csv);
    QPushButton* openCsvButton = ui::makePanelButton(QStringLiteral("ＣＳＶ入力・出力"), csv);
    openCsvButton->setToolTip(QStringLiteral("伝票データをＣＳＶファイルとして出力します。"));
    connect(openCsvButton, &QPushButton::clicked, this, &TInput_Work2::openCsv);
    csvLayout->addWidget(openCsvButton);
    csvLayout->addWidget(oneLineNote(QStringLiteral("この操作は、十分なテストと機能を熟知してから実行してください。"), csv));
    layout->addWidget(csv);

    auto* learning = section(QStringLiteral("５　学習箱"), panel);
    auto* learningLayout = new QVBoxLayout(learning);
    QPushButton* rebuild = ui::makePanelButton(QStringLiteral("学習箱の再編成"), learning);
    rebuild->setToolTip(QStringLiteral("現在の仕訳伝票に基づいて、仕訳パターンの学習機能を\r\n再編集します。"));
    connect(rebuild, &QPushButton::clicked, this, &TInput_Work2::rebuildLearnedLists);
    learningLayout->addWidget(rebuild);
    layout->addWidget(learning);
    layout->addStretch();
    return panel;
}

// Second column: bulk setting and changing of tax classes over a period, then the phrase-learning
// scope.
QWidget* TInput_Work2::buildTaxClassesAndLearning()
{
    auto* panel = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* box = section(QStringLiteral("８　消費税区分の一括設定"), panel);
    auto* layout = new QGridLayout(box);
    // The period starts as the fiscal start through today.
    taxFrom_ = new QLineEdit(dm_.state().FiscalStart.toString(Qt::ISODate), box);
    taxTo_ = new QLineEdit(QDate::currentDate().toString(Qt::ISODate), box);
    layout->addWidget(new QLabel(QStringLiteral("期間範囲"), box), 0, 0);
    layout->addWidget(taxFrom_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("から"), box), 0, 2);
    layout->addWidget(taxTo_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("まで"), box), 1, 2);
    auto* actions = new QGroupBox(QStringLiteral("選択"), box);
    // Ids 0 to 2 are cast to entry::TaxClassAction in setTaxClasses; the third choice is ClearAll,
    // which ignores the code range.
    taxAction_ = ui::makeChoices(actions, {QStringLiteral("設　定"), QStringLiteral("解　除"), QStringLiteral("すべて解除")}, Qt::Horizontal);
    layout->addWidget(actions, 2, 0, 1, 3);
    classFrom_ = new QLineEdit(box);
    classTo_ = new QLineEdit(box);
    layout->addWidget(new QLabel(QStringLiteral("消費税区分コードを入力"), box), 3, 0, 1, 3);
    layout->addWidget(classFrom_, 4, 0);
    layout->addWidget(new QLabel(QStringLiteral("～"), box), 4, 1, Qt::AlignCenter);
    layout->addWidget(classTo_, 4, 2);
    QPushButton* runSet = ui::makePanelButton(QStringLiteral("一括設定の実行"), box);
    connect(runSet, &QPushButton::clicked, this, &TInput_Work2::setTaxClasses);
    layout->addWidget(runSet, 5, 0, 1, 3);

    layout->addWidget(new QLabel(QStringLiteral("消費税区分の一括変更"), box), 6, 0, 1, 3);
    oldClass_ = new QLineEdit(box);
    newClass_ = new QLineEdit(box);
    layout->addWidget(oldClass_, 7, 0);
    layout->addWidget(new QLabel(QStringLiteral("→"), box), 7, 1, Qt::AlignCenter);
    layout->addWidget(newClass_, 7, 2);
    QPushButton* runChange = ui::makePanelButton(QStringLiteral("一括変更の実行"), box);
    connect(runChange, &QPushButton::clicked, this, &TInput_Work2::changeTaxClass);
    layout->addWidget(runChange, 8, 0, 1, 3);
    panelLayout->addWidget(box);

    auto* scope = section(QStringLiteral("６　摘要名の学習範囲"), panel);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(new QLabel(QStringLiteral("摘要名の学習範囲を選択できます。"), scope));
    auto* scopeChoice = new QGroupBox(QStringLiteral("範囲選択"), scope);
    phraseScope_ = ui::makeChoices(scopeChoice, {QStringLiteral("部門を区別しない（既定値）"), QStringLiteral("部門別に学習する")});
    // If the scope cannot be read, the failure is shown and shownPhraseScope_ stays 0, so the
    // first choice is checked and done writes only if the user picks the other.
    ui::guarded(this, InputWork2Caption, [&] { shownPhraseScope_ = entry::phrasesPerAccounting(dm_) ? 1 : 0; });
    phraseScope_->button(shownPhraseScope_)->setChecked(true);
    scopeLayout->addWidget(scopeChoice);
    panelLayout->addWidget(scope);
    panelLayout->addStretch();
    return panel;
}

// Third column: four sections built by addButton, each a titled box with one button tied to a
// slot, then the sub-account code clearing.
QWidget* TInput_Work2::buildOtherTools()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    const auto addButton = [&](const QString& title, const QString& caption, void (TInput_Work2::*slot)()) {
        auto* box = section(title, panel);
        auto* boxLayout = new QVBoxLayout(box);
        QPushButton* button = ui::makePanelButton(caption, box);
        connect(button, &QPushButton::clicked, this, slot);
        boxLayout->addWidget(button);
        layout->addWidget(box);
        // Returns the box's layout so a caller can add a note under the button, as the
        // display-account section does.
        return boxLayout;
    };
    addButton(QStringLiteral("４　科目コード"), QStringLiteral("科目コードの付け替え"), &TInput_Work2::openCodeConversion);
    addButton(QStringLiteral("７　部門変更"), QStringLiteral("伝票の部門変更"), &TInput_Work2::openMove);
    addButton(QStringLiteral("９　表示科目"), QStringLiteral("表示科目の設定"), &TInput_Work2::openDisplayFlags)
        ->addWidget(ui::makeNote(QStringLiteral("勘定科目を選択する場合、\r\n部門ごとの表示科目の設定ができます。"), panel));
    addButton(QStringLiteral("１０　伝票の読込"), QStringLiteral("期間指定した伝票の読込"), &TInput_Work2::openLoad);

    auto* clear = section(QStringLiteral("１１　補助コードの削除"), panel);
    auto* clearLayout = new QGridLayout(clear);
    clearLayout->addWidget(new QLabel(QStringLiteral("削除対象の科目コード"), clear), 0, 0, 1, 2);
    clearCode_ = new QLineEdit(clear);
    // showAccountName looks up a name only when all five characters are typed.
    clearCode_->setMaxLength(5);
    clearName_ = new QLabel(clear);
    // Each edit refreshes the shown name; Return opens the picker unless the code already has full
    // length.
    connect(clearCode_, &QLineEdit::textChanged, this, &TInput_Work2::showAccountName);
    connect(clearCode_, &QLineEdit::returnPressed, this, &TInput_Work2::pickAccountToClear);
    clearLayout->addWidget(clearCode_, 1, 0);
    clearLayout->addWidget(clearName_, 1, 1);
    QPushButton* runClear = ui::makePanelButton(QStringLiteral("補助コードの削除"), clear);
    connect(runClear, &QPushButton::clicked, this, &TInput_Work2::clearSubAccountCodes);
    clearLayout->addWidget(runClear, 2, 0, 1, 2);
    layout->addWidget(clear);
    layout->addStretch();
    return panel;
}

// Both numbers are parsed before the question, so a malformed field ends here without asking; they
// are passed to deleteVoucherRange in the order typed.
void TInput_Work2::deleteRange()
{
    int from = 0, to = 0;
    if (!ui::guarded(this, InputWork2Caption, [&] {
            from = ui::typedNumber(deleteFrom_, QStringLiteral("伝票番号の範囲"));
            to = ui::typedNumber(deleteTo_, QStringLiteral("伝票番号の範囲"));
        }))
        return;
    if (!ui::askYesNo(this, QStringLiteral("指定した範囲の伝票を削除します。"), QMessageBox::Information))
        return;
    // The dialog is accepted only when the deletion succeeded; on failure it stays open for
    // correction.
    if (ui::guarded(this, InputWork2Caption, [&] { entry::deleteVoucherRange(dm_, from, to); }))
        accept();
}

// ask is false only when the caller has already asked; the checked numbering choice is read at the
// time of the call.
void TInput_Work2::renumber(bool ask)
{
    if (ask && !ui::askYesNo(this, QStringLiteral("伝票番号を日付順に付け直します。"), QMessageBox::Information))
        return;
    entry::RenumberResult result;
    if (!ui::guarded(this, InputWork2Caption, [&] { result = entry::renumberVouchers(dm_, numbering_->checkedId()); }))
        return;
    // A nonzero count is only a warning; the dialog is accepted either way once renumbering
    // succeeded.
    if (result.linesOutsideAccountings > 0)
        ui::showWarning(this, QStringLiteral("部門0～20以外の仕訳%1行は、1からの伝票番号にしました。").arg(result.linesOutsideAccountings));
    accept();
}

void TInput_Work2::setTaxClasses()
{
    QDate from, to;
    int low = 0, high = 0;
    // The action is read before parsing, because ClearAll skips the code fields and leaves low and
    // high at 0.
    const auto action = entry::TaxClassAction(taxAction_->checkedId());
    if (!ui::guarded(this, InputWork2Caption, [&] {
            from = entry::typedDate(taxFrom_->text(), QStringLiteral("から"));
            to = entry::typedDate(taxTo_->text(), QStringLiteral("まで"));
            if (action != entry::TaxClassAction::ClearAll) {
                low = ui::typedNumber(classFrom_, QStringLiteral("消費税区分コード"));
                high = ui::typedNumber(classTo_, QStringLiteral("消費税区分コード"));
            }
        }))
        return;
    if (!ui::askYesNo(this, QStringLiteral("消費税区分を一括設定します。"), QMessageBox::Information))
        return;
    if (ui::guarded(this, InputWork2Caption, [&] { entry::setTaxClasses(dm_, from, to, action, low, high); }))
        accept();
}

void TInput_Work2::changeTaxClass()
{
    // Blank fields get their own message here, before typedNumber sees them.
    if (oldClass_->text().trimmed().isEmpty() || newClass_->text().trimmed().isEmpty()) {
        ui::showWarning(this, QStringLiteral("消費税コードが指定されていませんので変更を実行できませんでした。"));
        return;
    }
    int oldClass = 0, newClass = 0;
    if (!ui::guarded(this, InputWork2Caption, [&] {
            oldClass = ui::typedNumber(oldClass_, QStringLiteral("変更前の消費税区分"));
            newClass = ui::typedNumber(newClass_, QStringLiteral("変更後の消費税区分"));
        }))
        return;
    if (!ui::askYesNo(this, QStringLiteral("消費税区分を変更しますので、必ずバックアップを取ってください。復元は出来ません。実行してもよいですか？"),
                      QMessageBox::Warning))
        return;
    // The number of changed lines is reported, and the dialog stays open for further changes.
    int changed = 0;
    if (ui::guarded(this, InputWork2Caption, [&] { changed = entry::changeTaxClass(dm_, oldClass, newClass); }))
        ui::showInformation(this, QStringLiteral("%1行の消費税区分を変更しました。").arg(changed));
}

// Only a five-character code is looked up, in the chart of this dialog's accounting; a shorter
// code or one not found empties the label. Typing the fifth character triggers the lookup,
// deleting one clears the name, and a chart that cannot be loaded shows a message on that
// keystroke.
void TInput_Work2::showAccountName()
{
    QString name;
    if (clearCode_->text().size() == 5)
        ui::guarded(this, InputWork2Caption, [&] {
            const entry::EntryChart chart = entry::EntryChart::load(dm_.ledger(), accounting_);
            const books::AccountLine* line = chart.find(clearCode_->text());
            name = line ? StripSpaces(line->name) : QString();
        });
    clearName_->setText(name);
}

void TInput_Work2::clearSubAccountCodes()
{
    // The code is trimmed before use, while the confirmation names whatever the label shows, which
    // is empty when no account was found.
    const QString code = clearCode_->text().trimmed();
    if (code.isEmpty()) {
        ui::showWarning(this, QStringLiteral("勘定科目が指定されていません。"));
        return;
    }
    if (!ui::askYesNo(this, clearName_->text() + QStringLiteral("の補助コードをすべて削除します。"), QMessageBox::Warning))
        return;
    int changed = 0;
    if (ui::guarded(this, InputWork2Caption, [&] { changed = entry::clearSubAccountCodes(dm_, code); }))
        ui::showInformation(this, QStringLiteral("%1行の補助コードを削除しました。").arg(changed));
}

// Return with a full-length code does nothing; otherwise the picker opens, positioned at the
// partial code if there is one.
void TInput_Work2::pickAccountToClear()
{
    if (clearCode_->text().size() == RunState::KamokuCodeLen)
        return;
    Tkamoku_SEL picker(dm_, this);
    if (!clearCode_->text().isEmpty())
        picker.startAt(clearCode_->text());
    picker.exec();
    const QString chosen = picker.chosenCode();
    // A cancelled picker leaves the field as it was.
    if (chosen.isEmpty())
        return;
    bool hasSubAccounts = false;
    if (!ui::guarded(this, InputWork2Caption, [&] {
            const entry::EntryChart chart = entry::EntryChart::load(dm_.ledger(), accounting_);
            const books::AccountLine* line = chart.find(chosen);
            hasSubAccounts = line && line->flags.hasSubAccounts();
        }))
        return;
    // An account flagged with sub-accounts is refused and the field cleared; otherwise setText
    // fires textChanged, which fills in the name.
    if (hasSubAccounts) {
        ui::showWarning(this, QStringLiteral("この科目には補助コードが付いていますので、選択できません。"));
        clearCode_->clear();
        return;
    }
    clearCode_->setText(chosen);
}

void TInput_Work2::rebuildLearnedLists()
{
    if (!ui::askYesNo(this, QStringLiteral("学習箱の再構築を実行します。"), QMessageBox::Information))
        return;
    if (ui::guarded(this, InputWork2Caption, [&] { entry::rebuildLearnedLists(dm_); }))
        accept();
}

void TInput_Work2::openDisplayFlags()
{
    Tkamoku_View::edit(dm_, this);
}

void TInput_Work2::done(int result)
{
    // The scope is stored only when it was changed; a refusal (view-only
    // session) is shown and the dialog still closes.
    const int chosen = phraseScope_->checkedId();
    if (chosen != shownPhraseScope_ && ui::guarded(this, InputWork2Caption, [&] { entry::setPhrasesPerAccounting(dm_, chosen == 1); }))
        shownPhraseScope_ = chosen;
    QDialog::done(result);
}

void TInput_Work2::openCsv()
{
    TCSV_Out dialog(dm_, accounting_, this);
    dialog.exec();
}

void TInput_Work2::openCodeConversion()
{
    TdenpyoReNo dialog(dm_, accounting_, this);
    dialog.exec();
    // The dialog is accepted after code conversion whatever the conversion dialog did.
    accept();
}

void TInput_Work2::openMove()
{
    Tdenpyo_Bhenkou dialog(dm_, this);
    // changed() is read only after the move dialog has closed; the renumbering uses the numbering
    // choice checked in this dialog.
    dialog.exec();
    // Moved vouchers take numbers in their new accounting's block.
    if (dialog.changed() && ui::askYesNo(this, QStringLiteral("伝票の部門を変更しましたので、伝票番号を日付順に付け直します。"), QMessageBox::Information))
        renumber(false);
}

void TInput_Work2::openLoad()
{
    Tdenpyo_Load dialog(dm_, this);
    dialog.exec();
}

} // namespace kumiai
