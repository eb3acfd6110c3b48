#pragma once

#include "drawing/format/figures.h"

#include <optional>
#include <vector>

namespace drawing {

// What the canvas asks of the one figure selected at every paint, its handles and, while one is
// dragged, the statements it would write, kept for the figure last asked about: a text is then
// lettered once for each change of it, never for a paint. Kept by the figure's whole value, so
// that any change to it (undo, a recolour, its settings) asks again.
class FigureMemo {
public:
    const std::vector<Point>& handles(const Figure& figure, const lettering::Lettering* letters) {
        if (handlesOf_ != figure) {
            handles_ = figureHandles(figure, letters);
            handlesOf_ = figure;
        }
        return handles_;
    }
    const std::vector<Shape>& statements(const Figure& figure,
                                         const lettering::Lettering* letters) {
        if (statementsOf_ != figure) {
            statements_ = figureStatements(figure, letters);
            statementsOf_ = figure;
        }
        return statements_;
    }
    // The faces changed.
    void forget() { *this = {}; }

private:
    std::optional<Figure> handlesOf_;
    std::vector<Point> handles_;
    std::optional<Figure> statementsOf_;
    std::vector<Shape> statements_;
};

} // namespace drawing
