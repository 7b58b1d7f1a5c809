#pragma once

#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The footnote of an accounting's balance sheet: a plain text file in the
// data folder, "cyuki" + the accounting's number + ".txt", written as UTF-8;
// a file of an older version in CP932 reads as well. An accounting without
// one starts from the template "cyuki.txt" of the home folder, if any.
class Footnote {
public:
    // The accounting's footnote, or the template, or nothing.
    static Footnote load(const TDM& dm, int accounting);

    const QString& text() const { return text_; }
    // Writes the edited text to the accounting's file when it differs from
    // the loaded one; returns whether it wrote. A view-only session may
    // read but never write it.
    bool save(const TDM& dm, const QString& edited);

private:
    QString path_;
    QString text_;
};

// The text the balance sheet prints under its lines: the accounting's file
// when it exists (the template is only offered to the editor).
std::optional<QString> printedFootnote(const TDM& dm, int accounting);

} // namespace kumiai::report
