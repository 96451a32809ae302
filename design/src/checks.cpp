#include "quenvar/checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "check_formulas.h"
#include "check_inputs.h"
#include "quenvar/check_constants.h"
#include "quenvar/check_texts.h"
#include "quenvar/errors.h"
#include "quenvar/shortest_text.h"
#include "quenvar/wire_tables.h"

namespace quenvar {

namespace {

// A text with each "{}" replaced by the next of the texts.
template <typename Fill>
std::string filled(std::string_view pattern, Fill next) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos;
         at = pattern.find("{}", from)) {
        text.append(pattern.substr(from, at - from));
        next(text);
        from = at + 2;
    }
    text.append(pattern.substr(from));
    return text;
}

void appendNumber(std::string& text, double value, char separator) {
    std::string number = shortestText(value);
    std::replace(number.begin(), number.end(), '.', separator);
    text += number;
}

std::string_view symbolOf(Comparison comparison) noexcept {
    constexpr std::array<std::string_view, 4> kSymbols{">", "≥", "<", "≤"};
    return kSymbols[static_cast<std::size_t>(comparison)];
}

bool holds(Comparison comparison, double value, double threshold) noexcept {
    switch (comparison) {
        case Comparison::above:
            return value > threshold;
        case Comparison::atOrAbove:
            return value >= threshold;
        case Comparison::below:
            return value < threshold;
        case Comparison::atOrBelow:
            return value <= threshold;
    }
    return false;
}

// The name that a rule text gives a threshold: the field's, parameter's or check's, with its
// factor where it has one ("0.99·core_Ae"); else the number.
std::string nameOf(const Threshold& threshold) {
    std::string name;
    switch (threshold.of) {
        case Threshold::Of::field:
            return std::string(quenvar::nameOf(threshold.field));
        case Threshold::Of::parameter:
            name = quenvar::nameOf(threshold.parameter);
            break;
        case Threshold::Of::check:
            name = quenvar::nameOf(threshold.check);
            break;
        case Threshold::Of::number:
            return shortestText(threshold.number);
    }
    return threshold.number == 1 ? name : shortestText(threshold.number) + "·" + name;
}

bool isNamed(const Threshold& threshold) noexcept {
    return threshold.of != Threshold::Of::number;
}

// A threshold's value in the design at hand; a field or parameter that cannot be read is recorded
// with the inputs, which then tell why the check is n/a.
double valueOf(const Threshold& threshold, CheckInputs& in) {
    switch (threshold.of) {
        case Threshold::Of::field:
            return in.field(threshold.field).value();
        case Threshold::Of::parameter:
            return in.parameter(threshold.parameter).value() * threshold.number;
        case Threshold::Of::check:
            return in.check(threshold.check).value() * threshold.number;
        case Threshold::Of::number:
            break;
    }
    return threshold.number;
}

// The bands in the order that a limit names them, from the smallest threshold of a sound design
// up: bands above their threshold are tried from the highest, those below from the lowest.
std::array<std::size_t, 3> limitOrder(const VerdictRule& rule) noexcept {
    const bool upward = rule.bands[0].comparison == Comparison::above ||
                        rule.bands[0].comparison == Comparison::atOrAbove;
    if (!upward) return {0, 1, 2};
    std::array<std::size_t, 3> order{};
    for (std::size_t place = 0; place < rule.bandCount; ++place)
        order[place] = rule.bandCount - 1 - place;
    return order;
}

// A domain's bounds: the value must lie above the first (and below the second, for a fraction).
struct DomainBounds {
    double low;
    std::optional<double> high;
    bool lowClosed;  // the low end itself is inside
    std::string_view reason;
};

constexpr double kOneTurn = 1;

// In the order of Domain; `any` has none.
constexpr std::array<std::optional<DomainBounds>, 4> kDomainBounds{{
    std::nullopt,
    DomainBounds{0, std::nullopt, false, kDomainReasons[0]},
    DomainBounds{kOneTurn, std::nullopt, true, kDomainReasons[1]},
    DomainBounds{0, 1.0, false, kDomainReasons[2]},
}};

const std::optional<DomainBounds>& boundsOf(Domain domain) noexcept {
    return kDomainBounds[static_cast<std::size_t>(domain)];
}

bool insideDomain(Domain domain, double value) noexcept {
    const std::optional<DomainBounds>& bounds = boundsOf(domain);
    if (!bounds) return true;
    const bool aboveLow = bounds->lowClosed ? value >= bounds->low : value > bounds->low;
    return aboveLow && (!bounds->high || value < *bounds->high);
}

// A rating's margin as a percentage, "90".
std::string marginPercent(double margin) {
    return shortestText(margin * 100);
}

struct Judged {
    Verdict verdict;
    std::array<double, 3> limits{};
    bool outsideDomain = false;
    std::uint8_t band = CheckResult::kNoBand;
};

// The verdict of a value by its rule, with the values of the thresholds in the order that the
// limit names them; a threshold that cannot be read leaves the inputs failed.
Judged judge(const VerdictRule& rule, double value, CheckInputs& in) {
    if (!insideDomain(rule.domain, value)) {
        Judged judged{Verdict::fail};
        judged.outsideDomain = true;
        return judged;
    }
    switch (rule.kind) {
        case VerdictRule::Kind::information:
            return {Verdict::info};
        case VerdictRule::Kind::plausible: {
            Judged judged{Verdict::ok};
            bool inside = true;
            std::size_t next = 0;
            if (rule.low) {
                const double low = valueOf(*rule.low, in);
                inside = rule.lowClosed ? value >= low : value > low;
                judged.limits[next++] = low;
            }
            if (rule.high) {
                const double high = valueOf(*rule.high, in);
                inside = inside && (rule.highClosed ? value <= high : value < high);
                judged.limits[next++] = high;
            }
            if (!inside) judged.verdict = rule.outside;
            return judged;
        }
        case VerdictRule::Kind::rating: {
            if (!in.given(rule.rating)) return {Verdict::info};
            const double maximum = in.parameter(rule.rating).value();
            const double share =
                rule.marginParameter ? in.parameter(*rule.marginParameter).value() : rule.margin;
            const double margin = share * maximum;
            const Verdict verdict = value <= margin    ? Verdict::ok
                                    : value <= maximum ? Verdict::warn
                                                       : Verdict::fail;
            return {verdict, {margin, maximum, share}};
        }
        case VerdictRule::Kind::bands:
            break;
    }
    Judged judged{rule.otherwise};
    std::array<double, 3> thresholds{};
    const std::array<std::size_t, 3> order = limitOrder(rule);
    for (std::size_t place = 0; place < rule.bandCount; ++place) {
        thresholds[order[place]] = valueOf(rule.bands[order[place]].threshold, in);
        judged.limits[place] = thresholds[order[place]];
    }
    for (std::size_t band = 0; band < rule.bandCount; ++band) {
        if (holds(rule.bands[band].comparison, value, thresholds[band])) {
            judged.verdict = rule.bands[band].verdict;
            judged.band = static_cast<std::uint8_t>(band);
            break;
        }
    }
    return judged;
}

// The limit of a domain: "fail ≤ 0", "fail < 1", "fail outside (0, 1)".
std::string domainLimit(Domain domain, char separator, Language language) {
    const DomainBounds bounds = *boundsOf(domain);
    std::string text = std::string(verdictWord(Verdict::fail, language)) + ' ';
    if (bounds.high) {
        text += std::string(translated(kOutside, language)) + " (";
        appendNumber(text, bounds.low, separator);
        text += ", ";
        appendNumber(text, *bounds.high, separator);
        return text + ")";
    }
    text += bounds.lowClosed ? "< " : "≤ ";
    appendNumber(text, bounds.low, separator);
    return text;
}

// The unit that a value above a plausible range was likely typed in: the first whose conversion
// lands in the range, "2000 looks like G: 0.2 T"; else none.
std::optional<ReasonParts> typedInHint(const CheckResult& result) {
    const VerdictRule& rule = result.info().rule;
    if (rule.kind != VerdictRule::Kind::plausible || !rule.high || !result.value) return {};
    const double value = *result.value;
    const std::size_t highAt = rule.low ? 1 : 0;
    const double low = rule.low ? result.limits[0] : 0;
    const double high = result.limits[highAt];
    if (!(rule.highClosed ? value > high : value >= high)) return {};
    for (const ProbableUnit& unit : rule.units) {
        if (unit.perFieldUnit == 0) continue;
        const double meant = value / unit.perFieldUnit;
        const bool aboveLow = rule.low ? (rule.lowClosed ? meant >= low : meant > low) : meant > 0;
        const bool belowHigh = rule.highClosed ? meant <= high : meant < high;
        if (!aboveLow || !belowHigh) continue;
        ReasonParts parts{kLooksLikeUnit};
        parts.parts[0].number = value;
        parts.parts[1].text = unit.name;
        parts.parts[2].number = meant;
        // A number of a field without a unit is written bare.
        const std::string_view fieldUnit = result.info().unit;
        if (fieldUnit != "1" && fieldUnit != "fraction of 1") parts.parts[2].unit = fieldUnit;
        return parts;
    }
    return {};
}

// "(0, 1]", "[1, 2000]": a range with its numbers, the named ends by their values.
std::string rangeText(const VerdictRule& rule, double low, double high, char separator) {
    std::string text(rule.lowClosed ? "[" : "(");
    appendNumber(text, low, separator);
    text += ", ";
    appendNumber(text, high, separator);
    text += rule.highClosed ? "]" : ")";
    return text;
}

// One threshold in a limit: "warn > 0.2 (Bm)".
std::string limitPart(Verdict verdict, Comparison comparison, const Threshold& threshold,
                      double value, char separator, Language language) {
    std::string text =
        std::string(verdictWord(verdict, language)) + ' ' + std::string(symbolOf(comparison)) + ' ';
    appendNumber(text, value, separator);
    if (isNamed(threshold)) text += " (" + nameOf(threshold) + ')';
    return text;
}

}  // namespace

std::optional<double> readCheckNumber(std::string_view text, char separator) noexcept {
    const ParseResult parsed = parseNumber(text, separator);
    if (parsed.status != ParseStatus::ok) return std::nullopt;
    try {
        return toDouble(parsed.value);
    } catch (const EOverflow&) {
        // A finite extended value beyond the range of double.
        return std::nullopt;
    }
}

CheckResults runChecks(const FieldStore& fields, const ParameterValues& parameters,
                       const ChecksContext& context) {
    CheckResults results{};
    CheckInputs in(fields, parameters, context, results);
    for (const CheckInfo& check : kChecks) {
        // The rest of the result is as the value-initialised array left it.
        CheckResult& result = results[indexOf(check.id)];
        result.check = &check;
        result.verdict = Verdict::notAvailable;
        result.band = CheckResult::kNoBand;
        result.separator = context.separator;
        in.begin(check.id);
        const double value = computeCheck(check.id, in);
        if (in.failed()) {
            result.missing = in.reason();
            continue;
        }
        // A verdict may read thresholds of its own (Bm, Jmax, a rating).
        const Judged judged = judge(check.rule, value, in);
        if (in.failed()) {
            result.missing = in.reason();
            continue;
        }
        if (check.kind == CheckValueKind::gauge) {
            result.gauge = wire::kAwgSizes[static_cast<std::size_t>(value)].gauge;
        } else {
            result.value = value;
        }
        result.verdict = judged.verdict;
        result.limits = judged.limits;
        result.outsideDomain = judged.outsideDomain;
        result.band = judged.band;
    }
    return results;
}

std::string_view valueText(const CheckResult& result, char separator,
                           ShortestTextBuffer out) noexcept {
    if (!result.gauge.empty()) return result.gauge;
    if (!result.value) return {};
    const std::size_t size = shortestText(*result.value, out);
    std::replace(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size), '.', separator);
    return std::string_view(out.data(), size);
}

std::string valueText(const CheckResult& result, char separator) {
    std::array<char, kMaxShortestTextSize> buffer;
    return std::string(valueText(result, separator, buffer));
}

std::string limitText(const CheckResult& result, char separator) {
    return limitText(result, separator, Language::english);
}

std::string limitText(const CheckResult& result, char separator, Language language) {
    if (result.verdict == Verdict::notAvailable || result.verdict == Verdict::info) return {};
    const VerdictRule& rule = result.info().rule;
    if (result.outsideDomain) return domainLimit(rule.domain, separator, language);
    const auto& limits = result.limits;
    switch (rule.kind) {
        case VerdictRule::Kind::information:
            return {};
        case VerdictRule::Kind::plausible: {
            const std::string verdict(verdictWord(rule.outside, language));
            if (rule.low && rule.high) {
                return verdict + ' ' + std::string(translated(kOutside, language)) + ' ' +
                       rangeText(rule, limits[0], limits[1], separator);
            }
            if (rule.high) {
                return limitPart(rule.outside,
                                 rule.highClosed ? Comparison::above : Comparison::atOrAbove,
                                 *rule.high, limits[0], separator, language);
            }
            return limitPart(rule.outside,
                             rule.lowClosed ? Comparison::below : Comparison::atOrBelow, *rule.low,
                             limits[0], separator, language);
        }
        case VerdictRule::Kind::rating: {
            const std::string name(quenvar::nameOf(rule.rating));
            std::string text = std::string(verdictWord(Verdict::warn, language)) + " > ";
            appendNumber(text, limits[0], separator);
            text += " (" + marginPercent(limits[2]) + ' ' +
                    std::string(translated(kPercentOf, language)) + ' ' + name + "), " +
                    std::string(verdictWord(Verdict::fail, language)) + " > ";
            appendNumber(text, limits[1], separator);
            return text + " (" + name + ')';
        }
        case VerdictRule::Kind::bands:
            break;
    }
    std::string text;
    const std::array<std::size_t, 3> order = limitOrder(rule);
    for (std::size_t place = 0; place < rule.bandCount; ++place) {
        const Band& band = rule.bands[order[place]];
        if (!text.empty()) text += ", ";
        text += limitPart(band.verdict, band.comparison, band.threshold, limits[place], separator,
                          language);
    }
    return text;
}

ReasonParts reasonParts(const CheckResult& result) {
    const auto named = [](std::string_view pattern, std::string name) {
        ReasonParts parts{pattern};
        parts.parts[0].text = std::move(name);
        return parts;
    };
    if (result.verdict == Verdict::notAvailable)
        return named(result.missing.pattern, std::string(result.missing.name));
    const VerdictRule& rule = result.info().rule;
    if (result.outsideDomain) return {boundsOf(rule.domain)->reason};
    switch (rule.kind) {
        case VerdictRule::Kind::information:
            return {};
        case VerdictRule::Kind::plausible:
            if (result.verdict != rule.outside || result.verdict == Verdict::ok) return {};
            if (const std::optional<ReasonParts> hint = typedInHint(result)) return *hint;
            return {rule.probablyMeant};
        case VerdictRule::Kind::rating: {
            const std::string name(quenvar::nameOf(rule.rating));
            switch (result.verdict) {
                case Verdict::info:
                    return named(kNoRatingGiven, name);
                case Verdict::warn: {
                    ReasonParts parts{kAboveMarginOfRating};
                    parts.parts[0].text = marginPercent(result.limits[2]);
                    parts.parts[1].text = name;
                    return parts;
                }
                case Verdict::fail:
                    return named(kAboveRating, name);
                default:
                    return {};
            }
        }
        case VerdictRule::Kind::bands:
            break;
    }
    if (result.band == CheckResult::kNoBand) return {rule.otherwiseReason};
    const Band& shown = rule.bands[result.band];
    return named(shown.reason, nameOf(shown.threshold));
}

std::string composedReason(std::string_view pattern, const ReasonParts& parts, NumberWriter write,
                           char separator) {
    std::size_t next = 0;
    return filled(pattern, [&](std::string& text) {
        if (next >= parts.parts.size()) return;
        const ReasonPart& part = parts.parts[next++];
        text += part.number ? write(*part.number, part.unit, separator) : part.text;
    });
}

std::string shortestNumberText(double value, std::string_view unit, char separator) {
    std::string text;
    appendNumber(text, value, separator);
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

std::string reasonText(const CheckResult& result) {
    const ReasonParts parts = reasonParts(result);
    return composedReason(parts.pattern, parts, shortestNumberText, result.separator);
}

std::string ruleText(const CheckInfo& check) {
    return ruleText(check, Language::english);
}

std::string ruleText(const CheckInfo& check, Language language) {
    const VerdictRule& rule = check.rule;
    const auto word = [language](std::string_view english) {
        return std::string(translated(english, language));
    };
    const auto verdict = [language](Verdict shown) {
        return std::string(verdictWord(shown, language));
    };
    const std::string between = word(kRuleBetweenParts);
    const auto otherwise = [&](const std::string& what) {
        return filledIn(word(kRuleOtherwise), {what});
    };
    std::string text;
    if (rule.domain != Domain::any)
        text = domainLimit(rule.domain, kDefaultSeparator, language) + between;
    switch (rule.kind) {
        case VerdictRule::Kind::information:
            text += verdict(Verdict::info);
            break;
        case VerdictRule::Kind::plausible: {
            const std::string outside = verdict(rule.outside);
            const std::string ok = verdict(Verdict::ok);
            if (rule.low && rule.high) {
                const std::string low = nameOf(*rule.low);
                const std::string high = nameOf(*rule.high);
                if (rule.lowClosed && rule.highClosed) {
                    text += filledIn(word(kRuleFromTo), {low, high});
                } else {
                    text += filledIn(word(kRuleWithin), {(rule.lowClosed ? "[" : "(") + low + ", " +
                                                         high + (rule.highClosed ? "]" : ")")});
                }
                text += between + otherwise(outside);
            } else if (rule.high) {
                text += ok + (rule.highClosed ? " ≤ " : " < ") + nameOf(*rule.high) +
                        (rule.highClosed ? " < " : " ≤ ") + outside;
            } else {
                text += outside + (rule.lowClosed ? " < " : " ≤ ") + nameOf(*rule.low) +
                        (rule.lowClosed ? " ≤ " : " < ") + ok;
            }
            // "above it, read in mT or G where that fits"
            std::string units;
            for (const ProbableUnit& unit : rule.units) {
                if (unit.perFieldUnit == 0) continue;
                if (!units.empty()) units += word(kRuleUnitOrUnit);
                units += unit.name;
            }
            if (!units.empty()) text += between + filledIn(word(kRuleReadIn), {units});
            break;
        }
        case VerdictRule::Kind::rating: {
            const std::string name(quenvar::nameOf(rule.rating));
            const std::string margin = rule.marginParameter
                                           ? std::string(quenvar::nameOf(*rule.marginParameter))
                                           : shortestText(rule.margin);
            text += filledIn(word(kRuleWithRating),
                             {name, verdict(Verdict::ok) + " ≤ " + margin + "·" + name + " < " +
                                        verdict(Verdict::warn) + " ≤ " + name + " < " +
                                        verdict(Verdict::fail)}) +
                    between + otherwise(verdict(Verdict::info));
            break;
        }
        case VerdictRule::Kind::bands:
            for (std::size_t band = 0; band < rule.bandCount; ++band) {
                const Band& shown = rule.bands[band];
                // A band that only names a range reads as its words.
                const std::string what =
                    shown.verdict == Verdict::info ? word(shown.reason) : verdict(shown.verdict);
                text += what + ' ' + std::string(symbolOf(shown.comparison)) + ' ' +
                        nameOf(shown.threshold) + between;
            }
            text += otherwise(rule.otherwise == Verdict::ok ? verdict(Verdict::ok)
                                                            : word(rule.otherwiseReason));
            break;
    }
    if (!check.notAvailableRule.empty()) text += between + word(check.notAvailableRule);
    return text;
}

std::string checkNotation() {
    using namespace constants;
    const auto w = [](const Constant& constant) { return std::string(constant.written); };
    return "fs = f·" + w(kHertzPerKilohertz) + " Hz, Lh = Lp·" + w(kHenryPerMillihenry) +
           " H, Aem = Ae·" + w(kSquareMetrePerSquareCentimetre) +
           " m², μ0 = " + w(kMagneticConstant) + " H/m (" + w(kPi) +
           ": the double nearest π), ρ = " + w(kCopperResistivityAt20) + "·(1 + " +
           w(kCopperTemperatureCoefficient) + "·(Tcu − " + w(kCopperReferenceTemperature) +
           ")) Ω·m. A power of ten is the double nearest it; operations run left to right, as "
           "bracketed, each rounded to a double.";
}

std::optional<double> valueUsed(Parameter parameter, const ParameterValues& parameters,
                                const CheckResults& results) {
    const ParameterInfo& info = kParameters[indexOf(parameter)];
    if (const std::optional<double> given = parameters.given(parameter)) return given;
    if (const std::optional<double> fromCore = valueFromCore(parameter, parameters))
        return fromCore;
    if (info.defaultValue) return info.defaultValue;
    if (const std::optional<Check> standIn = checkNamed(info.defaultCheck))
        return results[indexOf(*standIn)].value;
    return std::nullopt;
}

}  // namespace quenvar
