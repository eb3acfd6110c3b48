// Feeds the raster arbitrary statements (every kind but the plain LINE, which the editor's
// fuzzer feeds; coordinates and radii anywhere in 32 bits, any colours; ellipses, arcs and
// pies of the aspects people and the rule's awkward literals give) painted one after
// another on a small image of any size, and checks each against the plain account of BASIC's
// rules (plain_raster.h): the pixels it paints, each change reported once with the colour it
// replaced, and that it ends, however far its points lie.
#include "plain_raster.h"

#include "drawing/raster/fill_border.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/curve.h"
#include "drawing/record/shape.h"
#include "drawing/record/statement_details.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using drawing::ColourNumber;
using drawing::Point;
using drawing::Shape;
using drawing::ShapeKind;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return used_ >= size_; }
    std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
    // Near the image mostly, now and then anywhere in 32 bits.
    std::int32_t coordinate() {
        const std::uint8_t kind = byte();
        if (kind < 0xe0) {
            return static_cast<std::int32_t>(kind % 40) - 8;
        }
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) {
            raw = raw << 8 | byte();
        }
        return static_cast<std::int32_t>(raw);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

void fail(const char* what) {
    std::fprintf(stderr, "raster fuzz: %s\n", what);
    std::abort();
}

// The model's image: colour numbers row by row.
struct Plain {
    int width;
    int height;
    std::vector<ColourNumber> pixels;

    bool inside(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    void set(std::int64_t x, std::int64_t y, ColourNumber colour) {
        if (inside(x, y)) {
            pixels[std::size_t(y * width + x)] = colour;
        }
    }
    ColourNumber at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// A box: every pixel of the image it draws.
void modelBox(Plain& image, const Shape& shape, bool filled) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (plain::onBox(x, y, shape.first, shape.second, filled)) {
                image.set(x, y, shape.colour);
            }
        }
    }
}

// The circle walk as BASIC states it; only for radii it can walk quickly.
constexpr std::int64_t kLargestWalkedRadius = 5000;

void modelCircle(Plain& image, const Shape& shape) {
    plain::walkCircle(shape.first, shape.radius(),
                      [&](std::int64_t x, std::int64_t y) { image.set(x, y, shape.colour); });
}

void modelFill(Plain& image, const Shape& shape) {
    image.pixels = plain::fill(image.pixels, image.width, image.height, shape.first, shape.colour,
                               shape.border);
}

// An ellipse's aspect, as the value BASIC holds for a literal people write or one the rule
// finds awkward (`.068` and `1.088` a step below the nearest single, `1.0000001` not round), or
// SCREEN 9's default, a double.
constexpr std::array<double, 18> kAspects{0.5,
                                          2,
                                          double(.73f),
                                          1.5,
                                          double(.1f),
                                          10,
                                          double(.333f),
                                          double(.3f),
                                          1,
                                          0.06799999624490738,
                                          1.087999939918518,
                                          1.0000001192092896,
                                          0.3333333432674408,
                                          -0.5,
                                          -2,
                                          0,
                                          0.9999998807907104,
                                          1400.0 / 1920};
// Angles within BASIC's 2π, as singles.
constexpr double kLargestAngle = double(6.283185f);

std::optional<double> angleFrom(Input& in) {
    const std::uint8_t kind = in.byte();
    if (kind % 4 == 0) {
        return std::nullopt;
    }
    if (kind % 4 == 1) {
        return kind & 0x80 ? -kLargestAngle : kind & 0x40 ? kLargestAngle : 0;
    }
    const double turn = double(in.byte() << 8 | in.byte()) / 65535.0;
    return double(static_cast<float>((2 * turn - 1) * kLargestAngle));
}

// An ellipse's radius, within what the model walks quickly.
std::int32_t radiusFrom(Input& in) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(in.coordinate()) %
                                     (kLargestWalkedRadius + 1));
}

struct Drawn {
    Shape shape;
    plain::CurvedCircle curve;
};

Drawn ellipseFrom(Input& in, drawing::StatementDetails& details) {
    const Point centre{in.coordinate(), in.coordinate()};
    const std::int32_t radius = radiusFrom(in);
    const double aspect = kAspects[in.byte() % kAspects.size()];
    const std::optional<double> start = angleFrom(in);
    const std::optional<double> end = angleFrom(in);
    const auto colour = static_cast<ColourNumber>(in.byte() % 5);
    const drawing::Curve curve{aspect, start, end, true};
    const auto id = static_cast<std::uint32_t>(details.add(drawing::curveDetail(curve, "")));
    return {Shape::ellipse(centre, radius, colour, id), {centre, radius, aspect, start, end}};
}

Shape shapeFrom(Input& in) {
    const auto kind = static_cast<ShapeKind>(in.byte() % 6);
    const Point first{in.coordinate(), in.coordinate()};
    const Point second{in.coordinate(), in.coordinate()};
    const auto colour = static_cast<ColourNumber>(in.byte() % 5);
    const auto border = static_cast<ColourNumber>(in.byte() % 5);
    return {kind, first, second, colour, kind == ShapeKind::Paint ? border : ColourNumber{0}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int width = 1 + in.byte() % 24;
    const int height = 1 + in.byte() % 24;
    drawing::PixelImage image(width, height);
    Plain plain{width, height, std::vector<ColourNumber>(std::size_t(width * height), 0)};
    drawing::StatementDetails details;
    while (!in.empty()) {
        // A line's place draws an ellipse: the segment walk has fuzzing of its own through the
        // editor.
        Shape shape = shapeFrom(in);
        std::optional<plain::CurvedCircle> curve;
        if (shape.kind == ShapeKind::Line) {
            const Drawn ellipse = ellipseFrom(in, details);
            shape = ellipse.shape;
            curve = ellipse.curve;
        }
        const std::vector<ColourNumber> before = image.pixels();
        std::vector<int> reports(before.size(), 0);
        image.paint(shape, details, [&](std::size_t index, ColourNumber old) {
            if (index >= before.size() || old != before[index]) {
                fail("a change reported with a wrong index or old colour");
            }
            ++reports[index];
        });
        for (std::size_t p = 0; p < before.size(); ++p) {
            if (reports[p] != (before[p] != image.pixels()[p] ? 1 : 0)) {
                fail("a changed pixel not reported once");
            }
        }
        const bool walkable = shape.kind != ShapeKind::Circle ||
                              (shape.radius() >= 0 && shape.radius() <= kLargestWalkedRadius);
        switch (shape.kind) {
        case ShapeKind::Box:
        case ShapeKind::FilledBox:
            modelBox(plain, shape, shape.kind == ShapeKind::FilledBox);
            break;
        case ShapeKind::Circle:
            if (walkable) {
                modelCircle(plain, shape);
            }
            break;
        case ShapeKind::Paint:
            modelFill(plain, shape);
            break;
        case ShapeKind::Point:
            plain.set(shape.first.x, shape.first.y, shape.colour);
            break;
        case ShapeKind::Ellipse:
            plain::walkCurvedCircle(*curve, width, height, [&](std::int64_t x, std::int64_t y) {
                plain.set(x, y, shape.colour);
            });
            break;
        case ShapeKind::Line:
        case ShapeKind::Comment:
        case ShapeKind::Figure:
            break;
        }
        if (!walkable) {
            plain.pixels = image.pixels(); // beyond the model's reach: start again from here
        }
        if (plain.pixels != image.pixels()) {
            fail("the raster differs from the model");
        }
        const ColourNumber border = drawing::smallestFillBorder(image, shape.first, shape.colour);
        if (border != shape.colour && image.bounds().contains(shape.first) &&
            border == image.pixel(shape.first)) {
            fail("the border chosen is the clicked area's own colour");
        }
    }
    return 0;
}
