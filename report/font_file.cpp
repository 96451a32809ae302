#include "font_file.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "sfnt_bytes.h"

namespace quenvar::report {

namespace {

QByteArray table(const QRawFont& face, const char* tag) {
    return face.fontTable(tag);
}

// The PostScript name (name 6) of a face, in the Windows or the Macintosh record.
std::string postScriptNameOf(const QByteArray& names) {
    const SfntBytes name(names);
    if (name.size() < 6) return {};
    const std::size_t count = name.u16(2);
    const std::size_t strings = name.u16(4);
    for (std::size_t record = 6; record + 12 <= 6 + 12 * count; record += 12) {
        const std::uint16_t platform = name.u16(record);
        if (name.u16(record + 6) != 6 || (platform != 1 && platform != 3)) continue;
        const std::size_t length = name.u16(record + 8);
        const std::size_t at = strings + name.u16(record + 10);
        name.need(at, length);
        std::string text;
        // Windows records are UTF-16; a PostScript name is printable ASCII either way.
        const std::size_t step = platform == 3 ? 2 : 1;
        for (std::size_t i = step - 1; i < length; i += step) {
            const char c = static_cast<char>(name.u8(at + i));
            if (c > ' ' && c < 0x7F && c != '[' && c != ']' && c != '(' && c != ')' && c != '{' &&
                c != '}' && c != '<' && c != '>' && c != '/' && c != '%')
                text += c;
        }
        if (!text.empty()) return text;
    }
    return {};
}

// A point of a TrueType contour, in font units.
struct ContourPoint {
    int x = 0, y = 0;
    bool onCurve = true;
};

// Font units are integers; a curve's control points land on the nearest.
int unit(qreal value) {
    return static_cast<int>(std::lround(value));
}

// A cubic Bézier curve as quadratic pieces close enough that no reader sees the difference: the
// error of one quadratic is about √3/36 of the cubic's third difference, and falls with the cube
// of the number of equal pieces.
void appendQuadratics(std::vector<ContourPoint>& contour, QPointF a, QPointF b, QPointF c,
                      QPointF d) {
    constexpr qreal kTolerance = 0.5;  // font units
    const QPointF third = d - 3 * c + 3 * b - a;
    const qreal error = std::sqrt(3.0) / 36 * std::hypot(third.x(), third.y());
    const int pieces =
        std::clamp(static_cast<int>(std::ceil(std::cbrt(error / kTolerance))), 1, 16);
    for (int piece = 0; piece < pieces; ++piece) {
        // Cuts the first 1/(pieces − piece) of what is left of the curve (de Casteljau).
        const qreal t = 1.0 / (pieces - piece);
        const QPointF ab = a + (b - a) * t, bc = b + (c - b) * t, cd = c + (d - c) * t;
        const QPointF abc = ab + (bc - ab) * t, bcd = bc + (cd - bc) * t;
        const QPointF end = abc + (bcd - abc) * t;
        const QPointF control = (3 * ab - a + 3 * abc - end) / 4;
        contour.push_back({unit(control.x()), unit(control.y()), false});
        contour.push_back({unit(end.x()), unit(end.y()), true});
        a = end;
        b = bcd;
        c = cd;
    }
}

// A glyph's path (y down, as Qt draws) as the contours of a 'glyf' entry (y up).
std::vector<std::vector<ContourPoint>> contoursOf(const QPainterPath& path) {
    std::vector<std::vector<ContourPoint>> contours;
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point(element.x, -element.y);
        switch (element.type) {
            case QPainterPath::MoveToElement:
                contours.emplace_back();
                contours.back().push_back({unit(point.x()), unit(point.y()), true});
                break;
            case QPainterPath::LineToElement:
                if (contours.empty()) contours.emplace_back();
                contours.back().push_back({unit(point.x()), unit(point.y()), true});
                break;
            case QPainterPath::CurveToElement: {
                if (contours.empty() || i + 2 >= path.elementCount()) break;
                const QPainterPath::Element c = path.elementAt(i + 1);
                const QPainterPath::Element d = path.elementAt(i + 2);
                appendQuadratics(contours.back(), current, point, QPointF(c.x, -c.y),
                                 QPointF(d.x, -d.y));
                current = QPointF(d.x, -d.y);
                i += 2;
                continue;
            }
            case QPainterPath::CurveToDataElement:
                break;
        }
        current = point;
    }
    // A contour closes by itself: a last point on its first says nothing more.
    for (std::vector<ContourPoint>& contour : contours) {
        if (contour.size() > 1 && contour.back().onCurve && contour.back().x == contour[0].x &&
            contour.back().y == contour[0].y)
            contour.pop_back();
    }
    std::erase_if(contours, [](const auto& contour) { return contour.size() < 2; });
    return contours;
}

void putU16(std::string& out, int value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// A simple 'glyf' entry: the contours' end points, no instructions, the flags and the deltas.
std::string simpleGlyph(const std::vector<std::vector<ContourPoint>>& contours) {
    if (contours.empty()) return {};
    int xMin = INT16_MAX, yMin = INT16_MAX, xMax = INT16_MIN, yMax = INT16_MIN;
    for (const auto& contour : contours) {
        for (const ContourPoint& point : contour) {
            xMin = std::min(xMin, point.x);
            yMin = std::min(yMin, point.y);
            xMax = std::max(xMax, point.x);
            yMax = std::max(yMax, point.y);
        }
    }
    std::string out;
    putU16(out, static_cast<int>(contours.size()));
    for (const int bound : {xMin, yMin, xMax, yMax})
        putU16(out, bound);
    int last = -1;
    for (const auto& contour : contours) {
        last += static_cast<int>(contour.size());
        putU16(out, last);
    }
    putU16(out, 0);  // no instructions
    std::string flags, xs, ys;
    int x = 0, y = 0;
    for (const auto& contour : contours) {
        for (const ContourPoint& point : contour) {
            std::uint8_t flag = point.onCurve ? 0x01 : 0x00;
            const auto delta = [&flag](int d, std::string& into, std::uint8_t shortBit,
                                       std::uint8_t sameBit) {
                if (d == 0) {
                    flag |= sameBit;
                } else if (d > -256 && d < 256) {
                    flag |= shortBit;
                    if (d > 0) flag |= sameBit;
                    into += static_cast<char>(d > 0 ? d : -d);
                } else {
                    putU16(into, d);
                }
            };
            delta(point.x - x, xs, 0x02, 0x10);
            delta(point.y - y, ys, 0x04, 0x20);
            flags += static_cast<char>(flag);
            x = point.x;
            y = point.y;
        }
    }
    return out + flags + xs + ys;
}

}  // namespace

FontFile::FontFile(const QRawFont& face) {
    const QByteArray head = table(face, "head");
    const QByteArray hhea = table(face, "hhea");
    const QByteArray maxp = table(face, "maxp");
    cmap_ = table(face, "cmap");
    hmtx_ = table(face, "hmtx");
    os2_ = table(face, "OS/2");
    const SfntBytes h(head), hh(hhea), m(maxp), c(cmap_);
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || cmap_.size() < 4)
        throw std::runtime_error("a face lacks the tables that a PDF needs");
    unitsPerEm_ = h.u16(18);
    if (unitsPerEm_ == 0) throw std::runtime_error("a face has no units per em");
    for (int i = 0; i < 4; ++i)
        boundingBox_[static_cast<std::size_t>(i)] = h.s16(36 + 2 * static_cast<std::size_t>(i));
    longLoca_ = h.s16(50) != 0;
    ascent_ = hh.s16(4);
    descent_ = hh.s16(6);
    metricCount_ = hh.u16(34);
    glyphCount_ = m.u16(4);
    if (metricCount_ == 0 || static_cast<std::size_t>(hmtx_.size()) < 4u * metricCount_)
        throw std::runtime_error("a face's metrics are damaged");
    capHeight_ = ascent_;
    if (os2_.size() >= 6) weightClass_ = SfntBytes(os2_).u16(4);
    if (os2_.size() >= 90 && SfntBytes(os2_).u16(0) >= 2) capHeight_ = SfntBytes(os2_).s16(88);
    postScriptName_ = postScriptNameOf(table(face, "name"));

    // The Unicode subtables: all of Unicode (format 12), the Basic Multilingual Plane (4).
    const std::size_t count = c.u16(2);
    for (std::size_t record = 4; record + 8 <= 4 + 8 * count; record += 8) {
        const std::uint16_t platform = c.u16(record), encoding = c.u16(record + 2);
        const std::size_t at = c.u32(record + 4);
        const std::uint16_t format = c.u16(at);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        if (format == 12 && !hasFormat12_) {
            format12_ = at;
            hasFormat12_ = true;
            c.need(at, 16 + 12 * std::size_t(c.u32(at + 12)));
        } else if (format == 4 && !hasFormat4_) {
            format4_ = at;
            hasFormat4_ = true;
            c.need(at, c.u16(at + 2));
        }
    }
    if (!hasFormat12_ && !hasFormat4_) throw std::runtime_error("a face maps no Unicode");

    // The first horizontal pair table of a kerning table of version 0.
    kern_ = table(face, "kern");
    const SfntBytes k(kern_);
    if (kern_.size() >= 4 && k.u16(0) == 0) {
        std::size_t at = 4;
        for (std::size_t sub = 0; sub < k.u16(2) && at + 14 <= std::size_t(kern_.size()); ++sub) {
            const std::size_t length = k.u16(at + 2);
            const std::uint16_t coverage = k.u16(at + 4);
            if ((coverage >> 8) == 0 && (coverage & 0x1) != 0) {
                kernPairCount_ = k.u16(at + 6);
                kernPairs_ = at + 14;
                k.need(kernPairs_, 6 * kernPairCount_);
                break;
            }
            at += length;
        }
    }

    // maxp's version tells the outlines: 0.5 for CFF, 1.0 for TrueType's. A CFF table is never
    // read: Qt draws its curves (a whole Chinese face's is 16 MB).
    cff_ = m.u32(0) == 0x00005000;
    if (cff_) {
        units_ = face;
        units_.setPixelSize(unitsPerEm_);
        return;
    }
    glyf_ = table(face, "glyf");
    loca_ = table(face, "loca");
    if (static_cast<std::size_t>(loca_.size()) < (longLoca_ ? 4u : 2u) * (glyphCount_ + 1u))
        throw std::runtime_error("a face's glyph locations are damaged");
}

std::uint16_t FontFile::glyphOf(char32_t character) const {
    return hasFormat12_ ? glyphOfFormat12(character) : glyphOfFormat4(character);
}

std::uint16_t FontFile::glyphOfFormat12(char32_t character) const {
    const SfntBytes c(cmap_);
    std::size_t low = 0, high = c.u32(format12_ + 12);
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const std::size_t group = format12_ + 16 + 12 * middle;
        if (character < c.u32(group)) {
            high = middle;
        } else if (character > c.u32(group + 4)) {
            low = middle + 1;
        } else {
            const std::uint32_t glyph = c.u32(group + 8) + (character - c.u32(group));
            return glyph < std::uint32_t(glyphCount_) ? static_cast<std::uint16_t>(glyph) : 0;
        }
    }
    return 0;
}

std::uint16_t FontFile::glyphOfFormat4(char32_t character) const {
    if (character > 0xFFFF) return 0;
    const SfntBytes c(cmap_);
    const std::size_t segments = c.u16(format4_ + 6) / 2;
    const std::size_t ends = format4_ + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t ranges = deltas + 2 * segments;
    std::size_t low = 0, high = segments;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (c.u16(ends + 2 * middle) < character)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == segments || c.u16(starts + 2 * low) > character) return 0;
    const std::uint16_t delta = c.u16(deltas + 2 * low);
    const std::uint16_t range = c.u16(ranges + 2 * low);
    if (range == 0) return static_cast<std::uint16_t>(character + delta);
    const std::size_t at = ranges + 2 * low + range + 2 * (character - c.u16(starts + 2 * low));
    const std::uint16_t glyph = c.u16(at);
    return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
}

int FontFile::advanceOf(std::uint16_t glyph) const {
    const std::size_t metric = std::min<std::size_t>(glyph, std::size_t(metricCount_) - 1);
    return SfntBytes(hmtx_).u16(4 * metric);
}

int FontFile::kerningOf(std::uint16_t left, std::uint16_t right) const {
    if (kernPairCount_ == 0) return 0;
    const SfntBytes k(kern_);
    const std::uint32_t key = (std::uint32_t(left) << 16) | right;
    std::size_t low = 0, high = kernPairCount_;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const std::size_t pair = kernPairs_ + 6 * middle;
        const std::uint32_t at = k.u32(pair);
        if (at < key)
            low = middle + 1;
        else if (at > key)
            high = middle;
        else
            return k.s16(pair + 4);
    }
    return 0;
}

GlyphOutline FontFile::outlineOf(std::uint16_t glyph) const {
    GlyphOutline outline;
    if (glyph >= glyphCount_) return outline;
    if (cff_) {
        outline.data = simpleGlyph(contoursOf(units_.pathForGlyph(glyph)));
        return outline;
    }
    const SfntBytes loca(loca_), glyf(glyf_);
    const std::size_t start = longLoca_ ? loca.u32(4u * glyph) : 2u * loca.u16(2u * glyph);
    const std::size_t end = longLoca_ ? loca.u32(4u * glyph + 4) : 2u * loca.u16(2u * glyph + 2);
    if (end <= start) return outline;
    glyf.need(start, end - start);
    const std::string_view entry(glyf_.constData() + start, end - start);
    if (entry.size() < 10) throw std::runtime_error("a glyph is damaged");
    const int contours = glyf.s16(start);
    if (contours >= 0) {
        // The header and the contours' end points, no instructions, then flags and coordinates.
        const std::size_t instructions = 10 + 2 * std::size_t(contours);
        glyf.need(start + instructions, 2);
        const std::size_t skipped = glyf.u16(start + instructions);
        const std::size_t rest = instructions + 2 + skipped;
        if (rest > entry.size()) throw std::runtime_error("a glyph is damaged");
        outline.data.assign(entry.substr(0, instructions));
        outline.data += std::string(2, '\0');
        outline.data += entry.substr(rest);
        return outline;
    }
    // A composite: its parts, without the instructions that may follow the last.
    constexpr std::uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                            kTwoByTwo = 0x0080, kInstructions = 0x0100;
    outline.data.assign(entry.substr(0, 10));
    std::size_t at = 10;
    for (;;) {
        glyf.need(start + at, 4);
        std::uint16_t flags = glyf.u16(start + at);
        std::size_t size = 4 + ((flags & kWords) != 0 ? 4 : 2);
        size += (flags & kScale) != 0      ? 2
                : (flags & kXYScale) != 0  ? 4
                : (flags & kTwoByTwo) != 0 ? 8
                                           : 0;
        if (at + size > entry.size()) throw std::runtime_error("a glyph is damaged");
        const bool more = (flags & kMore) != 0;
        flags = static_cast<std::uint16_t>(flags & ~kInstructions);
        outline.parts.push_back(glyf.u16(start + at + 2));
        outline.partOffsets.push_back(outline.data.size() + 2);
        putU16(outline.data, flags);
        outline.data += entry.substr(at + 2, size - 2);
        at += size;
        if (!more) break;
    }
    return outline;
}

}  // namespace quenvar::report
