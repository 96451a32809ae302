#include "pdf_writer.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

#include "pdf_faces.h"

namespace quenvar::report {

namespace {

// A number of a PDF operator with at most the given decimals: two for a length in the device's
// pixels, which at 600 an inch is a hundredth of a pixel, finer than any reader shows; more for a
// factor of a matrix, which a length multiplies.
void appendNumber(std::string& out, double value, int decimals = 2) {
    if (!std::isfinite(value)) value = 0;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    long long scaled = std::llround(value * static_cast<double>(scale));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char digits[32];
    int size = std::snprintf(digits, sizeof digits, "%lld", scaled / scale);
    out.append(digits, static_cast<std::size_t>(size));
    long long fraction = scaled % scale;
    if (fraction == 0) return;
    size = std::snprintf(digits, sizeof digits, ".%0*lld", decimals, fraction);
    while (digits[size - 1] == '0')
        --size;
    out.append(digits, static_cast<std::size_t>(size));
}

void appendNumbers(std::string& out, std::initializer_list<double> values) {
    for (const double value : values) {
        appendNumber(out, value);
        out += ' ';
    }
}

// Four hexadecimal digits of a two-byte code.
void appendHex(std::string& out, std::uint16_t code) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(code >> shift) & 0xF];
}

void appendColour(std::string& out, const QColor& colour, const char* op) {
    appendNumbers(out, {colour.redF(), colour.greenF(), colour.blueF()});
    out += op;
    out += '\n';
}

void appendPath(std::string& out, const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPainterPath::Element c = path.elementAt(i + 1), d = path.elementAt(i + 2);
            appendNumbers(out, {e.x, e.y, c.x, c.y, d.x, d.y});
            out += "c\n";
            i += 2;
        } else {
            appendNumbers(out, {e.x, e.y});
            out += e.type == QPainterPath::MoveToElement ? "m\n" : "l\n";
        }
    }
}

// A character that Qt lays out without drawing it: controls, line and paragraph separators,
// formatting marks.
bool isInvisible(char32_t character) {
    switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A zlib stream, as qCompress writes it after the length it puts in front.
std::string deflated(const std::string& data, int level) {
    const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data.data()),
                                        static_cast<qsizetype>(data.size()), level);
    return std::string(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
}

// Turns what QPainter draws into the operators of the writer's current page. It keeps the state
// that QPainter hands it and writes a colour, a line's width or dashes only when a drawing needs
// them and they changed; a change of clip closes the graphics state and opens a new one, which
// forgets what was written.
class PdfEngine final : public QPaintEngine {
  public:
    explicit PdfEngine(PdfWriter& writer) : QPaintEngine(AllFeatures), writer_(writer) {}

    bool begin(QPaintDevice*) override {
        forgetWritten();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) matrix_ = state.transform();
        if (dirty & DirtyPen) pen_ = state.pen();
        if (dirty & DirtyBrush) brush_ = state.brush();
        bool clipChanged = false;
        if (dirty & DirtyClipPath) {
            combineClip(state.clipOperation(), matrix_.map(state.clipPath()));
            clipChanged = true;
        }
        if (dirty & DirtyClipRegion) {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            combineClip(state.clipOperation(), matrix_.map(region));
            clipChanged = true;
        }
        if (dirty & DirtyClipEnabled) {
            clipEnabled_ = state.isClipEnabled();
            clipChanged = true;
        }
        if (clipChanged) writeClip();
    }

    // A new page starts with the state of the first: nothing written, no clip.
    void startPage() {
        forgetWritten();
        if (clip_ && clipEnabled_) writeClip();
    }

    // After a page's operators put in, which end in a graphics state of their own.
    void forgetWritten() {
        fill_.reset();
        stroke_.reset();
        lineStyle_.clear();
    }

    void drawRects(const QRectF* rects, int count) override {
        QPainterPath path;
        for (int i = 0; i < count; ++i)
            path.addRect(rects[i]);
        paint(matrix_.map(path), true);
    }

    void drawLines(const QLineF* lines, int count) override {
        if (!stroking()) return;
        std::string& out = operators();
        for (int i = 0; i < count; ++i) {
            const QLineF line = matrix_.map(lines[i]);
            appendNumbers(out, {line.x1(), line.y1()});
            out += "m ";
            appendNumbers(out, {line.x2(), line.y2()});
            out += "l\n";
        }
        writeStroke();
        out += "S\n";
    }

    void drawPath(const QPainterPath& path) override { paint(matrix_.map(path), false); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2) return;
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            if (!stroking()) return;
            std::string& out = operators();
            appendPath(out, matrix_.map(path));
            writeStroke();
            out += "S\n";
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        paint(matrix_.map(path), true);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        // A report draws no pictures: its drawing is lines and text.
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override;

  private:
    std::string& operators() { return writer_.page().operators; }

    bool stroking() const {
        return pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush &&
               pen_.color().alpha() != 0;
    }
    bool filling() const { return brush_.style() != Qt::NoBrush && brush_.color().alpha() != 0; }

    void combineClip(Qt::ClipOperation operation, const QPainterPath& path) {
        if (operation == Qt::NoClip) {
            clip_.reset();
            clipEnabled_ = false;
            return;
        }
        clip_ = operation == Qt::IntersectClip && clip_ ? clip_->intersected(path) : path;
        clipEnabled_ = true;
    }

    // The clip as a graphics state of its own: the one before it closed, a new one opened.
    void writeClip() {
        std::string& out = operators();
        out += "Q q\n";
        forgetWritten();
        if (!clip_ || !clipEnabled_) return;
        appendPath(out, *clip_);
        out += clip_->fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
    }

    void writeFill(const QColor& colour) {
        if (fill_ && *fill_ == colour.rgb()) return;
        appendColour(operators(), colour, "rg");
        fill_ = colour.rgb();
    }

    // A pen's colour, width, ends, joins and dashes, in the device's pixels.
    void writeStroke() {
        const QColor colour = pen_.color();
        std::string style;
        const qreal scale = std::sqrt(std::abs(matrix_.determinant()));
        const qreal width =
            pen_.isCosmetic() ? std::max<qreal>(pen_.widthF(), 1) : pen_.widthF() * scale;
        appendNumber(style, width);
        style += " w ";
        style += pen_.capStyle() == Qt::FlatCap    ? "0 J "
                 : pen_.capStyle() == Qt::RoundCap ? "1 J "
                                                   : "2 J ";
        style += pen_.joinStyle() == Qt::RoundJoin   ? "1 j "
                 : pen_.joinStyle() == Qt::BevelJoin ? "2 j "
                                                     : "0 j ";
        appendNumber(style, std::max<qreal>(pen_.miterLimit(), 1));
        style += " M [";
        if (pen_.style() != Qt::SolidLine) {
            // Qt's dashes are in widths of the pen.
            for (const qreal dash : pen_.dashPattern()) {
                appendNumber(style, dash * width);
                style += ' ';
            }
        }
        style += "] 0 d\n";
        std::string& out = operators();
        if (!stroke_ || *stroke_ != colour.rgb()) {
            appendColour(out, colour, "RG");
            stroke_ = colour.rgb();
        }
        if (style != lineStyle_) {
            out += style;
            lineStyle_ = style;
        }
    }

    void paint(const QPainterPath& path, bool closed) {
        const bool fill = filling(), stroke = stroking();
        if (!fill && !stroke) return;
        std::string& out = operators();
        appendPath(out, path);
        if (closed && stroke) out += "h\n";
        if (fill) writeFill(brush_.color());
        if (stroke) writeStroke();
        const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
        out += fill && stroke ? (evenOdd ? "B*\n" : "B\n")
               : fill         ? (evenOdd ? "f*\n" : "f\n")
                              : "S\n";
    }

    PdfWriter& writer_;
    QTransform matrix_;
    QPen pen_;
    QBrush brush_;
    std::optional<QPainterPath> clip_;
    bool clipEnabled_ = false;
    std::optional<QRgb> fill_, stroke_;
    std::string lineStyle_;
    QFont lastFont_;  // the font of the last text item, whose faces fontFaces_ are
    PdfFaces::Font* fontFaces_ = nullptr;
};

// The text of an item in runs of one face each, as Qt's layout drew it: each glyph follows the
// one before by its advance and the kerning of the pair, from where Qt put the item.
void PdfEngine::drawTextItem(const QPointF& at, const QTextItem& item) {
    const QFont font = item.font();
    const qreal pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * writer_.resolution() / 72.0;
    if (!(pixels > 0)) return;
    // A line outside the clip is not drawn at all, rather than drawn and clipped from sight: a
    // search would still find it. Qt draws every line of a paragraph that a page break divides
    // on both pages.
    if (clip_ && clipEnabled_) {
        const QRectF box =
            matrix_.mapRect(QRectF(at.x(), at.y() - item.ascent(), std::max<qreal>(item.width(), 1),
                                   item.ascent() + item.descent()));
        if (!box.intersects(clip_->boundingRect())) return;
    }
    // Qt lays text out with the glyphs' advances at a whole number of pixels to the em, as a
    // hinted face is measured: the glyphs are drawn at their size and spaced at that one, the
    // few thousandths between the two taken up by widening the glyphs as much.
    const qreal spacing = std::max<qreal>(1, std::round(pixels)) / pixels;
    PdfFaces& faces = PdfFaces::ofThisThread();
    // Items come in runs of one font: its faces are looked up once a run.
    if (fontFaces_ == nullptr || font != lastFont_) {
        fontFaces_ = &faces.fontOf(font);
        lastFont_ = font;
    }
    PdfFaces::Font& fontFaces = *fontFaces_;
    PdfPage& page = writer_.page();
    std::string& out = page.operators;
    const QColor colour = pen_.color();
    const QString text = item.text();

    PdfFace* face = nullptr;
    std::string run;  // the TJ array's items
    int previous = -1;
    qreal x = 0, runStart = 0;  // from the item's start, in the item's own units
    const auto finish = [&] {
        if (face == nullptr || run.empty()) return;
        writeFill(colour);
        if (face->syntheticBold()) writeStroke();  // in the pen's colour, as the fill
        out += "BT /F";
        out += std::to_string(face->index());
        out += ' ';
        appendNumber(out, pixels);
        out += " Tf ";
        const QPointF origin = matrix_.map(at + QPointF(runStart, 0));
        // The glyphs' y axis points up, the device's down.
        for (const qreal factor :
             {matrix_.m11() * spacing, matrix_.m12() * spacing, -matrix_.m21(), -matrix_.m22()}) {
            appendNumber(out, factor, 6);
            out += ' ';
        }
        appendNumbers(out, {origin.x(), origin.y()});
        out += "Tm ";
        if (face->syntheticBold()) {
            appendNumber(out, pixels / 30);
            out += " w 2 Tr ";
        }
        out += '[';
        out += run;
        out += face->syntheticBold() ? ">] TJ 0 Tr ET\n" : ">] TJ ET\n";
        if (face->syntheticBold()) lineStyle_.clear();
    };

    for (const char32_t character : text.toUcs4()) {
        if (isInvisible(character)) continue;
        PdfFace* chosen = faces.faceFor(fontFaces, character);
        if (chosen != face) {
            finish();
            run.clear();
            face = chosen;
            previous = -1;
            runStart = x;
        }
        const std::uint16_t code = face->codeOf(character);
        if (page.codesUsed.size() <= std::size_t(face->index()))
            page.codesUsed.resize(std::size_t(face->index()) + 1);
        std::vector<bool>& used = page.codesUsed[std::size_t(face->index())];
        if (used.size() <= code) used.resize(std::size_t(code) + 1);
        used[code] = true;
        const qreal unitsToPixels = pixels * spacing / face->file().unitsPerEm();
        if (previous >= 0) {
            const int kerning = face->kerningOf(std::uint16_t(previous), code);
            if (kerning != 0) {
                // A TJ number moves the next glyph back by thousandths of an em.
                run += "> ";
                appendNumber(run, -kerning * 1000.0 / face->file().unitsPerEm());
                run += " <";
                x += kerning * unitsToPixels;
            }
        } else {
            run += '<';
        }
        appendHex(run, code);
        x += face->advanceOf(code) * unitsToPixels;
        previous = code;
    }
    finish();
}

PdfWriter::PdfWriter(const QPageLayout& layout, int resolution)
    : layout_(layout),
      resolution_(resolution),
      created_(QDateTime::currentDateTimeUtc()),
      engine_(std::make_unique<PdfEngine>(*this)) {}

PdfWriter::~PdfWriter() = default;

QPaintEngine* PdfWriter::paintEngine() const {
    return engine_.get();
}

int PdfWriter::metric(PaintDeviceMetric metric) const {
    const QRect pixels = layout_.paintRectPixels(resolution_);
    const QRectF millimetres = layout_.paintRect(QPageLayout::Millimeter);
    switch (metric) {
        case PdmWidth:
            return pixels.width();
        case PdmHeight:
            return pixels.height();
        case PdmWidthMM:
            return qRound(millimetres.width());
        case PdmHeightMM:
            return qRound(millimetres.height());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return resolution_;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

void PdfWriter::newPage() {
    pages_.emplace_back();
    engine_->startPage();
}

void PdfWriter::drawPage(const PdfPage& drawn) {
    PdfPage& into = page();
    if (!drawn.packed.empty()) {
        if (!into.operators.empty() || !into.packed.empty())
            throw std::logic_error("a packed page goes only onto a page of its own");
        into.packed = drawn.packed;
    }
    if (!drawn.operators.empty()) {
        into.operators += "q\n";
        into.operators += drawn.operators;
        into.operators += "Q\n";
    }
    if (into.codesUsed.size() < drawn.codesUsed.size())
        into.codesUsed.resize(drawn.codesUsed.size());
    for (std::size_t face = 0; face < drawn.codesUsed.size(); ++face) {
        std::vector<bool>& used = into.codesUsed[face];
        const std::vector<bool>& more = drawn.codesUsed[face];
        if (used.size() < more.size()) used.resize(more.size());
        for (std::size_t code = 0; code < more.size(); ++code)
            if (more[code]) used[code] = true;
    }
    engine_->forgetWritten();
}

std::vector<PdfPage> PdfWriter::takePages() {
    std::vector<PdfPage> pages = std::move(pages_);
    pages_.assign(1, PdfPage());
    return pages;
}

namespace {

// A text of the document's information: UTF-16 with its byte order mark, in hexadecimal.
std::string textString(const QString& text) {
    std::string out = "<FEFF";
    char hex[5];
    for (const QChar c : text) {
        std::snprintf(hex, sizeof hex, "%04X", c.unicode());
        out.append(hex, 4);
    }
    return out + ">";
}

std::string dateString(const QDateTime& time) {
    const int offset = time.offsetFromUtc() / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d'%02d'", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                  std::abs(offset) % 60);
    return "(D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() +
           (offset == 0 ? std::string("Z") : std::string(zone)) + ")";
}

// Six capital letters before a subset's name, from what it holds: the same subset, the same tag.
std::string subsetTag(const std::string& name, const std::vector<bool>& used) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : name)
        mix(static_cast<unsigned char>(c));
    for (const bool bit : used)
        mix(bit ? 1 : 0);
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+";
}

class PdfFile {
  public:
    // Object numbers are handed out first, so that an object can refer to a later one.
    int reserve() { return static_cast<int>(++count_); }

    void object(int number, const std::string& body) {
        start(number);
        out_ += body;
        out_ += "\nendobj\n";
    }
    void stream(int number, const std::string& dictionary, const std::string& data) {
        start(number);
        out_ += "<< ";
        out_ += dictionary;
        out_ += " /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n";
        out_ += data;
        out_ += "\nendstream\nendobj\n";
    }

    QByteArray finish(int catalog, int info) {
        const std::size_t xref = out_.size();
        out_ += "xref\n0 " + std::to_string(count_ + 1) + "\n0000000000 65535 f \n";
        char entry[24];
        for (std::size_t number = 1; number <= count_; ++number) {
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[number]);
            out_ += entry;
        }
        out_ += "trailer\n<< /Size " + std::to_string(count_ + 1) + " /Root " +
                std::to_string(catalog) + " 0 R /Info " + std::to_string(info) +
                " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return QByteArray(out_.data(), static_cast<qsizetype>(out_.size()));
    }

  private:
    void start(int number) {
        if (offsets_.size() <= std::size_t(number)) offsets_.resize(std::size_t(number) + 1);
        offsets_[std::size_t(number)] = out_.size();
        out_ += std::to_string(number) + " 0 obj\n";
    }

    std::string out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::size_t count_ = 0;
    std::vector<std::size_t> offsets_;
};

std::string reference(int number) {
    return std::to_string(number) + " 0 R";
}

}  // namespace

QByteArray PdfWriter::pdf() const {
    PdfFile file;
    const int catalog = file.reserve(), pageTree = file.reserve(), info = file.reserve(),
              resources = file.reserve();

    // The codes of each face that some page uses.
    std::vector<std::vector<bool>> used;
    for (const PdfPage& page : pages_) {
        if (used.size() < page.codesUsed.size()) used.resize(page.codesUsed.size());
        for (std::size_t face = 0; face < page.codesUsed.size(); ++face) {
            if (used[face].size() < page.codesUsed[face].size())
                used[face].resize(page.codesUsed[face].size());
            for (std::size_t code = 0; code < page.codesUsed[face].size(); ++code)
                if (page.codesUsed[face][code]) used[face][code] = true;
        }
    }

    const auto& faces = PdfFaces::ofThisThread().faces();
    std::string fontResources;
    for (std::size_t index = 0; index < used.size() && index < faces.size(); ++index) {
        if (std::find(used[index].begin(), used[index].end(), true) == used[index].end()) continue;
        const PdfFace& face = *faces[index];
        const FontFile& font = face.file();
        const int type0 = file.reserve(), cid = file.reserve(), descriptor = file.reserve(),
                  program = file.reserve(), unicode = file.reserve();
        const PdfFace::Embedding& embedding = face.embedding(used[index]);
        const std::string name = "/" + subsetTag(face.name(), used[index]) + face.name();
        const double scale = 1000.0 / font.unitsPerEm();
        file.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                               " /Encoding /Identity-H /DescendantFonts [" + reference(cid) +
                               "] /ToUnicode " + reference(unicode) + " >>");
        file.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                             "/Supplement 0 >> /FontDescriptor " +
                             reference(descriptor) + " /CIDToGIDMap /Identity /DW 0 /W " +
                             embedding.widths + " >>");
        std::string box;
        for (const int bound : font.boundingBox())
            appendNumbers(box, {std::round(bound * scale)});
        std::string metrics;
        appendNumbers(metrics, {std::round(font.ascent() * scale)});
        metrics += "/Descent ";
        appendNumbers(metrics, {std::round(font.descent() * scale)});
        metrics += "/CapHeight ";
        appendNumbers(metrics, {std::round(font.capHeight() * scale)});
        file.object(descriptor, "<< /Type /FontDescriptor /FontName " + name +
                                    " /Flags 4 /FontBBox [" + box + "] /ItalicAngle 0 /Ascent " +
                                    metrics + "/StemV 80 /FontFile2 " + reference(program) + " >>");
        file.stream(program, "/Length1 " + std::to_string(embedding.programSize),
                    embedding.program);
        file.stream(unicode, "", embedding.toUnicode);
        fontResources += "/F" + std::to_string(index) + " " + reference(type0) + " ";
    }
    file.object(resources, "<< /ProcSet [/PDF /Text] /Font << " + fontResources + ">> >>");

    // The page in whole points, as the layout gives it; the device's pixels start at the paint
    // area's top left corner and grow downwards.
    const QRect media = layout_.fullRectPoints();
    const QRect paint = layout_.paintRectPixels(resolution_);
    std::string pageMatrix = "q ";
    const double pointsPerPixel = 72.0 / resolution_;
    appendNumbers(pageMatrix, {pointsPerPixel, 0, 0, -pointsPerPixel, paint.left() * pointsPerPixel,
                               media.height() - paint.top() * pointsPerPixel});
    pageMatrix += "cm q\n";
    std::string kids;
    std::vector<std::pair<int, int>> pageObjects;
    // A page that holds a packed drawing has three streams: the page's matrix, the drawing, and
    // what was drawn over it.
    for (const PdfPage& page : pages_) {
        const int number = file.reserve(), contents = file.reserve();
        if (!page.packed.empty()) {
            file.reserve();
            file.reserve();
        }
        pageObjects.emplace_back(number, contents);
        kids += reference(number) + " ";
    }
    std::string mediaBox;
    appendNumbers(mediaBox, {0, 0, double(media.width()), double(media.height())});
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const auto [number, contents] = pageObjects[page];
        const PdfPage& drawn = pages_[page];
        std::string streams = reference(contents);
        if (drawn.packed.empty()) {
            file.stream(contents, "", deflated(pageMatrix + drawn.operators + "Q Q\n"));
        } else {
            file.stream(contents, "", deflated(pageMatrix + "q\n"));
            file.stream(contents + 1, "", drawn.packed);
            file.stream(contents + 2, "", deflated("Q\n" + drawn.operators + "Q Q\n"));
            streams =
                "[" + streams + " " + reference(contents + 1) + " " + reference(contents + 2) + "]";
        }
        file.object(number, "<< /Type /Page /Parent " + reference(pageTree) + " /MediaBox [" +
                                mediaBox + "] /Resources " + reference(resources) + " /Contents " +
                                streams + " >>");
    }
    file.object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                              std::to_string(pages_.size()) + " >>");
    file.object(catalog, "<< /Type /Catalog /Pages " + reference(pageTree) + " >>");
    file.object(info, "<< /Title " + textString(title_) + " /Creator " + textString(creator_) +
                          " /Producer " + textString(creator_) + " /CreationDate " +
                          dateString(created_) + " >>");
    return file.finish(catalog, info);
}

}  // namespace quenvar::report
