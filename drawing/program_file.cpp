/*
 * Builds the whole text in one string: the header lines, one line per segment in program order,
 * then the closing statement. The writer keeps a reference to that string, so segment text
 * appended straight to it falls between startLine and endLine.
 */
#include "program_file.h"

#include "statement_text.h"

#include <cstdint>
#include <string_view>

namespace drawing {
namespace {

// Longest line: "-2147483648" four times, a two-digit colour and a 20-digit line number.
constexpr std::size_t kLongestLine = 100;

class ProgramWriter {
public:
    ProgramWriter(std::string& out, bool numbered) : out_(out), numbered_(numbered) {}

    void startLine() {
        // Raised before use, so the first line gets 1 * 10 = 10.
        ++lineIndex_;
        if (numbered_) {
            appendNumber(out_, static_cast<std::int64_t>(lineIndex_ * 10));
            out_ += ' ';
        }
    }
    void line(std::string_view text) {
        startLine();
        out_ += text;
        endLine();
    }
    void endLine() { out_ += "\r\n"; }

private:
    std::string& out_;
    bool numbered_;
    std::uint64_t lineIndex_ = 0;
};

} // namespace

std::string programFileText(const StatementProgram& program, bool numbered) {
    std::string out;
    // Half the longest line for each: 9 segments reserve 10 * 100 / 2 = 500 bytes, and the string
    // grows if that falls short.
    out.reserve((program.count() + 1) * kLongestLine / 2);
    ProgramWriter writer(out, numbered);
    for (const std::string_view header : StatementProgram::kHeader) {
        writer.line(header);
    }
    for (const Segment& segment : program.segments()) {
        writer.startLine();
        appendSegmentStatement(out, segment);
        writer.endLine();
    }
    writer.line("End");
    return out;
}

} // namespace drawing
