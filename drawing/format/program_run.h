#pragma once

#include "program_format.h"

#include "drawing/record/statement_record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace drawing {

// How DRAW turns and scales its relative moves: S (1 to 255, 4 draws moves as written), and A's
// quarter turns or TA's angle in degrees. They stay in force across DRAW statements until SCREEN
// or CLS.
struct DrawTurn {
    static constexpr std::int32_t kPlainScale = 4;
    std::int32_t scale = kPlainScale;
    std::int32_t quarters = 0;
    // TA's angle, where it is no quarter turn.
    std::optional<std::int32_t> degrees;
};

// What a program being read has done so far, as BASIC would run it.
struct ProgramRun {
    // What BASIC draws a statement in that names no colour, until COLOR says otherwise.
    static constexpr ColourNumber kForeground = 15;

    // The screen its SCREEN set, once set.
    const TargetScreen* screen = nullptr;
    std::int64_t x = 0;
    std::int64_t y = 0;
    StatementRecord record;
    // BASIC's graphics cursor and the colour DRAW draws in, as the last statement left them.
    Point cursor;
    ColourNumber colour = kForeground;
    // COLOR's: what PSET, LINE, CIRCLE and PAINT draw in when they name no colour.
    ColourNumber foreground = kForeground;
    DrawTurn turn;
    // The colour of the pixel under the cursor, where the statements so far tell it: one that
    // ended by drawing there, a fill that started there, or a screen just cleared.
    std::optional<ColourNumber> underCursor;
    // The last statement read was a PSet, still the record's last.
    bool lastWasPoint = false;
    bool drew = false;
    // An END was read and nothing drawing since: the comments after it wait here, to stand
    // after the program's End unless a drawing statement follows them.
    bool ended = false;
    std::vector<StatementDetails::Id> afterEnd;

    // SCREEN and CLS put the cursor at the screen's centre, DRAW's colour at white and its
    // turn and scale back; SCREEN sets the foreground back too, CLS keeps it.
    void clearScreen() {
        if (screen != nullptr) {
            cursor = {screen->size.width / 2, screen->size.height / 2};
            underCursor = kBackground;
        }
        colour = kForeground;
        turn = {};
    }

    // Whether anything drawing was read yet: comments draw nothing.
    bool hasDrawn() const { return record.size() > record.comments(); }

    // A comment read: above the header before SCREEN, after End once the program ended, else
    // a statement that draws nothing.
    void addComment(StatementDetails::Id id) {
        if (screen == nullptr) {
            record.addAboveHeader(id);
        } else if (ended) {
            afterEnd.push_back(id);
            lastWasPoint = false;
        } else {
            add(RecordedStatement::of(Shape::comment(id)));
        }
    }
    // A statement that draws goes into the record after the comments that waited after an END.
    void append(const RecordedStatement& statement) {
        if (!statement.isComment()) {
            for (const StatementDetails::Id id : afterEnd) {
                record.append(RecordedStatement::of(Shape::comment(id)));
            }
            afterEnd.clear();
            ended = false;
        }
        record.append(statement);
    }
    // The file ended: the comments that still wait stand after its End.
    void finish() {
        for (const StatementDetails::Id id : afterEnd) {
            record.addAfterEnd(id);
        }
        afterEnd.clear();
    }

    // Where BASIC's graphics cursor stands after a statement, and the colour DRAW then draws in.
    void add(const RecordedStatement& statement) {
        append(statement);
        // BASIC skips a comment (one above SCREEN has no screen yet), and a PAINT that starts
        // off the screen does nothing at all: the cursor and the colour stay. A PSet before
        // either stays a point of its own, whatever follows (a DRAW from there draws its
        // pixel again anyway).
        if (statement.isComment() || !statement.movesCursorOn(screen->size)) {
            lastWasPoint = false;
            return;
        }
        // Nor does a fill that starts on a pixel of its border's colour (DRAW's P, or PAINT at
        // the cursor): the colour DRAW draws in stays.
        if (statement.kind == ShapeKind::Paint && statement.from == cursor &&
            underCursor == statement.border) {
            lastWasPoint = false;
            return;
        }
        cursor = statement.endPoint();
        colour = statement.colour;
        lastWasPoint = statement.kind == ShapeKind::Point;
        underCursor = endsOnItsOwnPixel(statement.kind) ? std::optional(statement.colour)
                                                        : std::nullopt;
    }

private:
    static constexpr ColourNumber kBackground = 0;
    // A segment, a box and a point draw their last point; a fill paints where it starts. A
    // circle's cursor is its centre, which it need not draw.
    static bool endsOnItsOwnPixel(ShapeKind kind) {
        return kind == ShapeKind::Line || kind == ShapeKind::Box ||
               kind == ShapeKind::FilledBox || kind == ShapeKind::Point ||
               kind == ShapeKind::Paint;
    }
};

} // namespace drawing
