/*
 * Works out at compile time the fixed text of a statement variant and the shape fields whose
 * values fill its gaps. fixedTextOf lays the arguments out in one buffer and notes each number's
 * offset; shapeOf cuts that buffer into views, while sourcesOf walks the same arguments to name
 * the fields. WrittenForm keeps the results as static constants, and its text and sources must
 * agree in count and order. kWrittenForms lists the definition and variant pairs, through which a
 * form is picked by shape kind or visited with the others.
 */
#pragma once

#include "statement_definition.h"

#include "drawing/record/shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace drawing {

// A statement as Save writes it: fixed text before each of its numbers, and after the last
// one. The text comes from the statement's definition (statement_definition.h); Save and the
// pane write it, the limits count its tokens, and the reader's quick path matches it.
template <std::size_t Numbers> struct StatementShape {
    // Entry i is the text between number i - 1 and number i; the views own nothing and need the
    // buffer they were cut from.
    std::array<std::string_view, Numbers> before;
    std::string_view after = {};
};
template <std::size_t Numbers> using StatementNumbers = std::array<std::int64_t, Numbers>;

// Where a number of a written statement comes from in its Shape, in writing order.
enum class NumberSource : std::uint8_t { FirstX, FirstY, SecondX, SecondY, Radius, Colour, Border };

namespace detail {

// Not checked as text is added: WrittenForm builds the text in a constant expression, where a
// write past the array's end stops the build.
inline constexpr std::size_t kMostFixedText = 64;
// Doubled because a point argument writes two numbers.
inline constexpr std::size_t kMostNumbers = 2 * kMostArguments;

// A written statement's fixed text in one piece, and where each number stands in it.
struct FixedText {
    std::array<char, kMostFixedText> text{};
    std::size_t length = 0;
    std::array<std::size_t, kMostNumbers> numberAt{};
    std::size_t numbers = 0;

    constexpr void add(std::string_view piece) {
        for (const char c : piece) {
            text[length++] = c;
        }
    }
    // Adds no character: a number's place is the length so far, where the next piece of text also
    // starts.
    constexpr void number() { numberAt[numbers++] = length; }
};

// Every point is written relative to the program's X and Y: "(100+X,200+Y)".
inline constexpr std::string_view kPointOpen = "(";
inline constexpr std::string_view kPointX = "+X,";
inline constexpr std::string_view kPointY = "+Y)";
inline constexpr std::string_view kAfterKeyword = " ";

// `curved`: only up to the literals an ellipse keeps, which follow from its detail.
constexpr FixedText fixedTextOf(const StatementDefinition& definition,
                                const StatementVariant& variant, bool curved = false) {
    FixedText fixed;
    fixed.add(definition.keyword);
    fixed.add(kAfterKeyword);
    for (std::size_t i = 0; i < definition.argumentCount; ++i) {
        const StatementArgument& argument = definition.arguments[i];
        // Stopping here leaves out this argument's separator too, and whatever arguments follow
        // it.
        if (curved && argument.field == ShapeField::Curve) {
            break;
        }
        if (argument.part == ArgumentPart::Word) {
            // A variant without a word drops the separator as well, so words are dealt with before
            // the common separator below.
            if (!variant.word.empty()) {
                fixed.add(argument.separator);
                fixed.add(variant.word);
            }
            continue;
        }
        fixed.add(argument.separator);
        switch (argument.part) {
        case ArgumentPart::Point:
            fixed.add(kPointOpen);
            fixed.number();
            fixed.add(kPointX);
            fixed.number();
            fixed.add(kPointY);
            break;
        case ArgumentPart::Size:
        case ArgumentPart::Colour:
            fixed.number();
            break;
        case ArgumentPart::Aspect:
            fixed.add("1");
            break;
        // An angle leaves just its separator, added above; a word never gets this far.
        case ArgumentPart::Angle:
        case ArgumentPart::Word:
            break;
        }
    }
    return fixed;
}

// With keyword K, a point without a separator and a colour after a comma, the text is "K (+X,+Y),"
// and the offsets are 3, 6 and 10, so `before` becomes "K (", "+X," and "+Y)," and `after` is
// empty. `fixed` must outlive the result, whose views point into it.
template <std::size_t Numbers> constexpr StatementShape<Numbers> shapeOf(const FixedText& fixed) {
    StatementShape<Numbers> shape;
    std::size_t from = 0;
    for (std::size_t i = 0; i < Numbers; ++i) {
        shape.before[i] = std::string_view(fixed.text.data() + from, fixed.numberAt[i] - from);
        from = fixed.numberAt[i];
    }
    shape.after = std::string_view(fixed.text.data() + from, fixed.length - from);
    return shape;
}

// Goes by each argument's field where fixedTextOf goes by its part: if the two disagreed in a
// definition, numbers would land in the wrong gaps. A First followed by a Colour gives FirstX,
// FirstY, Colour.
template <std::size_t Numbers>
constexpr std::array<NumberSource, Numbers> sourcesOf(const StatementDefinition& definition) {
    std::array<NumberSource, Numbers> sources{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < definition.argumentCount; ++i) {
        switch (definition.arguments[i].field) {
        case ShapeField::First:
            sources[at++] = NumberSource::FirstX;
            sources[at++] = NumberSource::FirstY;
            break;
        case ShapeField::Second:
            sources[at++] = NumberSource::SecondX;
            sources[at++] = NumberSource::SecondY;
            break;
        case ShapeField::Radius:
            sources[at++] = NumberSource::Radius;
            break;
        case ShapeField::Colour:
            sources[at++] = NumberSource::Colour;
            break;
        case ShapeField::Border:
            sources[at++] = NumberSource::Border;
            break;
        case ShapeField::None:
        case ShapeField::Curve:
            break;
        }
    }
    return sources;
}

template <NumberSource Source> constexpr std::int64_t numberFrom(const Shape& shape) {
    if constexpr (Source == NumberSource::FirstX) {
        return shape.first.x;
    } else if constexpr (Source == NumberSource::FirstY) {
        return shape.first.y;
    } else if constexpr (Source == NumberSource::SecondX) {
        return shape.second.x;
    } else if constexpr (Source == NumberSource::SecondY) {
        return shape.second.y;
    } else if constexpr (Source == NumberSource::Radius) {
        return shape.radius();
    } else if constexpr (Source == NumberSource::Colour) {
        return shape.colour;
    } else {
        return shape.border;
    }
}

} // namespace detail

// The statement text of one variant of one definition (kStatementDefinitions' indices).
// `Curved`: an ellipse's, up to the literals it keeps (writeCurvedCircleStatement).
template <std::size_t Definition, std::size_t Variant, bool Curved = false> struct WrittenForm {
    static constexpr const StatementDefinition& definition = *kStatementDefinitions[Definition];
    static constexpr ShapeKind kind = Curved ? ShapeKind::Ellipse : definition.variants[Variant].kind;
    static constexpr std::size_t numbers = numberCountOf(definition);
    // A static constant because `shape` holds views into it, and a constant may point only into
    // static storage.
    static constexpr detail::FixedText fixed =
        detail::fixedTextOf(definition, definition.variants[Variant], Curved);
    static constexpr StatementShape<numbers> shape = detail::shapeOf<numbers>(fixed);
    static constexpr std::array<NumberSource, numbers> sources =
        detail::sourcesOf<numbers>(definition);
    // The count comes from the definition alone, curved or not, so cutting at the curve argument
    // must not lose a number.
    static_assert(fixed.numbers == numbers);

    static constexpr StatementNumbers<numbers> numbersIn(const Shape& statement) {
        // Expands to one numberFrom call per source, so entry i is the number that follows
        // shape.before[i].
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return StatementNumbers<numbers>{detail::numberFrom<sources[I]>(statement)...};
        }(std::make_index_sequence<numbers>());
    }
};

namespace detail {
struct FormIndex {
    std::size_t definition;
    std::size_t variant;
};
inline constexpr std::size_t kWrittenFormCount = [] {
    std::size_t count = 0;
    for (const StatementDefinition* definition : kStatementDefinitions) {
        count += definition->variantCount;
    }
    return count;
}();
// Definitions of 2 and 3 variants would give {0,0}, {0,1}, {1,0}, {1,1}, {1,2}. The position here
// is WrittenFormAt's index, so reordering the definitions renumbers the forms.
inline constexpr std::array<FormIndex, kWrittenFormCount> kWrittenForms = [] {
    std::array<FormIndex, kWrittenFormCount> forms{};
    std::size_t at = 0;
    for (std::size_t d = 0; d < kStatementDefinitions.size(); ++d) {
        for (std::size_t v = 0; v < kStatementDefinitions[d]->variantCount; ++v) {
            forms[at++] = {d, v};
        }
    }
    return forms;
}();
// Gives the first form of that kind, or kWrittenFormCount, one past the end, when no variant has
// it.
constexpr std::size_t writtenFormOf(ShapeKind kind) {
    for (std::size_t i = 0; i < kWrittenFormCount; ++i) {
        const FormIndex form = kWrittenForms[i];
        if (kStatementDefinitions[form.definition]->variants[form.variant].kind == kind) {
            return i;
        }
    }
    return kWrittenFormCount;
}
} // namespace detail

// Every shape's statement text, in kStatementDefinitions' order, a variant after another.
template <std::size_t I>
using WrittenFormAt =
    WrittenForm<detail::kWrittenForms[I].definition, detail::kWrittenForms[I].variant>;
// A kind that no variant has indexes past the end of kWrittenForms, which fails the build.
template <ShapeKind Kind> using WrittenFormOf = WrittenFormAt<detail::writtenFormOf(Kind)>;
using CurvedCircleForm = WrittenForm<detail::kWrittenForms[detail::writtenFormOf(ShapeKind::Circle)].definition, 0, true>;

// Calls `visit(WrittenFormAt<0>{}, WrittenFormAt<1>{}, ...)`: one call over every form.
template <class Visit> constexpr decltype(auto) withEveryWrittenForm(Visit&& visit) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
        return visit(WrittenFormAt<I>{}...);
    }(std::make_index_sequence<detail::kWrittenFormCount>());
}

} // namespace drawing
