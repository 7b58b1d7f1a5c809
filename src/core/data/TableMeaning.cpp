/*
 * Maps a database kind and a table name to a short Japanese text saying what the table holds. Each
 * kind has its own hash, and the kind's integer value indexes the array of hashes. Keys are
 * lower-case and the lookup lower-cases the name, so registry names such as "BUMON", "Mkamoku" or
 * "WKTBL0" match their entries. The work group also names tables the registry has no layout for,
 * such as bs, wtbl and wkdenpyo. The same name can have a different text in each kind, as kamoku
 * and head do.
 */
#include "core/data/TableMeaning.h"

#include <QHash>

namespace kumiai {

namespace {

using Meanings = QHash<QString, QString>; // lower-case table name -> meaning

// By database, in the order of DatabaseKind.
const Meanings meanings[] = {
    {
        {QStringLiteral("head"), QStringLiteral("団体と会計年度の設定")},
        {QStringLiteral("denpyou1"), QStringLiteral("仕訳帳")},
        {QStringLiteral("bumon"), QStringLiteral("会計（部門）の一覧")},
        {QStringLiteral("kamoku"), QStringLiteral("勘定科目")},
        {QStringLiteral("kamoku2"), QStringLiteral("資金収支の科目")},
        {QStringLiteral("hojokamoku"), QStringLiteral("補助科目")},
        {QStringLiteral("mkamoku"), QStringLiteral("会計別の勘定科目と金額")},
        {QStringLiteral("mkamoku2"), QStringLiteral("会計別の資金収支科目と予算")},
        {QStringLiteral("mhojokamoku"), QStringLiteral("会計別の補助科目と残高")},
        {QStringLiteral("regist2"), QStringLiteral("帳簿ごとの設定")},
        {QStringLiteral("kariire"), QStringLiteral("借入金の明細")},
        {QStringLiteral("syohizei"), QStringLiteral("消費税の区分と税率")},
        {QStringLiteral("zaisan"), QStringLiteral("財産目録")},
    },
    {
        {QStringLiteral("head"), QStringLiteral("帳票の見出し")},
        {QStringLiteral("denpyou1"), QStringLiteral("集計用の仕訳の写し")},
        {QStringLiteral("kamoku"), QStringLiteral("集計用の勘定科目")},
        {QStringLiteral("kamoku2"), QStringLiteral("集計用の資金収支科目")},
        {QStringLiteral("hojokamoku"), QStringLiteral("集計用の補助科目")},
        {QStringLiteral("tukibetu"), QStringLiteral("月別集計（勘定科目）")},
        {QStringLiteral("tukibetu2"), QStringLiteral("月別集計（資金収支）")},
        {QStringLiteral("bumonbetu"), QStringLiteral("部門別集計（勘定科目）")},
        {QStringLiteral("bumonbetu2"), QStringLiteral("部門別集計（資金収支）")},
        {QStringLiteral("bumonflow"), QStringLiteral("部門別の正味財産増減（原因別）")},
        {QStringLiteral("bumonstock1"), QStringLiteral("部門別の正味財産増減（増減別）")},
        {QStringLiteral("wktbl0"), QStringLiteral("借方科目の学習")},
        {QStringLiteral("wktbl1"), QStringLiteral("貸方科目の学習")},
        {QStringLiteral("tekiyou"), QStringLiteral("摘要の学習")},
        {QStringLiteral("dmemh"), QStringLiteral("仕訳の雛型の一覧")},
        {QStringLiteral("dmem"), QStringLiteral("仕訳の雛型")},
        {QStringLiteral("inputmoto"), QStringLiteral("現金・預金入力の作業表")},
        {QStringLiteral("wdenpyo"), QStringLiteral("仕訳の作業表")},
        {QStringLiteral("wkbmn"), QStringLiteral("部門別集計の作業表")},
        {QStringLiteral("mkamoku"), QStringLiteral("集計用の会計別勘定科目")},
        {QStringLiteral("mkamoku2"), QStringLiteral("集計用の会計別資金収支科目")},
        {QStringLiteral("mhojokamoku"), QStringLiteral("集計用の会計別補助科目")},
        {QStringLiteral("bumon"), QStringLiteral("集計用の会計（部門）の一覧")},
        {QStringLiteral("bs"), QStringLiteral("貸借対照表の作業表")},
        {QStringLiteral("wtbl"), QStringLiteral("帳票の作業表")},
        {QStringLiteral("wtbl2"), QStringLiteral("総勘定元帳の作業表")},
        {QStringLiteral("wtbl7"), QStringLiteral("帳票の作業表")},
        {QStringLiteral("wkdenpyo"), QStringLiteral("伝票入力の作業表")},
    },
    {
        {QStringLiteral("headm"), QStringLiteral("利用者の設定")},
        {QStringLiteral("regist"), QStringLiteral("画面ごとの設定")},
        {QStringLiteral("pathrec"), QStringLiteral("記録したデータパス")},
        {QStringLiteral("settings"), QStringLiteral("パスワードなどの設定")},
    },
};

} // namespace

// The result depends on both arguments: "kamoku" gives 勘定科目 for the first kind but 集計用の勘定科目 for
// the second.
QString tableMeaning(DatabaseKind kind, const QString& table)
{
    // Lower-casing here is what makes the lookup case-insensitive. A name absent from the kind's
    // hash yields the default, so every call returns some text.
    return meanings[static_cast<int>(kind)].value(table.toLower(), QStringLiteral("作業用の表"));
}

} // namespace kumiai
