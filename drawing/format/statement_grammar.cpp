#include "statement_grammar.h"

#include "circle_literals.h"
#include "statement_text.h"

#include "drawing/raster/ellipse_raster.h"

#include <array>
#include <limits>
#include <utility>

namespace drawing {
namespace {

// Sums past this are refused before they could overflow, whatever follows.
constexpr std::int64_t kLargestSum = std::int64_t{1} << 40;
// BASIC's largest radius: past it CIRCLE overflows.
constexpr std::int32_t kLargestRadius = 32'767;
// The most negative aspect read: below it the vertical radius passes the radius, which the
// canvas takes for the farthest a circle reaches.
constexpr double kMostNegativeAspect = -1;

bool fits32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

bool isColour(std::int64_t number) {
    return number >= 0 && number <= kLastColour;
}

// One drawing statement's arguments, read in the definition's order.
class ArgumentReader {
public:
    ArgumentReader(BasicCursor& c, const StatementDefinition& definition, const ProgramRun& run,
                   ColourNumber colourLeftOut)
        : c_(c), definition_(definition), run_(run), form_(definition.form) {
        shape_.kind = definition.variants[0].kind;
        shape_.colour = colourLeftOut;
    }

    std::optional<ReadProblem> read() {
        for (std::size_t i = 0; i < definition_.argumentCount; ++i) {
            const StatementArgument& argument = definition_.arguments[i];
            if (!argument.separator.empty() && !c_.take(argument.separator.front())) {
                if (!mayStopBefore(argument)) {
                    return form_;
                }
                break;
            }
            given_[i] = !leftEmpty(i);
            if (!given_[i]) {
                continue;
            }
            if (const auto problem = readArgument(argument)) {
                return problem;
            }
        }
        defaultTheRest();
        return c_.atStatementEnd() ? std::nullopt : std::optional(form_);
    }

    const Shape& shape() const { return shape_; }

    // A circle given an angle, an aspect other than exactly 1, or none, draws an ellipse, an arc
    // or a pie slice (or round where its screen's aspect is 1): it keeps its literals in a
    // detail of `record`.
    // One that BASIC would stop at is refused.
    std::optional<ReadProblem> curve(StatementRecord& record) {
        std::string literals;
        for (std::size_t i = 0, written = 0; i < definition_.argumentCount; ++i) {
            if (definition_.arguments[i].field == ShapeField::Curve) {
                literals += written++ > 0 ? "," : "";
                literals += given_[i] ? literals_[i] : std::string_view{};
            }
        }
        literals.erase(literals.find_last_not_of(',') + 1);
        const CurveReading reading = readCurveLiterals(literals, run_.screen->defaultAspect);
        const std::optional<Curve>& curve = reading.curve;
        if (!curve) {
            return refusalProblem(reading.refusal);
        }
        // Without its aspect it draws as its screen's default, on either screen, as BASIC
        // draws it: kept as written.
        if (!curve->start && !curve->end && curve->aspect == 1 && curve->aspectGiven) {
            return std::nullopt;
        }
        const CurvedCircle drawn{shape_.first, shape_.radius(), curve->aspect, curve->start,
                                 curve->end};
        if (shape_.radius() > kLargestRadius) {
            return ReadProblem::CircleRadius;
        }
        if (curve->aspect < kMostNegativeAspect) {
            return ReadProblem::CircleAspect;
        }
        if (!basicDrawsCurvedCircle(drawn)) {
            return ReadProblem::CircleStops;
        }
        if (!record.details().hasRoom()) {
            return form_;
        }
        shape_ = Shape::ellipse(shape_.first, shape_.radius(), shape_.colour,
                                record.addDetail(curveDetail(*curve, literals)));
        return std::nullopt;
    }

private:
    static ReadProblem refusalProblem(CurveRefusal refusal) {
        switch (refusal) {
        case CurveRefusal::Number:
            return ReadProblem::CircleNumber;
        case CurveRefusal::Angle:
            return ReadProblem::CircleAngle;
        case CurveRefusal::Form:
            break;
        }
        return ReadProblem::CircleForm;
    }

    static bool mayStopBefore(const StatementArgument& argument) {
        return argument.omission == Omission::Optional;
    }

    // A colour or an angle may stay empty where another argument follows it: ",,B", ",,4",
    // ",,,,1".
    bool leftEmpty(std::size_t i) {
        const StatementArgument& argument = definition_.arguments[i];
        const bool mayBeEmpty =
            argument.part == ArgumentPart::Colour || argument.part == ArgumentPart::Angle;
        return mayBeEmpty && i + 1 < definition_.argumentCount &&
               c_.peek(definition_.arguments[i + 1].separator.front());
    }

    std::optional<ReadProblem> readArgument(const StatementArgument& argument) {
        switch (argument.part) {
        case ArgumentPart::Point:
            return argument.field == ShapeField::First ? firstPoint() : secondPoint();
        case ArgumentPart::Size:
            return size(shape_.second.x);
        case ArgumentPart::Colour:
            return colour(colourField(argument.field));
        case ArgumentPart::Angle:
        case ArgumentPart::Aspect:
            return literal(argument);
        case ArgumentPart::Word:
            return word();
        }
        return std::nullopt;
    }

    ColourNumber& colourField(ShapeField field) {
        return field == ShapeField::Border ? shape_.border : shape_.colour;
    }

    // What was left out or empty takes its default: a border the statement's colour.
    void defaultTheRest() {
        for (std::size_t i = 0; i < definition_.argumentCount; ++i) {
            const StatementArgument& argument = definition_.arguments[i];
            if (!given_[i] && argument.defaultsToColour) {
                colourField(argument.field) = shape_.colour;
            }
        }
    }

    // "LINE -(x,y)" leaves its first point out: the line starts at the cursor.
    std::optional<ReadProblem> firstPoint() {
        if (definition_.argumentCount > 1 && definition_.arguments[1].separator == "-" &&
            c_.peek('-')) {
            shape_.first = run_.cursor;
            firstLeftOut_ = true;
            return std::nullopt;
        }
        return point(shape_.first);
    }

    // After a first point written out, STEP in the second is relative to the cursor from
    // before the statement in PC-BASIC and to the first point in QuickBASIC's manual: which
    // one the file's author meant cannot be told. After "LINE -" both are the cursor.
    std::optional<ReadProblem> secondPoint() {
        if (!firstLeftOut_ && stepFollows()) {
            return ReadProblem::StepAfterPoint;
        }
        return point(shape_.second);
    }

    bool stepFollows() {
        BasicCursor ahead = c_;
        return isWord(ahead.name(), "STEP");
    }

    // "(x,y)", or "STEP (dx,dy)" from BASIC's graphics cursor.
    std::optional<ReadProblem> point(Point& point) {
        const bool step = stepFollows();
        if (step) {
            c_.name();
        }
        if (!c_.take('(')) {
            return form_;
        }
        Point read;
        if (const auto problem = readSum(c_, run_, form_, read.x)) {
            return problem;
        }
        if (!c_.take(',')) {
            return form_;
        }
        if (const auto problem = readSum(c_, run_, form_, read.y)) {
            return problem;
        }
        if (!c_.take(')')) {
            return form_;
        }
        if (!step) {
            point = read;
            return std::nullopt;
        }
        const std::int64_t x = std::int64_t{run_.cursor.x} + read.x;
        const std::int64_t y = std::int64_t{run_.cursor.y} + read.y;
        if (!fits32(x) || !fits32(y)) {
            return ReadProblem::CoordinateRange;
        }
        point = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        return std::nullopt;
    }

    // BASIC answers a negative radius with "Illegal function call".
    std::optional<ReadProblem> size(std::int32_t& value) {
        if (const auto problem = readSum(c_, run_, form_, value)) {
            return problem;
        }
        return value < 0 ? std::optional(ReadProblem::CircleRadius) : std::nullopt;
    }

    // A tile ("PAINT (x,y),CHR$(1)") or a variable is no colour.
    std::optional<ReadProblem> colour(ColourNumber& colour) {
        // BASIC takes -0 for 0, and so does the quick path; any other minus is out of range.
        const bool negative = c_.take('-');
        std::uint64_t number = 0;
        if (!c_.atDigit()) {
            return negative ? ReadProblem::ColourRange : form_;
        }
        if (!c_.digits(kLargestColourNumber, number) || (negative && number != 0)) {
            return ReadProblem::ColourRange;
        }
        colour = drawnColour(number);
        return std::nullopt;
    }

    // Its value is told once every argument is read (curve).
    std::optional<ReadProblem> literal(const StatementArgument& argument) {
        const std::size_t i = static_cast<std::size_t>(&argument - definition_.arguments.data());
        literals_[i] = c_.literal();
        return literals_[i].empty() ? std::optional(notALiteral()) : std::nullopt;
    }

    // A name where a number goes is a variable, as in a coordinate; a string is no number.
    ReadProblem notALiteral() const {
        BasicCursor ahead = c_;
        if (ahead.peek('"')) {
            return ReadProblem::CircleNumber;
        }
        const std::string_view name = ahead.name();
        return !name.empty() && isLetter(name[0]) ? ReadProblem::OtherVariable : form_;
    }

    // A line style instead of the word, or nothing after the comma, is a form not drawn here.
    std::optional<ReadProblem> word() {
        const std::string_view name = c_.name();
        for (std::size_t v = 0; v < definition_.variantCount; ++v) {
            const StatementVariant& variant = definition_.variants[v];
            if (!variant.word.empty() && isWord(name, variant.word)) {
                shape_.kind = variant.kind;
                return std::nullopt;
            }
        }
        return form_;
    }

    BasicCursor& c_;
    const StatementDefinition& definition_;
    const ProgramRun& run_;
    const ReadProblem form_;
    Shape shape_;
    bool firstLeftOut_ = false;
    std::array<bool, kMostArguments> given_{};
    std::array<std::string_view, kMostArguments> literals_{};
};

// A number of a written statement into its place in the shape, if it is one the canvas draws.
template <NumberSource Source>
bool takeNumber(std::int64_t number, std::int64_t x, std::int64_t y, Shape& shape) {
    if constexpr (Source == NumberSource::FirstX || Source == NumberSource::SecondX) {
        auto& coordinate = Source == NumberSource::FirstX ? shape.first.x : shape.second.x;
        coordinate = static_cast<std::int32_t>(number + x);
        return fits32(number + x);
    } else if constexpr (Source == NumberSource::FirstY || Source == NumberSource::SecondY) {
        auto& coordinate = Source == NumberSource::FirstY ? shape.first.y : shape.second.y;
        coordinate = static_cast<std::int32_t>(number + y);
        return fits32(number + y);
    } else if constexpr (Source == NumberSource::Radius) {
        shape.second.x = static_cast<std::int32_t>(number);
        return number >= 0 && fits32(number);
    } else {
        (Source == NumberSource::Colour ? shape.colour : shape.border) =
            static_cast<ColourNumber>(number);
        return isColour(number);
    }
}

template <class Form>
bool readWritten(std::string_view text, std::int64_t x, std::int64_t y, Shape& shape) {
    StatementNumbers<Form::numbers> numbers;
    if (!matchStatement<Form::shape>(text, numbers)) {
        return false;
    }
    Shape read;
    read.kind = Form::kind;
    const bool drawn = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (takeNumber<Form::sources[I]>(numbers[I], x, y, read) && ...);
    }(std::make_index_sequence<Form::numbers>());
    if (drawn) {
        shape = read;
    }
    return drawn;
}

} // namespace

RecordedStatement openedStatement(const Shape& shape) {
    const bool endsAtSecondPoint = shape.kind == ShapeKind::Line ||
                                   shape.kind == ShapeKind::Box ||
                                   shape.kind == ShapeKind::FilledBox;
    return RecordedStatement::of(shape, endsAtSecondPoint ? MovesAnchor : 0);
}

const StatementDefinition* drawingStatementNamed(std::string_view name) {
    for (const StatementDefinition* definition : kStatementDefinitions) {
        if (isWord(name, definition->keyword)) {
            return definition;
        }
    }
    return nullptr;
}

std::optional<ReadProblem> readDrawingStatement(BasicCursor& c,
                                                const StatementDefinition& definition,
                                                ProgramRun& run, ColourNumber colourLeftOut) {
    if (run.screen == nullptr) {
        return ReadProblem::LineBeforeScreen;
    }
    ArgumentReader arguments(c, definition, run, colourLeftOut);
    if (const auto problem = arguments.read()) {
        return problem;
    }
    if (arguments.shape().kind == ShapeKind::Circle) {
        if (const auto problem = arguments.curve(run.record)) {
            return problem;
        }
    }
    run.add(openedStatement(arguments.shape()));
    return std::nullopt;
}

std::optional<ReadProblem> readSum(BasicCursor& c, const ProgramRun& run, ReadProblem form,
                                   std::int32_t& value) {
    std::int64_t total = 0;
    do {
        std::int64_t sign = 1;
        while (c.peek('+') || c.peek('-')) {
            sign = c.take('-') ? -sign : (c.take('+'), sign);
        }
        std::int64_t term = 0;
        if (c.atDigit()) {
            std::uint64_t number = 0;
            if (!c.digits(kLargestSum, number)) {
                return ReadProblem::CoordinateRange;
            }
            term = static_cast<std::int64_t>(number);
        } else {
            const std::string_view name = c.name();
            if (!isWord(name, "X") && !isWord(name, "Y")) {
                // A name of BASIC's is a variable (or a function), whose value the file does
                // not give here; anything else is a form not read.
                return !name.empty() && isLetter(name[0]) ? ReadProblem::OtherVariable : form;
            }
            term = isWord(name, "X") ? run.x : run.y;
        }
        total += sign * term;
        if (total > kLargestSum || total < -kLargestSum) {
            return ReadProblem::CoordinateRange;
        }
    } while (c.peek('+') || c.peek('-'));
    if (!fits32(total)) {
        return ReadProblem::CoordinateRange;
    }
    value = static_cast<std::int32_t>(total);
    return std::nullopt;
}

bool readWrittenStatement(std::string_view text, std::int64_t x, std::int64_t y,
                          RecordedStatement& statement) {
    Shape shape;
    const bool read = withEveryWrittenForm([&](auto... forms) {
        return (readWritten<decltype(forms)>(text, x, y, shape) || ...);
    });
    if (read) {
        statement = openedStatement(shape);
    }
    return read;
}

} // namespace drawing
