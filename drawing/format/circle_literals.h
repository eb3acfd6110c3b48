#pragma once

#include "drawing/record/curve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drawing {

// The curve that the literals after a CIRCLE's colour give, start, end and aspect, each left
// out where it is empty ("1,2,.5", ",,.5", "-1"): an aspect left out is `defaultAspect`. Empty
// where BASIC would refuse them: a literal it cannot read or that overflows, more than three,
// a comma after the last, or an angle past 2π.
std::optional<Curve> curveOfLiterals(std::string_view literals, double defaultAspect);

// Why curveOfLiterals gives nothing: a literal too many or a comma after the last, a literal
// that is no number BASIC reads or that overflows, or an angle past 2π.
enum class CurveRefusal { Form, Number, Angle };
// The curve, or why there is none.
struct CurveReading {
    std::optional<Curve> curve;
    CurveRefusal refusal = CurveRefusal::Form;
};
CurveReading readCurveLiterals(std::string_view literals, double defaultAspect);

// The shortest aspect literal with which `CIRCLE (…),r,c,,,aspect` draws the ellipse of these
// radii, r the larger one: its value, as BASIC reads it, rounds the other radius back exactly.
// Empty for equal radii, which a circle draws (no aspect but 1 keeps it round), or a negative
// one.
std::optional<std::string> aspectLiteralFor(std::int64_t horizontal, std::int64_t vertical);

// Whether `detail` is an ellipse's (curve.h) whose numbers are what its literals give on one of
// the screens: a journal's detail is read with this.
bool isCurveDetail(std::string_view detail);

} // namespace drawing
