// The statement's text has one definition, its shape: what Save writes, what the pane shows,
// what the limits count and what the reader's quick path matches all come from it, and the
// reader's grammar agrees with the quick path on everything the quick path takes.
#include "core_test_support.h"

#include "drawing/format/program_file.h"
#include "drawing/format/program_format.h"
#include "drawing/format/program_reader.h"
#include "drawing/format/statement_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {
namespace {

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// Every length of number, and both sides of each step from one length to the next, where a
// digit-pair writer goes wrong first.
std::vector<std::int64_t> numbersAtEveryLength() {
    std::vector<std::int64_t> numbers{0,
                                      std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max(),
                                      kMin32,
                                      kMax32};
    constexpr int kPowersOfTen = 19;
    std::int64_t power = 1;
    for (int exponent = 0; exponent < kPowersOfTen; ++exponent) {
        power = exponent == 0 ? 1 : power * 10;
        for (const std::int64_t n : {power - 1, power, power + 1, 2 * power, 5 * power + 7}) {
            numbers.push_back(n);
            numbers.push_back(-n);
        }
    }
    return numbers;
}

TEST(StatementText, NumbersAreWrittenAsPlainDigits) {
    for (const std::int64_t n : numbersAtEveryLength()) {
        char text[kLongestNumber];
        EXPECT_EQ(std::string(text, writeNumber(text, n)), std::to_string(n)) << n;
    }
}

TEST(StatementText, WrittenStatementMatchesBackToItsNumbers) {
    std::mt19937 random(3);
    std::uniform_int_distribution<std::int32_t> coordinate(kMin32, kMax32);
    std::vector<Segment> segments{{{kMin32, kMax32}, {kMax32, kMin32}, 15},
                                  {{0, 0}, {0, 0}, 0},
                                  {{-1, 9}, {10, -99}, 9}};
    for (int i = 0; i < 200; ++i) {
        segments.push_back({{coordinate(random), coordinate(random) % 1000},
                            {coordinate(random) % 100, coordinate(random)},
                            ColourNumber(i % 16)});
    }
    for (const Segment& segment : segments) {
        char text[kLongestStatement];
        const std::string written(text, writeSegmentStatement(text, segment));
        SegmentNumbers read{};
        ASSERT_TRUE(matchStatement<kSegmentShape>(written, read)) << written;
        EXPECT_EQ(read, numbersOf(segment)) << written;
    }
}

// The quick path takes only the shape exactly; anything else is the grammar's to judge.
TEST(StatementText, QuickMatchLeavesEverythingButTheExactShapeAlone) {
    for (const char* text : {"LINE (1+X,2+Y)-(3+X,4+Y),5", "Line (1+X,2+Y)-(3+X,4+Y)",
                             "Line (1+X,2+Y)-(3+X,4+Y),5,B", "Line (1 +X,2+Y)-(3+X,4+Y),5",
                             "Line (12345678901+X,2+Y)-(3+X,4+Y),5", "Line (+X,2+Y)-(3+X,4+Y),5",
                             "Line (1+X,2+Y)-(3+X,4+Y),5 ", "Line (1+X,2+Y)-(3+X,4+Y),-"}) {
        SegmentNumbers read{};
        EXPECT_FALSE(matchStatement<kSegmentShape>(text, read)) << text;
    }
}

// A statement line by line, in a drawing whose X and Y are set to `x` and `y`: the reader's
// quick path and its grammar must read it alike. Writing the keyword in capitals keeps the
// quick path out, so the grammar alone reads the second text.
struct Reading {
    std::string quick;
    std::string grammar;
};

Reading readBothWays(const std::string& statement, std::int64_t x, std::int64_t y) {
    const auto describe = [](const ReadResult& result) -> std::string {
        if (const auto* drawing = std::get_if<ReadDrawing>(&result)) {
            std::string segments;
            for (const RecordedStatement& s : drawing->record) {
                segments += std::to_string(s.from.x) + "," + std::to_string(s.from.y) + "-" +
                            std::to_string(s.to.x) + "," + std::to_string(s.to.y) + "," +
                            std::to_string(s.colour) + "," + std::to_string(s.marks) + ";";
            }
            return "drawing " + segments + (drawing->numbered ? " numbered" : " plain");
        }
        const auto& failure = std::get<ReadFailure>(result);
        return "failure at " + std::to_string(failure.line) + ": " +
               std::to_string(int(failure.problem));
    };
    const std::string header = "10 Screen 12\r\n20 X=" + std::to_string(x) +
                               ":Y=" + std::to_string(y) + "\r\n30 ";
    std::string capitals = statement;
    if (capitals.starts_with("Line")) {
        capitals.replace(0, 4, "LINE");
    }
    return {describe(readProgramText(header + statement + "\r\n40 End\r\n")),
            describe(readProgramText(header + capitals + "\r\n40 End\r\n"))};
}

TEST(StatementText, QuickPathReadsAsTheGrammarDoes) {
    std::mt19937 random(8);
    std::uniform_int_distribution<std::int32_t> coordinate(kMin32, kMax32);
    std::uniform_int_distribution<int> small(-20, 20);
    for (int i = 0; i < 300; ++i) {
        const Segment segment{{coordinate(random), small(random)},
                              {small(random), coordinate(random)},
                              ColourNumber(i % 16)};
        char text[kLongestStatement];
        std::string statement(text, writeSegmentStatement(text, segment));
        // Some are spoilt as a hand edit or a damaged file would: a colour past 15, a digit
        // more, a number cut.
        switch (i % 4) {
        case 1: statement += std::to_string(i % 10); break;
        case 2: statement.insert(statement.find('(') + 1, "9"); break;
        case 3: statement.erase(statement.find('+'), 1); break;
        }
        // X and Y move some of them past 32 bits.
        const std::int64_t x = i % 3 == 0 ? 0 : small(random) * 100'000'000;
        const std::int64_t y = i % 5 == 0 ? kMax32 : 0;
        const Reading reading = readBothWays(statement, x, y);
        EXPECT_EQ(reading.quick, reading.grammar) << statement << " at X=" << x << " Y=" << y;
    }
}

// Hand edits the quick path matches and the grammar must read alike: zeros written long, a
// minus before zero, the largest numbers.
class QuickPathAgrees : public ::testing::TestWithParam<const char*> {};

TEST_P(QuickPathAgrees, WithTheGrammar) {
    const Reading reading = readBothWays(GetParam(), 0, 0);
    EXPECT_EQ(reading.quick, reading.grammar);
    EXPECT_TRUE(reading.quick.starts_with("drawing")) << reading.quick;
}

INSTANTIATE_TEST_SUITE_P(HandEdits, QuickPathAgrees,
                         ::testing::Values("Line (100+X,49+Y)-(00+X,50+Y),-0",
                                           "Line (-0+X,007+Y)-(0+X,0+Y),00",
                                           "Line (2147483647+X,-2147483648+Y)-(0+X,0+Y),15"));

// Every statement's written form, read by the quick path and, with its keyword in capitals, by
// the grammar, on both screens: numbers at the edges of what each place takes (a radius below
// 0, a colour past 15, a coordinate past 32 bits) read or are refused alike.
std::string describeRead(const ReadResult& result) {
    if (const auto* drawing = std::get_if<ReadDrawing>(&result)) {
        std::string statements;
        for (const RecordedStatement& s : drawing->record) {
            statements += std::to_string(int(s.kind)) + ":" + std::to_string(s.from.x) + "," +
                          std::to_string(s.from.y) + "," + std::to_string(s.to.x) + "," +
                          std::to_string(s.to.y) + "," + std::to_string(s.colour) + "," +
                          std::to_string(s.border) + "," + std::to_string(s.marks) + ";";
        }
        return "drawing " + statements;
    }
    const auto& failure = std::get<ReadFailure>(result);
    // Its text is the statement as written, which differs in its keyword's case.
    return "failure at " + std::to_string(failure.line) + ": " +
           std::to_string(int(failure.problem));
}

template <class Form>
void expectBothReadingsAgree(std::mt19937& random, std::string_view screen) {
    constexpr std::array<std::int64_t, 10> kEdges{0,  1,     15,     16,         -1,
                                                  12, 4'095, kMax32, -1'000'000, kMin32};
    std::uniform_int_distribution<std::size_t> pick(0, kEdges.size() - 1);
    for (int round = 0; round < 200; ++round) {
        StatementNumbers<Form::numbers> numbers;
        for (std::int64_t& number : numbers) {
            number = kEdges[pick(random)];
        }
        char text[kLongestStatement];
        const std::string statement(text, writeStatement<Form::shape>(text, numbers));
        std::string capitals = statement;
        for (std::size_t i = 0; i < capitals.find(' '); ++i) {
            capitals[i] = char(std::toupper(static_cast<unsigned char>(capitals[i])));
        }
        const std::string header = std::string(screen) + "\r\nX=0:Y=-1\r\n";
        EXPECT_EQ(describeRead(readProgramText(header + statement + "\r\n")),
                  describeRead(readProgramText(header + capitals + "\r\n")))
            << statement << " on " << screen;
    }
}

TEST(StatementText, EveryWrittenFormReadsAsTheGrammarReadsIt) {
    std::mt19937 random(34);
    for (const std::string_view screen : {"Screen 12", "SCREEN 9"}) {
        withEveryWrittenForm([&](auto... forms) {
            (expectBothReadingsAgree<decltype(forms)>(random, screen), ...);
        });
    }
}

// The pane's rows and the record's segments, counted in one place.
TEST(StatementText, LinesAndSegmentsMapBothWays) {
    constexpr std::size_t kSegments = 4;
    const std::uint64_t lines = programFileLineCount(kSegments);
    std::size_t statements = 0;
    for (std::uint64_t line = 0; line < lines; ++line) {
        if (const auto segment = segmentOfLine(line, kSegments)) {
            EXPECT_EQ(lineOfSegment(*segment), line);
            ++statements;
        }
    }
    EXPECT_EQ(statements, kSegments);
    EXPECT_FALSE(segmentOfLine(lineOfSegment(kSegments), kSegments)) << "End is no segment";
    EXPECT_EQ(lineOfSegment(kSegments), lines - 1);
}

TEST(StatementText, OneSegmentsLineIsTheRecordsLine) {
    const StatementRecord record = recordOf({{{1, 2}, {3, 4}, 5}, {{-6, 7}, {8, -9}, 10}});
    for (const bool numbered : {true, false}) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            EXPECT_EQ(programFileLine(record[i].segment(), lineOfSegment(i), numbered),
                      programFileLine(record, lineOfSegment(i), numbered));
        }
    }
}

} // namespace
} // namespace drawing
