/*
 * Writes drawn pages as one byte string and reads them back, so that a later run need not draw
 * them. The faces come first with the characters of their codes, then the pages of each language,
 * whose operators refer to those codes. Nothing in the bytes labels the fields, so recordingOf and
 * replayed must keep the same order. Replaying rebuilds and checks the faces before it reads a
 * page, and leaves the operators compressed.
 */
#include "formula_pages.h"

#include <QFile>
#include <cstdint>
#include <cstring>

#include "pdf_faces.h"

namespace quenvar::report {

namespace {

// The recording: a tag, then little-endian numbers and texts with their lengths:
//   faces: count, then each: family (UTF-8), weight, fingerprint, code count, each code's
//          character (0: none);
//   then for each language, pages: count, then each: for every face the codes used (count, then
//          a byte a code) and the operators, compressed.
constexpr std::string_view kTag = "quenvar formula pages 2\n";

// The lowest byte goes first, whatever the machine's own order: 300 is 0x12C and becomes 2C 01 00
// 00. Reader::number puts them together again from the last to the first.
void putNumber(std::string& out, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte)
        out += static_cast<char>((value >> (8 * byte)) & 0xFF);
}

void putText(std::string& out, std::string_view text) {
    putNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A failed read is remembered and drops the bytes that are left, so later numbers are 0 and later
// texts empty, and a caller may read on and ask good() or done() afterwards. Texts are views into
// the caller's bytes, which must outlive them.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool take(std::string_view expected) {
        if (bytes_.substr(0, expected.size()) != expected) return fail();
        bytes_.remove_prefix(expected.size());
        return true;
    }
    std::uint32_t number() {
        if (bytes_.size() < 4) return fail(), 0;
        std::uint32_t value = 0;
        for (int byte = 3; byte >= 0; --byte)
            value = value << 8 | static_cast<std::uint8_t>(bytes_[std::size_t(byte)]);
        bytes_.remove_prefix(4);
        return value;
    }
    std::string_view text() {
        const std::uint32_t size = number();
        if (bytes_.size() < size) return fail(), std::string_view();
        const std::string_view text = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return text;
    }
    bool good() const { return good_; }
    bool done() const { return good_ && bytes_.empty(); }

  private:
    bool fail() {
        good_ = false;
        bytes_ = {};
        return false;
    }

    std::string_view bytes_;
    bool good_ = true;
};

}  // namespace

std::string recordingOf(const FormulaPages& pages) {
    const auto& faces = PdfFaces::ofThisThread().faces();
    std::string out(kTag);
    putNumber(out, static_cast<std::uint32_t>(faces.size()));
    for (const auto& face : faces) {
        putText(out, face->family().toStdString());
        putNumber(out, static_cast<std::uint32_t>(face->weight()));
        putNumber(out, face->fingerprint());
        putNumber(out, static_cast<std::uint32_t>(face->codeCount()));
        for (std::size_t code = 0; code < face->codeCount(); ++code)
            putNumber(out, face->characterOf(static_cast<std::uint16_t>(code)));
    }
    for (const std::vector<PdfPage>& language : pages) {
        putNumber(out, static_cast<std::uint32_t>(language.size()));
        for (const PdfPage& page : language) {
            for (std::size_t face = 0; face < faces.size(); ++face) {
                // A page may know fewer faces than the thread has by now. An empty text stands for
                // each of the others, since the reader expects one text a face.
                const std::vector<bool> none;
                const std::vector<bool>& used =
                    face < page.codesUsed.size() ? page.codesUsed[face] : none;
                std::string bytes;
                for (const bool code : used)
                    bytes += code ? '\1' : '\0';
                putText(out, bytes);
            }
            putText(out, deflated(page.operators, kBuildPacking));
        }
    }
    return out;
}

std::optional<FormulaPages> replayed(std::string_view recording) {
    PdfFaces& faces = PdfFaces::ofThisThread();
    // Faces that exist already would shift the indexes and codes that the recorded operators rely
    // on. Faces made before a refusal further down stay, so a second try on this thread ends here.
    if (!faces.faces().empty()) return std::nullopt;
    Reader in(recording);
    if (!in.take(kTag)) return std::nullopt;
    const std::uint32_t faceCount = in.number();
    for (std::uint32_t index = 0; index < faceCount && in.good(); ++index) {
        const std::string_view family = in.text();
        const auto weight = static_cast<int>(in.number());
        const std::uint32_t fingerprint = in.number();
        PdfFace* face =
            faces.face(QString::fromUtf8(family.data(), qsizetype(family.size())), weight);
        if (face == nullptr || face->index() != static_cast<int>(index) ||
            face->fingerprint() != fingerprint)
            return std::nullopt;
        // The characters in the order of their codes give this face the same codes; the glyphs
        // of composites follow theirs, as they did.
        const std::uint32_t codes = in.number();
        std::vector<char32_t> characters;
        for (std::uint32_t code = 0; code < codes && in.good(); ++code)
            characters.push_back(in.number());
        // A 0 is .notdef or a part that no text asked for. If é is composed of e and an accent, it
        // is recorded as 0, é, 0, 0, and asking for é alone gives codes 1, 2 and 3 again.
        for (const char32_t character : characters)
            if (character != 0) face->codeOf(character);
        if (face->codeCount() != characters.size()) return std::nullopt;
        for (std::size_t code = 0; code < characters.size(); ++code)
            if (face->characterOf(static_cast<std::uint16_t>(code)) != characters[code])
                return std::nullopt;
    }
    FormulaPages pages;
    for (std::vector<PdfPage>& language : pages) {
        language.resize(in.number());
        for (PdfPage& page : language) {
            page.codesUsed.resize(faceCount);
            for (std::vector<bool>& used : page.codesUsed) {
                for (const char code : in.text())
                    used.push_back(code != 0);
            }
            page.packed = std::string(in.text());
        }
    }
    // Bytes left over count as a failure too, as does a read that failed anywhere above.
    if (!in.done()) return std::nullopt;
    return pages;
}

std::optional<FormulaPages> builtInFormulaPages() {
    QFile file(QStringLiteral(":/report/formula-pages"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray recording = file.readAll();
    return replayed(std::string_view(recording.constData(), std::size_t(recording.size())));
}

}  // namespace quenvar::report
