#include "stroke_font.h"

// The library is C, and its header says nothing of it.
extern "C" {
#include <hersheyfont.h>
}

#include <memory>
#include <utility>
#include <string>

namespace drawing::lettering {

std::optional<StrokeFont> StrokeFont::load(std::string_view name) {
    const std::string fileName(name);
    const std::unique_ptr<hershey_font, decltype(&hershey_font_free)> font(
        hershey_font_load(fileName.c_str()), &hershey_font_free);
    if (!font) {
        return std::nullopt;
    }
    StrokeFont loaded;
    for (char32_t code = kFirstCode; code <= kLastCode; ++code) {
        const hershey_glyph* read =
            hershey_font_glyph(font.get(), static_cast<unsigned char>(code));
        // A code the file leaves out has no width; a space has a width and no strokes.
        if (read == nullptr || read->width == 0) {
            continue;
        }
        Glyph glyph;
        glyph.advance = read->width;
        for (const hershey_path* path = read->paths; path != nullptr; path = path->next) {
            std::vector<FontPoint>& stroke = glyph.strokes.emplace_back();
            for (unsigned short i = 0; i < path->nverts; ++i) {
                stroke.push_back({path->verts[i].x, path->verts[i].y});
            }
        }
        loaded.glyphs_[code - kFirstCode] = std::move(glyph);
    }
    return loaded;
}

const Glyph* StrokeFont::glyph(char32_t code) const {
    if (code < kFirstCode || code > kLastCode) {
        return nullptr;
    }
    const std::optional<Glyph>& glyph = glyphs_[code - kFirstCode];
    return glyph ? &*glyph : nullptr;
}

} // namespace drawing::lettering
