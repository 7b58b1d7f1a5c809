#pragma once

#include <QButtonGroup>
#include <QLineEdit>

#include <functional>

class QBoxLayout;
class QLabel;

namespace kumiai::ui {

// The choices and fields the print dialogs of the budget statement and of
// the financial statements share: which lines print (zero lines, zero major
// lines, the range), the facility line, shading, page numbers from a first
// number, row spacing, font size and left margin. Each dialog places and
// captions the choices its own way; the part reads and shows any options
// with these members (indexes 0 = "yes").
struct StatementOptionsPart {
    QButtonGroup* zeroRows = nullptr;
    QButtonGroup* zeroMajor = nullptr;
    QButtonGroup* range = nullptr;
    QButtonGroup* facility = nullptr;
    QButtonGroup* shading = nullptr;
    QButtonGroup* pageNumbers = nullptr;
    QLineEdit* startPage = nullptr;
    QLineEdit* rowSpacing = nullptr;
    QLineEdit* fontSize = nullptr;
    QLineEdit* leftMargin = nullptr;
    QLabel* fontSizeCaption = nullptr;

    // "ページ数の印刷" and the four size fields under it, added to `into`.
    void addPageFields(QBoxLayout* into, QWidget* parent);
    // The zero major lines are asked only when zero lines are left out; the
    // first page number only counts with page numbers.
    void applyVisibility() const;
    // Runs `changed` when a choice that applyVisibility depends on changes.
    void onVisibilityChoice(QObject* context, const std::function<void()>& changed) const;

    template <typename Options>
    void read(Options& o) const
    {
        o.printZeroRows = zeroRows->checkedId() == 0;
        o.printZeroMajor = zeroMajor->checkedId() == 0;
        o.range = decltype(o.range)(range->checkedId());
        o.showFacility = facility->checkedId() == 0;
        o.pageNumbers = pageNumbers->checkedId() == 0;
        o.shadeMajor = shading->checkedId() == 0;
        o.startPage = startPage->text().trimmed();
        o.rowSpacing = rowSpacing->text().trimmed();
        o.fontSize = fontSize->text().trimmed();
        o.leftMargin = leftMargin->text().trimmed();
    }

    template <typename Options>
    void show(const Options& o) const
    {
        zeroRows->button(o.printZeroRows ? 0 : 1)->setChecked(true);
        zeroMajor->button(o.printZeroMajor ? 0 : 1)->setChecked(true);
        range->button(int(o.range))->setChecked(true);
        facility->button(o.showFacility ? 0 : 1)->setChecked(true);
        pageNumbers->button(o.pageNumbers ? 0 : 1)->setChecked(true);
        shading->button(o.shadeMajor ? 0 : 1)->setChecked(true);
        startPage->setText(o.startPage);
        rowSpacing->setText(o.rowSpacing);
        fontSize->setText(o.fontSize);
        leftMargin->setText(o.leftMargin);
    }
};

} // namespace kumiai::ui
