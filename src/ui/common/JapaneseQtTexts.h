#pragma once

#include <QTranslator>

namespace kumiai::ui {

// Qt's own captions that reach the user in this program's boxes (the details
// button of an error box, the save dialog of "エクセル出力"), in Japanese.
// Qt ships no Japanese translation on every system, so the few needed are
// kept here.
class JapaneseQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
};

} // namespace kumiai::ui
