#pragma once

// A second, deliberately plain account of the editor, written from its state table and not
// from the drawing core's code: no shared helpers, strings built the obvious way, and a
// history that keeps a whole copy of the drawing before and after every step. The fuzz
// target checks the core against it after every step.

#include "plain_raster.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {

// A text: its words and how they are lettered (face 0 simplex, 1 duplex, 2 serif, 3 script,
// 4 gothic; the capital's height in pixels; the angle in hundredths of a degree; the spacing).
struct PlainText {
    std::u32string words;
    int face = 2;
    int height = 20;
    int angle = 0;
    int spacing = 0;
};

// A statement of the drawing. kind: 0 segment, 1 box, 2 filled box, 3 circle (radius in x2),
// 4 fill (border colour in border), 5 point; the same numbers as the tools' keys minus one;
// 7 a line of a figure's comment, its text in `text`.
struct PlainSegment {
    std::int64_t x1, y1, x2, y2;
    int colour;
    int kind = 0;
    int border = 0;
    // A click's segment: the pen's anchor moved to its end.
    bool movesAnchor = false;
    // Which figure it belongs to, 0 for none: every entry of a figure (its comment lines and
    // its segments) keeps its number, its colour and its corners.
    int figure = 0;
    int figureColour = 0;
    std::vector<std::int64_t> corners = {};
    std::string text = {};
    // A figure's kind: a curve's corners are its start, control points and end.
    bool curveFigure = false;
    // A text's words and lettering: its one corner is its start.
    std::optional<PlainText> lettered = {};
    // A regular polygon's or star's: its corners × 100 + its inner radius in percent (0 for
    // other kinds); its corners are its centre and its first corner.
    int regular = 0;
};

enum PlainTool { Segments, Box, FilledBox, Circle, Fill, Point, Select, Curve, Polygon, Text };
constexpr int kFigureLine = 7;
// The ellipse tool's number, and its statement's kind: its aspect literal in `text`, its
// larger radius in x2.
constexpr int kEllipseTool = 10;
constexpr int kEllipseKind = 8;

// The value BASIC holds for a short decimal literal without an exponent ("2", ".5", "1.25"),
// by its rule: the digits in a 32-bit register, divided by ten once for each place after the
// point, rounded to 24 bits once at the end.
inline double plainLiteralValue(const std::string& text) {
    std::uint64_t n = 0;
    int places = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        n = n * 10 + std::uint64_t(c - '0');
        places += afterPoint ? 1 : 0;
    }
    if (n == 0) {
        return 0;
    }
    int e = -8;
    while (n < (1u << 23)) {
        n *= 2;
        --e;
    }
    while (n >= (1u << 24)) {
        n /= 2;
        ++e;
    }
    std::uint64_t m = n * 256;
    for (int step = 0; step < places; ++step) {
        std::uint64_t q = 0;
        std::uint64_t w = m;
        for (int i = 0; i < 32; ++i) {
            q *= 2;
            const std::uint64_t t = 0xA0000000ull >> i;
            if (w > t) {
                w -= t;
                q += 1;
            }
        }
        e -= 3;
        while (q < (1ull << 31)) {
            q *= 2;
            --e;
        }
        m = q;
    }
    const std::uint64_t low = m % 256;
    m -= low;
    if (low > 128 || (low == 128 && ((m >> 8) & 1) != 0)) {
        m += 256;
    }
    if (m >= (1ull << 32)) {
        m /= 2;
        ++e;
    }
    return std::ldexp(double(m), e);
}

// The radii BASIC draws for radius r and aspect a: a above 1 narrows, any other flattens.
inline std::pair<std::int64_t, std::int64_t> plainRadii(std::int64_t r, double a) {
    const auto rnd = [](double v) { return std::int64_t(std::nearbyint(v)); };
    return a > 1 ? std::pair{rnd(double(r) / a), r} : std::pair{r, rnd(double(r) * a)};
}

// The aspect literal the ellipse tool writes for these radii, the larger one as r: of the
// literals with the fewest places after the point (none ending in 0), the one nearest the
// ratio down/across (the larger of two as near) whose value gives the radii back; a column of
// no width, twice its height.
inline std::string plainAspectFor(std::int64_t across, std::int64_t down) {
    if (across == 0) {
        return std::to_string(2 * down);
    }
    const std::int64_t r = std::max(across, down);
    const double ratio = double(down) / double(across);
    for (int places = 0; places <= 9; ++places) {
        const double scaled = ratio * std::pow(10.0, places);
        const auto middle = std::int64_t(std::floor(scaled));
        std::vector<std::int64_t> near;
        for (std::int64_t m = middle - 2; m <= middle + 3; ++m) {
            if (m >= 0 && (places == 0 || m % 10 != 0)) {
                near.push_back(m);
            }
        }
        std::sort(near.begin(), near.end(), [&](std::int64_t a, std::int64_t b) {
            const double da = std::fabs(double(a) - scaled);
            const double db = std::fabs(double(b) - scaled);
            return da < db || (da == db && a > b);
        });
        for (const std::int64_t m : near) {
            std::string digits = std::to_string(m);
            if (places > 0) {
                digits.insert(0, std::size_t(std::max<int>(0, places + 1 - int(digits.size()))),
                              '0');
                digits.insert(digits.size() - std::size_t(places), ".");
                if (digits.rfind("0.", 0) == 0) {
                    digits.erase(0, 1);
                }
            }
            const double value = plainLiteralValue(digits);
            if (value != 1 && plainRadii(r, value) == std::pair{across, down}) {
                return digits;
            }
        }
    }
    return "?";
}

// The commands on a selection of statements.
// DrawOnTop: statements on top with a drawing tool in hand, as a finished text draws them; to
// the program and its history, a paste.
enum PlainEdit {
    Delete,
    Move,
    Recolour,
    ToFront,
    ToBack,
    Paste,
    FillBorder,
    Ungroup,
    Reshape,
    DrawOnTop
};

inline bool isCurve(const PlainSegment& s) {
    return s.figure == 0 && (s.kind == Circle || s.kind == kEllipseKind);
}

// An ellipse's literals after its colour, each empty where left out; a circle's, its aspect 1.
struct PlainCurveLiterals {
    std::string start;
    std::string end;
    std::string aspect;
};
inline PlainCurveLiterals literalsOf(const PlainSegment& s) {
    if (s.kind == Circle) {
        return {"", "", "1"};
    }
    const std::size_t first = s.text.find(',');
    const std::size_t second = s.text.find(',', first + 1);
    return {s.text.substr(0, first), s.text.substr(first + 1, second - first - 1),
            s.text.substr(second + 1)};
}
// A literal's value, a leading minus its negation.
inline double plainSignedValue(const std::string& text) {
    return text[0] == '-' ? -plainLiteralValue(text.substr(1)) : plainLiteralValue(text);
}
inline plain::CurvedCircle plainCurveOf(const PlainSegment& s) {
    const PlainCurveLiterals l = literalsOf(s);
    const auto angle = [](const std::string& t) {
        return t.empty() ? std::optional<double>{} : std::optional(plainSignedValue(t));
    };
    return {{std::int32_t(s.x1), std::int32_t(s.y1)},
            s.x2,
            plainSignedValue(l.aspect),
            angle(l.start),
            angle(l.end)};
}
// A curve's radii, across and down.
inline std::pair<std::int64_t, std::int64_t> radiiOf(const PlainSegment& s) {
    return plainRadii(s.x2, plainCurveOf(s).aspect);
}

using PlainPlace = std::pair<std::int64_t, std::int64_t>;
// Where BASIC ends an arc at `angle`, its sign aside.
inline PlainPlace arcEndOf(const PlainSegment& s, double angle) {
    const auto [across, down] = radiiOf(s);
    const double a = std::fabs(angle);
    return {s.x1 + std::int64_t(std::nearbyint(double(across) * std::cos(a))),
            s.y1 - std::int64_t(std::nearbyint(double(std::abs(down)) * std::sin(a)))};
}
inline bool within3(PlainPlace a, PlainPlace b) {
    return std::abs(a.first - b.first) <= 3 && std::abs(a.second - b.second) <= 3;
}
// A selected curve's handles: its centre, its radii's right of it and below it, its arc's start
// and end (at the left while it is whole, at 0 while only the other is given); a radius's
// handle where an arc's end stands goes across the centre when that side is free.
inline std::array<PlainPlace, 5> curveHandles(const PlainSegment& s) {
    const plain::CurvedCircle c = plainCurveOf(s);
    const double missing = c.start || c.end ? 0 : std::acos(-1.0);
    const PlainPlace start = arcEndOf(s, c.start.value_or(missing));
    const PlainPlace end = arcEndOf(s, c.end.value_or(missing));
    const auto [across, down] = radiiOf(s);
    std::array<PlainPlace, 5> handles{
        {{s.x1, s.y1}, {s.x1 + std::abs(across), s.y1}, {s.x1, s.y1 + std::abs(down)}, start, end}};
    const auto taken = [&](PlainPlace p) { return within3(start, p) || within3(end, p); };
    for (std::size_t k = 1; k <= 2; ++k) {
        const PlainPlace opposite{2 * s.x1 - handles[k].first, 2 * s.y1 - handles[k].second};
        if (taken(handles[k]) && !taken(opposite)) {
            handles[k] = opposite;
        }
    }
    return handles;
}
// Which handle a press at `at` takes: of those within 3 pixels, the centre first, then the
// arc's ends, then the radii's.
inline std::optional<std::size_t> curveHandleAt(const PlainSegment& s, PlainPlace at) {
    const std::array<PlainPlace, 5> handles = curveHandles(s);
    for (const std::size_t k : {0, 3, 4, 1, 2}) {
        if (within3(handles[k], at)) {
            return k;
        }
    }
    return std::nullopt;
}
// Whether BASIC draws it: a circle's radius line to a step its walk reaches.
inline bool basicDraws(const plain::CurvedCircle& c) {
    return plain::walkCurvedCircle(c, 1, 1, [](std::int64_t, std::int64_t) {});
}
// The ellipse of these literals, where BASIC draws it.
inline std::optional<PlainSegment> curveWith(const PlainSegment& s, std::int64_t radius,
                                             const PlainCurveLiterals& l) {
    PlainSegment t{s.x1, s.y1, radius, 0, s.colour, kEllipseKind};
    t.text = l.start + "," + l.end + "," + l.aspect;
    if (!basicDraws(plainCurveOf(t))) {
        return std::nullopt;
    }
    return t;
}
// `m` / 10^places as BASIC is written: "2", "1.57", ".05".
inline std::string plainDecimal(std::int64_t m, int places) {
    std::string digits = std::to_string(m);
    if (places == 0) {
        return digits;
    }
    while (int(digits.size()) <= places) {
        digits.insert(0, "0");
    }
    digits.insert(digits.size() - std::size_t(places), ".");
    return digits.rfind("0.", 0) == 0 ? digits.substr(1) : digits;
}
// The shortest angle literal (to five places, within 2π, negative for a pie's line, which has
// no −0) whose arc ends on `wanted`: of each length, the three nearest `angle`, the nearest
// first.
inline std::optional<std::string> plainAngleLiteral(const PlainSegment& s, double angle,
                                                    PlainPlace wanted, bool pie) {
    for (int places = 0; places <= 5; ++places) {
        const double scaled = angle * std::pow(10.0, places);
        const std::int64_t nearest = std::llround(scaled);
        std::vector<std::int64_t> near{nearest - 1, nearest, nearest + 1};
        std::sort(near.begin(), near.end(), [&](std::int64_t a, std::int64_t b) {
            const double da = std::fabs(double(a) - scaled);
            const double db = std::fabs(double(b) - scaled);
            return da < db || (da == db && a > b);
        });
        for (const std::int64_t m : near) {
            if (m < 0 || (pie && m == 0)) {
                continue;
            }
            const std::string text = (pie ? "-" : "") + plainDecimal(m, places);
            const double value = plainSignedValue(text);
            if (std::fabs(value) <= 6.283185307179586 && arcEndOf(s, value) == wanted) {
                return text;
            }
        }
    }
    return std::nullopt;
}
// The arc's start or end dragged to `to`: the angle whose end is nearest it, with a pie's line
// there when `pie`.
inline std::optional<PlainSegment> arcReshaped(const PlainSegment& s, bool end, PlainPlace to,
                                               bool pie) {
    const auto [rx, ry] = radiiOf(s);
    const double across = double(std::max<std::int64_t>(rx, 1));
    const double down = double(std::max<std::int64_t>(std::abs(ry), 1));
    double angle = std::atan2(-(double(to.second) - double(s.y1)) / down,
                              (double(to.first) - double(s.x1)) / across);
    if (angle < 0) {
        angle += 2 * std::acos(-1.0);
    }
    const PlainPlace wanted = arcEndOf(s, angle);
    auto literal = plainAngleLiteral(s, angle, wanted, pie);
    if (!literal && angle > 6.283185307179586 - 1) {
        literal = plainAngleLiteral(s, 0, wanted, pie);
    }
    if (!literal) {
        return std::nullopt;
    }
    PlainCurveLiterals l = literalsOf(s);
    (end ? l.end : l.start) = *literal;
    return curveWith(s, s.x2, l);
}
// A radius's handle dragged to `to`: that radius the distance across or down to it, or with
// Ctrl a circle through it; written as the ellipse tool writes one, an arc keeping its angles.
inline std::optional<PlainSegment> radiusReshaped(const PlainSegment& s, bool downHandle,
                                                  PlainPlace to, bool round) {
    auto [across, down] = radiiOf(s);
    across = std::abs(across);
    down = std::abs(down);
    if (round) {
        const double dx = double(to.first - s.x1), dy = double(to.second - s.y1);
        across = down = std::min<std::int64_t>(std::llround(std::sqrt(dx * dx + dy * dy)), 32767);
    } else if (downHandle) {
        down = std::min<std::int64_t>(std::abs(to.second - s.y1), 32767);
    } else {
        across = std::min<std::int64_t>(std::abs(to.first - s.x1), 32767);
    }
    const std::int64_t radius = std::max(across, down);
    PlainCurveLiterals l = literalsOf(s);
    const bool arc = !l.start.empty() || !l.end.empty();
    if (across == down && !arc) {
        return PlainSegment{s.x1, s.y1, radius, 0, s.colour, Circle};
    }
    l.aspect = across == down ? "1" : plainAspectFor(across, down);
    return curveWith(s, radius, l);
}
// The curve after a drag of its handle `handle` to `to`, `held` the keys for a circle (Ctrl)
// and a pie's line (Shift); as it was where BASIC could not draw what the drag makes.
inline PlainSegment curveDragged(const PlainSegment& s, std::size_t handle, PlainPlace to,
                                 bool held) {
    std::optional<PlainSegment> dragged;
    switch (handle) {
    case 0:
        dragged = s;
        dragged->x1 = to.first;
        dragged->y1 = to.second;
        break;
    case 1:
    case 2:
        dragged = radiusReshaped(s, handle == 2, to, held);
        break;
    default:
        dragged = arcReshaped(s, handle == 4, to, held);
        break;
    }
    return dragged.value_or(s);
}

class PlainEditor {
public:
    // Start-up: swatch 11 chosen (colour 12), an empty drawing.
    PlainEditor() { clear(); }

    void mouseMove(int button, int modifiers, std::int64_t x, std::int64_t y) {
        beforeEvent = drawing();
        placeBandEnd(button, modifiers, x, y);
        showPointer(x, y);
        if (cancelled) {
            return;
        }
        const bool ctrl = (modifiers & 2) != 0;
        if (shapeUnderWay && (button & 1) != 0) {
            std::int64_t toX = onGrid(x), toY = onGrid(y);
            if (tool == kEllipseTool) {
                shape = ellipseTo(shape.x1, shape.y1, toX, toY, ctrl);
            } else if (shape.kind == Circle) {
                if (ctrl) {
                    turnAbout(shape.x1, shape.y1, toX, toY);
                }
                const double dx = double(toX) - double(shape.x1);
                const double dy = double(toY) - double(shape.y1);
                // As far as BASIC's largest radius.
                shape.x2 =
                    std::min<std::int64_t>(std::llround(std::sqrt(dx * dx + dy * dy)), 32767);
                shape.y2 = 0;
            } else if (ctrl) {
                const std::int64_t dx = toX - shape.x1, dy = toY - shape.y1;
                const std::int64_t side = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
                shape.x2 = shape.x1 + (dx < 0 ? -side : side);
                shape.y2 = shape.y1 + (dy < 0 ? -side : side);
            } else {
                shape.x2 = toX;
                shape.y2 = toY;
            }
        } else if (regularUnderWay && (button & 1) != 0) {
            std::int64_t toX = onGrid(x), toY = onGrid(y);
            if (ctrl) {
                turnAbout(regularAt[0], regularAt[1], toX, toY);
            }
            regularAt[2] = toX;
            regularAt[3] = toY;
        } else if (curveUnderWay && curveDragged >= 0 && (button & 1) != 0) {
            dragCurve(onGrid(x), onGrid(y), ctrl);
        } else if (tool == Segments && sprays(button, modifiers) &&
                   !(rayDrawn && rayX == pointerX && rayY == pointerY)) {
            // No second ray from where the last one's point was placed: Ctrl alone turns
            // the band only.
            rayDrawn = true;
            rayX = pointerX;
            rayY = pointerY;
            commit({bandX1, bandY1, bandX2, bandY2, currentColor});
        }
        noteStepEnd();
    }

    // Any press ends the gesture before it (a shape not yet released is not drawn); a left
    // press starts a new one.
    void mouseDown(int button, int modifiers, std::int64_t x, std::int64_t y) {
        stepOpen = false;
        shapeUnderWay = false;
        regularUnderWay = false;
        releaseCurve();
        cancelled = false;
        rayDrawn = false;
        beforeEvent = drawing();
        // A press happens where it is, moved there or not.
        placeBandEnd(button, modifiers, x, y);
        showPointer(x, y);
        if (button == 2) {
            lineStarted = false;
        }
        if (button != 1) {
            return;
        }
        const std::int64_t pointerAtX = x, pointerAtY = y;
        x = onGrid(x);
        y = onGrid(y);
        switch (tool) {
        case Curve:
            pressWithCurve(pointerAtX, pointerAtY, x, y);
            return;
        case Segments:
            if ((modifiers & ~2) == 1) {
                return;
            }
            if (!lineStarted) {
                bandX1 = bandX2;
                bandY1 = bandY2 - 1;
                lineStarted = true;
            }
            commit({bandX1, bandY1, bandX2, bandY2, currentColor, Segments, 0, true});
            bandX1 = bandX2;
            bandY1 = bandY2;
            noteStepEnd();
            return;
        case Box:
        case FilledBox:
        case Circle:
            shapeUnderWay = true;
            shape = {x, y, tool == Circle ? 0 : x, tool == Circle ? 0 : y, currentColor, tool};
            return;
        case kEllipseTool:
            shapeUnderWay = true;
            shape = {x, y, 0, 0, currentColor, Circle};
            return;
        case Fill:
            // BASIC paints nothing from a point off its screen: nothing is recorded, and the
            // pen stays as it was.
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) {
                return;
            }
            commitShape({x, y, 0, 0, currentColor, Fill,
                         fillBorder >= 0 ? fillBorder : smallestBorder(x, y, currentColor)});
            return;
        case Point:
            commitShape({x, y, 0, 0, currentColor, Point});
            return;
        case Polygon:
            // Shift with no corner placed: a regular polygon, from its centre.
            if ((modifiers & 1) != 0 && corners.empty()) {
                regularUnderWay = true;
                regularAt = {x, y, x, y};
                return;
            }
            if (closesAt(x, y)) {
                closeFigure();
                return;
            }
            // Never the same corner twice in a row.
            if (corners.empty() || corners[corners.size() - 2] != x || corners.back() != y) {
                corners.push_back(x);
                corners.push_back(y);
            }
            return;
        }
    }

    // A polygon closed, once it has three corners: its comment lines and its segments go on
    // top of the drawing as one step.
    void closeFigure() {
        if (corners.size() < 6) {
            return;
        }
        std::vector<PlainSegment> program = segments;
        for (const PlainSegment& s : figureEntries(++figuresMade, currentColor, corners, false)) {
            program.push_back(s);
        }
        corners.clear();
        change(program);
    }
    // What a click or Enter would close now: the corners, and the pointer as the next one
    // unless a click there closes it.
    std::vector<std::int64_t> figureUnderWay() const {
        if (regularUnderWay) {
            return regularAt;
        }
        std::vector<std::int64_t> shown = corners;
        if (!shown.empty() && !closesAt(pointerX, pointerY)) {
            shown.push_back(pointerX);
            shown.push_back(pointerY);
        }
        return shown;
    }

    // Every button is up: the gesture, and its step, are over; a box or circle is drawn.
    void mouseUp(int buttons) {
        if (buttons == 0) {
            releaseCurve();
            if (regularUnderWay) {
                regularUnderWay = false;
                releaseRegular();
            }
            if (shapeUnderWay) {
                shapeUnderWay = false;
                beforeEvent = drawing();
                commitShape(shape);
            }
            stepOpen = false;
        }
    }

    void swatchClick(int index) {
        endGesture();
        if (index >= 0 && index <= 14) {
            currentColor = index + 1;
        }
    }

    // The fill tool's border from now on: a colour, or -1 for the smallest fill's.
    void chooseFillBorder(int border) {
        endGesture();
        fillBorder = border;
    }

    void chooseTool(int chosen) {
        endGesture();
        finishCurve();
        tool = chosen;
        lineStarted = false;
        corners.clear();
        regularUnderWay = false;
    }

    // The polygon tool's Shift drag: its corners (3 to 24) and a star's inner radius (1 to 99
    // percent; 0 for none), each taken as the nearest allowed.
    void chooseRegularShape(int corners, int inner) {
        regularCorners_ = std::clamp(corners, 3, 24);
        regularInner = std::clamp(inner, 0, 99);
    }

    // Esc: a shape under way is dropped; else what the gesture drew is taken back for good;
    // else the polyline ends. Until the next press, the held buttons draw nothing more.
    void escape() {
        cancelled = true;
        if (shapeUnderWay) {
            shapeUnderWay = false;
        } else if (!corners.empty() || regularUnderWay) {
            corners.clear();
            regularUnderWay = false;
        } else if (curveUnderWay && curveDragged >= 0) {
            // The handle goes back; a curve still being drawn out has nowhere to go back to.
            curveUnderWay = !drawingOut;
            curve = curveBeforeDrag;
            curveDragged = -1;
        } else if (curveUnderWay) {
            finishCurve();
        } else if (stepOpen) {
            stepOpen = false;
            undo();
            redoable.clear();
        } else {
            lineStarted = false;
        }
    }

    // With the selection tool, `chosen` (indices, any order, repeats and those past the end
    // dropped) selected, one command; then back to `toolAfter`. A command that changes
    // nothing is no step. A change leaves the pen where the last statement left it, the
    // polyline ended, and so does taking it back or putting it back.
    // A figure is picked whole; Ungroup leaves its segments plain; Reshape takes the corner
    // `handle` of the one figure picked (the first corner within 3 pixels of it) to dx, dy.
    void edit(std::vector<std::size_t> chosen, PlainEdit command, std::int64_t dx, std::int64_t dy,
              int swatch, const std::vector<PlainSegment>& pasted, int toolAfter,
              std::size_t handle = 0) {
        chooseTool(Select);
        std::vector<bool> picked(segments.size());
        for (std::size_t i : chosen) {
            if (i < segments.size()) {
                picked[i] = true;
            }
        }
        for (std::size_t i = 0; i < segments.size(); ++i) {
            for (std::size_t j = 0; j < segments.size() && !picked[i]; ++j) {
                picked[i] = segments[i].figure != 0 && picked[j] &&
                            segments[j].figure == segments[i].figure;
            }
        }
        std::vector<PlainSegment> kept, taken, program;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            (picked[i] ? taken : kept).push_back(segments[i]);
        }
        program = segments;
        switch (command) {
        case Delete:
            program = kept;
            break;
        case Move:
            if (dx == 0 && dy == 0) {
                break;
            }
            program = remade(picked, [&](PlainSegment& t, std::vector<std::int64_t>& at, int&) {
                for (std::size_t k = 0; k < at.size(); ++k) {
                    at[k] = clamped(at[k] + (k % 2 == 0 ? dx : dy));
                }
                t.x1 = clamped(t.x1 + dx);
                t.y1 = clamped(t.y1 + dy);
                if (t.kind <= FilledBox) {
                    t.x2 = clamped(t.x2 + dx);
                    t.y2 = clamped(t.y2 + dy);
                }
            });
            break;
        case Recolour:
            if (swatch < 0 || swatch > 14) {
                break;
            }
            program = remade(picked, [&](PlainSegment& t, std::vector<std::int64_t>&, int& c) {
                c = swatch + 1;
                t.colour = swatch + 1;
            });
            for (std::size_t i = 0, j = 0; i < segments.size(); ++i) {
                // Plain statements keep their places among the figures' remade entries.
                if (segments[i].figure != 0) {
                    continue;
                }
                while (program[j].figure != 0) {
                    ++j;
                }
                if (picked[i] && borderFollows(picked, i, swatch + 1)) {
                    program[j].border = swatch + 1;
                }
                ++j;
            }
            break;
        case FillBorder:
            for (std::size_t i = 0; i < program.size(); ++i) {
                if (picked[i] && program[i].kind == Fill) {
                    program[i].border = (swatch + 1) % 16;
                }
            }
            break;
        case ToFront:
            program = kept;
            program.insert(program.end(), taken.begin(), taken.end());
            break;
        case ToBack:
            program = taken;
            program.insert(program.end(), kept.begin(), kept.end());
            break;
        case Paste:
        case DrawOnTop:
            program.insert(program.end(), pasted.begin(), pasted.end());
            break;
        case Ungroup:
            program.clear();
            for (std::size_t i = 0; i < segments.size(); ++i) {
                PlainSegment s = segments[i];
                if (picked[i] && s.kind == kFigureLine) {
                    continue;
                }
                if (picked[i] && s.figure != 0) {
                    s = {s.x1, s.y1, s.x2, s.y2, s.colour, s.kind, s.border, s.movesAnchor};
                }
                program.push_back(s);
            }
            break;
        case Reshape: {
            if (taken.size() == 1 && isCurve(taken.front())) {
                // The one circle or ellipse picked: the handle a press on its handle
                // `handle` takes, dragged.
                const std::size_t at =
                    std::size_t(std::find(picked.begin(), picked.end(), true) - picked.begin());
                const PlainPlace press = model::curveHandles(taken.front())[handle % 5];
                const bool held = (handle / 5) % 2 != 0;
                mouseDown(1, 0, press.first, press.second);
                mouseMove(1, held ? 3 : 0, dx, dy);
                mouseUp(0);
                if (const auto k = model::curveHandleAt(taken.front(), press)) {
                    program[at] = model::curveDragged(taken.front(), *k, {dx, dy}, held);
                }
                break;
            }
            int figure = 0;
            bool one = true;
            for (std::size_t i = 0; i < segments.size(); ++i) {
                if (picked[i]) {
                    one = one && (figure == 0 || segments[i].figure == figure) &&
                          segments[i].figure != 0;
                    figure = segments[i].figure;
                }
            }
            if (!one || figure == 0) {
                break;
            }
            const PlainSegment& entry = segments[lastOf(segments, figure)];
            if (entry.lettered) {
                program = withTextReshaped(entry, handle, dx, dy);
                break;
            }
            if (entry.regular != 0) {
                program = regularReshaped(program, entry, handle, dx, dy);
                break;
            }
            std::vector<std::int64_t> reshaped = entry.corners;
            const std::int64_t pressX = reshaped[2 * (handle % (reshaped.size() / 2))];
            const std::int64_t pressY = reshaped[2 * (handle % (reshaped.size() / 2)) + 1];
            mouseDown(1, 0, pressX, pressY);
            mouseMove(1, 0, dx, dy);
            mouseUp(0);
            for (std::size_t k = 0; k < reshaped.size(); k += 2) {
                if (std::abs(reshaped[k] - pressX) <= 3 &&
                    std::abs(reshaped[k + 1] - pressY) <= 3) {
                    reshaped[k] = dx;
                    reshaped[k + 1] = dy;
                    break;
                }
            }
            program =
                withFigureRemade(program, figure, entry.figureColour, reshaped, entry.curveFigure);
            break;
        }
        }
        // Taking statements to the front or back is a step unless they are there already.
        bool inPlace = true;
        for (std::size_t k = 0; k < taken.size(); ++k) {
            const std::size_t place = command == ToFront ? segments.size() - taken.size() + k : k;
            inPlace = inPlace && picked[place];
        }
        bool changes = false;
        switch (command) {
        case Paste:
        case DrawOnTop:
            changes = !pasted.empty();
            break;
        case Ungroup:
            changes = program.size() != segments.size();
            break;
        case ToFront:
        case ToBack:
            changes = !taken.empty() && !inPlace;
            break;
        default:
            changes = !taken.empty() && !same(program, segments);
            break;
        }
        // With nothing selected, a colour is the colour to draw in.
        if (command == Recolour && taken.empty()) {
            swatchClick(swatch);
        }
        if (changes) {
            change(program);
        }
        chooseTool(toolAfter);
    }

    // The drawing with each picked figure written again from the corners and colour `change`
    // gives it, and each other picked statement as `change` leaves it.
    template <typename Change>
    std::vector<PlainSegment> remade(const std::vector<bool>& picked, Change&& change) const {
        std::vector<PlainSegment> program;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            PlainSegment t = segments[i];
            std::vector<std::int64_t> at = t.corners;
            int colour = t.figureColour;
            if (!picked[i]) {
                program.push_back(t);
            } else if (t.figure == 0) {
                change(t, at, colour);
                program.push_back(t);
            } else if (i == 0 || segments[i - 1].figure != t.figure) {
                change(t, at, colour);
                const std::vector<PlainSegment> entries =
                    figureEntries(t.figure, colour, at, t.curveFigure, t.lettered, t.regular);
                if (entries.empty()) {
                    return segments; // a curve taken past its reach: the whole edit refused
                }
                program.insert(program.end(), entries.begin(), entries.end());
            }
        }
        return program;
    }

    // The drawing becomes `program`, as one step of changed statements.
    void change(const std::vector<PlainSegment>& program) {
        stepOpen = false;
        Step step{drawing(), {}, false, true};
        segments = program;
        lines = {"Screen 12", "X=0:Y=0"};
        for (const PlainSegment& statement : segments) {
            lines.push_back(textOf(statement));
        }
        placeAtLastEnd();
        step.after = drawing();
        undoable.push_back(step);
        redoable.clear();
    }

    // A polygon's entries: "' @polygon colour x,y x,y ..." with "' @+ x,y ..." lines while
    // the corners go on, none longer than 240 characters, then a segment from each corner to
    // the next and from the last to the first, each moving the anchor to its end, so that it
    // ends at the first corner. A curve's: "' @curve colour 1 x,y ..." (its
    // tolerance, half a pixel, in half pixels), then its run's segments, which move the anchor
    // to their ends, so that the next curve continues the path; none when a point
    // lies past 65536 across or down, or the run is one pixel.
    std::vector<PlainSegment>
    figureEntries(int figure, int colour, const std::vector<std::int64_t>& at, bool isCurve,
                  const std::optional<PlainText>& lettered = std::nullopt, int regular = 0) const {
        if (lettered) {
            return textEntries(figure, colour, at, *lettered);
        }
        if (isCurve) {
            return curveEntries(figure, colour, at);
        }
        if (regular != 0) {
            return regularEntries(figure, colour, at, regular);
        }
        std::vector<std::string> texts{"' @polygon " + std::to_string(colour)};
        bool hasCorner = false;
        for (std::size_t k = 0; k < at.size(); k += 2) {
            const std::string corner = std::to_string(at[k]) + "," + std::to_string(at[k + 1]);
            if (hasCorner && texts.back().size() + 1 + corner.size() > 240) {
                texts.push_back("' @+");
            }
            texts.back() += " " + corner;
            hasCorner = true;
        }
        std::vector<PlainSegment> entries;
        for (const std::string& text : texts) {
            entries.push_back({0, 0, 0, 0, 0, kFigureLine, 0, false, figure, colour, at, text});
        }
        const std::size_t n = at.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            entries.push_back({at[2 * k], at[2 * k + 1], at[2 * next], at[2 * next + 1], colour,
                               Segments, 0, true, figure, colour, at, ""});
        }
        return entries;
    }
    std::vector<PlainSegment> curveEntries(int figure, int colour,
                                           const std::vector<std::int64_t>& at) const {
        PlainCurve c;
        std::string text = "' @curve " + std::to_string(colour) + " 1";
        for (int k = 0; k < 4; ++k) {
            if (std::abs(at[2 * k]) > 65536 || std::abs(at[2 * k + 1]) > 65536) {
                return {};
            }
            c.x[k] = at[2 * k];
            c.y[k] = at[2 * k + 1];
            text += " " + std::to_string(at[2 * k]) + "," + std::to_string(at[2 * k + 1]);
        }
        const auto run = tessellate(c);
        if (run.size() < 2) {
            return {};
        }
        std::vector<PlainSegment> entries{
            {0, 0, 0, 0, 0, kFigureLine, 0, false, figure, colour, at, text, true}};
        for (std::size_t i = 1; i < run.size(); ++i) {
            entries.push_back({run[i - 1].first, run[i - 1].second, run[i].first, run[i].second,
                               colour, Segments, 0, true, figure, colour, at, "", true});
        }
        return entries;
    }
    // A regular polygon's or star's: "' @regular colour corners inner cx,cy x,y", then a
    // segment from each of its corners (the drawing core's, `regularCorners`: the same corner
    // twice in a row once) to the next and from the last to the first; none when it has not
    // three corners of its own.
    std::vector<PlainSegment> regularEntries(int figure, int colour,
                                             const std::vector<std::int64_t>& at,
                                             int regular) const {
        const int n = regular / 100, inner = regular % 100;
        std::vector<std::pair<std::int64_t, std::int64_t>> all =
            regularCorners(at[0], at[1], at[2], at[3], n, inner);
        if (all.size() > 1 && all.back() == all.front()) {
            all.pop_back();
        }
        if (all.size() < 3) {
            return {};
        }
        const std::string text = "' @regular " + std::to_string(colour) + " " +
                                 std::to_string(n) + " " + std::to_string(inner) + " " +
                                 std::to_string(at[0]) + "," + std::to_string(at[1]) + " " +
                                 std::to_string(at[2]) + "," + std::to_string(at[3]);
        std::vector<PlainSegment> entries{
            {0, 0, 0, 0, 0, kFigureLine, 0, false, figure, colour, at, text, false, {}, regular}};
        for (std::size_t k = 0; k < all.size(); ++k) {
            const auto& next = all[(k + 1) % all.size()];
            entries.push_back({all[k].first, all[k].second, next.first, next.second, colour,
                               Segments, 0, false, figure, colour, at, "", false, {}, regular});
        }
        return entries;
    }
    // Released: a figure on top of the drawing as one step; released where it was pressed, a
    // corner of a polygon instead.
    void releaseRegular() {
        if (regularAt[0] == regularAt[2] && regularAt[1] == regularAt[3]) {
            corners = {regularAt[0], regularAt[1]};
            return;
        }
        const std::vector<PlainSegment> entries = figureEntries(
            figuresMade + 1, currentColor, regularAt, false, std::nullopt, regularCorners_ * 100 + regularInner);
        if (entries.empty()) {
            return;
        }
        ++figuresMade;
        std::vector<PlainSegment> program = segments;
        program.insert(program.end(), entries.begin(), entries.end());
        change(program);
    }
    // A regular figure's handle dragged to (toX, toY): its centre moves it, its first corner
    // turns and sizes it (never onto the centre), a star's first inner corner sets the inner
    // radius to its distance from the centre against the outer one's, rounded, 1 to 99
    // percent. The handle pressed is the first of them within 3 pixels of handle `handle`.
    std::vector<PlainSegment> regularReshaped(const std::vector<PlainSegment>& program,
                                              const PlainSegment& entry, std::size_t handle,
                                              std::int64_t toX, std::int64_t toY) {
        std::vector<std::int64_t> at = entry.corners;
        int inner = entry.regular % 100;
        std::vector<std::int64_t> handles = at;
        if (inner != 0) {
            const auto p =
                regularInnerCorner(at[0], at[1], at[2], at[3], entry.regular / 100, inner);
            handles.push_back(p.first);
            handles.push_back(p.second);
        }
        const std::size_t count = handles.size() / 2;
        const std::int64_t pressX = handles[2 * (handle % count)];
        const std::int64_t pressY = handles[2 * (handle % count) + 1];
        mouseDown(1, 0, pressX, pressY);
        mouseMove(1, 0, toX, toY);
        mouseUp(0);
        std::size_t grabbed = 0;
        while (std::abs(handles[2 * grabbed] - pressX) > 3 ||
               std::abs(handles[2 * grabbed + 1] - pressY) > 3) {
            ++grabbed;
        }
        if (grabbed == 0) {
            at = {toX, toY, at[2] + toX - at[0], at[3] + toY - at[1]};
        } else if (grabbed == 1 && !(toX == at[0] && toY == at[1])) {
            at[2] = toX;
            at[3] = toY;
        } else if (grabbed == 2) {
            const double outer = std::hypot(double(at[2]) - double(at[0]),
                                            double(at[3]) - double(at[1]));
            const double reach =
                std::hypot(double(toX) - double(at[0]), double(toY) - double(at[1]));
            inner = int(std::clamp(std::round(reach / outer * 100), 1.0, 99.0));
        }
        return withFigureRemade(program, entry.figure, entry.figureColour, at, false,
                                entry.regular / 100 * 100 + inner);
    }

    // The figure's entries in `program` written again from its colour and corners, where they
    // stood.
    std::vector<PlainSegment> withFigureRemade(const std::vector<PlainSegment>& program, int figure,
                                               int colour, const std::vector<std::int64_t>& at,
                                               bool isCurve, int regular = 0) const {
        std::vector<PlainSegment> remade;
        bool placed = false;
        for (const PlainSegment& s : program) {
            if (s.figure != figure) {
                remade.push_back(s);
            } else if (!placed) {
                const std::vector<PlainSegment> entries =
                    figureEntries(figure, colour, at, isCurve, std::nullopt, regular);
                if (entries.empty()) {
                    return program;
                }
                remade.insert(remade.end(), entries.begin(), entries.end());
                placed = true;
            }
        }
        return remade;
    }
    // Texts. Their strokes come from the drawing core's lettering (`letter`), whose own tests
    // hold it to the fonts; what a text writes of them, its comment, its handles and what the
    // commands make of it are the model's.
    using Strokes = std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>>;
    using Letter = Strokes (*)(const PlainText&, std::int64_t x, std::int64_t y);
    Letter letter = nullptr;

    // The text tool's Enter: the text on top of the drawing as one step, its comment and its
    // strokes; nothing for a text that draws nothing.
    void drawText(const PlainText& text, std::int64_t x, std::int64_t y) {
        const std::vector<PlainSegment> entries =
            textEntries(figuresMade + 1, currentColor, {x, y}, text);
        if (entries.empty()) {
            return;
        }
        ++figuresMade;
        std::vector<PlainSegment> program = segments;
        program.insert(program.end(), entries.begin(), entries.end());
        change(program);
    }
    // The texts drawn, each by the place of its first entry.
    std::vector<std::size_t> textPlaces() const {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].lettered && (i == 0 || segments[i - 1].figure != segments[i].figure)) {
                places.push_back(i);
            }
        }
        return places;
    }
    // The text whose entries begin at `place` written again as `text` in its place, as one
    // step; one that draws nothing (emptied) is taken away.
    void rewriteText(std::size_t place, const PlainText& text) {
        const PlainSegment& entry = segments[place];
        const std::vector<PlainSegment> entries =
            textEntries(entry.figure, entry.figureColour, entry.corners, text);
        const std::vector<PlainSegment> program = withEntriesOf(entry.figure, entries);
        if (!same(program, segments)) {
            change(program);
        }
    }
    // Where the entries of the figure numbered `figure` stand.
    std::vector<std::size_t> entriesOf(int figure) const {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (figure != 0 && segments[i].figure == figure) {
                places.push_back(i);
            }
        }
        return places;
    }
    // A text's handles, x and y by turns: its start; a capital's height above it, turned with
    // it; on its baseline past the farthest pixel of its strokes along it by half a height, two
    // heights along at least. Turned by floating point, within a pixel of the core's integers;
    // exact at quarter turns.
    std::vector<std::int64_t> textHandles(const PlainSegment& entry) const {
        const PlainText& text = *entry.lettered;
        const std::int64_t sx = entry.corners[0], sy = entry.corners[1];
        const double turn = text.angle * 3.14159265358979323846 / 18000;
        double c = std::cos(turn), s = std::sin(turn);
        if (text.angle % 9000 == 0) {
            const int quarter = text.angle / 9000;
            c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
            s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
        }
        std::int64_t reach = 2 * std::int64_t(text.height);
        for (const auto& stroke : letter(text, sx, sy)) {
            for (const auto& [x, y] : stroke) {
                const double along = double(x - sx) * c + double(sy - y) * s;
                reach = std::max(reach, std::int64_t(std::floor(along)) + text.height / 2);
            }
        }
        const auto at = [&](double u, double v) {
            return std::pair{sx + std::int64_t(std::floor(u * c - v * s + 0.5)),
                             sy - std::int64_t(std::floor(u * s + v * c + 0.5))};
        };
        const auto [hx, hy] = at(0, text.height);
        const auto [ax, ay] = at(double(reach), 0);
        return {sx, sy, hx, hy, ax, ay};
    }
    // A text's entries: its comment, "' @text colour x,y face height angle spacing words", the
    // words in ASCII (a backslash doubled, a line break "\n", any other character outside
    // printable ASCII "\u" and four capital hexadecimal digits, a blank at the line's end
    // "\u0020"; the model's texts are short enough for one line), then its strokes: a segment
    // from each pixel of a stroke to the next, a point for a stroke of one pixel. None when it
    // draws nothing.
    std::vector<PlainSegment> textEntries(int figure, int colour,
                                          const std::vector<std::int64_t>& at,
                                          const PlainText& text) const {
        static const char* const faces[] = {"simplex", "duplex", "serif", "script", "gothic"};
        std::string line = "' @text " + std::to_string(colour) + " " + std::to_string(at[0]) + "," +
                           std::to_string(at[1]) + " " + faces[text.face] + " " +
                           std::to_string(text.height) + " " + std::to_string(text.angle) + " " +
                           std::to_string(text.spacing) + " ";
        for (const char32_t c : text.words) {
            if (c == U'\\') {
                line += "\\\\";
            } else if (c == U'\n') {
                line += "\\n";
            } else if (c >= 0x20 && c <= 0x7E) {
                line += char(c);
            } else {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04X", unsigned(c));
                line += code;
            }
        }
        if (line.back() == ' ') {
            line.pop_back();
            line += "\\u0020";
        }
        std::vector<PlainSegment> entries{
            {0, 0, 0, 0, 0, kFigureLine, 0, false, figure, colour, at, line, false, text}};
        for (const auto& stroke : letter(text, at[0], at[1])) {
            if (stroke.size() == 1) {
                entries.push_back({stroke[0].first, stroke[0].second, 0, 0, colour, Point, 0, false,
                                   figure, colour, at, "", false, text});
            }
            for (std::size_t k = 1; k < stroke.size(); ++k) {
                entries.push_back({stroke[k - 1].first, stroke[k - 1].second, stroke[k].first,
                                   stroke[k].second, colour, Segments, 0, false, figure, colour, at,
                                   "", false, text});
            }
        }
        return entries.size() > 1 ? entries : std::vector<PlainSegment>{};
    }
    // The drawing with the entries of figure `figure` replaced by `entries`, where the first
    // of them stood; taken away, when there are none.
    std::vector<PlainSegment> withEntriesOf(int figure,
                                            const std::vector<PlainSegment>& entries) const {
        std::vector<PlainSegment> program;
        bool placed = false;
        for (const PlainSegment& s : segments) {
            if (s.figure != figure) {
                program.push_back(s);
            } else if (!placed) {
                program.insert(program.end(), entries.begin(), entries.end());
                placed = true;
            }
        }
        return program;
    }
    // The handle `handle` (of three) of the text `entry` is of pressed and dragged to (x, y):
    // its start goes there; its height becomes the distance from the start, rounded, from 8 to
    // 200; its angle that of the direction from the start, to a hundredth of a degree, unless
    // it is the start itself.
    std::vector<PlainSegment> withTextReshaped(const PlainSegment& entry, std::size_t handle,
                                               std::int64_t x, std::int64_t y) {
        const std::vector<std::int64_t> handles = textHandles(entry);
        const std::size_t k = handle % 3;
        mouseDown(1, 0, handles[2 * k], handles[2 * k + 1]);
        mouseMove(1, 0, x, y);
        mouseUp(0);
        PlainText text = *entry.lettered;
        std::vector<std::int64_t> at = entry.corners;
        const double dx = double(x) - double(at[0]);
        const double dy = double(at[1]) - double(y);
        if (k == 0) {
            at = {x, y};
        } else if (k == 1) {
            text.height = int(std::clamp<double>(std::round(std::hypot(dx, dy)), 8, 200));
        } else if (dx != 0 || dy != 0) {
            const double pi = 3.14159265358979323846;
            const auto hundredths = std::int64_t(std::round(std::atan2(dy, dx) * 18000 / pi));
            text.angle = int((hundredths % 36000 + 36000) % 36000);
        }
        const std::vector<PlainSegment> entries =
            textEntries(entry.figure, entry.figureColour, at, text);
        return entries.empty() ? segments : withEntriesOf(entry.figure, entries);
    }

    static std::size_t lastOf(const std::vector<PlainSegment>& program, int figure) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < program.size(); ++i) {
            last = program[i].figure == figure ? i : last;
        }
        return last;
    }

    // An arrow key held down: its press and one auto-repeat, each a Move by (dx, dy). The
    // second joins the first's step when the first was kept as a move (it pressed no
    // coordinate against the edge of 32 bits, and moved no figure) and the second presses none
    // either; else it is a step of its own, as any Move.
    void heldMove(const std::vector<std::size_t>& chosen, std::int64_t dx, std::int64_t dy,
                  int toolAfter) {
        // The selection tool first, as edit takes it: a curve under way is a step of its own.
        chooseTool(Select);
        const std::size_t stepsBefore = undoable.size();
        // A figure's move writes its comment lines again: a change, which no nudge joins.
        const bool firstKept = movesWithinBounds(chosen, dx, dy) &&
                               std::none_of(chosen.begin(), chosen.end(), [&](std::size_t i) {
                                   return i < segments.size() && segments[i].figure != 0;
                               });
        edit(chosen, Move, dx, dy, -1, {}, Select);
        const bool joinable =
            firstKept && undoable.size() > stepsBefore && movesWithinBounds(chosen, dx, dy);
        edit(chosen, Move, dx, dy, -1, {}, toolAfter);
        if (joinable && undoable.size() == stepsBefore + 2) {
            undoable[stepsBefore].after = undoable.back().after;
            undoable.pop_back();
        }
    }

    // Whether moving the chosen statements by (dx, dy) keeps every coordinate it moves within
    // 32 bits, so that the opposite move brings each back.
    bool movesWithinBounds(const std::vector<std::size_t>& chosen, std::int64_t dx,
                           std::int64_t dy) const {
        for (std::size_t i : chosen) {
            if (i >= segments.size()) {
                continue;
            }
            const PlainSegment& s = segments[i];
            const auto within = [](std::int64_t v) { return v == clamped(v); };
            if (!within(s.x1 + dx) || !within(s.y1 + dy) ||
                (s.kind <= FilledBox && (!within(s.x2 + dx) || !within(s.y2 + dy)))) {
                return false;
            }
        }
        return true;
    }

    // A picked fill's border follows a recolour to `colour` when statements before it have
    // its border colour (the screen's black aside) and every one of them is picked.
    bool borderFollows(const std::vector<bool>& picked, std::size_t fill, int colour) const {
        const int border = segments[fill].border;
        if (segments[fill].kind != Fill || border == 0 || border == colour) {
            return false;
        }
        bool walled = false;
        for (std::size_t j = 0; j < fill; ++j) {
            if (segments[j].colour == border) {
                if (!picked[j]) {
                    return false;
                }
                walled = true;
            }
        }
        return walled;
    }

    // New on a drawing with segments is a step of its own; on an empty one it only ends the
    // polyline and keeps what could be redone. A polygon under way is dropped.
    void newDrawing() {
        corners.clear();
        finishCurve();
        endGesture();
        if (segments.empty()) {
            lineStarted = false;
            return;
        }
        Step step{drawing(), {}, true};
        openingX = bandX1;
        openingY = bandY1;
        clear();
        step.after = drawing();
        undoable.push_back(step);
        redoable.clear();
    }

    void toggleNumbering() {
        finishCurve();
        endGesture();
        numbered = !numbered;
    }

    void undo() {
        // A box or circle not yet released, or a polygon not closed, is dropped, and nothing
        // else is undone; so is a curve's drag, its handle put back. A curve under way is
        // finished, and undone.
        const bool dropsACurveDrag = curveUnderWay && curveDragged >= 0;
        const bool dropsAShape =
            shapeUnderWay || dropsACurveDrag || !corners.empty() || regularUnderWay;
        if (dropsACurveDrag) {
            escape();
        } else if (!corners.empty() || regularUnderWay) {
            corners.clear();
            regularUnderWay = false;
            cancelled = true;
        }
        endGesture();
        if (!dropsAShape) {
            finishCurve();
        }
        if (dropsAShape || undoable.empty()) {
            return;
        }
        Step step = undoable.back();
        undoable.pop_back();
        // Each drawing keeps the numbering it was last given.
        step.after.numbered = numbered;
        restore(step.before, step.replacesDrawing);
        if (step.change) {
            placeAtLastEnd();
        }
        redoable.push_back(step);
    }

    void redo() {
        finishCurve();
        endGesture();
        if (redoable.empty()) {
            return;
        }
        Step step = redoable.back();
        redoable.pop_back();
        step.before.numbered = numbered;
        restore(step.after, step.replacesDrawing);
        if (step.change) {
            placeAtLastEnd();
        }
        undoable.push_back(step);
    }

    // The picture as colour numbers, row by row, on a screen of the given size: the model
    // needs it to choose a fill's border. The window that shows it may be larger.
    using Render = std::vector<std::uint8_t> (*)(const std::vector<PlainSegment>&);
    Render render = nullptr;
    int screenWidth = 0, screenHeight = 0;

    bool canUndo() const { return !undoable.empty(); }
    bool canRedo() const { return !redoable.empty(); }

    std::string savedFile() const {
        std::string file;
        std::vector<std::string> all = lines;
        all.push_back("End");
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (numbered) {
                file += std::to_string((i + 1) * 10) + " ";
            }
            file += all[i] + "\r\n";
        }
        return file;
    }

    // What the count readout shows: the lines Save would write, "End" included.
    std::size_t fileLines() const { return lines.size() + 1; }

    // Grid snap's step, 0 for none: a setting of the view, kept through New, undo and redo.
    int gridStep = 0;

    bool lineStarted = false;
    std::int64_t bandX1 = 128, bandY1 = 240, bandX2 = 296, bandY2 = 216;
    int currentColor = 12;
    int fillBorder = -1;
    bool numbered = true;
    std::int64_t pointerX = 0, pointerY = 0;
    std::vector<std::string> lines;
    std::vector<PlainSegment> segments;
    int tool = Segments;
    bool shapeUnderWay = false;
    PlainSegment shape{};
    // The polygon under way: its corners, x and y by turns.
    std::vector<std::int64_t> corners = {};
    // The regular polygon a Shift drag draws: its centre and corner, and the corners and inner
    // radius it takes. Its corners come from the drawing core (`regularCorners`, and a star's
    // first inner corner from `regularInnerCorner`), whose own tests hold them to the true
    // ones; the gesture and its figure are the model's.
    bool regularUnderWay = false;
    std::vector<std::int64_t> regularAt = {};
    int regularCorners_ = 5;
    int regularInner = 0;
    using RegularCorners = std::vector<std::pair<std::int64_t, std::int64_t>> (*)(
        std::int64_t, std::int64_t, std::int64_t, std::int64_t, int, int);
    using RegularInnerCorner = std::pair<std::int64_t, std::int64_t> (*)(
        std::int64_t, std::int64_t, std::int64_t, std::int64_t, int, int);
    RegularCorners regularCorners = nullptr;
    RegularInnerCorner regularInnerCorner = nullptr;

    // The curve tool's curve until it is finished: start, the two control points, end; the
    // handle a drag moves (-1 for none), and whether the first drag still draws it out. Its run
    // of pixels comes from the drawing core (`tessellate`), whose own tests hold it to the true
    // curve; the gesture around it is the model's.
    struct PlainCurve {
        std::int64_t x[4] = {};
        std::int64_t y[4] = {};
    };
    using Tessellate = std::vector<std::pair<std::int64_t, std::int64_t>> (*)(const PlainCurve&);
    Tessellate tessellate = nullptr;
    bool curveUnderWay = false;
    PlainCurve curve;
    int curveDragged = -1;

private:
    // A click within 3 pixels of the first corner closes a polygon of three corners or more.
    bool closesAt(std::int64_t x, std::int64_t y) const {
        return corners.size() >= 6 && std::abs(x - corners[0]) <= 3 &&
               std::abs(y - corners[1]) <= 3;
    }
    int figuresMade = 0;

    // Drawing precisely. A placed point goes to the nearest multiple of the grid step (halfway:
    // the larger one). With Ctrl (modifier 2), a polyline's or fan's band turns about the anchor
    // onto the nearest of 24 directions, 15° apart, reaching as far as the pointer along it.
    std::int64_t onGrid(std::int64_t v) const {
        if (gridStep < 1) {
            return v;
        }
        const std::int64_t below = v - ((v % gridStep) + gridStep) % gridStep;
        const std::int64_t above = below + gridStep;
        return v - below < above - v ? below : above;
    }

    // The readout shows the point a click places, on the grid; the selection tool places none
    // and shows the pointer's own pixel.
    void showPointer(std::int64_t x, std::int64_t y) {
        pointerX = tool == Select ? x : onGrid(x);
        pointerY = tool == Select ? y : onGrid(y);
    }

    static bool sprays(int button, int modifiers) { return button == 1 && (modifiers & ~2) == 1; }

    void placeBandEnd(int button, int modifiers, std::int64_t x, std::int64_t y) {
        bandX2 = onGrid(x);
        bandY2 = onGrid(y);
        const bool fromAnchor = lineStarted || sprays(button, modifiers);
        if (tool == Segments && (modifiers & 2) != 0 && fromAnchor) {
            turnAbout(bandX1, bandY1, bandX2, bandY2);
        }
    }

    static void turnAbout(std::int64_t ax, std::int64_t ay, std::int64_t& x, std::int64_t& y) {
        const double dx = double(x - ax), dy = double(y - ay);
        if (dx == 0 && dy == 0) {
            return;
        }
        const double pi = 3.14159265358979323846;
        const double half = std::sqrt(0.5);
        double best = -1e300, ux = 1, uy = 0;
        for (int k = 0; k < 24; ++k) {
            double cx = std::cos(k * pi / 12), cy = std::sin(k * pi / 12);
            if (k % 6 == 0) {
                cx = k == 0 ? 1 : k == 12 ? -1 : 0;
                cy = k == 6 ? 1 : k == 18 ? -1 : 0;
            } else if (k % 3 == 0) {
                cx = k == 3 || k == 21 ? half : -half;
                cy = k < 12 ? half : -half;
            }
            if (dx * cx + dy * cy > best) {
                best = dx * cx + dy * cy;
                ux = cx;
                uy = cy;
            }
        }
        const double length = dx * ux + dy * uy;
        x = ax + std::llround(length * ux);
        y = ay + std::llround(length * uy);
    }

    // What undo and redo bring back: the drawing and the pen's anchor and polyline, and for
    // New the numbering switch too. The colour and the pointer stay as they are.
    struct Drawing {
        std::vector<PlainSegment> segments;
        std::vector<std::string> lines;
        std::int64_t anchorX = 0, anchorY = 0;
        bool lineStarted = false;
        bool numbered = true;
        // Where the pen stood when the drawing began.
        std::int64_t openingX = 128, openingY = 240;
    };
    struct Step {
        Drawing before;
        Drawing after;
        bool replacesDrawing;
        bool change = false;
    };

    Drawing drawing() const {
        return {segments, lines, bandX1, bandY1, lineStarted, numbered, openingX, openingY};
    }
    static std::int64_t clamped(std::int64_t v) {
        return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v;
    }
    static bool same(const std::vector<PlainSegment>& a, const std::vector<PlainSegment>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 ||
                a[i].y2 != b[i].y2 || a[i].colour != b[i].colour || a[i].kind != b[i].kind ||
                a[i].border != b[i].border || a[i].movesAnchor != b[i].movesAnchor ||
                a[i].text != b[i].text || (a[i].figure != 0) != (b[i].figure != 0)) {
                return false;
            }
        }
        return true;
    }
    // Where the last statement left the anchor (a click's end, the first point of anything
    // else); where the drawing began when it is empty.
    void placeAtLastEnd() {
        // A figure's comment lines move nothing: the statement before them does.
        std::size_t last = segments.size();
        while (last > 0 && segments[last - 1].kind == kFigureLine) {
            --last;
        }
        if (last == 0) {
            bandX1 = openingX;
            bandY1 = openingY;
        } else {
            const PlainSegment& s = segments[last - 1];
            bandX1 = s.movesAnchor ? s.x2 : s.x1;
            bandY1 = s.movesAnchor ? s.y2 : s.y1;
        }
        lineStarted = false;
    }
    // A polyline goes on only with the segments tool.
    void restore(const Drawing& d, bool withNumbering) {
        segments = d.segments;
        lines = d.lines;
        bandX1 = d.anchorX;
        bandY1 = d.anchorY;
        lineStarted = d.lineStarted && tool == Segments;
        openingX = d.openingX;
        openingY = d.openingY;
        if (withNumbering) {
            numbered = d.numbered;
        }
    }
    void clear() {
        lineStarted = false;
        segments.clear();
        lines = {"Screen 12", "X=0:Y=0"};
    }

    // The first statement of a gesture opens a step, which starts from the drawing as it was
    // before the event that drew it.
    void commit(const PlainSegment& statement) {
        if (!stepOpen) {
            stepOpen = true;
            undoable.push_back({beforeEvent, {}, false});
            redoable.clear();
        }
        segments.push_back(statement);
        lines.push_back(textOf(statement));
    }
    // Any statement but a segment moves the anchor to its first point and ends the polyline.
    void commitShape(const PlainSegment& statement) {
        bandX1 = statement.x1;
        bandY1 = statement.y1;
        lineStarted = false;
        commit(statement);
        noteStepEnd();
    }
    void endGesture() {
        stepOpen = false;
        shapeUnderWay = false;
        regularUnderWay = false;
        releaseCurve();
    }

    // Points of a curve stay within 65,536 pixels of the origin, across and down.
    static std::int64_t withinCurveReach(std::int64_t v) {
        return v < -65536 ? -65536 : v > 65536 ? 65536 : v;
    }
    static std::int64_t distance(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                 std::int64_t by) {
        const std::int64_t dx = ax > bx ? ax - bx : bx - ax, dy = ay > by ? ay - by : by - ay;
        return dx > dy ? dx : dy;
    }
    // The handle a press grabs: within 3 pixels across and down, the nearest, the control
    // points first.
    int curveHandleAt(std::int64_t x, std::int64_t y) const {
        int found = -1;
        std::int64_t nearest = 4;
        for (int handle : {1, 2, 0, 3}) {
            const std::int64_t d = distance(x, y, curve.x[handle], curve.y[handle]);
            if (d < nearest) {
                nearest = d;
                found = handle;
            }
        }
        return found;
    }
    void pressWithCurve(std::int64_t pointerX, std::int64_t pointerY, std::int64_t x,
                        std::int64_t y) {
        if (curveUnderWay) {
            const int handle = curveHandleAt(pointerX, pointerY);
            if (handle >= 0) {
                curveBeforeDrag = curve;
                curveDragged = handle;
                return;
            }
            finishCurve();
        }
        // At the anchor, when the press is within 3 pixels of it: the path goes on.
        if (distance(pointerX, pointerY, bandX1, bandY1) <= 3) {
            x = bandX1;
            y = bandY1;
        }
        for (int i = 0; i < 4; ++i) {
            curve.x[i] = withinCurveReach(x);
            curve.y[i] = withinCurveReach(y);
        }
        curveBeforeDrag = curve;
        curveUnderWay = true;
        curveDragged = 3;
        drawingOut = true;
    }
    // A third of the way from a to b, to the nearest pixel.
    static std::int64_t third(std::int64_t a, std::int64_t b) {
        return std::int64_t(std::floor((2.0 * double(a) + double(b)) / 3.0 + 0.5));
    }
    void dragCurve(std::int64_t x, std::int64_t y, bool ctrl) {
        const int h = curveDragged;
        if (drawingOut) {
            if (ctrl) {
                turnAbout(curve.x[0], curve.y[0], x, y);
            }
            curve.x[3] = x;
            curve.y[3] = y;
            curve.x[1] = third(curve.x[0], x);
            curve.y[1] = third(curve.y[0], y);
            curve.x[2] = third(x, curve.x[0]);
            curve.y[2] = third(y, curve.y[0]);
        } else {
            if (ctrl && (h == 1 || h == 2)) {
                const int end = h == 1 ? 0 : 3;
                turnAbout(curve.x[end], curve.y[end], x, y);
            }
            curve.x[h] = x;
            curve.y[h] = y;
        }
        for (int i = 0; i < 4; ++i) {
            curve.x[i] = withinCurveReach(curve.x[i]);
            curve.y[i] = withinCurveReach(curve.y[i]);
        }
    }
    // The drag ends; a curve whose run is a single pixel is dropped.
    void releaseCurve() {
        if (!curveUnderWay) {
            return;
        }
        if (curveDragged >= 0) {
            curveDragged = -1;
            drawingOut = false;
        }
        if (tessellate(curve).size() < 2) {
            curveUnderWay = false;
        }
    }
    // A figure of its points, its comment and its segments on top of the drawing as one step.
    void finishCurve() {
        if (!curveUnderWay) {
            return;
        }
        curveUnderWay = false;
        curveDragged = -1;
        std::vector<std::int64_t> at;
        for (int k = 0; k < 4; ++k) {
            at.push_back(curve.x[k]);
            at.push_back(curve.y[k]);
        }
        const std::vector<PlainSegment> entries =
            figureEntries(figuresMade + 1, currentColor, at, true);
        if (entries.empty()) {
            return;
        }
        ++figuresMade;
        std::vector<PlainSegment> program = segments;
        program.insert(program.end(), entries.begin(), entries.end());
        change(program);
    }

    // The ellipse tool's shape from its centre to the pointer: the distances across and down
    // are its radii, as far as BASIC's largest; equal, or with Ctrl, a circle of the larger.
    PlainSegment ellipseTo(std::int64_t cx, std::int64_t cy, std::int64_t toX, std::int64_t toY,
                           bool round) const {
        const std::int64_t across = std::min<std::int64_t>(std::abs(toX - cx), 32767);
        const std::int64_t down = std::min<std::int64_t>(std::abs(toY - cy), 32767);
        PlainSegment s{cx, cy, std::max(across, down), 0, currentColor, Circle};
        if (!round && across != down) {
            s.kind = kEllipseKind;
            s.text = ",," + plainAspectFor(across, down);
        }
        return s;
    }

    static std::string point(std::int64_t x, std::int64_t y) {
        return "(" + std::to_string(x) + "+X," + std::to_string(y) + "+Y)";
    }
    static std::string textOf(const PlainSegment& s) {
        const std::string c = std::to_string(s.colour);
        switch (s.kind) {
        case kFigureLine:
            return s.text;
        case Box:
            return "Line " + point(s.x1, s.y1) + "-" + point(s.x2, s.y2) + "," + c + ",B";
        case FilledBox:
            return "Line " + point(s.x1, s.y1) + "-" + point(s.x2, s.y2) + "," + c + ",BF";
        case Circle:
            return "Circle " + point(s.x1, s.y1) + "," + std::to_string(s.x2) + "," + c + ",,,1";
        case kEllipseKind:
            return "Circle " + point(s.x1, s.y1) + "," + std::to_string(s.x2) + "," + c + "," +
                   s.text;
        case Fill:
            return "Paint " + point(s.x1, s.y1) + "," + c + "," + std::to_string(s.border);
        case Point:
            return "PSet " + point(s.x1, s.y1) + "," + c;
        default:
            return "Line " + point(s.x1, s.y1) + "-" + point(s.x2, s.y2) + "," + c;
        }
    }

    // The border a fill click uses: of the colours 4-adjacent to the clicked pixel's region of
    // its own colour, the one whose fill covers the fewest pixels, the lowest on a tie; none
    // (the fill colour) when the region touches no other colour or the click is off the screen.
    int smallestBorder(std::int64_t x, std::int64_t y, int fill) const {
        if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) {
            return fill;
        }
        const std::vector<std::uint8_t> pixels = render(segments);
        const auto at = [&](std::int64_t px, std::int64_t py) {
            return pixels[std::size_t(py * screenWidth + px)];
        };
        std::vector<bool> seen(pixels.size());
        std::vector<bool> around(256);
        std::vector<std::pair<std::int64_t, std::int64_t>> pending{{x, y}};
        seen[std::size_t(y * screenWidth + x)] = true;
        while (!pending.empty()) {
            const auto [px, py] = pending.back();
            pending.pop_back();
            for (const auto& [nx, ny] :
                 {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
                if (nx < 0 || ny < 0 || nx >= screenWidth || ny >= screenHeight) {
                    continue;
                }
                if (at(nx, ny) != at(x, y)) {
                    around[at(nx, ny)] = true;
                } else if (!seen[std::size_t(ny * screenWidth + nx)]) {
                    seen[std::size_t(ny * screenWidth + nx)] = true;
                    pending.push_back({nx, ny});
                }
            }
        }
        int best = fill;
        std::size_t fewest = SIZE_MAX;
        for (int colour = 0; colour < 256; ++colour) {
            if (!around[std::size_t(colour)]) {
                continue;
            }
            const std::size_t covered =
                plain::filledPixels(pixels, screenWidth, screenHeight, {int(x), int(y)},
                                    std::uint8_t(fill), std::uint8_t(colour));
            if (covered < fewest) {
                fewest = covered;
                best = colour;
            }
        }
        return best;
    }

    // The step in progress ends, so far, where this event left the drawing.
    void noteStepEnd() {
        if (stepOpen) {
            undoable.back().after = drawing();
        }
    }

    std::int64_t openingX = 128, openingY = 240;
    Drawing beforeEvent;
    PlainCurve curveBeforeDrag;
    bool drawingOut = false;
    bool stepOpen = false;
    bool cancelled = false;
    // Where the fan under way placed its last ray's point, once it drew one.
    bool rayDrawn = false;
    std::int64_t rayX = 0, rayY = 0;
    std::vector<Step> undoable;
    std::vector<Step> redoable;
};

} // namespace model
