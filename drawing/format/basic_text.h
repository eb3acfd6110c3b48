#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drawing {

// BASIC's text as the reader takes it apart: its characters, its words, and a cursor that
// steps over the blanks between them.

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isLetter(char c) {
    const char upper = static_cast<char>(c & ~0x20);
    return upper >= 'A' && upper <= 'Z';
}
// What continues a BASIC name: "X1" and "X%" are other variables than X.
inline bool continuesName(char c) {
    return isLetter(c) || isDigit(c) || c == '.' || c == '%' || c == '&' || c == '!' ||
           c == '#' || c == '$';
}

// `name` is the word `keyword` in any case (both made of letters).
inline bool isWord(std::string_view name, std::string_view keyword) {
    if (name.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((name[i] & ~0x20) != (keyword[i] & ~0x20)) {
            return false;
        }
    }
    return true;
}

class BasicCursor {
public:
    explicit BasicCursor(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    const char* at() const { return at_; }
    void skipBlanks() {
        while (at_ != end_ && isBlank(*at_)) {
            ++at_;
        }
    }
    bool atEnd() {
        skipBlanks();
        return at_ == end_;
    }
    bool atStatementEnd() {
        skipBlanks();
        return at_ == end_ || *at_ == ':';
    }
    bool peek(char c) {
        skipBlanks();
        return at_ != end_ && *at_ == c;
    }
    bool take(char c) {
        if (!peek(c)) {
            return false;
        }
        ++at_;
        return true;
    }
    void skipOne() { ++at_; }
    bool atDigit() {
        skipBlanks();
        return at_ != end_ && isDigit(*at_);
    }
    std::string_view name() {
        skipBlanks();
        const char* start = at_;
        while (at_ != end_ && continuesName(*at_)) {
            ++at_;
        }
        return {start, static_cast<std::size_t>(at_ - start)};
    }
    // Digits as a number; false when they pass `largest` (at most 10^18 - 1).
    bool digits(std::uint64_t largest, std::uint64_t& value) {
        skipBlanks();
        const char* start = at_;
        value = 0;
        while (at_ != end_ && isDigit(*at_)) {
            value = value * 10 + static_cast<std::uint64_t>(*at_++ - '0');
        }
        // Eighteen digits never overflow; more are past any largest allowed.
        return at_ - start <= 18 && value <= largest;
    }

    // A numeric literal as written, its signs before it ("-1.5", "1E-3", ".068#"), or empty
    // where none starts; basicLiteralValue tells whether BASIC reads it.
    std::string_view literal() {
        skipBlanks();
        const char* start = at_;
        const auto skip = [this](auto is) {
            while (at_ != end_ && is(*at_)) {
                ++at_;
            }
        };
        skip([](char c) { return c == '-'; });
        skip([](char c) { return isDigit(c) || c == '.'; });
        if (at_ != end_ && ((*at_ & ~0x20) == 'E' || (*at_ & ~0x20) == 'D')) {
            ++at_;
            skip([](char c) { return c == '-' || c == '+'; });
            skip(isDigit);
        }
        if (at_ != end_ && (*at_ == '!' || *at_ == '#' || *at_ == '%')) {
            ++at_;
        }
        return {start, static_cast<std::size_t>(at_ - start)};
    }

private:
    const char* at_;
    const char* end_;
};

} // namespace drawing
