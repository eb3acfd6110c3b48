#pragma once

#include "drawing/document/editor.h"

#include <QObject>

// The arrow keys' nudges of the selection. A press moves it at once. While a key is held, the
// presses its auto-repeat sends while a nudge is still being applied (a large selection takes
// a while) arrive together: they are applied as one move of their sum once they are all in,
// so that the drawing stops when the key is released instead of working through a queue of
// presses. A held key's nudges are one step, which the release ends.
class HeldNudges : public QObject {
public:
    HeldNudges(drawing::Editor& editor, QObject* parent);

    void pressed(drawing::Point offset, bool autoRepeat);
    void released();

private:
    void applyWaiting();

    drawing::Editor& editor_;
    // The auto-repeated presses not yet applied, summed.
    drawing::Point waiting_;
    bool due_ = false;
};
