#pragma once

#include "drawing/record/statement_record.h"

#include <QString>

class CanvasWidget;

// The note after a drawing is opened or brought back, when some of its statements lie past
// what the canvas shows: the view changes nothing by itself, but says how to see what lies on
// BASIC's `screen`, and that what lies past its edges (at negative coordinates, or beyond its
// width or height) neither the canvas nor BASIC shows. Empty when everything is in view.
QString reachNote(const drawing::StatementRecord& record, const CanvasWidget& canvas,
                  const drawing::PixelRect& screen);
