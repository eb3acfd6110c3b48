#pragma once

#include "drawing/document/editor.h"

#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

namespace drawing {

// One thing a user does to the editor, as a value, so that a test's gestures are data: a
// pointer movement, a button press, every button going up where the pointer is, a tool, a
// swatch, New, Esc, Undo, or the fill's border chosen in the Edit menu.
struct Move {
    Point at;
    int buttons = 0;
    int modifiers = 0;
};
struct Press {
    Point at;
    int button = LeftButton;
    int modifiers = 0;
};
struct Release {};
struct Choose {
    Tool tool;
};
struct PickSwatch {
    int index;
};
struct NewDrawing {};
struct Escape {};
struct Undo {};
struct ChooseBorder {
    std::optional<ColourNumber> border;
};
using Step =
    std::variant<Move, Press, Release, Choose, PickSwatch, NewDrawing, Escape, Undo, ChooseBorder>;
using Steps = std::vector<Step>;

inline Steps concat(std::initializer_list<Steps> parts) {
    Steps steps;
    for (const Steps& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

// Does the steps to `editor`, one after another, as the window would.
inline void play(Editor& editor, const Steps& steps) {
    struct Player {
        Editor& editor;
        void operator()(const Move& m) { editor.pointerMoved({m.buttons, m.modifiers, m.at}); }
        void operator()(const Press& p) { editor.pointerPressed({p.button, p.modifiers, p.at}); }
        void operator()(const Release&) { editor.pointerReleased({0, 0, editor.pen().pointer()}); }
        void operator()(const Choose& c) { editor.selectTool(c.tool); }
        void operator()(const PickSwatch& s) { editor.selectSwatch(s.index); }
        void operator()(const NewDrawing&) { editor.newDrawing(); }
        void operator()(const Escape&) { editor.cancel(); }
        void operator()(const Undo&) { editor.undo(); }
        void operator()(const ChooseBorder& b) { editor.setFillBorder(b.border); }
    };
    for (const Step& step : steps) {
        std::visit(Player{editor}, step);
    }
}

} // namespace drawing
