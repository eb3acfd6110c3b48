#pragma once

// Programs with DRAW strings made from the fuzzer's bytes, and a plain account of what BASIC
// draws for them, written from DRAW's description rather than from the reader: a cursor and a
// colour that every statement leaves behind, one letter a command, and the moves that draw
// kept as shapes. The statements around them come in the spellings people write: STEP,
// LINE from the cursor, colours left out under COLOR, PRESET, CLS, several on a line. Some
// are ones the reader must refuse (substrings, variables, colours past 255, numbers and
// cursors past BASIC's integers, turns on SCREEN 12, STEP after LINE's first point, COLOR 0,
// CLS after drawing): the account then says on which line and why.
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"
#include "drawing/record/shape.h"

#include "plain_raster.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
    // The comment lines, as written after their numbers: they draw nothing and are kept, those
    // above SCREEN above the header, those after the closing END after End, the others among
    // the statements.
    std::vector<std::string> above;
    std::vector<std::string> comments;
    std::vector<std::string> afterEnd;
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
        screenHeight_ = program_.target == drawing::Target::GwBasicScreen9 ? 350 : 480;
        clearScreen();
        keptIn_ = &program_.above;
        for (unsigned titles = (setup >> 3) % 3; titles > 0; --titles) {
            addComment();
        }
        addLine(program_.target == drawing::Target::GwBasicScreen9 ? "SCREEN 9" : "Screen 12");
        keptIn_ = &program_.comments;
        while (bytes_.left() && !program_.refusal) {
            addStatement();
        }
        if ((setup & 32U) != 0) {
            addLine("END");
            keptIn_ = &program_.afterEnd;
            for (unsigned notes = (setup >> 6) % 3; notes > 0; --notes) {
                addComment();
            }
        }
        endLine();
        return program_;
    }

private:
    static constexpr std::int64_t kLargest = 32'767;
    static constexpr std::int64_t kSmallest = -32'768;

    // A statement on a line of its own, or after the one before on its line, past a ":". A
    // refusal names the line being written.
    void addLine(const std::string& statement) {
        endLine();
        line_ = statement;
        endLine();
    }
    void addToLine(const std::string& statement) {
        ++statementsOnLine_;
        if (line_.empty()) {
            line_ = statement;
        } else {
            line_ += (bytes_.next() % 2 == 0 ? ":" : " : ") + statement;
        }
    }
    void endLine() {
        if (line_.empty()) {
            return;
        }
        if (!lineIsComment_ && bytes_.next() % 6 == 0) {
            const std::size_t statementsEnd = line_.size();
            const std::string text = trailingComment();
            keepTrailing(statementsEnd, text);
        }
        lineIsComment_ = false;
        entriesBefore_ = entries();
        statementsOnLine_ = 0;
        ++lines_;
        if (program_.numbered) {
            program_.text += std::to_string(lines_ * 10) + " ";
        }
        program_.text += line_ + lineEnd_;
        line_.clear();
    }
    void refuse(drawing::ReadProblem problem) {
        if (!program_.refusal) {
            program_.refusal = Refusal{lines_ + 1, problem};
        }
    }

    // SCREEN and CLS: the cursor at the screen's centre, DRAW in white, unturned, unscaled.
    void clearScreen() {
        cursorX_ = 320;
        cursorY_ = screenHeight_ / 2;
        colour_ = 15;
        underCursor_ = 0;
        scale_ = 4;
        quarters_ = 0;
        degrees_.reset();
    }
    bool onScreen(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < 640 && y < screenHeight_;
    }

    std::int32_t coordinate() { return static_cast<std::int32_t>(bytes_.next() * 3 % 700); }
    // A colour as a program names it: now and then one past the sixteen, 16 to 255, which BASIC
    // draws as 15.
    std::int32_t colour() {
        const unsigned byte = bytes_.next();
        return static_cast<std::int32_t>(byte % 17 == 16 ? 16 + bytes_.next() % 240 : byte % 16);
    }
    static drawing::ColourNumber drawn(std::int32_t colour) {
        return static_cast<drawing::ColourNumber>(std::min(colour, 15));
    }

    static std::string pointText(std::int32_t x, std::int32_t y) {
        return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }

    // Every statement but a comment may share a line with the one before.
    void addStatement() {
        const unsigned kind = bytes_.next() % 12;
        if (kind == 3) {
            addComment();
            return;
        }
        // Decided first, so that a refusal names the line the statement is on.
        if (bytes_.next() % 4 != 0) {
            endLine();
        }
        addToLine(statement(kind));
    }

    // Each takes its bytes in the order written: the statement's own before where it goes.
    std::string statement(unsigned kind) {
        switch (kind) {
        case 0:
            return point("PSet", colourOrForeground());
        case 1:
            return line();
        case 2:
            return circle();
        case 4:
            return point("PRESET", colourOr(0));
        case 5:
            return colourStatement();
        case 6:
            return clear();
        case 7:
            return paint();
        case 8:
            return ellipse();
        default:
            return draw();
        }
    }

    // A colour named (0 to 255), or none: `left` then.
    struct Colour {
        std::string text;
        drawing::ColourNumber number;
    };
    Colour colourOr(drawing::ColourNumber left) {
        if (bytes_.next() % 3 == 0) {
            return {"", left};
        }
        const std::int32_t c = colour();
        return {"," + std::to_string(c), drawn(c)};
    }
    Colour colourOrForeground() { return colourOr(foreground_); }

    // "(x,y)", or "STEP(dx,dy)" from the cursor.
    std::string placeText(std::int32_t& x, std::int32_t& y) {
        if (bytes_.next() % 3 != 0) {
            x = coordinate();
            y = coordinate();
            return pointText(x, y);
        }
        const std::int32_t dx = coordinate() - 350, dy = coordinate() - 350;
        x = cursorX_ + dx;
        y = cursorY_ + dy;
        return (bytes_.next() % 2 == 0 ? "STEP" : "step ") + pointText(dx, dy);
    }

    std::string point(const std::string& keyword, Colour colour) {
        std::int32_t x = 0, y = 0;
        const std::string place = placeText(x, y);
        keep(drawing::Shape::point({x, y}, colour.number), x, y);
        return keyword + " " + place + colour.text;
    }

    // LINE's first point, or none (from the cursor); the second written out, or after "-" alone
    // with STEP. STEP after a first point is refused: BASICs disagree on it.
    std::string line() {
        const unsigned form = bytes_.next() % 5;
        std::int32_t x1 = cursorX_, y1 = cursorY_;
        std::string text = "Line ";
        if (form != 0) {
            text += placeText(x1, y1);
        }
        std::int32_t x2 = coordinate(), y2 = coordinate();
        if (form == 0 && bytes_.next() % 2 == 0) {
            text += "-STEP" + pointText(x2 - 350, y2 - 350);
            x2 = x1 + x2 - 350;
            y2 = y1 + y2 - 350;
        } else if (form == 4) {
            text += "-STEP" + pointText(x2, y2);
            refuse(drawing::ReadProblem::StepAfterPoint);
        } else {
            text += "-" + pointText(x2, y2);
        }
        const Colour c = colourOrForeground();
        keep(drawing::Shape::line({x1, y1}, {x2, y2}, c.number), x2, y2);
        return text + c.text;
    }

    std::string circle() {
        std::int32_t x = 0, y = 0;
        const std::string place = placeText(x, y);
        const std::int32_t r = static_cast<std::int32_t>(bytes_.next() % 40);
        const Colour c = colourOrForeground();
        keep(drawing::Shape::circle({x, y}, r, c.number), x, y);
        return "Circle " + place + "," + std::to_string(r) + (c.text.empty() ? "," : c.text) +
               ",,,1";
    }

    // A PAINT that starts off the screen, or at the cursor on a pixel of its border's colour,
    // does nothing: the cursor and DRAW's colour stay.
    std::string paint() {
        std::int32_t x = 0, y = 0;
        const std::string place = placeText(x, y);
        const std::int32_t c = colour(), border = colour();
        const auto shape = drawing::Shape::paint({x, y}, drawn(c), drawn(border));
        if (onScreen(x, y) && !startsOnItsBorder(x, y, shape.border)) {
            keep(shape, x, y);
        } else {
            program_.drawn.push_back(shape);
        }
        return "Paint " + place + "," + std::to_string(c) + "," + std::to_string(border);
    }

    // COLOR with a foreground from 1 to 15; 0, or a background, is refused.
    std::string colourStatement() {
        const unsigned form = bytes_.next() % 8;
        const std::int32_t c = 1 + colour() % 15;
        if (form == 0) {
            refuse(drawing::ReadProblem::ColourForm);
            return "COLOR 0";
        }
        if (form == 1) {
            refuse(drawing::ReadProblem::ColourForm);
            return "COLOR " + std::to_string(c) + "," + std::to_string(colour());
        }
        foreground_ = static_cast<drawing::ColourNumber>(c);
        return "COLOR " + std::to_string(c);
    }

    // CLS before anything is drawn; after, it would clear it, and is refused.
    std::string clear() {
        if (!program_.drawn.empty()) {
            refuse(drawing::ReadProblem::ClearAfterDrawing);
        }
        clearScreen();
        return "CLS";
    }

    // An ellipse, its aspect one of these literals with the value BASIC stores for it, or left
    // out: SCREEN 9's own ellipse, a circle on SCREEN 12. Drawn as the points of its walk.
    std::string ellipse() {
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
        const std::string text = std::string(bytes_.next() % 2 == 0 ? "Circle " : "CIRCLE ") +
                                 pointText(x, y) + "," + std::to_string(r) + "," +
                                 std::to_string(c) +
                                 (omitted ? "" : std::string(",,,") + aspect.literal);
        const auto colourNumber = drawn(c);
        if (omitted && program_.target == drawing::Target::QBasicScreen12) {
            keep(drawing::Shape::circle({x, y}, static_cast<std::int32_t>(r), colourNumber), x, y);
            return text;
        }
        // The aspect shortens the vertical radius, or above 1 the horizontal one, rounded half
        // to even from the radius as given.
        const double rd = static_cast<double>(r);
        const std::int64_t rx =
            aspect.value > 1 ? static_cast<std::int64_t>(std::nearbyint(rd / aspect.value)) : r;
        const std::int64_t ry =
            aspect.value > 1 ? r : static_cast<std::int64_t>(std::nearbyint(rd * aspect.value));
        const std::size_t walked = program_.drawn.size();
        plain::walkEllipse({x, y}, rx, ry, [&](std::int64_t px, std::int64_t py) {
            program_.drawn.push_back(drawing::Shape::point(
                {static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)}, colourNumber));
        });
        // The reader keeps the ellipse as one entry.
        pointsOfEllipses_ += program_.drawn.size() - walked;
        ++ellipses_;
        // BASIC's cursor ends at the centre, which the walk need not draw; DRAW draws in its
        // colour next.
        cursorX_ = x;
        cursorY_ = y;
        colour_ = colourNumber;
        underCursor_.reset();
        return text;
    }

    // A comment in one of its forms, of any printable ASCII (":" and quotes too); a byte past
    // ASCII is refused. It moves neither the cursor nor DRAW's colour.
    void addComment() {
        endLine();
        const std::string text = commentText(true);
        keptIn_->push_back(text);
        lineIsComment_ = true;
        addLine(text);
    }

    std::string commentText(bool pastAscii) {
        static constexpr std::array<std::string_view, 4> kForms{"'", "REM", "rem", "Rem"};
        std::string text(kForms[bytes_.next() % kForms.size()]);
        const unsigned length = bytes_.next() % 12;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned byte = bytes_.next();
            if (byte == 0xff && pastAscii) {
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
        return text;
    }

    // A comment after a line's statements, in ASCII: "'" straight after them or past blanks,
    // REM after a ":"; put on the line, it is returned as written.
    std::string trailingComment() {
        const unsigned form = bytes_.next() % 4;
        std::string text = commentText(false);
        if (text[0] != '\'' || form == 3) {
            line_ += (form % 2 == 0 ? ":" : " : ") + text;
        } else {
            line_ += (form == 0 ? "" : " ") + text;
        }
        return text;
    }
    // The entries the reader keeps of what was drawn so far: a shape each, an ellipse one.
    std::size_t entries() const { return program_.drawn.size() - pointsOfEllipses_ + ellipses_; }
    // After a line's one statement that opens as one entry, it is kept with what parts it from the
    // statement, the blanks and colons before it; after any other line, as a comment of its
    // own before the statements, from its "'" or REM on.
    void keepTrailing(std::size_t statementsEnd, const std::string& text) {
        if (statementsOnLine_ != 1 || entries() != entriesBefore_ + 1 ||
            keptIn_ != &program_.comments) {
            keptIn_->push_back(text);
            return;
        }
        std::size_t from = line_.size() - text.size();
        while (from > 0 && (line_[from - 1] == ' ' || line_[from - 1] == ':')) {
            --from;
        }
        keptIn_->push_back(line_.substr(std::min(from, statementsEnd)));
    }

    // Every statement leaves the cursor at a point of its own and DRAW's colour at its colour.
    void keep(const drawing::Shape& shape, std::int32_t x, std::int32_t y) {
        program_.drawn.push_back(shape);
        cursorX_ = x;
        cursorY_ = y;
        colour_ = shape.colour;
        // A circle's cursor is its centre, which it need not draw; the rest draw their point.
        underCursor_ = shape.kind == drawing::ShapeKind::Circle
                           ? std::nullopt
                           : std::optional(shape.colour);
    }

    // Whether a fill from (x, y) starts where the statements so far drew its border's colour.
    bool startsOnItsBorder(std::int32_t x, std::int32_t y, std::int32_t border) const {
        return x == cursorX_ && y == cursorY_ && underCursor_ && *underCursor_ == border;
    }

    std::string draw() {
        program_.drew = true;
        std::string commands;
        const unsigned count = 1 + bytes_.next() % 12;
        for (unsigned i = 0; i < count && !program_.refusal; ++i) {
            commands += command();
            commands += separator();
        }
        return std::string(bytes_.next() % 2 == 0 ? "Draw" : "DRAW") + " \"" + commands + "\"";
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
        const unsigned choice = bytes_.next() % 24;
        if (choice < 13) {
            std::string text = prefixes();
            text += choice < 8 ? direction(choice) : choice < 11 ? relativeMove() : absoluteMove();
            return text;
        }
        if (choice < 16) {
            return colourCommand();
        }
        if (choice < 21) {
            return turnCommand(choice);
        }
        return refusedCommand(choice);
    }

    // S, A, TA and P, now and then with a number BASIC refuses.
    std::string turnCommand(unsigned choice) {
        const bool wrong = bytes_.next() % 8 == 0;
        if (choice == 16) {
            const std::int64_t scale =
                wrong ? (bytes_.next() % 2 == 0 ? 0 : 256) : 1 + bytes_.next() % 16;
            if (wrong) {
                refuse(drawing::ReadProblem::DrawForm);
            }
            scale_ = scale;
            return letter('S') + std::to_string(scale);
        }
        if (choice == 17) {
            return paintCommand(wrong);
        }
        const bool quarter = choice < 19;
        const std::int64_t value = quarter
                                       ? (wrong ? 4 : bytes_.next() % 4)
                                       : (wrong ? 361 : std::int64_t(bytes_.next() % 721) - 360);
        std::string text = quarter ? letter('A') : letter('T') + letter('A');
        text += std::to_string(value);
        // On SCREEN 12 a turn depends on the pixels' shape, which is not known.
        if (program_.target != drawing::Target::GwBasicScreen9) {
            refuse(drawing::ReadProblem::TurnOnScreen12);
        } else if (wrong) {
            refuse(drawing::ReadProblem::DrawForm);
        }
        degrees_.reset();
        quarters_ = 0;
        if (quarter) {
            quarters_ = static_cast<int>(value);
        } else if (value >= 0 && value % 90 == 0 && value < 360) {
            quarters_ = static_cast<int>(value / 90);
        } else {
            degrees_ = static_cast<int>(value);
        }
        return text;
    }

    // P colour,border: BASIC's PAINT from the cursor, which stays.
    std::string paintCommand(bool wrong) {
        const std::int32_t c = colour(), border = wrong ? 256 : colour();
        if (wrong) {
            refuse(drawing::ReadProblem::ColourRange);
        }
        const auto shape = drawing::Shape::paint({cursorX_, cursorY_}, drawn(c), drawn(border));
        program_.drawn.push_back(shape);
        if (onScreen(cursorX_, cursorY_) && !startsOnItsBorder(cursorX_, cursorY_, shape.border)) {
            colour_ = shape.colour;
            underCursor_ = shape.colour;
        }
        return letter('P') + std::to_string(c) + "," + std::to_string(border);
    }

    // A relative move as S and the turn make it: each part scaled toward zero, then turned in
    // whole pixels. SCREEN 9's pixels are 1920/1400 as tall as wide; a quarter turn uses that
    // ratio in single precision, another angle in double, rounding halves to even.
    void turnedMoveBy(std::int64_t dx, std::int64_t dy) {
        const std::int64_t sx = dx * scale_ / 4, sy = dy * scale_ / 4;
        const double shape = 1920.0 / 1400.0;
        const double single = static_cast<float>(shape);
        std::int64_t x = sx, y = sy;
        if (degrees_) {
            const double angle = *degrees_ * 3.14159265358979323846 / 180.0;
            x = static_cast<std::int64_t>(
                std::nearbyint(sx * std::cos(angle) + sy * shape * std::sin(angle)));
            y = static_cast<std::int64_t>(
                std::nearbyint((-sx * std::sin(angle) + sy * shape * std::cos(angle)) / shape));
        } else if (quarters_ == 1 || quarters_ == 3) {
            const int sign = quarters_ == 1 ? 1 : -1;
            x = sign * static_cast<std::int64_t>(std::trunc(sy * single));
            y = -sign * static_cast<std::int64_t>(std::floor(sx / single));
        } else if (quarters_ == 2) {
            x = -sx;
            y = -sy;
        }
        moveTo(cursorX_ + x, cursorY_ + y);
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
        turnedMoveBy(kDx[choice] * steps, kDy[choice] * steps);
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
        turnedMoveBy(dx, dy);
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
        underCursor_ = blank_ ? std::nullopt : std::optional(colour_);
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

    // What the canvas cannot draw as BASIC would: substrings, variables, a number left out.
    std::string refusedCommand(unsigned choice) {
        static const std::string kRefused[] = {"XA$;", "U=K;", "M=A;,5", "Q",   "M5",
                                               "M+3,", "U-5",  "P4",     "BS8", "NP1,2"};
        const std::string& text = kRefused[(choice * 7 + bytes_.next()) % std::size(kRefused)];
        refuse(drawing::ReadProblem::DrawForm);
        return text;
    }

    Bytes& bytes_;
    Program program_;
    std::string lineEnd_;
    // Where the comments written now are kept.
    std::vector<std::string>* keptIn_ = nullptr;
    std::string line_;
    bool lineIsComment_ = false;
    // The entries of the lines before the one being written.
    std::size_t entriesBefore_ = 0;
    std::size_t statementsOnLine_ = 0;
    std::size_t pointsOfEllipses_ = 0;
    std::size_t ellipses_ = 0;
    std::uint64_t lines_ = 0;
    std::int32_t screenHeight_ = 480;
    std::int32_t cursorX_ = 0;
    std::int32_t cursorY_ = 0;
    drawing::ColourNumber colour_ = 15;
    // The colour of the pixel under the cursor, where the statements so far tell it.
    std::optional<drawing::ColourNumber> underCursor_;
    // COLOR's: what statements that name no colour draw in.
    drawing::ColourNumber foreground_ = 15;
    std::int64_t scale_ = 4;
    int quarters_ = 0;
    std::optional<int> degrees_;
    bool blank_ = false;
    bool back_ = false;
};

} // namespace plain_draw
