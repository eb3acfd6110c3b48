/*
 * Builds a drawing of ten million segments through the editor's pointer events, then writes it out
 * as a numbered program and checks a few of its lines. The output arrives in pieces and is scanned
 * as it comes, so the test keeps the wanted lines rather than the whole text. The wanted map links
 * the two halves: its keys choose the lines, and the scan fills in their text for the checks at
 * the end.
 */
#include "drawing/document/editor.h"
#include "drawing/format/program_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace drawing {
namespace {

// Collects chosen lines (numbered from 1) of a file handed over in pieces, and counts them all.
class LineCatcher {
public:
    explicit LineCatcher(std::map<std::uint64_t, std::string>& wanted) : wanted_(wanted) {}

    // A line may be split between pieces, so the count and the partial text carry over from call
    // to call. Text after the last newline is neither counted nor stored.
    bool take(std::string_view piece) {
        for (const char c : piece) {
            if (c == '\n') {
                ++lines_;
                if (const auto found = wanted_.find(lines_); found != wanted_.end()) {
                    found->second = current_;
                }
                current_.clear();
            } else if (wanted_.count(lines_ + 1) != 0) {
                // The line being read is one past those finished. The carriage return is kept too,
                // hence the "\r" in the expected texts.
                current_ += c;
            }
        }
        return true;
    }
    std::uint64_t lines() const { return lines_; }

private:
    std::map<std::uint64_t, std::string>& wanted_;
    std::uint64_t lines_ = 0;
    std::string current_;
};

TEST(LargeDrawing, TenMillionSegmentsKeepCountingAndNumbering) {
    constexpr std::uint64_t kSegments = 10'000'000;
    Editor editor;
    editor.pointerMoved({0, 0, {10, 11}});
    editor.pointerPressed({LeftButton, 0, {10, 11}});
    // Starts at 1 because the press above has already recorded the first segment. Each Shift drag
    // adds one ray from the anchor (10,11), which stays put.
    for (std::uint64_t i = 1; i < kSegments; ++i) {
        editor.pointerMoved({LeftButton, ShiftKey, {int(i % 500), int(i % 300)}});
    }
    ASSERT_EQ(editor.record().size(), kSegments);
    // Two header lines come before the segments and "End" after them.
    EXPECT_EQ(editor.fileLineCount(), kSegments + 3);

    // Lines 32,768 and 65,530 are where 16-bit counts and QBASIC's line numbers give out.
    std::map<std::uint64_t, std::string> wanted{
        {3, ""}, {32768, ""}, {65530, ""}, {kSegments + 2, ""}, {kSegments + 3, ""}};
    LineCatcher catcher(wanted);
    ASSERT_TRUE(produceProgramFile(editor.record(), true,
                                   [&](std::string_view piece) { return catcher.take(piece); }));
    EXPECT_EQ(catcher.lines(), kSegments + 3);
    EXPECT_EQ(wanted[3], "30 Line (10+X,10+Y)-(10+X,11+Y),12\r");
    EXPECT_EQ(wanted[32768], "327680 Line (10+X,11+Y)-(265+X,65+Y),12\r");
    EXPECT_EQ(wanted[65530], "655300 Line (10+X,11+Y)-(27+X,127+Y),12\r");
    EXPECT_EQ(wanted[kSegments + 2], "100000020 Line (10+X,11+Y)-(499+X,99+Y),12\r");
    EXPECT_EQ(wanted[kSegments + 3], "100000030 End\r");
}

} // namespace
} // namespace drawing
