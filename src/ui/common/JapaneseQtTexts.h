#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace kumiai::ui {

// Qt's own captions that reach the user in this program's boxes (the details
// button of an error box, the save dialog of "エクセル出力"), in Japanese.
// Where Qt's translation package is missing these few still read Japanese.
class JapaneseQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
};

// Puts Qt's own dialogs, standard buttons and context menus into Japanese:
// Qt's translation (qtbase_ja) when the system has it, JapaneseQtTexts for
// what it lacks. Both stay installed for the application's life. Returns
// whether Qt's translation was found.
bool installJapaneseQtTexts(QCoreApplication& app);

} // namespace kumiai::ui
