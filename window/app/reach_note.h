#pragma once

#include "drawing/record/statement_record.h"

#include <QString>

class CanvasWidget;

// The note after a drawing is opened or brought back, when some of its statements lie past
// what the canvas shows: the view changes nothing by itself, but says how to see it all. Empty
// when everything is in view.
QString reachNote(const drawing::StatementRecord& record, const CanvasWidget& canvas);
