/*
 * The lookup walks the constant table and compares code points exactly, so capital and small forms
 * match separate rows; a hit is returned as a copy.
 */
#include "russian_letters.h"

namespace drawing::lettering {

std::optional<RussianLetter> russianLetter(char32_t letter) {
    for (const RussianLetter& entry : kRussianLetters) {
        if (entry.letter == letter) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace drawing::lettering
