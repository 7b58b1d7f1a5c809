/*
 * Rewrites a TrueType font's character map so that CJK radical code points no longer map to glyphs
 * that other characters also use. The font's tables are read into memory, and the best Unicode
 * cmap subtable is decoded into a code point → glyph map. Radicals that share a glyph are erased
 * from it, and a new cmap (format 4, format 12 and any format 14 subtable) replaces the old one.
 * The other tables are written back unchanged under new offsets and checksums. Any read out of
 * bounds throws Malformed, which ends as nullopt.
 */
#include "render/RadicalAliases.h"

#include <QList>
#include <QtEndian>

#include <array>
#include <map>
#include <set>

namespace kumiai::render {

namespace {

// Thrown on data that is not what its tables promise, or on a map too large
// for its subtable format.
struct Malformed {};

using CharMap = std::map<char32_t, quint32>; // code point → glyph

quint16 u16(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        throw Malformed{};
    return qFromBigEndian<quint16>(data.data() + at);
}

quint32 u32(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        throw Malformed{};
    return qFromBigEndian<quint32>(data.data() + at);
}

QByteArrayView slice(QByteArrayView data, qsizetype at, qsizetype length)
{
    if (at < 0 || length < 0 || at + length > data.size())
        throw Malformed{};
    return data.sliced(at, length);
}

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// floor(log2(n)) for n ≥ 1: the binary-search fields of sfnt headers.
quint16 log2Floor(quint32 n)
{
    quint16 log = 0;
    // Counts how many doublings stay within n: for n = 10, 2, 4 and 8 do, giving 3; for n = 1 it
    // gives 0.
    while ((2u << log) <= n)
        ++log;
    return log;
}

bool isRadical(char32_t c)
{
    return c >= 0x2E80 && c <= 0x2FDF; // CJK Radicals Supplement, Kangxi Radicals
}

struct Table {
    quint32 tag = 0;
    QByteArray data;
};

constexpr quint32 tag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8 | quint8(name[3]);
}

QList<Table> readTables(QByteArrayView font)
{
    QList<Table> tables;
    const quint16 count = u16(font, 4);
    for (int i = 0; i < count; ++i) {
        // Directory records are 16 bytes each after a 12-byte header, with the tag at +0, the
        // offset at +8 and the length at +12; the stored checksum at +4 is not read.
        const qsizetype record = 12 + 16 * i;
        tables.append({u32(font, record), slice(font, u32(font, record + 8), u32(font, record + 12)).toByteArray()});
    }
    return tables;
}

quint32 checksum(QByteArrayView data)
{
    quint32 sum = 0;
    // Sums big-endian 32-bit words with wrapping, zero-padding the last one: the bytes 01 02 03
    // count as 0x01020300.
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype b = i; b < i + 4; ++b)
            word = word << 8 | (b < data.size() ? quint8(data[b]) : 0u);
        sum += word;
    }
    return sum;
}

// An sfnt file of these tables (in directory order), with their checksums and
// the whole file's checksum adjustment in 'head'.
QByteArray writeFont(quint32 version, QList<Table> tables)
{
    const quint16 count = quint16(tables.size());
    // For example, 10 tables give searchRange 16·8 = 128, entrySelector 3 and rangeShift 160 − 128
    // = 32.
    const quint16 searchRange = quint16(16u << log2Floor(count));
    QByteArray out;
    put32(out, version);
    put16(out, count);
    put16(out, searchRange);
    put16(out, log2Floor(count));
    put16(out, quint16(count * 16 - searchRange));
    qsizetype offset = 12 + 16 * count;
    qsizetype headOffset = -1;
    for (Table& table : tables) {
        if (table.tag == tag("head")) {
            // head's checksum adjustment at offset 8 is zeroed before the table checksums are
            // taken, and it is filled in once the whole file is laid out.
            if (table.data.size() < 12)
                throw Malformed{};
            qToBigEndian(quint32(0), table.data.data() + 8);
            headOffset = offset;
        }
        put32(out, table.tag);
        put32(out, checksum(table.data));
        put32(out, quint32(offset));
        put32(out, quint32(table.data.size()));
        // Offsets advance by the length rounded up to four, matching the padding appended below: a
        // 13-byte table takes 16.
        offset += (table.data.size() + 3) & ~qsizetype(3);
    }
    for (const Table& table : tables) {
        out += table.data;
        out.append((4 - table.data.size() % 4) % 4, '\0');
    }
    if (headOffset >= 0)
        qToBigEndian(quint32(0xB1B0AFBA - checksum(out)), out.data() + headOffset + 8);
    return out;
}

CharMap readFormat4(QByteArrayView cmap, qsizetype at)
{
    CharMap map;
    const quint16 segmentsX2 = u16(cmap, at + 6);
    // Format 4 holds four arrays of segmentsX2 bytes each: endCode from offset 14, then a pad
    // word, then startCode, idDelta and idRangeOffset.
    const qsizetype ends = at + 14, starts = ends + segmentsX2 + 2, deltas = starts + segmentsX2, rangeOffsets = deltas + segmentsX2;
    for (qsizetype s = 0; s < segmentsX2; s += 2) {
        const quint16 start = u16(cmap, starts + s), end = u16(cmap, ends + s), delta = u16(cmap, deltas + s);
        const quint16 rangeOffset = u16(cmap, rangeOffsets + s);
        for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
            // With a zero range offset, the glyph is the code plus idDelta modulo 65536. Otherwise
            // the offset counts from this segment's own idRangeOffset field to the glyph array
            // word at field + offset + 2·(c − start). A nonzero glyph found there still gets
            // idDelta added.
            quint16 glyph = rangeOffset == 0 ? quint16(c + delta) : u16(cmap, rangeOffsets + s + rangeOffset + 2 * (c - start));
            if (rangeOffset != 0 && glyph != 0)
                glyph = quint16(glyph + delta);
            if (glyph != 0)
                map[c] = glyph;
        }
    }
    return map;
}

CharMap readFormat12(QByteArrayView cmap, qsizetype at)
{
    CharMap map;
    const quint32 groups = u32(cmap, at + 12);
    for (quint32 g = 0; g < groups; ++g) {
        const qsizetype group = at + 16 + 12 * qsizetype(g);
        const quint32 start = u32(cmap, group), end = u32(cmap, group + 4), glyph = u32(cmap, group + 8);
        if (end < start || end > 0x10FFFF)
            throw Malformed{};
        for (quint32 c = start; c <= end; ++c)
            if (glyph + (c - start) != 0)
                map[c] = glyph + (c - start);
    }
    return map;
}

// The BMP part of the map as a format 4 subtable: one segment per run of
// consecutive code points, its glyphs in the glyph array.
QByteArray writeFormat4(const CharMap& map)
{
    struct Segment {
        quint16 start, end, firstGlyph;
    };
    QList<Segment> segments;
    QList<quint16> glyphs;
    for (const auto& [c, glyph] : map) {
        // The map is ordered, so every code from here on lies outside the BMP and is left to
        // format 12.
        if (c >= 0xFFFF)
            break;
        // A new segment starts at any gap in the code points; its glyphs need not be consecutive
        // because they are read from the glyph array. Codes 0x41, 0x42 and 0x44 give the segments
        // 0x41–0x42 and 0x44–0x44.
        if (segments.isEmpty() || segments.back().end + 1u != c)
            segments.append({quint16(c), quint16(c), quint16(glyphs.size())});
        segments.back().end = quint16(c);
        glyphs.append(quint16(glyph));
    }
    const qsizetype segmentCount = segments.size() + 1; // and the closing 0xFFFF segment
    // Fourteen header bytes plus the pad word, eight bytes per segment and two per glyph. A length
    // past 0xFFFF does not fit the length field, so the map is rejected.
    const qsizetype length = 16 + 8 * segmentCount + 2 * glyphs.size();
    if (length > 0xFFFF)
        throw Malformed{};
    // Format 4 counts its search fields in two-byte units: 3 segments give searchRange 4,
    // entrySelector 1 and rangeShift 2.
    const quint16 searchRange = quint16(2u << log2Floor(quint32(segmentCount)));
    QByteArray out;
    put16(out, 4);
    put16(out, quint16(length));
    put16(out, 0); // language
    put16(out, quint16(2 * segmentCount));
    put16(out, searchRange);
    put16(out, log2Floor(quint32(segmentCount)));
    put16(out, quint16(2 * segmentCount - searchRange));
    for (const Segment& s : segments)
        put16(out, s.end);
    put16(out, 0xFFFF);
    put16(out, 0); // reserved
    for (const Segment& s : segments)
        put16(out, s.start);
    put16(out, 0xFFFF);
    for (qsizetype i = 0; i < segments.size(); ++i)
        put16(out, 0); // idDelta
    put16(out, 1);     // 0xFFFF + 1 wraps to glyph 0
    // Each offset counts from its own field to the segment's first glyph.
    for (qsizetype i = 0; i < segments.size(); ++i)
        put16(out, quint16(2 * (segmentCount - i) + 2 * segments[i].firstGlyph));
    // Of 3 segments, the first, starting at glyph 0, gets range offset 6, the three fields to the
    // array's end. This last zero belongs to the closing 0xFFFF segment, which maps through
    // idDelta alone.
    put16(out, 0);
    for (quint16 glyph : glyphs)
        put16(out, glyph);
    return out;
}

// The whole map as a format 12 subtable: one group per run of consecutive
// code points on consecutive glyphs.
QByteArray writeFormat12(const CharMap& map)
{
    QList<std::array<quint32, 3>> groups; // start, end, first glyph
    for (const auto& [c, glyph] : map) {
        // A group continues only while both the code and the glyph advance by one: 0x41→5 and
        // 0x42→6 form one group, and 0x43→9 starts another.
        if (groups.isEmpty() || groups.back()[1] + 1 != c || groups.back()[2] + (c - groups.back()[0]) != glyph)
            groups.append({quint32(c), quint32(c), glyph});
        groups.back()[1] = c;
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0); // reserved
    put32(out, quint32(16 + 12 * groups.size()));
    put32(out, 0); // language
    put32(out, quint32(groups.size()));
    for (const auto& group : groups)
        for (quint32 value : group)
            put32(out, value);
    return out;
}

// A character map of the given subtables, keyed by (platform, encoding) in
// ascending order.
QByteArray writeCmap(const std::map<std::pair<quint16, quint16>, QByteArray>& subtables)
{
    QByteArray out;
    put16(out, 0); // version
    put16(out, quint16(subtables.size()));
    // The first subtable starts after the 4-byte header and the 8-byte records; each later one
    // directly follows the previous one's data, in key order.
    quint32 offset = quint32(4 + 8 * subtables.size());
    for (const auto& [key, data] : subtables) {
        put16(out, key.first);
        put16(out, key.second);
        put32(out, offset);
        offset += quint32(data.size());
    }
    for (const auto& entry : subtables)
        out += entry.second;
    return out;
}

} // namespace

std::optional<QByteArray> withoutRadicalAliases(const QByteArray& font)
{
    try {
        const quint32 version = u32(font, 0);
        // Only TrueType outlines are handled; a font with any other version tag returns nullopt.
        if (version != 0x00010000 && version != tag("true"))
            return std::nullopt;
        QList<Table> tables = readTables(font);
        Table* cmapTable = nullptr;
        for (Table& table : tables)
            if (table.tag == tag("cmap"))
                cmapTable = &table;
        if (!cmapTable)
            return std::nullopt;

        // The fullest Unicode subtable (format 12 over format 4) and the
        // variation sequences, which are kept as they are.
        const QByteArrayView cmap(cmapTable->data);
        CharMap map;
        int mapRank = 0;
        QByteArray variations;
        // Format 12 outranks format 4 whatever the record order, and among records of the same
        // format the first one wins.
        for (int i = 0; i < u16(cmap, 2); ++i) {
            const quint16 platform = u16(cmap, 4 + 8 * i), encoding = u16(cmap, 6 + 8 * i);
            const quint32 at = u32(cmap, 8 + 8 * i);
            const quint16 format = u16(cmap, at);
            // Unicode here means platform 0 with any encoding, or platform 3 with encoding 1 or
            // 10.
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (unicode && format == 12 && mapRank < 2) {
                map = readFormat12(cmap, at);
                mapRank = 2;
            } else if (unicode && format == 4 && mapRank < 1) {
                map = readFormat4(cmap, at);
                mapRank = 1;
            } else if (platform == 0 && encoding == 5 && format == 14) {
                variations = slice(cmap, at, u32(cmap, at + 2)).toByteArray();
            }
        }
        if (mapRank == 0)
            return std::nullopt;

        std::set<quint32> sharedGlyphs; // drawn for some character other than a radical
        for (const auto& [c, glyph] : map)
            if (!isRadical(c))
                sharedGlyphs.insert(glyph);
        // A radical is dropped only when its glyph also serves a non-radical character. For
        // example, if a radical and an ordinary ideograph both map to glyph 300, the radical's
        // entry goes, while a radical with a glyph of its own keeps it.
        const auto dropped = std::erase_if(map, [&](const auto& entry) { return isRadical(entry.first) && sharedGlyphs.contains(entry.second); });
        if (dropped == 0)
            return font;

        // The new cmap holds only the (3,1) format 4 and (3,10) format 12 subtables, plus the
        // variations; the original's other subtables are not written back.
        std::map<std::pair<quint16, quint16>, QByteArray> subtables{{{3, 1}, writeFormat4(map)}, {{3, 10}, writeFormat12(map)}};
        if (!variations.isEmpty())
            subtables[{0, 5}] = variations;
        cmapTable->data = writeCmap(subtables);
        return writeFont(version, tables);
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace kumiai::render
