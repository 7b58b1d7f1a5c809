/*
 * Asks for the data folder path, offering a proposal built from today's date and showing local and
 * network examples. In StartUp mode the close box is removed and reject does nothing, so OK,
 * through choose, is the only way out. choose hands the text to datapath::choose and accepts only
 * when that call reports success. In FromMenu mode a cancel button also leads to reject.
 */
#include "ui/app/TDataPath.h"

#include "core/app/DataPath.h"
#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/FolderChooser.h"
#include "ui/common/Guarded.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

QLabel* exampleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TDataPath::TDataPath(TDM& dm, Mode mode, QWidget* parent) : QDialog(parent), dm_(dm), mode_(mode), path_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("データパス名の設定"));
    setModal(true);
    if (mode_ == Mode::StartUp)
        ui::removeCloseBox(this);

    const QString programDir = dm_.state().ProgramDir;
    // The path proposed for the current date fills an empty field and every example line.
    const QString year = datapath::proposedPath(QDate::currentDate());

    path_->setObjectName(QStringLiteral("path"));
    // The input method is off so that paths are typed in plain Latin characters; the field is
    // forty 'M' widths wide.
    path_->setAttribute(Qt::WA_InputMethodEnabled, false);
    path_->setMinimumWidth(path_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40);
    QString stored;
    ui::guarded(this, windowTitle(), [&] { stored = datapath::storedDataPath(dm_); });
    // With nothing stored, the field starts with the proposal and a trailing slash. Otherwise
    // storedForm is given the program folder together with the stored path.
    path_->setText(stored.isEmpty() ? year + QLatin1Char('/') : datapath::storedForm(programDir, stored));

    auto* browse = new QPushButton(QStringLiteral("参照"), this);
    // Not auto-default, so Enter in the path field triggers OK rather than browse.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TDataPath::browse);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("データパス名"), this));
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);

    auto* examples = new QGroupBox(this);
    auto* grid = new QGridLayout(examples);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->addWidget(ui::makeNote(QStringLiteral("新しいデータパス名を指定すると、データフォルダは自動作成されます。\n通常はこの例のようにしてください。"), examples),
                    0, 0, 1, 2);
    grid->addWidget(exampleLabel(QStringLiteral("(例１) ") + year + QLatin1Char('/'), examples), 1, 0, Qt::AlignTop);
    grid->addWidget(ui::makeNote(QStringLiteral("相対パス名になります。\nドライブ名を指定しない場合は、会計ソフトのフォルダの中にデータフォルダが作成されます。\n"
                                                "USBメモリー等で運用する場合はこの方法が便利です。"),
                                 examples),
                    1, 1);
    auto* home = new QLineEdit(programDir, examples);
    home->setReadOnly(true);
    home->setFocusPolicy(Qt::NoFocus);
    auto* homeRow = new QHBoxLayout;
    homeRow->addWidget(home, 1);
    homeRow->addWidget(new QLabel(QStringLiteral("この中にデータフォルダができます。"), examples));
    grid->addLayout(homeRow, 2, 1);
    grid->addWidget(exampleLabel(QStringLiteral("(例２) /srv/kumiai/") + year + QLatin1Char('/'), examples), 3, 0, Qt::AlignTop);
    grid->addWidget(exampleLabel(QStringLiteral("(例３) /mnt/jimukyoku-pc/kaikei/") + year + QLatin1Char('/'), examples), 4, 0,
                    Qt::AlignTop);
    grid->addWidget(ui::makeNote(QStringLiteral("ネットワークで運用する場合の例です。\n設定する場合は、ネットワークの管理者に相談してください。"), examples),
                    4, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TDataPath::choose);
    // The cancel button exists only from the menu; at start-up the dialog has no way to be
    // dismissed.
    if (mode_ == Mode::FromMenu)
        connect(buttons->addButton(QStringLiteral("中　　断"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
                &TDataPath::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(ui::makeHeading(QStringLiteral("データパス名の設定"), this));
    layout->addLayout(pathRow);
    layout->addWidget(examples);
    layout->addWidget(buttons);
    path_->setFocus();
}

// In StartUp mode this does nothing, so Esc and any other request to reject are ignored.
void TDataPath::reject()
{
    // At start-up the books cannot open without a data folder.
    if (mode_ == Mode::FromMenu)
        QDialog::reject();
}

void TDataPath::browse()
{
    const QString chosen = ui::chooseFolder(this, dm_.state().ProgramDir, path_->text());
    // An empty result from the chooser leaves the typed path unchanged.
    if (!chosen.isEmpty())
        path_->setText(chosen);
}

void TDataPath::choose()
{
    bool chosen = false;
    // datapath::choose calls this to ask whether to create a folder that does not exist yet.
    const auto confirmCreate = [this](const QString& question) { return ui::askYesNoCancel(this, question); };
    // The dialog accepts only when the call did not throw and returned true; otherwise focus goes
    // back to the path so the user can correct it.
    if (ui::guarded(this, windowTitle(), [&] { chosen = datapath::choose(dm_, path_->text(), confirmCreate); }) && chosen)
        accept();
    else
        path_->setFocus();
}

} // namespace kumiai
