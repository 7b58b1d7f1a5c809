/*
 * Checks render::withoutRadicalAliases on a system font file. The rewritten data must load as the
 * same family, and every code point from U+0020 up must keep its glyph, except radicals whose
 * glyph another character also uses, which must map to glyph 0. The outlines and widths must stay
 * byte for byte, and a second pass must return its input unchanged. Empty, truncated or
 * CFF-outlined data must be refused with an empty optional.
 */
#include "render/RadicalAliases.h"

#include <QFile>
#include <QRawFont>
#include <QtTest>

#include <set>

using namespace kumiai;

class TestRadicalAliases : public QObject {
    Q_OBJECT

private slots:
    // Every character keeps its glyph except the radicals drawn with another
    // character's glyph, which lose theirs; the glyphs themselves stay.
    void onlyRadicalAliasesLeaveTheMap()
    {
        QFile file(QStringLiteral("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        const std::optional<QByteArray> rewritten = render::withoutRadicalAliases(original);
        QVERIFY(rewritten);
        const QRawFont before(original, 12);
        const QRawFont after(*rewritten, 12);
        QVERIFY(after.isValid());
        QCOMPARE(after.familyName(), before.familyName());

        QList<char32_t> codes;
        // Surrogate code points are skipped because they cannot stand alone in the UTF-16 string,
        // and the list must stay index-aligned with the two glyph lists below.
        for (char32_t c = 0x20; c <= 0x10FFFF; ++c)
            if (!QChar::isSurrogate(c))
                codes << c;
        const QString all = QString::fromUcs4(codes.constData(), codes.size());
        const QList<quint32> was = before.glyphIndexesForString(all);
        const QList<quint32> is = after.glyphIndexesForString(all);
        QCOMPARE(was.size(), codes.size());
        QCOMPARE(is.size(), codes.size());
        std::set<quint32> othersGlyphs;
        // Collects the glyphs reached from outside the two radical blocks, U+2E80 to U+2FDF. A
        // radical may lose its mapping only when its glyph is among these, so no glyph is left
        // unreachable.
        for (qsizetype i = 0; i < codes.size(); ++i)
            if (codes[i] < 0x2E80 || codes[i] > 0x2FDF)
                othersGlyphs.insert(was[i]);
        qsizetype dropped = 0;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            if (is[i] == was[i])
                continue;
            QVERIFY2(codes[i] >= 0x2E80 && codes[i] <= 0x2FDF && is[i] == 0 && othersGlyphs.contains(was[i]), qPrintable(QString::number(codes[i], 16)));
            ++dropped;
        }
        QVERIFY(dropped > 200); // ⼀ ⽉ ⾦ … of the Kangxi block and the supplement's ⻑ …
        // Comparing the glyf and hmtx tables whole shows that the outlines and advance widths are
        // untouched.
        QCOMPARE(after.fontTable("glyf"), before.fontTable("glyf"));
        QCOMPARE(after.fontTable("hmtx"), before.fontTable("hmtx"));
        // Nothing left to drop: the data comes back as it is.
        QCOMPARE(render::withoutRadicalAliases(*rewritten), rewritten);
    }

    void dataThatIsNoTrueTypeFontIsRefused()
    {
        QFile file(QStringLiteral("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray font = file.readAll();
        QVERIFY(!render::withoutRadicalAliases(QByteArray()));
        QVERIFY(!render::withoutRadicalAliases(font.first(4096))); // tables past the end
        QVERIFY(!render::withoutRadicalAliases(QByteArray("OTTO") + font.sliced(4))); // CFF outlines
    }
};

QTEST_MAIN(TestRadicalAliases)
#include "TestRadicalAliases.moc"
