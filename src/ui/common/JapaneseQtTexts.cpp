/*
 * A fallback translator supplies a fixed table of Japanese captions for a few Qt dialogs. It is
 * installed beside Qt's own Japanese translation, and Qt's translation is asked first whenever it
 * loads.
 */
#include "ui/common/JapaneseQtTexts.h"

#include <QHash>
#include <QLibraryInfo>
#include <QLocale>

namespace kumiai::ui {

QString JapaneseQtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    static const QHash<QByteArray, QHash<QByteArray, QString>> texts{
        {"QMessageBox", {{"Show Details...", QStringLiteral("詳細を表示...")}, {"Hide Details...", QStringLiteral("詳細を隠す...")}}},
        {"QFileDialog",
         {{"&Save", QStringLiteral("保存(&S)")},
          {"File &name:", QStringLiteral("ファイル名(&N):")},
          {"Files of type:", QStringLiteral("ファイルの種類:")},
          {"Look in:", QStringLiteral("場所:")},
          {"%1 already exists.\nDo you want to replace it?", QStringLiteral("%1 は既にあります。\n置き換えますか？")}}},
        {"QPlatformTheme",
         {{"Cancel", QStringLiteral("キャンセル")}, {"&Yes", QStringLiteral("はい(&Y)")}, {"&No", QStringLiteral("いいえ(&N)")}}},
    };
    // An unknown context or text yields an empty string, which Qt reads as "not translated"; the
    // caption then stays in English unless another translator answers.
    return texts.value(context).value(sourceText);
}

bool installJapaneseQtTexts(QCoreApplication& app)
{
    // The translator installed last is asked first.
    QCoreApplication::installTranslator(new JapaneseQtTexts(&app));
    // Parented to the application, so an installed translator lives until the application ends.
    auto* qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When qtbase_ja cannot be found, the fallback is already installed and stays; only Qt's
        // package is dropped.
        delete qtTexts;
        return false;
    }
    // Installed after the fallback, so Qt's full translation answers first and the table covers
    // only what it lacks.
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

} // namespace kumiai::ui
