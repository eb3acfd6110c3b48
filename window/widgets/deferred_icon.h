#pragma once

#include <QIcon>

#include <functional>

// An icon that is made only when it is first drawn or measured: most of a window's menu icons
// are never on screen at its start, and making one (painting a pixmap, reading a file) then
// costs the start for nothing. `make` is called once, for the first of all copies of the icon
// that needs it, and should hold nothing that may be gone by then.
QIcon deferredIcon(std::function<QIcon()> make);
