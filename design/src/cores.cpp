#include "quenvar/cores.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "quenvar/escaped_text.h"
#include "quenvar/nearest_name.h"

namespace quenvar {

namespace {

// A name and its aliases, one after the other.
template <typename Visit>
void forEachName(std::string_view name, std::string_view aliases, Visit visit) {
    visit(name);
    while (!aliases.empty()) {
        const std::size_t bar = aliases.find('|');
        visit(aliases.substr(0, bar));
        if (bar == std::string_view::npos) break;
        aliases.remove_prefix(bar + 1);
    }
}

// The normalised names of a table, sorted, each with its row, for a search by halves.
template <typename Row, std::size_t N>
std::vector<std::pair<std::string, std::size_t>> indexOf(const std::array<Row, N>& rows) {
    std::vector<std::pair<std::string, std::size_t>> names;
    for (std::size_t row = 0; row < N; ++row) {
        forEachName(rows[row].name, rows[row].aliases,
                    [&](std::string_view name) { names.emplace_back(normalisedName(name), row); });
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::pair<std::string, std::size_t>>& coreIndex() {
    static const auto index = indexOf(cores::kCores);
    return index;
}

const std::vector<std::pair<std::string, std::size_t>>& materialIndex() {
    static const auto index = indexOf(cores::kMaterials);
    return index;
}

std::optional<std::size_t> named(const std::vector<std::pair<std::string, std::size_t>>& index,
                                 std::string_view name) {
    const std::string key = normalisedName(name);
    const auto found =
        std::lower_bound(index.begin(), index.end(), key,
                         [](const std::pair<std::string, std::size_t>& entry,
                            const std::string& wanted) { return entry.first < wanted; });
    if (found == index.end() || found->first != key) return std::nullopt;
    return found->second;
}

// "no core ETD92; did you mean ETD29/16/10 or ETD39/20/13?": the two rows whose names come
// nearest, the earlier row first where they come as near.
template <typename Row, std::size_t N>
std::string unknownText(std::string_view what, const std::array<Row, N>& rows,
                        std::string_view name) {
    const std::string key = normalisedName(name);
    std::vector<std::pair<std::size_t, std::size_t>> nearest;  // distance, row
    for (std::size_t row = 0; row < N; ++row) {
        std::size_t best = std::numeric_limits<std::size_t>::max();
        forEachName(rows[row].name, rows[row].aliases, [&](std::string_view other) {
            best = std::min(best, editDistance(key, normalisedName(other)));
        });
        nearest.emplace_back(best, row);
    }
    std::sort(nearest.begin(), nearest.end());
    std::string text = "no " + std::string(what) + ' ' + escapeText(name);
    if (nearest.empty()) return text;
    text += "; did you mean " + std::string(rows[nearest[0].second].name);
    if (nearest.size() > 1) text += " or " + std::string(rows[nearest[1].second].name);
    return text + '?';
}

template <typename Row, std::size_t N>
std::vector<std::size_t> matching(const std::array<Row, N>& rows, std::string_view text,
                                  std::string_view (*family)(const Row&)) {
    const std::string key = normalisedName(text);
    std::vector<std::size_t> found;
    for (std::size_t row = 0; row < N; ++row) {
        bool holds = normalisedName(family(rows[row])).find(key) != std::string::npos;
        forEachName(rows[row].name, rows[row].aliases, [&](std::string_view name) {
            holds = holds || normalisedName(name).find(key) != std::string::npos;
        });
        if (holds) found.push_back(row);
    }
    return found;
}

bool known(double value) {
    return value == value;  // the catalogue's kUnknown is a NaN
}

}  // namespace

std::string normalisedName(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '-' ||
            c == '_')
            continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::optional<std::size_t> coreNamed(std::string_view name) {
    return named(coreIndex(), name);
}

std::optional<std::size_t> materialNamed(std::string_view name) {
    return named(materialIndex(), name);
}

std::string unknownCoreText(std::string_view name) {
    return unknownText("core", cores::kCores, name);
}

std::string unknownMaterialText(std::string_view name) {
    return unknownText("material", cores::kMaterials, name);
}

std::vector<std::size_t> coresMatching(std::string_view text) {
    return matching(
        cores::kCores, text, +[](const cores::CoreShape& core) { return core.family; });
}

std::vector<std::size_t> materialsMatching(std::string_view text) {
    return matching(
        cores::kMaterials, text, +[](const cores::Material& material) { return material.maker; });
}

double coreAreaInSquareCentimetres(const cores::CoreShape& core) {
    return core.Ae_mm2 / 100;
}

std::optional<double> saturationAt(const cores::Material& material, double celsius) {
    if (!known(material.Bsat25_T) || !known(material.Bsat100_T)) return std::nullopt;
    constexpr double kLow = 25;
    constexpr double kHigh = 100;
    return material.Bsat25_T +
           (material.Bsat100_T - material.Bsat25_T) * ((celsius - kLow) / (kHigh - kLow));
}

std::optional<double> coreFact(CoreFact fact, std::optional<std::size_t> core,
                               std::optional<std::size_t> material, double tcore) {
    // The catalogue's millimetres in the parameters' centimetres, by an exact power of ten.
    const auto ofCore = [&](double cores::CoreShape::*member,
                            double divisor) -> std::optional<double> {
        if (!core) return std::nullopt;
        const double value = cores::kCores[*core].*member;
        if (!known(value)) return std::nullopt;
        return value / divisor;
    };
    switch (fact) {
        case CoreFact::none:
            return std::nullopt;
        case CoreFact::windingArea:
            return ofCore(&cores::CoreShape::Aw_mm2, 100);  // mm² to cm²
        case CoreFact::meanTurnLength:
            return ofCore(&cores::CoreShape::MLT_mm, 10);  // mm to cm
        case CoreFact::pathLength:
            return ofCore(&cores::CoreShape::le_mm, 10);
        case CoreFact::volume:
            return ofCore(&cores::CoreShape::Ve_mm3, 1000);  // mm³ to cm³
        case CoreFact::windingWidth:
            return ofCore(&cores::CoreShape::bw_mm, 10);
        case CoreFact::inductanceFactor:
            if (!core || !material) return std::nullopt;
            for (const cores::CoreAl& al : cores::kCoreAl) {
                if (al.core == *core && al.material == *material) return al.AL0_nH;
            }
            return std::nullopt;
        case CoreFact::windowHeight:
            return ofCore(&cores::CoreShape::G_mm, 10);
        case CoreFact::thermalResistance:
            return ofCore(&cores::CoreShape::Rth_K_per_W, 1);
        case CoreFact::saturation:
            if (!material) return std::nullopt;
            return saturationAt(cores::kMaterials[*material], tcore);
    }
    return std::nullopt;
}

}  // namespace quenvar
