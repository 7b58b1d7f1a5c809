/*
 * Checks the cp932 helpers. encode turns a QString into CP932 bytes, or into nothing when a
 * character has no CP932 form, and decode and decodeInput read bytes back into text.
 * firstUnencodable finds the first character that cannot be encoded, while byteWidth and
 * truncateToBytes measure and cut text by its encoded width. Most tests pair two helpers so that
 * each checks the other, for example the encoded size against byteWidth.
 */
#include "core/data/Cp932.h"

#include <QtTest>

using namespace kumiai;

class TestCp932 : public QObject {
    Q_OBJECT

private slots:
    // Characters that Japanese union books carry and that naive Shift-JIS
    // converters lose: NEC and IBM extensions, the fullwidth forms of
    // Microsoft's table, and half-width katakana.
    void roundTripsTheCharactersOfJapaneseBooks()
    {
        const QString text = QStringLiteral("①髙～－㈱ｱｲｳﾞ組合費収入 ABC-123");
        // encode's result tests false on failure, so it is checked here before *bytes and bytes->
        // are used.
        const auto bytes = cp932::encode(text);
        QVERIFY(bytes);
        QCOMPARE(cp932::decode(*bytes), text);
        // byteWidth must equal the real encoded length, which counts one byte for ASCII and
        // half-width kana and two for the other characters of this text.
        QCOMPARE(bytes->size(), cp932::byteWidth(text));
    }

    void linuxFormsOfDashesAndTildesMapToTheirCp932Characters()
    {
        // WAVE DASH and MINUS SIGN are what input methods produce; they store
        // as the characters CP932 has for them.
        QCOMPARE(cp932::encode(QStringLiteral("〜−")), cp932::encode(QStringLiteral("～－")));
    }

    void unencodableCharactersAreFoundNotReplaced()
    {
        const QString text = QStringLiteral("会費😀収入");
        QVERIFY(!cp932::encode(text));
        // The index counts QString units: 😀 comes after two characters, so the answer is 2, and
        // text that encodes completely gives -1.
        QCOMPARE(cp932::firstUnencodable(text), 2);
        QCOMPARE(cp932::firstUnencodable(QStringLiteral("会費")), -1);
    }

    void widthAndTruncationNeverSplitACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << QStringLiteral("一般会計") << 8 << QStringLiteral("一般会計");
        // Four double-byte characters with a limit of 7: three take 6 bytes and the fourth would
        // need 8, so it is dropped whole instead of being cut in half.
        QTest::newRow("odd limit stops before a double byte") << QStringLiteral("一般会計") << 7 << QStringLiteral("一般会");
        QTest::newRow("half-width kana count one") << QStringLiteral("ｶｲﾋｼｭｳﾆｭｳ") << 5 << QStringLiteral("ｶｲﾋｼｭ");
        QTest::newRow("mixed") << QStringLiteral("A組B") << 2 << QStringLiteral("A");
        // 𠮷 is one character held as two UTF-16 units; the pair is kept together and the limit
        // falls before 野.
        QTest::newRow("surrogate pair stays whole") << QStringLiteral("𠮷野家") << 3 << QStringLiteral("𠮷");
    }

    void widthAndTruncationNeverSplitACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        QCOMPARE(cp932::truncateToBytes(text, maxBytes), expected);
        // A second check for every row: whatever is kept must itself fit the limit.
        QVERIFY(cp932::byteWidth(expected) <= maxBytes);
    }

    void inputIsUtf8WhenMarkedOrValidElseCp932()
    {
        const QString text = QStringLiteral("組合費,1000");
        // With the UTF-8 byte order mark in front, the input is read as UTF-8 and the mark is not
        // part of the text.
        QCOMPARE(cp932::decodeInput("\xEF\xBB\xBF" + text.toUtf8()), text);
        // Without the mark, UTF-8 bytes of the same text still come back unchanged.
        QCOMPARE(cp932::decodeInput(text.toUtf8()), text);
        // The CP932 encoding of the same text must also come back as that text.
        QCOMPARE(cp932::decodeInput(*cp932::encode(text)), text);
        // A byte run that neither reading accepts gives no result at all.
        QVERIFY(!cp932::decodeInput(QByteArray("\x82\xA0\xFF\xFF", 4)));
    }
};

QTEST_GUILESS_MAIN(TestCp932)
#include "TestCp932.moc"
