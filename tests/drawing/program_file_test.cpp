/*
 * Tests the text a drawing is saved as. The first tests click in an Editor and compare the whole
 * file with literal text; the later ones fill a StatementRecord directly, to reach sizes and
 * coordinates that clicking would not. programFileText gives the file as one string, and the tests
 * hold both produceProgramFile, which hands it on in pieces, and programFileLine, which writes one
 * line by its index, to the same bytes.
 */
#include "core_test_support.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace drawing {
namespace {

class ProgramFileTest : public ::testing::Test {
protected:
    // Reports the move first, with no button held, so that the press arrives where the pointer
    // already is.
    void click(Point at) {
        editor.pointerMoved({0, 0, at});
        editor.pointerPressed({LeftButton, 0, at});
    }

    std::string programFile() const { return programFileText(editor.record(), editor.numbered()); }

    Editor editor{16, 16};
};

TEST_F(ProgramFileTest, EmptyDrawingNumberedAndNot) {
    EXPECT_TRUE(editor.numbered());
    EXPECT_EQ(programFile(), "10 Screen 12\r\n20 X=0:Y=0\r\n30 End\r\n");
    editor.toggleNumbering();
    EXPECT_EQ(programFile(), "Screen 12\r\nX=0:Y=0\r\nEnd\r\n");
}

// The first click has no earlier point to join, so it gives a one-pixel stroke from just above,
// (100,49) to (100,50). The second click draws on from (100,50), where that stroke ended.
TEST_F(ProgramFileTest, OnePolylineOfTwoClicks) {
    click({100, 50});
    click({200, 80});
    EXPECT_EQ(programFile(), "10 Screen 12\r\n"
                             "20 X=0:Y=0\r\n"
                             "30 Line (100+X,49+Y)-(100+X,50+Y),12\r\n"
                             "40 Line (100+X,50+Y)-(200+X,80+Y),12\r\n"
                             "50 End\r\n");
}

// Saving never leaves an "End" behind in the drawing, so a second Save still redraws it all.
TEST_F(ProgramFileTest, SecondSaveOfADrawingHoldsOneEndAfterEverything) {
    click({1, 1});
    // Saved in the middle of the drawing, so that its End would show up before the second Line if
    // saving put one into the record.
    const std::string first = programFile();
    click({2, 2});
    editor.toggleNumbering();
    EXPECT_EQ(programFile(), "Screen 12\r\n"
                             "X=0:Y=0\r\n"
                             "Line (1+X,0+Y)-(1+X,1+Y),12\r\n"
                             "Line (1+X,1+Y)-(2+X,2+Y),12\r\n"
                             "End\r\n");
    EXPECT_EQ(first, "10 Screen 12\r\n20 X=0:Y=0\r\n30 Line (1+X,0+Y)-(1+X,1+Y),12\r\n40 End\r\n");
    EXPECT_EQ(editor.fileLineCount(), 5u);
}

// Statement i stands on line i + 3, after Screen and the X and Y line, so its number is (i + 3) *
// 10. For i = 3274 that is 32770, just past the signed 16-bit limit of 32767; the tail, 400020 for
// i = 39999, is past the unsigned limit of 65535 too.
TEST(ProgramFile, LineNumbersRunPast16BitsWithoutWrapping) {
    StatementRecord program;
    for (int i = 0; i < 40000; ++i) {
        program.append({{i, 0}, {0, 0}, 7, 0});
    }
    const std::string text = programFileText(program, true);
    EXPECT_NE(text.find("\r\n32770 Line (3274+X,0+Y)-(0+X,0+Y),7\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n65530 Line (6550+X,0+Y)-(0+X,0+Y),7\r\n"), std::string::npos);
    const std::string tail = "400020 Line (39999+X,0+Y)-(0+X,0+Y),7\r\n400030 End\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ProgramFile, IsPlainAsciiWithCrLfAfterEveryLine) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const StatementRecord program = recordOf({{{-2147483647 - 1, 2147483647}, {-1, 0}, 15}});
    const std::string text = programFileText(program, true);
    // The comparison with 0 also rules out a NUL byte.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; }));
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            EXPECT_EQ(text[i - 1], '\r');
        } else if (text[i] == '\r') {
            EXPECT_EQ(text[i + 1], '\n');
        }
    }
    EXPECT_EQ(lines, 4u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The file is handed on in pieces; a sink that refuses one (a failed write) ends it there.
TEST(ProgramFile, StopsAtTheFirstPieceTheSinkRefuses) {
    StatementRecord program;
    for (int i = 0; i < 100000; ++i) {
        program.append({{i, i}, {i, i}, 1, 0});
    }
    int pieces = 0;
    std::string taken;
    EXPECT_TRUE(produceProgramFile(program, false, [&](std::string_view piece) {
        ++pieces;
        taken += piece;
        return true;
    }));
    // With two pieces or fewer, the refusal of the second one below could not show that the rest
    // are held back.
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(taken, programFileText(program, false));

    int offered = 0;
    EXPECT_FALSE(produceProgramFile(program, false, [&](std::string_view) {
        ++offered;
        return offered < 2;
    }));
    EXPECT_EQ(offered, 2);
}

// Line by line, as a view of the program shows it, the file's own lines without CR LF.
TEST(ProgramFile, EachLineAloneIsTheFilesLine) {
    const StatementRecord program =
        recordOf({{{1, 2}, {3, 4}, 5}, {{-7, 0}, {2147483647, -2147483647 - 1}, 15}});
    for (const bool numbered : {true, false}) {
        std::string joined;
        // The index counts lines of the file, not statements: 0 is Screen, 1 the X and Y line, and
        // the last is End.
        for (std::uint64_t i = 0; i < programFileLineCount(program.size()); ++i) {
            joined += programFileLine(program, i, numbered) + "\r\n";
        }
        EXPECT_EQ(joined, programFileText(program, numbered));
    }
}

// Save counts its line numbers on as text; the pane writes each one from scratch. Both agree
// where the count carries into a new digit: 90 to 100, 990 to 1000, 9990 to 10000.
TEST(ProgramFile, LineNumbersCarryIntoEveryNewDigit) {
    StatementRecord program;
    for (int i = 0; i < 1000; ++i) {
        program.append({{i, -i}, {0, 0}, 3, 0});
    }
    const std::string text = programFileText(program, true);
    std::string::size_type at = 0;
    for (std::uint64_t i = 0; i < programFileLineCount(program.size()); ++i) {
        const std::string line = programFileLine(program, i, true) + "\r\n";
        // Compares in place at a running offset. A mismatch has to end the test, since every later
        // offset rests on the lines before it.
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << "line " << i + 1;
        at += line.size();
    }
    // Equal only if the lines cover the whole text, with nothing left over after End.
    EXPECT_EQ(at, text.size());
}

} // namespace
} // namespace drawing
