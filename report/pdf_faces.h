// The faces that PDFs draw text in, as the PDF writer embeds them. Each glyph that is drawn gets a
// code of its own face, the same in every PDF of the thread, so that a page drawn once can be put
// into every report of a batch; a PDF embeds each face cut down to the codes it uses, as a
// TrueType font (CFF outlines made quadratic), with the widths and the Unicode of each code.
// Faces are found and read once a thread: a batch pays for them once.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "font_file.h"

namespace quenvar::report {

class PdfFace {
  public:
    // A face asked for at a weight: bold drawn by stroking the outlines when the face is not.
    PdfFace(const QRawFont& face, const QString& family, int index, int weight);

    int index() const { return index_; }  // the face's place among the thread's faces
    // The family and weight that the face was asked for by, and what tells this face from
    // another one of the same name: its file's checksum (the head table's adjustment).
    const QString& family() const { return family_; }
    int weight() const { return weight_; }
    std::uint32_t fingerprint() const;
    const FontFile& file() const { return file_; }
    bool syntheticBold() const { return syntheticBold_; }
    bool has(char32_t character) const { return file_.glyphOf(character) != 0; }

    // The code for the character's glyph (0, .notdef, for one the face lacks); the first time, a
    // new code.
    std::uint16_t codeOf(char32_t character);
    int advanceOf(std::uint16_t code) const { return codes_[code].advance; }  // font units
    int kerningOf(std::uint16_t left, std::uint16_t right) const {
        return file_.kerningOf(codes_[left].glyph, codes_[right].glyph);
    }
    std::size_t codeCount() const { return codes_.size(); }
    char32_t characterOf(std::uint16_t code) const { return codes_[code].character; }

    // The face's name in a PDF: its PostScript name, with the style when it has none.
    const std::string& name() const { return name_; }

    // What a PDF embeds of the face for the codes it uses: the font program, a TrueType font of
    // those codes (with the glyphs that composites are made of), their numbers kept and the
    // others empty, compressed with its size before; the widths for a CIDFont's /W in
    // thousandths of an em; a ToUnicode CMap, compressed. The last one made is kept: the
    // reports of a batch mostly use the same codes.
    struct Embedding {
        std::vector<bool> used;
        std::string program;
        std::size_t programSize = 0;
        std::string widths;
        std::string toUnicode;
    };
    const Embedding& embedding(const std::vector<bool>& used) const;

  private:
    std::string fontProgram(std::vector<bool> used) const;
    std::string widths(const std::vector<bool>& used) const;
    std::string toUnicode(const std::vector<bool>& used) const;

    struct Code {
        std::uint16_t glyph = 0;
        char32_t character = 0;  // 0: none (.notdef, or a part of composites only)
        int advance = 0;
        GlyphOutline outline;  // parts renumbered to codes
    };
    std::uint16_t codeOfGlyph(std::uint16_t glyph, char32_t character);
    void markParts(std::vector<bool>& used, std::uint16_t code) const;

    FontFile file_;
    int index_;
    int weight_;
    bool syntheticBold_;
    bool cff_;
    std::string name_;
    QString family_;      // as asked for
    QString familyName_;  // the face's own
    std::vector<Code> codes_;
    std::unordered_map<std::uint16_t, std::uint16_t> codeByGlyph_;
    QByteArray head_, hhea_, maxp_, post_;
    mutable Embedding embedded_;
};

// The faces of this thread, found by family and weight, and for each font of the text the face
// that draws each character: the first of the font's families that has it, as Qt lays text out.
class PdfFaces {
  public:
    static PdfFaces& ofThisThread();

    // A font's families, each found once it is needed: a face of the last resort (a whole
    // Chinese face) is read only when a character needs it.
    struct Font {
        QStringList families;
        int weight = 0;
        std::vector<PdfFace*> faces;  // of the first faces.size() families; null: not here
        std::unordered_map<char32_t, PdfFace*> byCharacter;
    };
    Font& fontOf(const QFont& font);
    // The face of a family at a weight; null when the family is not on this machine.
    PdfFace* face(const QString& family, int weight);
    // The face that draws the character in the font, or the font's first face when none has it.
    PdfFace* faceFor(Font& font, char32_t character);
    const std::vector<std::unique_ptr<PdfFace>>& faces() const { return faces_; }

  private:
    PdfFace* faceOf(Font& font, std::size_t family);

    std::vector<std::unique_ptr<PdfFace>> faces_;
    std::unordered_map<QString, PdfFace*> byFamilyAndWeight_;
    std::unordered_map<QString, Font> byFont_;
};

}  // namespace quenvar::report
