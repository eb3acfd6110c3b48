#pragma once

// Programs with DRAW strings made from the fuzzer's bytes, and a plain account of what BASIC
// draws for them, written from DRAW's description rather than from the reader: a cursor and a
// colour that every statement leaves behind, one letter a command, and the moves that draw
// kept as shapes. Some commands are ones the reader must refuse (angles, scale, paint,
// substrings, variables, colours past 15, numbers and cursors past BASIC's integers): the
// account then says on which line and why.
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"
#include "drawing/record/shape.h"

#include "plain_raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plain_draw {

// The fuzzer's bytes, one at a time; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool left() const { return at_ < size_; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0U; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Refusal {
    std::uint64_t line = 0;
    drawing::ReadProblem problem = drawing::ReadProblem::DrawForm;
};

// The program's text and what it draws, or the refusal it must meet.
struct Program {
    std::string text;
    drawing::Target target = drawing::Target::QBasicScreen12;
    bool numbered = false;
    std::vector<drawing::Shape> drawn;
    // Whether a DRAW statement is among them: the file is then in the compact form.
    bool drew = false;
    // The comment lines, as written after their numbers: they draw nothing and are kept.
    std::vector<std::string> comments;
    std::optional<Refusal> refusal;
};

class ProgramMaker {
public:
    explicit ProgramMaker(Bytes& bytes) : bytes_(bytes) {}

    Program make() {
        const unsigned setup = bytes_.next();
        program_.target =
            (setup & 1U) != 0 ? drawing::Target::GwBasicScreen9 : drawing::Target::QBasicScreen12;
        program_.numbered = (setup & 2U) != 0;
        lineEnd_ = (setup & 4U) != 0 ? "\n" : "\r\n";
        cursorX_ = 320;
        cursorY_ = program_.target == drawing::Target::GwBasicScreen9 ? 175 : 240;
        colour_ = 15;
        addLine(program_.target == drawing::Target::GwBasicScreen9 ? "SCREEN 9" : "Screen 12");
        while (bytes_.left() && !program_.refusal) {
            addStatement();
        }
        return program_;
    }

private:
    static constexpr std::int64_t kLargest = 32'767;
    static constexpr std::int64_t kSmallest = -32'768;

    void addLine(const std::string& statement) {
        ++lines_;
        if (program_.numbered) {
            program_.text += std::to_string(lines_ * 10) + " ";
        }
        program_.text += statement + lineEnd_;
    }

    void refuse(drawing::ReadProblem problem) {
        if (!program_.refusal) {
            program_.refusal = Refusal{lines_ + 1, problem};
        }
    }

    std::int32_t coordinate() { return static_cast<std::int32_t>(bytes_.next() * 3 % 700); }
    std::int32_t colour() { return static_cast<std::int32_t>(bytes_.next() % 16); }

    static std::string pointText(std::int32_t x, std::int32_t y) {
        return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }

    void addStatement() {
        switch (bytes_.next() % 8) {
        case 7:
            addEllipse();
            break;
        case 3:
            addComment();
            break;
        case 0: {
            const std::int32_t x = coordinate(), y = coordinate(), c = colour();
            keep(drawing::Shape::point({x, y}, static_cast<drawing::ColourNumber>(c)), x, y);
            addLine("PSet " + pointText(x, y) + "," + std::to_string(c));
            break;
        }
        case 1: {
            const std::int32_t x1 = coordinate(), y1 = coordinate(), x2 = coordinate(),
                               y2 = coordinate(), c = colour();
            keep(drawing::Shape::line({x1, y1}, {x2, y2}, static_cast<drawing::ColourNumber>(c)),
                 x2, y2);
            addLine("Line " + pointText(x1, y1) + "-" + pointText(x2, y2) + "," +
                    std::to_string(c));
            break;
        }
        case 2: {
            const std::int32_t x = coordinate(), y = coordinate(), c = colour();
            const std::int32_t r = static_cast<std::int32_t>(bytes_.next() % 40);
            keep(drawing::Shape::circle({x, y}, r, static_cast<drawing::ColourNumber>(c)), x, y);
            addLine("Circle " + pointText(x, y) + "," + std::to_string(r) + "," +
                    std::to_string(c) + ",,,1");
            break;
        }
        default:
            addDraw();
        }
    }

    // An ellipse, its aspect one of these literals with the value BASIC stores for it, or left
    // out: SCREEN 9's own ellipse, a circle on SCREEN 12. Drawn as the points of its walk.
    void addEllipse() {
        struct Aspect {
            const char* literal;
            double value;
        };
        static constexpr std::array<Aspect, 7> kAspects{{{".5", 0.5},
                                                         {"2", 2},
                                                         {".068", 0.06799999624490738},
                                                         {"1.088", 1.087999939918518},
                                                         {"0.333", 0.3330000042915344},
                                                         {"10", 10},
                                                         {"", 1400.0 / 1920.0}}};
        const Aspect aspect = kAspects[bytes_.next() % kAspects.size()];
        const std::int32_t x = coordinate(), y = coordinate(), c = colour();
        const std::int64_t r = bytes_.next() % 60;
        const bool omitted = *aspect.literal == '\0';
        addLine(std::string(bytes_.next() % 2 == 0 ? "Circle " : "CIRCLE ") + pointText(x, y) +
                "," + std::to_string(r) + "," + std::to_string(c) +
                (omitted ? "" : std::string(",,,") + aspect.literal));
        const auto colourNumber = static_cast<drawing::ColourNumber>(c);
        if (omitted && program_.target == drawing::Target::QBasicScreen12) {
            keep(drawing::Shape::circle({x, y}, static_cast<std::int32_t>(r), colourNumber), x, y);
            return;
        }
        // The aspect shortens the vertical radius, or above 1 the horizontal one, rounded half
        // to even from the radius as given.
        const double rd = static_cast<double>(r);
        const std::int64_t rx =
            aspect.value > 1 ? static_cast<std::int64_t>(std::nearbyint(rd / aspect.value)) : r;
        const std::int64_t ry =
            aspect.value > 1 ? r : static_cast<std::int64_t>(std::nearbyint(rd * aspect.value));
        plain::walkEllipse({x, y}, rx, ry, [&](std::int64_t px, std::int64_t py) {
            program_.drawn.push_back(drawing::Shape::point(
                {static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)}, colourNumber));
        });
        // BASIC's cursor ends at the centre; DRAW draws in its colour next.
        cursorX_ = x;
        cursorY_ = y;
        colour_ = colourNumber;
    }

    // A comment in one of its forms, of any printable ASCII (":" and quotes too); a byte past
    // ASCII is refused. It moves neither the cursor nor DRAW's colour.
    void addComment() {
        static constexpr std::array<std::string_view, 4> kForms{"'", "REM", "rem", "Rem"};
        std::string text(kForms[bytes_.next() % kForms.size()]);
        const unsigned length = bytes_.next() % 12;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned byte = bytes_.next();
            if (byte == 0xff) {
                text += "\xd0\x9a";
                refuse(drawing::ReadProblem::CommentNotAscii);
            } else {
                text += static_cast<char>(' ' + byte % ('~' - ' ' + 1));
            }
        }
        // "REMARK", "REM1" and "REM." are no comments: the word goes on past REM.
        const char next = text.size() > 3 ? text[3] : ' ';
        if (text[0] != '\'' && (std::isalnum(static_cast<unsigned char>(next)) || next == '.')) {
            text.insert(3, " ");
        }
        program_.comments.push_back(text);
        addLine(text);
    }

    // Every statement leaves the cursor at a point of its own and DRAW's colour at its colour.
    void keep(const drawing::Shape& shape, std::int32_t x, std::int32_t y) {
        program_.drawn.push_back(shape);
        cursorX_ = x;
        cursorY_ = y;
        colour_ = shape.colour;
    }

    void addDraw() {
        program_.drew = true;
        std::string commands;
        const unsigned count = 1 + bytes_.next() % 12;
        for (unsigned i = 0; i < count && !program_.refusal; ++i) {
            commands += command();
            commands += separator();
        }
        addLine(std::string(bytes_.next() % 2 == 0 ? "Draw" : "DRAW") + " \"" + commands + "\"");
    }

    std::string separator() {
        switch (bytes_.next() % 4) {
        case 0:
            return " ";
        case 1:
            return ";";
        default:
            return "";
        }
    }

    // A letter in either case, as BASIC takes it.
    std::string letter(char upper) {
        return std::string(1, bytes_.next() % 2 == 0 ? upper : static_cast<char>(upper + 32));
    }

    // A count or coordinate: mostly small, now and then at or past BASIC's integers.
    std::int64_t number(unsigned small) {
        const unsigned kind = bytes_.next();
        if (kind % 16 == 0) {
            return kind % 32 == 0 ? kLargest : kLargest + 1;
        }
        return bytes_.next() % small;
    }

    // Each part takes its bytes in the order written, whatever the compiler: the prefixes
    // before the move they change.
    std::string command() {
        const unsigned choice = bytes_.next() % 20;
        if (choice < 13) {
            std::string text = prefixes();
            text += choice < 8 ? direction(choice) : choice < 11 ? relativeMove() : absoluteMove();
            return text;
        }
        if (choice < 16) {
            return colourCommand();
        }
        return refusedCommand(choice);
    }

    std::string prefixes() {
        const unsigned which = bytes_.next() % 6;
        blank_ = which == 1 || which == 3;
        back_ = which == 2 || which == 3;
        return which == 1 ? letter('B') : which == 2 ? letter('N') : which == 3 ? "BN" : "";
    }

    std::string direction(unsigned choice) {
        static constexpr char kLetters[] = "UDLREFGH";
        static constexpr int kDx[] = {0, 0, -1, 1, 1, 1, -1, -1};
        static constexpr int kDy[] = {-1, 1, 0, 0, -1, 1, 1, -1};
        std::string text = letter(kLetters[choice]);
        std::int64_t steps = 1;
        if (bytes_.next() % 3 != 0) {
            steps = number(40);
            text += (bytes_.next() % 3 == 0 ? " " : "") + std::to_string(steps);
        }
        if (steps > kLargest) {
            refuse(drawing::ReadProblem::CoordinateRange);
            return text;
        }
        moveTo(cursorX_ + kDx[choice] * steps, cursorY_ + kDy[choice] * steps);
        return text;
    }

    std::string signedNumber(std::int64_t value) {
        return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value);
    }

    std::int64_t signedOffset() {
        const std::int64_t magnitude = number(65);
        return bytes_.next() % 2 == 0 ? magnitude : -magnitude;
    }

    std::string relativeMove() {
        const std::int64_t dx = signedOffset(), dy = signedOffset();
        // A sign on the first number makes the move relative; the second's sign is its own.
        std::string text = letter('M');
        text += signedNumber(dx) + "," +
                (dy < 0 || bytes_.next() % 2 == 0 ? signedNumber(dy) : std::to_string(dy));
        if (std::max(dx, -dx) > kLargest || std::max(dy, -dy) > kLargest) {
            refuse(drawing::ReadProblem::CoordinateRange);
            return text;
        }
        moveTo(cursorX_ + dx, cursorY_ + dy);
        return text;
    }

    std::string absoluteMove() {
        const std::int64_t x = number(700), y = number(500);
        const std::string text = letter('M') + std::to_string(x) + "," + std::to_string(y);
        if (x > kLargest || y > kLargest) {
            refuse(drawing::ReadProblem::CoordinateRange);
            return text;
        }
        moveTo(x, y);
        return text;
    }

    void moveTo(std::int64_t x, std::int64_t y) {
        if (x < kSmallest || x > kLargest || y < kSmallest || y > kLargest) {
            refuse(drawing::ReadProblem::CoordinateRange);
            return;
        }
        const drawing::Point from{cursorX_, cursorY_};
        const drawing::Point to{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        if (!blank_) {
            program_.drawn.push_back(drawing::Shape::line(from, to, colour_));
        }
        if (!back_) {
            cursorX_ = to.x;
            cursorY_ = to.y;
        }
        blank_ = back_ = false;
    }

    std::string colourCommand() {
        const unsigned which = bytes_.next() % 8;
        const std::int64_t c = which == 0 ? 16 + bytes_.next() % 5 : bytes_.next() % 16;
        std::string text = letter('C') + std::to_string(c);
        if (which == 1) {
            // A colour is no move: B or N before it is a form BASIC does not draw with.
            refuse(drawing::ReadProblem::DrawForm);
            return "B" + text;
        }
        if (c > 15) {
            refuse(drawing::ReadProblem::ColourRange);
            return text;
        }
        colour_ = static_cast<drawing::ColourNumber>(c);
        return text;
    }

    // What the canvas cannot draw as BASIC would: turned, scaled, filled, run from a variable.
    std::string refusedCommand(unsigned choice) {
        static const std::string kRefused[] = {"A1",     "TA30", "S8", "P4,14", "XA$;", "U=K;",
                                               "M=A;,5", "Q",    "M5", "M+3,",  "U-5"};
        const std::string& text = kRefused[(choice * 7 + bytes_.next()) % std::size(kRefused)];
        refuse(drawing::ReadProblem::DrawForm);
        return text;
    }

    Bytes& bytes_;
    Program program_;
    std::string lineEnd_;
    std::uint64_t lines_ = 0;
    std::int32_t cursorX_ = 0;
    std::int32_t cursorY_ = 0;
    drawing::ColourNumber colour_ = 15;
    bool blank_ = false;
    bool back_ = false;
};

} // namespace plain_draw
