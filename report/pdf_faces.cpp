/*
 * Gives the glyphs that a PDF's text uses two-byte codes, and builds from them the font program,
 * widths and character map to embed. A glyph gets its code when it is first asked for, and that
 * code becomes its glyph number in the embedded font, so codes are never reordered or taken back.
 * PdfFaces picks the face for a character and remembers it; the text then takes codes from that
 * face, and embedding() is asked with the codes used. Faces and codes belong to one thread.
 */
#include "pdf_faces.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "pdf_writer.h"
#include "sfnt_bytes.h"

namespace quenvar::report {

namespace {

// Font tables hold their numbers with the highest byte first, so 0x1234 is written as 12 34.
void putU16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value >> 16);
    putU16(out, value & 0xFFFF);
}

// Overwrites two bytes in place and never lengthens the string: at + 2 must not pass its end.
void setU16(std::string& out, std::size_t at, unsigned value) {
    out[at] = static_cast<char>((value >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void setU32(std::string& out, std::size_t at, std::uint32_t value) {
    setU16(out, at, value >> 16);
    setU16(out, at + 2, value & 0xFFFF);
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow, with a short last word
// filled up with zeros. The five bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001.
std::uint32_t checksumOf(std::string_view table) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < table.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t byte = 0; byte < 4; ++byte) {
            word <<= 8;
            if (at + byte < table.size()) word |= static_cast<std::uint8_t>(table[at + byte]);
        }
        sum += word;
    }
    return sum;
}

// Copies the whole table, not just its first bytes; least is the length that the caller's fixed
// offsets need.
std::string copyOf(const QByteArray& bytes, std::size_t least) {
    std::string table(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (table.size() < least) throw std::runtime_error("a font table is damaged");
    return table;
}

// A name table of the names a reader may show: family, style, full and PostScript name, in the
// Windows records (UTF-16).
std::string nameTable(const QString& family, bool bold, const std::string& postScript) {
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
    const std::array<std::pair<int, QString>, 4> names{
        {{1, family},
         {2, style},
         {4, family + u' ' + style},
         {6, QString::fromLatin1(postScript.data(), qsizetype(postScript.size()))}}};
    std::string records, strings;
    for (const auto& [id, text] : names) {
        putU16(records, 3);      // Windows
        putU16(records, 1);      // Unicode BMP
        putU16(records, 0x409);  // English
        putU16(records, unsigned(id));
        // Lengths and offsets count bytes, two for each UTF-16 unit: "Bold" has length 8.
        putU16(records, unsigned(2 * text.size()));
        putU16(records, unsigned(strings.size()));
        for (const QChar c : text)
            putU16(strings, c.unicode());
    }
    std::string table;
    putU16(table, 0);
    putU16(table, unsigned(names.size()));
    // The strings start after the header of 6 bytes and the records of 12 bytes each: at 6 + 4 *
    // 12 = 54.
    putU16(table, unsigned(6 + records.size()));
    return table + records + strings;
}

// An OpenType file of the tables given, sorted by tag, with checksums and the head's adjustment.
std::string sfntOf(std::vector<std::pair<std::string, std::string>> tables) {
    // Readers may search the directory by halves, so the tags must ascend. Capitals sort before
    // small letters, which puts OS/2 first.
    std::sort(tables.begin(), tables.end());
    const auto count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log = 0;
    // Finds the greatest power of two not above the count, for the directory's search fields. Nine
    // tables give power 8 and log 3, so the fields are 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string out;
    putU32(out, 0x00010000);
    putU16(out, count);
    putU16(out, 16 * power);
    putU16(out, log);
    putU16(out, 16 * count - 16 * power);
    std::size_t offset = 12 + 16 * std::size_t(count);
    std::size_t headAt = 0;
    for (const auto& [tag, table] : tables) {
        out += tag;
        putU32(out, checksumOf(table));
        putU32(out, static_cast<std::uint32_t>(offset));
        putU32(out, static_cast<std::uint32_t>(table.size()));
        if (tag == "head") headAt = offset;
        // Tables start at multiples of four, so a table of 10 bytes takes up 12. The directory
        // keeps the true length, and the loop below must pad by the same rule or the offsets would
        // be wrong.
        offset += (table.size() + 3) & ~std::size_t(3);
    }
    for (const auto& [tag, table] : tables) {
        out += table;
        out.append((4 - table.size() % 4) % 4, '\0');
    }
    // The adjustment makes the whole file add up to 0xB1B0AFBA. It is worked out while its own
    // field, at byte 8 of head, is still zero, so the caller must pass a head table with that
    // field cleared.
    setU32(out, headAt + 8, 0xB1B0AFBA - checksumOf(out));
    return out;
}

// A width in thousandths of an em, to three decimals at most.
std::string thousandths(int units, int unitsPerEm) {
    // Counts in millionths of an em, so that three decimals are left after dividing by 1000: 1229
    // units of 2048 give 600098 and the text 600.098. The sign is written apart because a value
    // such as -500 has a whole part of 0, which would lose it.
    const long scaled = std::lround(units * 1000000.0 / unitsPerEm);
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%03ld", scaled < 0 ? "-" : "", std::labs(scaled) / 1000,
                  std::labs(scaled) % 1000);
    std::string out(text);
    // The point stops this loop, so zeros of the whole part stay: 500.000 becomes 500. and then
    // 500.
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// UTF-16 of a character, in hexadecimal digits, as a CMap writes it.
std::string utf16Hex(char32_t character) {
    char text[16];
    if (character < 0x10000) {
        std::snprintf(text, sizeof text, "%04X", unsigned(character));
    } else {
        // Characters above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, whose upper ten
        // bits are 0x3D and lower ten 0x200, giving D83DDE00.
        const char32_t rest = character - 0x10000;
        std::snprintf(text, sizeof text, "%04X%04X", unsigned(0xD800 + (rest >> 10)),
                      unsigned(0xDC00 + (rest & 0x3FF)));
    }
    return text;
}

}  // namespace

// Bold counts as synthetic when at least DemiBold is asked for and the face found is lighter: 700
// asked of a face of 400, but not of one of 700.
PdfFace::PdfFace(const QRawFont& face, const QString& family, int index, int weight)
    : file_(face),
      index_(index),
      weight_(weight),
      syntheticBold_(weight >= QFont::DemiBold && file_.weightClass() < QFont::DemiBold),
      cff_(file_.hasCffOutlines()),
      name_(file_.postScriptName()),
      family_(family),
      familyName_(face.familyName()),
      head_(face.fontTable("head")),
      hhea_(face.fontTable("hhea")),
      maxp_(face.fontTable("maxp")),
      post_(face.fontTable("post")) {
    // A face without a PostScript name gets one from its family, keeping only printable ASCII
    // without spaces: "Some Sans" at weight 400 becomes SomeSans-Regular.
    if (name_.empty()) {
        for (const QChar c : familyName_)
            if (c.unicode() > u' ' && c.unicode() < 0x7F) name_ += static_cast<char>(c.unicode());
        name_ += file_.weightClass() >= 600 ? "-Bold" : "-Regular";
    }
    codeOfGlyph(0, 0);  // code 0 is .notdef, as glyph 0
}

// Byte 8 of head holds the checksum adjustment, which depends on the bytes of the whole font file,
// so it tells apart two versions of a face with the same name.
std::uint32_t PdfFace::fingerprint() const {
    return SfntBytes(head_).u32(8);
}

// A character that the face lacks has glyph 0 and so gets code 0, which the constructor has
// already given out.
std::uint16_t PdfFace::codeOf(char32_t character) {
    return codeOfGlyph(file_.glyphOf(character), character);
}

std::uint16_t PdfFace::codeOfGlyph(std::uint16_t glyph, char32_t character) {
    if (const auto known = codeByGlyph_.find(glyph); known != codeByGlyph_.end()) {
        Code& code = codes_[known->second];
        // A glyph first met as a part has no character yet and takes the one that now asks for it.
        // When two characters share a glyph, the first one stays.
        if (code.character == 0 && glyph != 0) code.character = character;
        return known->second;
    }
    if (codes_.size() > 0xFFFF) return 0;  // as many codes as two bytes hold: .notdef
    const auto code = static_cast<std::uint16_t>(codes_.size());
    // The code is entered before the parts are walked: this ends a circle of references and gives
    // a composite a lower code than its new parts.
    codes_.push_back({glyph, glyph == 0 ? 0 : character, file_.advanceOf(glyph), {}});
    codeByGlyph_.emplace(glyph, code);
    GlyphOutline outline = file_.outlineOf(glyph);
    // A composite refers to its parts by their codes. A part that refers back to a glyph that is
    // being coded already (a damaged face) finds its code and ends the walk.
    for (std::size_t part = 0; part < outline.parts.size(); ++part) {
        const std::uint16_t partCode = codeOfGlyph(outline.parts[part], 0);
        setU16(outline.data, outline.partOffsets[part], partCode);
        outline.parts[part] = partCode;
    }
    // Looked up afresh by its number, because coding the parts may have grown codes_ and moved its
    // entries.
    codes_[code].outline = std::move(outline);
    return code;
}

// Marks the parts of a code, and their parts in turn. A part that is marked already is not entered
// again, so a circle of references ends.
void PdfFace::markParts(std::vector<bool>& used, std::uint16_t code) const {
    for (const std::uint16_t part : codes_[code].outline.parts) {
        if (part < used.size() && !used[part]) {
            used[part] = true;
            markParts(used, part);
        }
    }
}

// Builds a TrueType file in which glyph number and code are the same. A code that is not used
// keeps its place as an empty glyph, and only the unused codes at the end are cut off.
std::string PdfFace::fontProgram(std::vector<bool> used) const {
    // The caller's list may be shorter than the codes given since; those count as unused.
    used.resize(codes_.size());
    used[0] = true;
    for (std::size_t code = 0; code < used.size(); ++code)
        if (used[code]) markParts(used, static_cast<std::uint16_t>(code));
    std::size_t count = used.size();
    while (count > 1 && !used[count - 1])
        --count;

    std::string glyf, loca, hmtx;
    unsigned maxPoints = 0, maxContours = 0;
    for (std::size_t code = 0; code < count; ++code) {
        // Each entry is where the glyph starts, and the next entry is where it ends. An unused
        // code adds nothing to glyf, so its two offsets are equal, which means an empty glyph.
        putU32(loca, static_cast<std::uint32_t>(glyf.size()));
        const Code& entry = codes_[code];
        const std::string& data = used[code] ? entry.outline.data : std::string();
        int leftBearing = 0;
        // A glyph starts with 10 bytes: the number of contours, then the box, whose left edge at
        // byte 2 serves as the left bearing.
        if (data.size() >= 10) {
            leftBearing =
                static_cast<std::int16_t>((std::uint8_t(data[2]) << 8) | std::uint8_t(data[3]));
            const int contours =
                static_cast<std::int16_t>((std::uint8_t(data[0]) << 8) | std::uint8_t(data[1]));
            if (contours > 0) {
                // The last point of each contour is listed from byte 10 on, so the last entry plus
                // one is the number of points. With two contours it stands at byte 12; a 7 there
                // means 8 points. Composites have a negative contour count and are passed over.
                const std::size_t last = 10 + 2 * std::size_t(contours - 1);
                maxContours = std::max(maxContours, unsigned(contours));
                maxPoints = std::max(maxPoints, 1u + ((std::uint8_t(data[last]) << 8) |
                                                      std::uint8_t(data[last + 1])));
            }
        }
        glyf += data;
        glyf.append((4 - glyf.size() % 4) % 4, '\0');
        putU16(hmtx, unsigned(used[code] ? entry.advance : 0));
        putU16(hmtx, static_cast<std::uint16_t>(leftBearing));
    }
    // One offset more than there are glyphs, to mark the end of the last one.
    putU32(loca, static_cast<std::uint32_t>(glyf.size()));

    std::string head = copyOf(head_, 54);
    // Cleared for sfntOf, which adds up the file before it fills this field in.
    setU32(head, 8, 0);
    setU16(head, 50, 1);  // long offsets in loca
    std::string hhea = copyOf(hhea_, 36);
    // The number of advances in hmtx, where the loop above wrote an advance and a bearing for each
    // glyph.
    setU16(hhea, 34, unsigned(count));
    std::string maxp;
    if (!cff_ && maxp_.size() >= 32) {
        maxp = copyOf(maxp_, 32);  // the face's maxima hold for any of its glyphs
        setU16(maxp, 4, unsigned(count));
    } else {
        putU32(maxp, 0x00010000);
        putU16(maxp, unsigned(count));
        putU16(maxp, maxPoints);
        putU16(maxp, maxContours);
        putU16(maxp, 0);        // composite points
        putU16(maxp, 0);        // composite contours
        putU16(maxp, 2);        // zones
        maxp.append(18, '\0');  // no twilight points, storage, functions or instructions
    }
    std::string post;
    putU32(post, 0x00030000);  // no glyph names
    // Bytes 4 to 15 hold the slant, the underline and the fixed-pitch mark. With the version
    // before them and the zeros after them the table has 32 bytes.
    post += post_.size() >= 16 ? std::string(post_.constData() + 4, 12) : std::string(12, '\0');
    post.append(16, '\0');

    std::vector<std::pair<std::string, std::string>> tables{
        {"glyf", glyf},
        {"head", head},
        {"hhea", hhea},
        {"hmtx", hmtx},
        {"loca", loca},
        {"maxp", maxp},
        {"name", nameTable(familyName_, file_.weightClass() >= 600, name_)},
        {"post", post}};
    if (file_.os2().size() >= 78) tables.emplace_back("OS/2", copyOf(file_.os2(), 78));
    return sfntOf(std::move(tables));
}

// Keeps the result for the last set of codes, so asking again with the same set costs nothing. The
// reference is to that one store: a call with another set overwrites what it shows.
const PdfFace::Embedding& PdfFace::embedding(const std::vector<bool>& used) const {
    if (embedded_.programSize != 0 && embedded_.used == used) return embedded_;
    const std::string program = fontProgram(used);
    embedded_ = {used, deflated(program), program.size(), widths(used), deflated(toUnicode(used))};
    return embedded_;
}

// Writes runs of neighbouring codes, each as its first code and a list of widths. Codes 1, 2 and 4
// with widths 500, 600 and 250 give [1 [500 600] 4 [250]]. Only the codes passed in count, not the
// parts that fontProgram adds.
std::string PdfFace::widths(const std::vector<bool>& used) const {
    std::string out = "[";
    bool open = false;
    for (std::size_t code = 0; code < codes_.size(); ++code) {
        const bool drawn = code < used.size() && used[code];
        if (!drawn) {
            if (open) out += "]";
            open = false;
            continue;
        }
        if (!open)
            out += (out.size() > 1 ? " " : "") + std::to_string(code) + " [";
        else
            out += ' ';
        out += thousandths(codes_[code].advance, file_.unitsPerEm());
        open = true;
    }
    if (open) out += "]";
    return out + "]";
}

std::string PdfFace::toUnicode(const std::vector<bool>& used) const {
    std::vector<std::string> entries;
    for (std::size_t code = 1; code < codes_.size() && code < used.size(); ++code) {
        // A code without a character has nothing to map to. A used code 3 for A gives the line
        // <0003> <0041>.
        if (!used[code] || codes_[code].character == 0) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", unsigned(code));
        entries.push_back("<" + std::string(hex) + "> <" + utf16Hex(codes_[code].character) +
                          ">\n");
    }
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds a hundred mappings at most.
    for (std::size_t first = 0; first < entries.size(); first += 100) {
        const std::size_t last = std::min(entries.size(), first + 100);
        out += std::to_string(last - first) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i)
            out += entries[i];
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

PdfFaces& PdfFaces::ofThisThread() {
    thread_local PdfFaces faces;
    return faces;
}

// Returns null for a family that is not here, and remembers that too, so that Qt is asked once for
// each key. The index is the face's place in faces_, and the pointer stays good as the list grows,
// since each face is allocated by itself.
PdfFace* PdfFaces::face(const QString& family, int weight) {
    const QString key = family + u'\n' + QString::number(weight);
    if (const auto known = byFamilyAndWeight_.find(key); known != byFamilyAndWeight_.end())
        return known->second;
    QFont font(family);
    font.setWeight(static_cast<QFont::Weight>(weight));
    const QRawFont raw = QRawFont::fromFont(font);
    PdfFace* found = nullptr;
    // A family that is not on the machine is replaced by another one: not the face asked for.
    if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0) {
        faces_.push_back(
            std::make_unique<PdfFace>(raw, family, static_cast<int>(faces_.size()), weight));
        found = faces_.back().get();
    }
    byFamilyAndWeight_.emplace(key, found);
    return found;
}

// Fonts that differ only in size or slant share an entry, since the key holds just the families
// and the weight.
PdfFaces::Font& PdfFaces::fontOf(const QFont& font) {
    QStringList families = font.families();
    if (families.isEmpty()) families.append(font.family());
    const int weight = font.weight();
    const QString key = families.join(u'\n') + u'\n' + QString::number(weight);
    if (const auto known = byFont_.find(key); known != byFont_.end()) return known->second;
    Font faces;
    faces.families = families;
    faces.weight = weight;
    return byFont_.emplace(key, std::move(faces)).first->second;
}

// Looks families up only as far as needed, in their order. A missing one is kept as null, so that
// places in faces and families agree; family must be below the number of families.
PdfFace* PdfFaces::faceOf(Font& font, std::size_t family) {
    while (font.faces.size() <= family)
        font.faces.push_back(face(font.families[qsizetype(font.faces.size())], font.weight));
    return font.faces[family];
}

// Takes the first family that has the character; failing that, the first family that is here,
// which then draws .notdef. The choice is remembered for each character, fallbacks included.
PdfFace* PdfFaces::faceFor(Font& faces, char32_t character) {
    if (const auto known = faces.byCharacter.find(character); known != faces.byCharacter.end())
        return known->second;
    PdfFace* chosen = nullptr;
    PdfFace* first = nullptr;
    for (std::size_t family = 0; family < std::size_t(faces.families.size()); ++family) {
        PdfFace* face = faceOf(faces, family);
        if (face == nullptr) continue;
        if (first == nullptr) first = face;
        if (face->has(character)) {
            chosen = face;
            break;
        }
    }
    if (chosen == nullptr) chosen = first;
    if (chosen == nullptr) {
        // None of the families is here: the face that Qt finds for the first.
        QFont font(faces.families.value(0));
        font.setWeight(static_cast<QFont::Weight>(faces.weight));
        const QRawFont raw = QRawFont::fromFont(font);
        // Asked for under the name of the face Qt found, since face() would turn down the
        // substitute under the name first wanted.
        if (raw.isValid()) chosen = face(raw.familyName(), faces.weight);
        if (chosen == nullptr) throw std::runtime_error("no face for the report's text");
    }
    faces.byCharacter.emplace(character, chosen);
    return chosen;
}

}  // namespace quenvar::report
