#pragma once

#include "drawing/document/pen.h"

#include <QIcon>

// The tools' icons, drawn by QPainter at whatever size and device pixel ratio they are asked
// for: sharp at every scale, and no image plugin for Qt to load before the first paint.
QIcon toolIcon(drawing::Tool tool);
// The program's own icon, for its windows: the desktop's picture of it, drawn the same way.
QIcon programIcon();
