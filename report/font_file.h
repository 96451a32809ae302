// The tables of an OpenType or TrueType face that a PDF needs of it: how characters map to
// glyphs, each glyph's advance and outline, the kerning of pairs, the face's names and metrics.
// Read from the tables that Qt hands out for a face (QRawFont::fontTable), so that a face built
// into the program and one installed on the machine are read alike.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quenvar::report {

// One glyph as a TrueType 'glyf' entry: its outline without hinting instructions (a PDF reader
// draws at any size and hints for itself), and the glyphs it is made of when it is a composite.
struct GlyphOutline {
    std::string data;                  // empty: a glyph without contours, such as a space
    std::vector<std::uint16_t> parts;  // composite: the glyphs it refers to, in its order
    // Where in data each part's glyph number stands, so that a subset can renumber it.
    std::vector<std::size_t> partOffsets;
};

class FontFile {
  public:
    // Reads the tables of a face; throws std::runtime_error for a face that is not OpenType or
    // TrueType, or whose tables are damaged.
    explicit FontFile(const QRawFont& face);

    std::uint16_t glyphOf(char32_t character) const;               // 0: the face has none
    int advanceOf(std::uint16_t glyph) const;                      // in font units
    int kerningOf(std::uint16_t left, std::uint16_t right) const;  // in font units
    // The glyph's outline in the form of the 'glyf' table: a TrueType face's own, a CFF face's
    // curves made quadratic.
    GlyphOutline outlineOf(std::uint16_t glyph) const;

    bool hasCffOutlines() const { return cff_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // below the baseline: negative
    int capHeight() const { return capHeight_; }
    int weightClass() const { return weightClass_; }
    const std::array<int, 4>& boundingBox() const { return boundingBox_; }
    const std::string& postScriptName() const { return postScriptName_; }
    // The face's own 'OS/2' table, which a subset keeps.
    const QByteArray& os2() const { return os2_; }

  private:
    std::uint16_t glyphOfFormat4(char32_t character) const;
    std::uint16_t glyphOfFormat12(char32_t character) const;

    QRawFont units_;  // a CFF face at one pixel a unit, whose glyphs' paths are in font units
    QByteArray cmap_, hmtx_, kern_, glyf_, loca_, os2_;
    std::size_t format4_ = 0, format12_ = 0;  // offsets of the subtables in cmap_; 0: none
    bool hasFormat4_ = false, hasFormat12_ = false;
    bool longLoca_ = false;
    bool cff_ = false;
    int glyphCount_ = 0;
    int metricCount_ = 0;
    std::size_t kernPairs_ = 0, kernPairCount_ = 0;  // format 0 pairs in kern_
    int unitsPerEm_ = 1000;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0, weightClass_ = 400;
    std::array<int, 4> boundingBox_{};
    std::string postScriptName_;
};

}  // namespace quenvar::report
