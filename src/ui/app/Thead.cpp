/*
 * Builds the header editor in two columns: the books' header and the organisation on the left, and
 * print, tax and cash-button options, password changes and a permissions button on the right. The
 * constructor fills every field from a header::Form, and form() reads them all back into a new
 * one. save stores it with header::save under the HeaderEditLock the caller holds; only a
 * reference to that lock is kept, so it must outlive the dialog. Passwords are not part of the
 * form. Each is changed on its own by changePassword after the current password is asked for, and
 * save applies any new password still typed before it stores the form.
 */
#include "ui/app/Thead.h"

#include "core/app/Login.h"
#include "core/data/TDM.h"

#include "ui/app/TBumonM3.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace kumiai {

namespace {

const QString HeadCaption = QStringLiteral("初期設定１");

// A group of radio buttons side by side whose ids are the stored values.
QButtonGroup* addChoice(QVBoxLayout* column, const QString& title, const QStringList& captions, int checked, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int id = 0; id < captions.size(); ++id) {
        auto* radio = new QRadioButton(captions[id], box);
        group->addButton(radio, id);
        row->addWidget(radio);
    }
    row->addStretch();
    if (QAbstractButton* b = group->button(checked))
        b->setChecked(true);
    column->addWidget(box);
    return group;
}

// maxChars limits what can be typed; widthChars only sets the minimum width, measured as that many
// copies of one fixed character.
QLineEdit* lineEdit(const QString& text, int maxChars, int widthChars, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setMaxLength(maxChars);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(widthChars, QChar(0x4F1A))));
    return edit;
}

// The echo is hidden and the input method is off; only the length is limited here, to digits
// characters.
QLineEdit* passwordEdit(int digits, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(digits);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setPlaceholderText(QStringLiteral("新しいパスワード"));
    return edit;
}

// Empty when the prompt is cancelled; an accepted empty entry returns an empty string, which is
// passed on as the current password.
std::optional<QString> askCurrentPassword(QWidget* parent, const QString& label)
{
    QInputDialog prompt(parent);
    prompt.setWindowTitle(QStringLiteral("パスワードの確認"));
    prompt.setLabelText(label);
    prompt.setTextEchoMode(QLineEdit::Password);
    prompt.setOkButtonText(QStringLiteral("OK"));
    prompt.setCancelButtonText(QStringLiteral("中　　断"));
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.textValue();
}

} // namespace

Thead::Thead(TDM& dm, const HeaderEditLock& heldHeader, const header::Form& form, QWidget* parent)
    : ui::SaveOnCloseDialog(parent), dm_(dm), heldHeader_(heldHeader)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】"));
    setModal(true);

    // Left column: the books' header and the organisation.
    auto* left = new QVBoxLayout;
    auto* yearBox = new QGroupBox(QStringLiteral("会計年度"), this);
    auto* yearForm = new QFormLayout(yearBox);
    yearForm->setLabelAlignment(Qt::AlignRight);
    // A stored fiscal start that is not a valid date is replaced by TDM's default for today's
    // date.
    fiscalStart_ = new QDateEdit(form.fiscalStart.isValid() ? form.fiscalStart : TDM::defaultFiscalStart(QDate::currentDate()), yearBox);
    fiscalStart_->setObjectName(QStringLiteral("fiscalStart"));
    fiscalStart_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    fiscalStart_->setCalendarPopup(true);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(fiscalStart_);
    startRow->addWidget(new QLabel(QStringLiteral("例）　1999/04/01"), yearBox));
    startRow->addStretch();
    yearForm->addRow(QStringLiteral("会計期首"), startRow);
    left->addWidget(yearBox);

    auto* sealBox = new QGroupBox(QStringLiteral("職印・代表者"), this);
    auto* sealForm = new QFormLayout(sealBox);
    sealForm->setLabelAlignment(Qt::AlignRight);
    // Full-width numerals label the five seal fields; digits[i] picks the numeral for field i.
    const QString digits = QStringLiteral("１２３４５");
    for (int i = 0; i < 5; ++i) {
        seals_[size_t(i)] = lineEdit(form.seals[size_t(i)], 8, 8, sealBox);
        seals_[size_t(i)]->setObjectName(QStringLiteral("seal%1").arg(i + 1));
        sealForm->addRow(QStringLiteral("職印") + digits[i], seals_[size_t(i)]);
    }
    representative_ = lineEdit(form.representative, 20, 12, sealBox);
    sealForm->addRow(QStringLiteral("代表者"), representative_);
    left->addWidget(sealBox);

    auto* organisationBox = new QGroupBox(QStringLiteral("組合の所在地（帳票に印刷）"), this);
    auto* organisationForm = new QFormLayout(organisationBox);
    organisationForm->setLabelAlignment(Qt::AlignRight);
    postalCode_ = lineEdit(form.postalCode, 15, 6, organisationBox);
    address_ = lineEdit(form.address, 50, 20, organisationBox);
    telephone_ = lineEdit(form.telephone, 15, 8, organisationBox);
    organisationForm->addRow(QStringLiteral("郵便番号"), postalCode_);
    organisationForm->addRow(QStringLiteral("住所"), address_);
    organisationForm->addRow(QStringLiteral("電話"), telephone_);
    left->addWidget(organisationBox);
    left->addStretch();

    // Right column: options, passwords and permissions.
    auto* right = new QVBoxLayout;
    // The stored value is the checked index: 0 for the first caption and 1 for the second.
    dateDisplay_ = addChoice(right, QStringLiteral("印刷時の表示選択"), {QStringLiteral("和暦表示"), QStringLiteral("西暦表示")}, form.dateDisplay, this);
    taxMethod_ = addChoice(right, QStringLiteral("消費税計算の選択"),
                           {QStringLiteral("本則計算"), QStringLiteral("簡易計算"), QStringLiteral("しない")}, form.taxMethod, this);
    // A true cashEntryHidden checks index 1 (hide) and false checks index 0 (show); form()
    // converts back by testing for id 1.
    cashButton_ = addChoice(right, QStringLiteral("現預金入力ボタン"), {QStringLiteral("表示する"), QStringLiteral("表示しない")},
                            form.cashEntryHidden ? 1 : 0, this);

    auto* passwordBox = new QGroupBox(QStringLiteral("パスワード"), this);
    auto* passwordForm = new QFormLayout(passwordBox);
    passwordForm->setLabelAlignment(Qt::AlignRight);
    userPassword_ = passwordEdit(4, passwordBox);
    viewOnlyPassword_ = passwordEdit(5, passwordBox);
    masterPassword_ = passwordEdit(4, passwordBox);
    userPassword_->setObjectName(QStringLiteral("userPassword"));
    viewOnlyPassword_->setObjectName(QStringLiteral("viewOnlyPassword"));
    masterPassword_->setObjectName(QStringLiteral("masterPassword"));
    // Each password edit goes into a row with its own change button; the view-only field takes
    // five characters and the others four.
    passwordForm->addRow(QStringLiteral("ユーザーパスワード（4桁の数値）"), makePasswordRow(Password::User, userPassword_));
    passwordForm->addRow(QStringLiteral("見るだけパスワード（5桁の数値）"), makePasswordRow(Password::ViewOnly, viewOnlyPassword_));
    passwordForm->addRow(QStringLiteral("マスターパスワード（4桁の数値）"), makePasswordRow(Password::Master, masterPassword_));
    passwordForm->addRow(ui::makeNote(QStringLiteral("変更には現在のパスワードが必要です。マスターパスワードは空欄のまま変更すると解除されます。"),
                                      passwordBox));
    right->addWidget(passwordBox);

    auto* permissions = new QPushButton(QStringLiteral("権限設定"), this);
    permissions->setAutoDefault(false);
    // The permissions window opens straight away on the same data; what it changes is not part of
    // the form this dialog saves.
    connect(permissions, &QPushButton::clicked, this, [this] { TBumonM3::edit(dm_, this); });
    auto* permissionRow = new QHBoxLayout;
    permissionRow->addWidget(ui::makeNote(QStringLiteral("会計ごとに選択できるユーザーを制限します。"), this), 1);
    permissionRow->addWidget(permissions);
    right->addLayout(permissionRow);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addLayout(left);
    columns->addLayout(right);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &Thead::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(ui::makeHeading(HeadCaption, this));
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Enter moves on to the next field instead of closing the dialog.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    fiscalStart_->setFocus();
}

void Thead::edit(TDM& dm, const HeaderEditLock& heldHeader, QWidget* parent)
{
    header::Form form;
    // If the header cannot be read, the guarded step reports it and no dialog opens.
    if (!ui::guarded(parent, HeadCaption, [&] { form = header::load(dm); }))
        return;
    Thead dialog(dm, heldHeader, form, parent);
    dialog.exec();
}

// Moves the edit into the row widget and sizes it to its placeholder text; the row's button
// changes only the password named by which.
QWidget* Thead::makePasswordRow(Password which, QLineEdit* edit)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit->setParent(row);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("新しいパスワード")) + 16);
    auto* change = new QPushButton(QStringLiteral("変更"), row);
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, [this, which] { changePassword(which); });
    layout->addWidget(edit);
    layout->addWidget(change);
    layout->addStretch();
    return row;
}

bool Thead::changePassword(Password which)
{
    QLineEdit* edit = editFor(which);
    const QString typed = edit->text();
    // An empty master field removes the master password, so the user confirms that first; empty
    // user or view-only fields get no warning and are passed on as typed.
    if (which == Password::Master && typed.isEmpty()
        && !ui::askYesNo(this, QStringLiteral("マスターパスワードを解除します。よろしいですか。"), QMessageBox::Warning))
        return false;
    // The view-only change is also confirmed with the user password prompt; only a master change
    // asks for the master password.
    const auto current = askCurrentPassword(this, which == Password::Master ? QStringLiteral("現在のマスターパスワードを入れてください。")
                                                                           : QStringLiteral("現在のユーザーパスワードを入れてください。"));
    // Cancelling the prompt changes nothing and returns false, which also stops save.
    if (!current)
        return false;
    // Each setter gets the current password typed in the prompt and the new one from the field;
    // any failure makes changed false.
    const bool changed = ui::guarded(this, QStringLiteral("パスワードの変更"), [&] {
        switch (which) {
        case Password::User:
            login::setUserPassword(dm_.home(), *current, typed);
            break;
        case Password::ViewOnly:
            login::setViewOnlyPassword(dm_.home(), *current, typed);
            break;
        case Password::Master:
            login::setMasterPassword(dm_.home(), *current, typed);
            break;
        }
    });
    if (changed) {
        // The field is cleared only after success, so save's loop does not apply the same password
        // again.
        edit->clear();
        ui::showInformation(this, QStringLiteral("パスワードを変更しました。"));
    }
    return changed;
}

QLineEdit* Thead::editFor(Password which) const
{
    // Master breaks out of the switch to the final return, so every value yields an edit.
    switch (which) {
    case Password::User:
        return userPassword_;
    case Password::ViewOnly:
        return viewOnlyPassword_;
    case Password::Master:
        break;
    }
    return masterPassword_;
}

header::Form Thead::form() const
{
    header::Form form;
    form.fiscalStart = fiscalStart_->date();
    for (size_t i = 0; i < seals_.size(); ++i)
        form.seals[i] = seals_[i]->text();
    form.representative = representative_->text();
    form.postalCode = postalCode_->text();
    form.address = address_->text();
    form.telephone = telephone_->text();
    form.dateDisplay = dateDisplay_->checkedId();
    form.taxMethod = taxMethod_->checkedId();
    // Only id 1 means hidden; no checked button (-1) reads as shown.
    form.cashEntryHidden = cashButton_->checkedId() == 1;
    return form;
}

bool Thead::save()
{
    // A new password typed but not yet applied is applied now rather than
    // dropped; a refused or cancelled change keeps the dialog open.
    for (Password which : {Password::User, Password::ViewOnly, Password::Master}) {
        // Example: a new user password typed but never applied is applied here, and cancelling its
        // current-password prompt returns false so nothing is stored. Passwords go first, so a
        // header save that fails afterwards leaves any changed passwords in place.
        if (!editFor(which)->text().isEmpty() && !changePassword(which))
            return false;
    }
    // Stores the form under the header lock the caller holds; the result decides whether the
    // dialog may close.
    return ui::guarded(this, HeadCaption, [&] { header::save(dm_, heldHeader_, form()); });
}

} // namespace kumiai
