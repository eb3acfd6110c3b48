#pragma once

namespace drawing {

// Why a file does not open as a drawing.
enum class ReadProblem {
    NotText,           // control bytes: binary data, not a program's text
    LineTooLong,       // longer than kLongestProgramLine
    UnknownStatement,  // anything but SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW,
                       // COLOR, CLS and END
    ScreenMode,        // a SCREEN other than 12 or 9
    LineBeforeScreen,  // BASIC refuses to draw before a graphics SCREEN (any statement)
    ScreenAfterLine,   // SCREEN clears what was drawn before it (by any statement)
    LineForm,          // LINE with a style, or a colour that is no plain number
    CircleForm,        // CIRCLE with an argument missing, left empty at the end, or one more
                       // than its centre, radius, colour, start, end and aspect
    CircleRadius,      // CIRCLE's radius below 0 or above 32767
    CircleAngle,       // CIRCLE's start or end angle past 2π
    CircleNumber,      // CIRCLE's start, end or aspect that BASIC reads as no number, or one
                       // that overflows
    CircleAspect,      // CIRCLE's aspect below -1: taller than its radius
    CircleStops,       // a small pie whose radius line BASIC stops at
    PaintForm,         // PAINT with a tile, a background, or a colour that is no plain number
    PointForm,         // PSET or PRESET with more than a point and a colour
    CoordinateRange,   // a number, or a coordinate once X or Y is added, past 32 bits
    ColourRange,       // a colour above 255, or in DRAW's C above 15
    NumberMissing,     // a line without a number in a numbered program
    NumberUnexpected,  // a numbered line in a program without numbers
    NumberNotRising,   // a line number not above the one before it
    NoScreen,          // nothing in the file sets a graphics screen
    DrawForm,          // DRAW that would not draw exactly what the canvas shows: anything but
                       // a string of U D L R E F G H, M, B, N, C, A, TA, S and P (X, variables)
    CommentNotAscii,   // a comment with letters past ASCII, which BASIC does not keep
    StepAfterPoint,    // LINE (x,y)-STEP(...): BASICs disagree on what the STEP is relative to
    ColourForm,        // COLOR other than one foreground colour from 1 to 15
    ClearAfterDrawing, // CLS once something is drawn, or CLS with an argument
    TurnOnScreen12,    // DRAW's A or TA on SCREEN 12, whose turns depend on its pixels' shape
    OtherVariable,     // a variable other than X and Y, set or used
    ProgramFlow,       // loops, jumps, conditions and input: no fixed picture
    ScreenSetting,     // VIEW, WINDOW, PALETTE: how the screen shows what is drawn
};

} // namespace drawing
