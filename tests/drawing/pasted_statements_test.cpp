/*
 * Feeds pasted program text to readPastedStatements and checks which of two results comes back, a
 * drawing or a failure. The parameterised cases hold text that must be accepted and compare the
 * shapes read with an expected list; a separate test holds text that must be refused and checks
 * the line and problem reported.
 */
#include "drawing/format/pasted_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace drawing {
namespace {

struct PasteCase {
    const char* name;
    std::string text;
    std::vector<Shape> shapes;
};

class Pasted : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Pasted, ReadsTheStatementsWithOrWithoutTheProgramAroundThem) {
    const ReadResult read = readPastedStatements(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ReadDrawing>(read));
    std::vector<Shape> shapes;
    for (const RecordedStatement& s : std::get<ReadDrawing>(read).record) {
        shapes.push_back(s.shape());
    }
    // Only shapes are compared, in order, so a statement's marks play no part here.
    EXPECT_EQ(shapes, GetParam().shapes);
}

// X and Y count as 0 until the text assigns them: MovedByX sets X=10, so PSet (1+X,1+Y) lands at
// 11,1.
INSTANTIATE_TEST_SUITE_P(
    Paste, Pasted,
    ::testing::Values(
        PasteCase{"AsCopied",
                  "Line (1+X,2+Y)-(3+X,4+Y),5\nPaint (7+X,8+Y),2,5\n",
                  {Shape::line({1, 2}, {3, 4}, 5), Shape::paint({7, 8}, 2, 5)}},
        PasteCase{"NumberedFromABasicEditor", "100 LINE (1,2)-(3,4),5\r\n110 PSET (9,9),3\r\n",
                  {Shape::line({1, 2}, {3, 4}, 5), Shape::point({9, 9}, 3)}},
        PasteCase{"AWholeProgram",
                  "10 Screen 12\n20 X=0:Y=0\n30 Circle (5+X,6+Y),7,8,,,1\n40 End\n",
                  {Shape::circle({5, 6}, 7, 8)}},
        PasteCase{"MovedByX", "X=10\nPSet (1+X,1+Y),4\n", {Shape::point({11, 1}, 4)}},
        PasteCase{"Nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal names the pasted text's own line, as Open names the file's.
TEST(Paste, ARefusalNamesThePastedLine) {
    const ReadResult read = readPastedStatements("PSet (1,1),4\nGOTO 10\n");
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    // Lines count from 1, and the good PSet before the GOTO does not save the paste.
    EXPECT_EQ(std::get<ReadFailure>(read).line, 2u);
    EXPECT_EQ(std::get<ReadFailure>(read).problem, ReadProblem::ProgramFlow);
}

} // namespace
} // namespace drawing
