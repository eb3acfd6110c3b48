/*
 * Converts both ways between a CIRCLE's ellipse and the literals written for it. Going to text,
 * candidate aspects are written out, read back through basicLiteralValue and kept only if
 * ellipseRadii gives the wanted radii again. Going from text, a single walk over the commas fills
 * optional slots, and the curve or the refusal comes from those. The check of a stored detail
 * repeats that walk with each screen's default aspect.
 */
#include "circle_literals.h"

#include "basic_literal.h"
#include "program_format.h"

#include "drawing/raster/ellipse_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace drawing {
namespace {

// These follow the order of the literals in the text, since the reader counts commas to choose a
// slot.
constexpr std::size_t kStart = 0, kEnd = 1, kAspect = 2, kLiteralCount = 3;
// A single has about seven decimal digits: an aspect needs no more places than these.
constexpr int kMostDecimalPlaces = 9;

// `m` / 10^places as a literal: "2", "1.5", ".25" (BASIC needs no 0 before the point).
std::string decimalText(std::int64_t m, int places) {
    std::string digits = std::to_string(m);
    if (places == 0) {
        return digits;
    }
    // Zeros fill the places up, so 5 with two places becomes "05" and then ".05"; without them the
    // unsigned subtraction below would wrap.
    if (static_cast<int>(digits.size()) < places) {
        digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    }
    const std::size_t point = digits.size() - static_cast<std::size_t>(places);
    std::string whole = digits.substr(0, point);
    if (whole == "0") {
        whole.clear();
    }
    return whole + "." + digits.substr(point);
}

} // namespace

std::optional<std::string> aspectLiteralFor(std::int64_t horizontal, std::int64_t vertical) {
    if (horizontal == vertical || horizontal < 0 || vertical < 0) {
        return std::nullopt;
    }
    const std::int64_t radius = std::max(horizontal, vertical);
    const EllipseRadii wanted{horizontal, vertical};
    const auto draws = [&](const std::string& text) {
        const auto value = basicLiteralValue(text);
        // An aspect of exactly 1 is refused whatever radii it gives. For radii 320 and 319 the
        // first candidate, "1", falls here and the search goes on to ".9".
        return value && !value->overflows && value->value != 1 &&
               ellipseRadii(static_cast<std::int32_t>(radius), value->value) == wanted;
    };
    // Past twice its height, a column of no width: BASIC rounds the width to 0.
    if (horizontal == 0) {
        // This has to return before the ratio, which divides by the width. A height of 50 gives
        // "100".
        return std::to_string(2 * vertical);
    }
    const double ratio = static_cast<double>(vertical) / static_cast<double>(horizontal);
    for (int places = 0; places <= kMostDecimalPlaces; ++places) {
        const double scaled = ratio * std::pow(10.0, places);
        const auto nearest = static_cast<std::int64_t>(std::llround(scaled));
        // The nearest few, shortest first: one a place shorter was tried before.
        for (const std::int64_t m : {nearest, nearest - 1, nearest + 1}) {
            // With places, a last digit of 0 repeats a shorter text: ".50" is ".5" again.
            if (m < 0 || (places > 0 && m % 10 == 0)) {
                continue;
            }
            const std::string text = decimalText(m, places);
            if (draws(text)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<Curve> curveOfLiterals(std::string_view literals, double defaultAspect) {
    return readCurveLiterals(literals, defaultAspect).curve;
}

CurveReading readCurveLiterals(std::string_view literals, double defaultAspect) {
    std::array<std::optional<double>, kLiteralCount> values;
    std::size_t at = 0;
    while (!literals.empty()) {
        const std::size_t comma = literals.find(',');
        const std::string_view literal = literals.substr(0, comma);
        // Text still left after three slots is a literal too many, even if it is empty.
        if (at == kLiteralCount ||
            (comma != std::string_view::npos && comma + 1 == literals.size())) {
            return {std::nullopt, CurveRefusal::Form};
        }
        if (!literal.empty()) {
            const auto value = basicLiteralValue(literal);
            if (!value || value->overflows) {
                return {std::nullopt, CurveRefusal::Number};
            }
            values[at] = value->value;
        }
        ++at;
        literals.remove_prefix(comma == std::string_view::npos ? literals.size() : comma + 1);
    }
    // An angle left out passes, and a negative one is measured by its size alone.
    const auto withinTwoPi = [](const std::optional<double>& angle) {
        return !angle || std::fabs(*angle) <= kLargestCircleAngle;
    };
    if (!withinTwoPi(values[kStart]) || !withinTwoPi(values[kEnd])) {
        return {std::nullopt, CurveRefusal::Angle};
    }
    return {Curve{values[kAspect].value_or(defaultAspect), values[kStart], values[kEnd],
                  values[kAspect].has_value()}};
}

bool isCurveDetail(std::string_view detail) {
    const std::optional<Curve> curve = curveOfDetail(detail);
    if (!curve) {
        return false;
    }
    // The default matters only where the aspect is left out, so one matching screen is enough.
    for (const TargetScreen& screen : kTargets) {
        if (curveOfLiterals(literalsOfDetail(detail), screen.defaultAspect) == curve) {
            return true;
        }
    }
    return false;
}

} // namespace drawing
