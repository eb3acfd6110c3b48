#pragma once

#include "program_format.h"

#include "drawing/record/statement_record.h"

#include <cstdint>

namespace drawing {

// What a program being read has done so far, as BASIC would run it.
struct ProgramRun {
    // The screen its SCREEN set, once set.
    const TargetScreen* screen = nullptr;
    std::int64_t x = 0;
    std::int64_t y = 0;
    StatementRecord record;
    // BASIC's graphics cursor and the colour DRAW draws in, as the last statement left them.
    Point cursor;
    ColourNumber colour = 15;
    // The last statement read was a PSet, still the record's last.
    bool lastWasPoint = false;
    bool drew = false;

    // Where BASIC's graphics cursor stands after a statement, and the colour DRAW then draws in.
    void add(const RecordedStatement& statement) {
        record.append(statement);
        if (statement.isComment()) {
            // BASIC skips it: the cursor and the colour stay. A PSet before it stays a point
            // of its own, whatever follows (a DRAW from there draws its pixel again anyway).
            lastWasPoint = false;
            return;
        }
        cursor = statement.endPoint();
        colour = statement.colour;
        lastWasPoint = statement.kind == ShapeKind::Point;
    }
};

} // namespace drawing
