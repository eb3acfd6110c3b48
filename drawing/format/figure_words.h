#pragma once

#include "statement_text.h"

#include "drawing/record/geometry.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// The words of figures' comment lines: numbers and points written x,y, split at single blanks.

inline std::string pointText(Point p) {
    std::string text;
    appendNumber(text, p.x);
    text += ',';
    appendNumber(text, p.y);
    return text;
}

inline std::vector<std::string_view> words(std::string_view text) {
    // Enough for a curve of one piece, read at every Open.
    constexpr std::size_t kWordsOfACurve = 7;
    std::vector<std::string_view> all;
    all.reserve(kWordsOfACurve);
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        all.push_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    }
    return all;
}

// The whole word as a number, or none.
template <typename Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

inline std::optional<Point> pointOf(std::string_view word) {
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = numberOf<std::int32_t>(word.substr(0, comma));
    const auto y = numberOf<std::int32_t>(word.substr(comma + 1));
    return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
}

} // namespace drawing
