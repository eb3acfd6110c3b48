/*
 * Builds scripts of pointer moves, presses, releases, tool and colour picks, edit commands and
 * Saves that stand for a person at the editor. The random ones roll for each step and let the step
 * classes append its events to the caller's script; these classes share the caller's one generator
 * by reference, so every roll shifts all that follow and the same arguments give the same script
 * with the same standard library. Nothing here runs a script or asks the editor anything, so what
 * later steps depend on, such as the tool picked or where an ellipse's handles stand, is tracked
 * alongside. Every script ends with a Save, so its last changes get written too.
 */
#include "drawing_script.h"

#include "drawing/document/pointer_event.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

namespace script {

using drawing::LeftButton;
using drawing::RightButton;
using drawing::ShiftKey;

namespace {

// A click as the pointer makes it: it arrives, the button goes down and comes up.
void click(Script& s, drawing::Point at, int button = LeftButton, int modifiers = 0) {
    // `modifiers` goes to the press and the release but not to this move, so the pointer arrives
    // before the key counts.
    s.push_back(Move{at});
    s.push_back(Press{at, button, modifiers});
    s.push_back(Release{at, button, modifiers});
}

// A press at `from`, moves with the button held, the last at `to`, and the release there.
void drag(Script& s, drawing::Point from, const std::vector<drawing::Point>& through,
          drawing::Point to, int modifiers = 0) {
    s.push_back(Move{from});
    s.push_back(Press{from, LeftButton, modifiers});
    // With `through` empty, the drag is a single held move straight to `to`.
    for (const drawing::Point at : through) {
        s.push_back(Move{at, LeftButton, modifiers});
    }
    // The last held move ends exactly where the button comes up, so the release brings no new
    // place with it.
    s.push_back(Move{to, LeftButton, modifiers});
    s.push_back(Release{to, LeftButton, modifiers});
}

// The gestures of the segments tool, and the commands, as a person mixes them.
class SegmentSteps {
public:
    // Row 0 is left out of the random places, so `height` must be at least 2 and `width` at least
    // 1 for the ranges to be valid. The generator is held by reference and must outlive this
    // object.
    SegmentSteps(std::mt19937& random, int width, int height)
        : random_(random), x_(0, width - 1), y_(1, height - 1) {}

    // Braces evaluate from left to right, so x is rolled before y with any compiler; as the
    // arguments of a function call their order would be open.
    drawing::Point anywhere() { return {x_(random_), y_(random_)}; }

    // Turns a roll from 0 to 99 into one step. Rolls below 78 are pointer gestures, 78 to 87 pick
    // a colour, and 88 and up are New, numbering and Save. randomShapesScript aims at these bounds
    // with its own arithmetic, so moving a band means changing it there too.
    void add(Script& script, int roll) {
        if (roll < 30) {
            script.push_back(Move{anywhere()});
        } else if (roll < 60) {
            // Alt changes nothing a click draws. (Ctrl turns the segment, which may then end
            // off the screen, where BASIC's LINE clips differently; its own tests cover it.)
            click(script, anywhere(), LeftButton, roll < 35 ? drawing::AltKey : 0);
        } else if (roll < 70) {
            // Start, rays and end are rolled in statements of their own. Rolled inside the call to
            // drag, their order would be up to the compiler, and one seed could give different
            // scripts.
            const drawing::Point from = anywhere();
            std::vector<drawing::Point> rays;
            // Counts down to 2, leaving the last ray to `to`: a length of 12 gives 11 places here
            // and one more below, and a length of 1 gives none here.
            for (int ray = fanLength_(random_); ray > 1; --ray) {
                rays.push_back(anywhere());
            }
            const drawing::Point to = anywhere();
            drag(script, from, rays, to, ShiftKey);
        } else if (roll < 78) {
            click(script, anywhere(), RightButton);
        } else if (roll < 88) {
            script.push_back(PickSwatch{swatch_(random_)});
        } else if (roll < 90) {
            script.push_back(NewDrawing{});
        } else if (roll < 94) {
            script.push_back(ToggleNumbering{});
        } else {
            script.push_back(Save{});
        }
    }

private:
    std::mt19937& random_;
    std::uniform_int_distribution<int> x_;
    std::uniform_int_distribution<int> y_;
    std::uniform_int_distribution<int> swatch_{0, 14};
    std::uniform_int_distribution<int> fanLength_{1, 12};
};

} // namespace

// `steps` counts rolls, not events: a step may append a single move or a whole fan of them. With
// no steps the script is just the closing Save.
Script randomScript(std::uint32_t seed, int steps, int width, int height) {
    std::mt19937 random(seed);
    // Covers exactly the 0 to 99 that SegmentSteps::add divides into bands.
    std::uniform_int_distribution<int> percent(0, 99);
    SegmentSteps segments(random, width, height);
    Script script;
    for (int i = 0; i < steps; ++i) {
        segments.add(script, percent(random));
    }
    script.push_back(Save{});
    return script;
}

namespace {

// The gestures of the shape tools, at places chosen to try BASIC's edge cases.
class ShapeSteps {
public:
    // `beyond` stretches the places of anywhere() past the right and bottom edges only: a width of
    // 640 with 20 beyond gives x from 0 to 659. `width_` and `height_` stay the screen's own size,
    // which fills and edges go by.
    ShapeSteps(std::mt19937& random, int width, int height, int beyond)
        : random_(random), width_(width), height_(height), x_(0, width - 1 + beyond),
          y_(0, height - 1 + beyond) {}

    // A box's corners, in any order; one time in five they share a row or a column, or both.
    void box(Script& script) {
        const drawing::Point from = anywhere();
        drawing::Point to = anywhere();
        const drawing::Point through = anywhere();
        // Cases 0 and 1 take ten rolls in a hundred each and flatten the box to a column or a row,
        // which makes the one in five.
        switch (percent_(random_) % 10) {
        case 0:
            to.x = from.x;
            break;
        case 1:
            to.y = from.y;
            break;
        default:
            break;
        }
        // Rolled separately and applied last, so it overrides the switch: three times in a hundred
        // the drag returns to its start and the box is a single pixel.
        if (percent_(random_) < 3) {
            to = from;
        }
        // The drag goes by way of another place, so the box is stretched to one size before it
        // ends at another.
        drag(script, from, {through}, to);
    }
    // A centre anywhere, near the edges often; radius 0, small, or past the edge.
    void circle(Script& script) {
        const drawing::Point centre = percent_(random_) < 40 ? nearAnEdge() : anywhere();
        const int roll = percent_(random_);
        // One in ten has radius 0, half have 1 to 14, and the remaining four in ten 15 to 400.
        const int radius = roll < 10 ? 0 : roll < 60 ? small_(random_) : large_(random_);
        std::uniform_real_distribution<double> turn(0, 6.283185307179586);
        const double angle = turn(random_);
        // The pointer goes to the point at that distance and angle, rounded to whole pixels: a
        // radius of 10 at a quarter turn from (50,50) ends at (50,60).
        const drawing::Point to{centre.x + int(std::lround(radius * std::cos(angle))),
                                centre.y + int(std::lround(radius * std::sin(angle)))};
        const drawing::Point through = anywhere();
        // Clamping can shorten the drag: from x 600 straight to the right, a radius of 400 aims at
        // 1000 but ends at 639 on a canvas 640 wide with nothing beyond, 39 pixels away. Circles
        // still pass the edges on their other sides.
        drag(script, centre, {through}, clampedToCanvas(to));
    }
    // Fills start on the screen, at its very edge one time in four.
    void fill(Script& script) {
        drawing::Point at = onScreen();
        if (percent_(random_) < 25) {
            at = edgeOfScreen();
        }
        click(script, at);
    }
    void point(Script& script) { click(script, anywhere()); }
    // One gesture with a shape tool (not segments, nor the selection).
    void drawWith(drawing::Tool tool, Script& script) {
        // A tool without a case of its own gets a single click, so callers deal with Segments and
        // Select themselves before they come here.
        switch (tool) {
        case drawing::Tool::Box:
        case drawing::Tool::FilledBox:
            box(script);
            break;
        case drawing::Tool::Circle:
            circle(script);
            break;
        case drawing::Tool::Paint:
            fill(script);
            break;
        default:
            point(script);
            break;
        }
    }

    // Few colours, so that a fill often meets its own colour inside its area.
    int swatch() {
        // Six times in ten the choice is among the first three swatches, otherwise among all
        // fifteen.
        const bool few = percent_(random_) < 60;
        return percent_(random_) % (few ? 3 : 15);
    }

private:
    drawing::Point anywhere() { return {x_(random_), y_(random_)}; }
    drawing::Point onScreen() {
        // Scales 0 to 99 so that both ends are reached: on a width of 640, 0 gives column 0, 50
        // gives 322 and 99 gives 639. `beyond` plays no part, which keeps fills on the screen.
        const int x = percent_(random_) * (width_ - 1) / 99;
        return {x, percent_(random_) * (height_ - 1) / 99};
    }
    drawing::Point edgeOfScreen() {
        const drawing::Point at = onScreen();
        // Pushes one coordinate to a side and keeps the other, each of the four sides being
        // equally likely.
        switch (percent_(random_) % 4) {
        case 0:
            return {0, at.y};
        case 1:
            return {width_ - 1, at.y};
        case 2:
            return {at.x, 0};
        default:
            return {at.x, height_ - 1};
        }
    }
    // Moves up to 20 pixels inwards from a place on the edge. The coordinate along the edge shifts
    // as well, towards 0, so it can go below it: x 5 less 20 is -15, which the clamp brings back
    // to 0.
    drawing::Point nearAnEdge() {
        std::uniform_int_distribution<int> inside(0, 20);
        const drawing::Point edge = edgeOfScreen();
        const int x = edge.x == 0 ? inside(random_) : edge.x - inside(random_);
        const int y = edge.y == 0 ? inside(random_) : edge.y - inside(random_);
        return {std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
    }
    // Takes its bounds from the distributions, so it allows just the places anywhere() can give,
    // `beyond` included.
    drawing::Point clampedToCanvas(drawing::Point p) const {
        return {std::clamp(p.x, 0, x_.max()), std::clamp(p.y, 0, y_.max())};
    }

    std::mt19937& random_;
    int width_;
    int height_;
    std::uniform_int_distribution<int> x_;
    std::uniform_int_distribution<int> y_;
    std::uniform_int_distribution<int> percent_{0, 99};
    std::uniform_int_distribution<int> small_{1, 14};
    std::uniform_int_distribution<int> large_{15, 400};
};

} // namespace

// Mixes all the drawing tools in one script. `tool` mirrors what the script has picked, and it
// starts as Segments without a PickTool, so the editor that plays the script has to start with
// that tool.
Script randomShapesScript(std::uint32_t seed, int steps, int width, int height, int beyond) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    SegmentSteps segments(random, width, height);
    ShapeSteps shapes(random, width, height, beyond);
    Script script;
    drawing::Tool tool = drawing::Tool::Segments;
    for (int i = 0; i < steps; ++i) {
        const int roll = percent(random);
        if (roll < 12) {
            // Relies on the numeric order of drawing::Tool: values 0 to 5 can be picked here, so
            // reordering the enumerators changes what these scripts draw.
            tool = static_cast<drawing::Tool>(percent(random) % 6);
            script.push_back(PickTool{tool});
        } else if (roll < 20) {
            script.push_back(PickSwatch{shapes.swatch()});
        } else if (roll < 24) {
            // 88 plus 0 to 11 stays within 88 to 99, the command bands of SegmentSteps::add.
            segments.add(script, 88 + percent(random) % 12); // New, numbering or a Save
        } else {
            if (tool == drawing::Tool::Segments) {
                // Squeezes 0 to 99 into 0 to 77, since 99 * 78 / 100 is 77 in whole numbers, so
                // only the gesture bands of add are reached and no colour or command.
                segments.add(script, percent(random) * 78 / 100);
            } else {
                shapes.drawWith(tool, script);
            }
        }
    }
    script.push_back(Save{});
    return script;
}

// Mixes drawing with the selection tool's work: drags, Shift drags, and the delete and reorder
// commands. It doesn't track what is selected, so a command or a colour may come while nothing is.
Script randomEditsScript(std::uint32_t seed, int steps, int width, int height, int beyond) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99), offset(-40, 40);
    ShapeSteps shapes(random, width, height, beyond);
    // Up to 40 pixels away in each direction and not clamped, so a drag from near an edge may end
    // outside the canvas, even at negative places.
    const auto near = [&](drawing::Point p) {
        return drawing::Point{p.x + offset(random), p.y + offset(random)};
    };
    std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
    drawing::Tool tool = drawing::Tool::Box;
    // Opens by picking the tool, so `tool` and the editor agree whatever the editor started with.
    Script script{PickTool{tool}};
    for (int i = 0; i < steps; ++i) {
        const int roll = percent(random);
        if (roll < 15) {
            // Values 1 to 6, so the enumerator with value 0 is never picked. Select has to be
            // among them, or the selection branches below would never run.
            tool = static_cast<drawing::Tool>(1 + percent(random) % 6);
            script.push_back(PickTool{tool});
        } else if (roll < 22) {
            // With statements selected, a colour recolours them.
            script.push_back(PickSwatch{shapes.swatch()});
        } else if (roll < 25) {
            script.push_back(Save{});
        } else if (tool != drawing::Tool::Select) {
            shapes.drawWith(tool, script);
        } else if (roll < 70) {
            // A press on a statement (or a handle) drags it; on nothing, a frame.
            const drawing::Point from{x(random), y(random)};
            const int modifiers = percent(random) < 15 ? drawing::ShiftKey : 0;
            script.push_back(Move{from, 0, modifiers});
            script.push_back(Press{from, drawing::LeftButton, modifiers});
            const drawing::Point to = near(from);
            script.push_back(Move{to, drawing::LeftButton, modifiers});
            script.push_back(Release{to, drawing::LeftButton, modifiers});
        } else {
            // Taken modulo 3, which makes the three commands about equally likely.
            const int which = percent(random) % 3;
            script.push_back(EditCommand{which == 0   ? EditCommand::Kind::Delete
                                         : which == 1 ? EditCommand::Kind::BringToFront
                                                      : EditCommand::Kind::SendToBack});
        }
    }
    script.push_back(Save{});
    return script;
}

namespace {

// An ellipse drawn, and where its handles stand as it is reshaped: its radii, and its arc's
// angles where they are given.
struct TrackedEllipse {
    drawing::Point centre;
    // Radii in pixels along each axis, kept as lengths without a sign; 0 is allowed.
    int across = 0;
    int down = 0;
    // Angles in radians, growing counterclockwise from the right as BASIC counts them. Empty until
    // a handle has been dragged to one.
    std::optional<double> start;
    std::optional<double> end;
};

// The ellipse tool's gestures and the handles' drags, aimed at the handles of the ellipse
// drawn last; a press that misses one picks, moves or frames, as a person's would.
class EllipseSteps {
public:
    // `right_` and `bottom_` are the furthest places the pointer may go, `beyond` included, while
    // `width_` and `height_` still mark the screen's edges for nearAnEdge().
    EllipseSteps(std::mt19937& random, int width, int height, int beyond)
        : random_(random), width_(width), height_(height), right_(width - 1 + beyond),
          bottom_(height - 1 + beyond) {}

    // Expects the Ellipse tool to be in hand, which the caller sees to. Only the ellipse drawn
    // last is remembered; earlier ones stay in the drawing but their handles are no longer aimed
    // at.
    void draw(Script& script) {
        const drawing::Point centre = percent_(random_) < 40 ? nearAnEdge() : anywhere();
        const bool round = percent_(random_) < 15;
        const drawing::Point to =
            clamped({centre.x + signed_(radius()), centre.y + signed_(radius())});
        drag(script, centre, {anywhere()}, to, round ? drawing::CtrlKey : 0);
        // The radii are measured from the clamped end, not from the lengths rolled, since the
        // pointer may have been stopped at the canvas's edge.
        TrackedEllipse drawn{centre, std::abs(to.x - centre.x), std::abs(to.y - centre.y), {}, {}};
        if (round) {
            // Ctrl while drawing makes a circle of the larger radius: a drag 30 across and 12 down
            // is tracked as 30 by 30. Ctrl on a handle follows another rule, in dragRadius.
            drawn.across = drawn.down = std::max(drawn.across, drawn.down);
        }
        last_ = drawn;
        selected_ = false;
    }

    // One handle of the ellipse drawn last dragged, after a click that selects it.
    void reshape(Script& script) {
        // Before the first ellipse there is nothing to aim at, and the step adds no events.
        if (!last_) {
            return;
        }
        TrackedEllipse& e = *last_;
        if (!selected_) {
            // The rightmost point of the outline, brought back onto the canvas if it lies past it.
            // Later reshapes skip this click until a new ellipse or a Save resets the flag.
            click(script, clamped({e.centre.x + e.across, e.centre.y}));
            selected_ = true;
        }
        const int roll = percent_(random_);
        if (roll < 50) {
            dragRadius(script, e, roll < 25);
        } else {
            const bool end = roll >= 75;
            const double angle = turn_(random_);
            // Worked out before the new angle is stored below, so the press goes to where the
            // handle stands now and not to where it is being taken.
            const drawing::Point from = arcHandle(e, end);
            const drawing::Point to = clamped(onCurve(e, angle));
            const int held = percent_(random_) < 35 ? drawing::ShiftKey : 0;
            dragHandle(script, from, to, held);
            (end ? e.end : e.start) = angle;
        }
    }

    // A Save clears the selection.
    void saved() { selected_ = false; }

private:
    // Drags one radius handle and updates the tracked radii to match. The signed lengths let the
    // pointer cross the centre, and the radius is then its distance on the other side.
    void dragRadius(Script& script, TrackedEllipse& e, bool across) {
        const drawing::Point from = radiusHandle(e, across);
        const int length = radius();
        const bool round = percent_(random_) < 25;
        // With Ctrl the circle goes through the pointer: along the axis, the radius is the
        // length.
        const drawing::Point to =
            clamped(across ? drawing::Point{e.centre.x + signed_(length),
                                            round ? e.centre.y : e.centre.y + signed_(radius())}
                           : drawing::Point{round ? e.centre.x : e.centre.x + signed_(radius()),
                                            e.centre.y + signed_(length)});
        dragHandle(script, from, to, round ? drawing::CtrlKey : 0);
        const int dx = std::abs(to.x - e.centre.x);
        const int dy = std::abs(to.y - e.centre.y);
        if (round) {
            // The pointer was kept on the axis, so one of the two distances is 0 and the other
            // becomes both radii: 25 across and 0 down give 25 by 25.
            e.across = e.down = int(std::lround(std::hypot(dx, dy)));
        } else {
            (across ? e.across : e.down) = across ? dx : dy;
        }
    }

    // The press, then the keys `held`: Shift or Ctrl with the press would add to the
    // selection.
    void dragHandle(Script& script, drawing::Point from, drawing::Point to, int held) const {
        script.push_back(Move{from});
        script.push_back(Press{from, drawing::LeftButton, 0});
        // A first held move of one pixel brings in the key before the real one. On the bottom row
        // the clamp leaves it at `from`.
        script.push_back(Move{clamped({from.x, from.y + 1}), drawing::LeftButton, held});
        script.push_back(Move{to, drawing::LeftButton, held});
        script.push_back(Release{to, drawing::LeftButton, held});
    }

    // Rows grow downwards, so the sine is subtracted to make angles run counterclockwise: with
    // centre (100,100) and radii 30 and 20, a quarter turn stands at (100,80).
    static drawing::Point onCurve(const TrackedEllipse& e, double angle) {
        return {e.centre.x + int(std::lround(e.across * std::cos(angle))),
                e.centre.y - int(std::lround(e.down * std::sin(angle)))};
    }
    // Where the arc's start or end handle stands: on its angle, at the left while the curve is
    // whole, at 0 while only the other angle is given.
    static drawing::Point arcHandle(const TrackedEllipse& e, bool end) {
        const std::optional<double>& angle = end ? e.end : e.start;
        if (angle) {
            return onCurve(e, *angle);
        }
        return onCurve(e, e.start || e.end ? 0 : std::numbers::pi);
    }
    // Right of the centre or below it, or across the centre where an arc's end stands there.
    static drawing::Point radiusHandle(const TrackedEllipse& e, bool across) {
        const drawing::Point place = across ? drawing::Point{e.centre.x + e.across, e.centre.y}
                                            : drawing::Point{e.centre.x, e.centre.y + e.down};
        // Looks for either arc handle within 3 pixels in both directions, close enough that a
        // press meant for the radius might take hold of the arc instead.
        const auto taken = [&](drawing::Point p) {
            for (const bool end : {false, true}) {
                const drawing::Point handle = arcHandle(e, end);
                if (std::abs(handle.x - p.x) <= 3 && std::abs(handle.y - p.y) <= 3) {
                    return true;
                }
            }
            return false;
        };
        const drawing::Point opposite{2 * e.centre.x - place.x, 2 * e.centre.y - place.y};
        // Crosses over only if that helps. With a radius of 1 on a whole curve, the arc handles on
        // the left are 2 pixels from the place on the right, so both sides are taken and the first
        // is kept.
        return taken(place) && !taken(opposite) ? opposite : place;
    }

    int radius() {
        const int roll = percent_(random_);
        return roll < 10 ? 0 : roll < 50 ? small_(random_) : large_(random_);
    }
    int signed_(int length) { return percent_(random_) < 50 ? -length : length; }
    drawing::Point anywhere() {
        return {std::uniform_int_distribution<int>(0, right_)(random_),
                std::uniform_int_distribution<int>(0, bottom_)(random_)};
    }
    // Offsets run from 20 inside to 20 outside. Past the right and bottom edges they count only as
    // far as `beyond` allows, and past the left and top ones the clamp brings them to 0.
    drawing::Point nearAnEdge() {
        std::uniform_int_distribution<int> inside(-20, 20);
        switch (percent_(random_) % 4) {
        case 0:
            return clamped({inside(random_), anywhere().y});
        case 1:
            return clamped({width_ - 1 + inside(random_), anywhere().y});
        case 2:
            return clamped({anywhere().x, inside(random_)});
        default:
            return clamped({anywhere().x, height_ - 1 + inside(random_)});
        }
    }
    drawing::Point clamped(drawing::Point p) const {
        return {std::clamp(p.x, 0, right_), std::clamp(p.y, 0, bottom_)};
    }

    std::mt19937& random_;
    int width_;
    int height_;
    int right_;
    int bottom_;
    std::uniform_int_distribution<int> percent_{0, 99};
    std::uniform_int_distribution<int> small_{1, 14};
    std::uniform_int_distribution<int> large_{15, 400};
    std::uniform_real_distribution<double> turn_{0, 2 * std::numbers::pi};
    std::optional<TrackedEllipse> last_;
    bool selected_ = false;
};

} // namespace

// About a third of the steps draw a new ellipse and over half reshape the last one, so most
// ellipses get several handle drags before they are replaced.
Script randomEllipsesScript(std::uint32_t seed, int steps, int width, int height, int beyond) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    EllipseSteps ellipses(random, width, height, beyond);
    Script script;
    for (int i = 0; i < steps; ++i) {
        const int roll = percent(random);
        if (roll < 35) {
            script.push_back(PickTool{drawing::Tool::Ellipse});
            ellipses.draw(script);
            // Back to Select, because the click and the handle drags of reshape need it.
            script.push_back(PickTool{drawing::Tool::Select});
        } else if (roll < 88) {
            ellipses.reshape(script);
        } else if (roll < 94) {
            // With the ellipse selected, a colour recolours it.
            script.push_back(PickSwatch{percent(random) % 15});
        } else {
            script.push_back(Save{});
            // Has to follow the Save: otherwise reshape would take the ellipse as still selected
            // and press on handles that aren't there.
            ellipses.saved();
        }
    }
    script.push_back(Save{});
    return script;
}

// A fixed session that begins with the segments tool without picking it. Numbering is toggled
// between its first two Saves, so they are written in different states of it.
Script scriptedDrawing() {
    Script s;
    click(s, {100, 50});
    click(s, {200, 80});
    click(s, {300, 300});
    s.push_back(PickSwatch{9});
    click(s, {20, 340});
    click(s, {20, 340}, RightButton);
    s.push_back(Save{});
    s.push_back(PickSwatch{13});
    click(s, {450, 120});
    std::vector<drawing::Point> rays;
    // Spreads the rays around (450,120) by remainders, up to 90 pixels across and 80 down. Ray 0
    // ends at (360,40) and ray 5 at (365,145); the drag's end below is the same formula at 35,
    // which is (395,135).
    for (int i = 0; i < 35; ++i) {
        rays.push_back({450 + (i * 37) % 180 - 90, 120 + (i * 53) % 160 - 80});
    }
    drag(s, {450, 120}, rays, {450 + (35 * 37) % 180 - 90, 120 + (35 * 53) % 160 - 80},
         ShiftKey);
    s.push_back(ToggleNumbering{});
    s.push_back(Save{});
    s.push_back(NewDrawing{});
    // Runs between opposite corners of a 640 by 350 screen, so the segments touch its first and
    // last rows and columns.
    drag(s, {0, 0}, {{639, 349}}, {639, 1}, ShiftKey);
    click(s, {0, 1});
    click(s, {639, 349});
    s.push_back(Save{});
    return s;
}

// Draws a circle and a box in one colour each, fills both in another, then selects each outline
// with its fill and recolours the pair in one go, with a Save after each stage.
Script recolouredFilledShapes() {
    using drawing::Tool;
    Script s;
    s.push_back(PickSwatch{13});
    s.push_back(PickTool{Tool::Circle});
    drag(s, {200, 150}, {{220, 150}}, {240, 150});
    s.push_back(PickSwatch{8});
    s.push_back(PickTool{Tool::Box});
    drag(s, {400, 100}, {{450, 150}}, {500, 200});
    s.push_back(PickSwatch{1});
    s.push_back(PickTool{Tool::Paint});
    // The circle's centre, 40 pixels inside its outline. The same place serves below to select the
    // fill.
    click(s, {200, 150});
    s.push_back(PickSwatch{4});
    click(s, {450, 150});
    s.push_back(Save{});
    s.push_back(PickTool{Tool::Select});
    // (240,150) lies on the circle's outline, where its drag ended. The Shift click that follows
    // adds the fill to the selection, so the next swatch recolours both.
    click(s, {240, 150});
    click(s, {200, 150}, LeftButton, ShiftKey);
    s.push_back(PickSwatch{11});
    s.push_back(Save{});
    // The middle of the box's left side. The Save before it cleared the selection, so the circle
    // and its fill keep their colour.
    click(s, {400, 150});
    click(s, {450, 150}, LeftButton, ShiftKey);
    // The swatch the box's fill already has, so here only the outline changes and the two end in
    // the same colour.
    s.push_back(PickSwatch{4});
    s.push_back(Save{});
    return s;
}

} // namespace script
