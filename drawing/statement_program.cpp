#include "statement_program.h"

#include "statement_text.h"

#include <cstdint>

namespace drawing {

std::string StatementProgram::item(std::size_t index) const {
    if (index < kHeader.size()) {
        return std::string(kHeader[index]);
    }
    std::string text;
    appendSegmentStatement(text, segments_[index - kHeader.size()]);
    return text;
}

std::string StatementProgram::countCaption() const {
    std::string caption = "Строк = ";
    appendNumber(caption, static_cast<std::int64_t>(count()) + 1);
    return caption;
}

} // namespace drawing
