/*
 * Builds the page-number block and keeps the dependent options in step. addPageFields must run
 * before read or show, since those dereference every field pointer it assigns; each dialog creates
 * the other groups itself. onVisibilityChoice calls back whenever zeroRows or pageNumbers toggles,
 * so the callback can run applyVisibility again.
 */
#include "ui/reports/StatementOptionsPart.h"

#include "ui/reports/PrintDialogParts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace kumiai::ui {

void StatementOptionsPart::addPageFields(QBoxLayout* into, QWidget* parent)
{
    pageNumbers = printChoices(QStringLiteral("ページ数の印刷"), {QStringLiteral("す　る"), QStringLiteral("しない")}, Qt::Horizontal, into, parent);
    startPage = printSizeField(QStringLiteral("startPage"), parent);
    rowSpacing = printSizeField(QStringLiteral("rowSpacing"), parent);
    fontSize = printSizeField(QStringLiteral("fontSize"), parent);
    leftMargin = printSizeField(QStringLiteral("leftMargin"), parent);
    fontSizeCaption = new QLabel(QStringLiteral("フォントサイズ\n(標準　9)"), parent);
    // Each caption is paired with its field and laid out as one grid row, with the caption in
    // column 0 and the field in column 1. fontSizeCaption is kept in a member so a caller can
    // reach that label.
    const std::pair<QLabel*, QLineEdit*> fields[] = {{new QLabel(QStringLiteral("開始ページ番号"), parent), startPage},
                                                     {new QLabel(QStringLiteral("行間隔\n(標準　5mm)"), parent), rowSpacing},
                                                     {fontSizeCaption, fontSize},
                                                     {new QLabel(QStringLiteral("左余白 \n　　 mm"), parent), leftMargin}};
    auto* sizes = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        sizes->addWidget(fields[i].first, i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }
    into->addLayout(sizes);
}

void StatementOptionsPart::applyVisibility() const
{
    // Id 1 of zeroRows means zero lines are left out. What gets hidden is the widget zeroMajor's
    // group is parented to, so zeroMajor must have a widget as its parent.
    qobject_cast<QWidget*>(zeroMajor->parent())->setVisible(zeroRows->checkedId() == 1);
    startPage->setEnabled(pageNumbers->checkedId() == 0);
}

void StatementOptionsPart::onVisibilityChoice(QObject* context, const std::function<void()>& changed) const
{
    for (QButtonGroup* group : {zeroRows, pageNumbers})
        QObject::connect(group, &QButtonGroup::idToggled, context, [changed] { changed(); });
}

} // namespace kumiai::ui
