#pragma once

#include "edit.h"

namespace drawing {

// Told every edit the editor applies, in order, before it is applied, so that the same edits
// can be applied again to a fresh editor (a recovery copy keeps them). Pointer moves that draw
// nothing, the colour and the pointer are no part of it.
class EditLog {
public:
    virtual ~EditLog() = default;
    virtual void record(const Edit& edit) = 0;
};

} // namespace drawing
