// Feeds the program reader any bytes. Each input either is refused or opens to a drawing whose
// saved text, for every target and form, opens back to the same drawing, target and form and
// saves to the same bytes; the reader gives the
// same answer whether the bytes come whole or in two pieces cut anywhere, and the same answer
// when its quick path for statements as Save writes them is kept out, by every statement's
// keyword written in capitals, so that the grammar alone reads them.
//
// A figure's comment opens as the figure exactly when the statements after it are its own.
//
// The same bytes also make a program with DRAW strings (plain_draw.h), valid or broken: the
// reader refuses it on the line and for the reason the plain account gives, or draws exactly
// the pixels the plain account draws, and that program goes through the checks above as well.
//
// Inputs stay small, while Save's write pieces only show in files of many of them: each run
// first puts a few large generated programs (long DRAW runs, fans, every kind of statement,
// every form) through the same checks.
#include "plain_draw.h"

#include "drawing/document/program_opening.h"
#include "drawing/format/figures.h"
#include "drawing/format/program_file.h"
#include "drawing/format/program_reader.h"
#include "drawing/raster/pixel_image.h"
#include "drawing/record/colours.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// The faces texts are read with, read once for the whole run, as the window reads its own.
const drawing::lettering::Lettering& letters() {
    static const drawing::lettering::Lettering faces;
    return faces;
}

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "the program reader broke its promise: %s\n", what);
        std::abort();
    }
}

// Comparable text of a result: the saved program of a drawing, or the failure's details.
std::string describe(const drawing::ReadResult& result) {
    if (const auto* drawing = std::get_if<drawing::ReadDrawing>(&result)) {
        return std::string(drawing->compact ? "compact drawing " : "drawing ") +
               drawing::programFileText(drawing->record, drawing->numbered, drawing->target,
                                        drawing->compact);
    }
    const auto& failure = std::get<drawing::ReadFailure>(result);
    return "failure " + std::to_string(failure.line) + " " +
           std::to_string(static_cast<int>(failure.problem)) + " " + failure.text;
}

// The same answer, but for the text of a refusal, which shows the statement as the file has it.
std::string outcome(const drawing::ReadResult& result) {
    if (const auto* failure = std::get_if<drawing::ReadFailure>(&result)) {
        return "failure " + std::to_string(failure->line) + " " +
               std::to_string(static_cast<int>(failure->problem));
    }
    return describe(result);
}

// Whether the line starting at `at` is a comment line, after its number if any: a comment's
// text is kept as written, so its letters are not the grammar's to read (nor are those of a
// comment after a line's statements).
bool isCommentLine(std::string_view text, std::size_t at) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' ||
                             (line.front() >= '0' && line.front() <= '9'))) {
        line.remove_prefix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return drawing::isCommentText(line);
}

std::string withKeywordsInCapitals(std::string text) {
    for (const std::string_view written : {"Line (", "Circle (", "Paint (", "PSet (", "Draw \""}) {
        const std::size_t keyword = written.size() - 2;
        for (std::size_t at = text.find(written); at != std::string::npos;
             at = text.find(written, at + written.size())) {
            const std::size_t lineStart = text.rfind('\n', at);
            const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
            const std::size_t lineEnd = std::min(text.find('\n', from), text.size());
            if (isCommentLine(text, from) ||
                at - from >= drawing::trailingCommentAt(
                                 std::string_view(text).substr(from, lineEnd - from))) {
                continue;
            }
            for (std::size_t i = at; i < at + keyword; ++i) {
                text[i] = static_cast<char>(text[i] & ~0x20);
            }
        }
    }
    return text;
}

// Whether a saved program has a DRAW statement: a line that starts with one after its number,
// not a comment that merely names one.
bool writesDraw(std::string_view saved) {
    for (std::size_t at = 0; at < saved.size();) {
        std::size_t end = saved.find('\n', at);
        end = end == std::string_view::npos ? saved.size() : end;
        std::string_view line = saved.substr(at, end - at);
        while (!line.empty() && line.front() >= '0' && line.front() <= '9') {
            line.remove_prefix(1);
        }
        if (line.starts_with(' ')) {
            line.remove_prefix(1);
        }
        if (line.starts_with(drawing::kDrawStart)) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// Saved for `target` in the form `compact` as the editor saves it (numbered whenever the
// target needs it), the text opens to the same statements for that target, in that form when
// it wrote a DRAW, and saves to the same bytes again.
void requireSavedTextReadsBack(const drawing::ReadDrawing& drawing, drawing::Target target,
                               bool compact) {
    const bool numbered = drawing.numbered || drawing::targetNeedsNumbers(target);
    const std::string saved = drawing::programFileText(drawing.record, numbered, target, compact);
    const drawing::ReadResult again = drawing::readProgramText(saved, &letters());
    require(std::holds_alternative<drawing::ReadDrawing>(again), "saved text does not open");
    const auto& reopened = std::get<drawing::ReadDrawing>(again);
    require(reopened.numbered == numbered, "numbering changed");
    require(reopened.target == target, "target changed");
    require(reopened.compact == (compact && writesDraw(saved)), "form changed");
    require(reopened.record.size() == drawing.record.size(), "statement count changed");
    for (std::size_t i = 0; i < reopened.record.size(); ++i) {
        require(reopened.record[i].shape() == drawing.record[i].shape(), "a statement changed");
    }
    require(drawing::programFileText(reopened.record, reopened.numbered, reopened.target,
                                     reopened.compact) == saved,
            "saved again to other bytes");
}

// Opened as the window opens a file (read here, painted on the opening's own thread), the
// same pieces give the same drawing or refusal, painted as its statements draw.
void requireOpensAsItReads(std::string_view text, std::size_t cut,
                           const drawing::ReadResult& whole) {
    const drawing::Sheet::Canvas canvas{{drawing::kScreen12Width, drawing::kScreen12Height},
                                        {drawing::kScreen12Width, drawing::kScreen12Height},
                                        {}};
    drawing::ProgramOpening opening(canvas, &letters());
    if (opening.feed(text.substr(0, cut))) {
        opening.feed(text.substr(cut));
    }
    drawing::OpeningResult opened = opening.finish();
    if (const auto* failure = std::get_if<drawing::ReadFailure>(&opened)) {
        require(describe(*failure) == describe(whole), "opening refused otherwise than reading");
        return;
    }
    require(std::holds_alternative<drawing::OpenedDrawing>(opened), "an opening was cancelled");
    const auto& drawing = std::get<drawing::OpenedDrawing>(opened);
    require(describe(drawing.read) == describe(whole), "opening read otherwise than reading");
    drawing::PixelImage expected = drawing::Sheet::imageFor(canvas, drawing.read.target);
    for (const drawing::RecordedStatement& statement : drawing.read.record) {
        expected.paint(statement.shape(), drawing.read.record.details());
    }
    require(drawing.painting.image == expected, "opening painted otherwise than its statements");
    require(drawing.painting.memory.painted() == drawing.read.record.size(),
            "opening painted another count of statements");
}

// Figures, told apart from what the reader keeps: a run of comment lines that begins a figure's
// comment and goes on with it, written as the editor writes them and followed right away by
// exactly the statements that figure writes, is that figure, its lines of kind Figure and its
// statements marked as its own; every other entry is neither.
void requireFiguresAsWritten(const drawing::StatementRecord& record) {
    std::vector<bool> ofAFigure(record.size());
    for (std::size_t i = 0; i < record.size();) {
        if (!record[i].isComment() || !drawing::beginsFigureComment(record.textOf(record[i]))) {
            ++i;
            continue;
        }
        std::vector<std::string_view> lines{record.textOf(record[i])};
        std::size_t end = i + 1;
        for (; end < record.size() && record[end].isComment() &&
               drawing::continuesFigureComment(record.textOf(record[end]));
             ++end) {
            lines.push_back(record.textOf(record[end]));
        }
        const auto figure = drawing::figureOfCommentLines(lines);
        const std::vector<drawing::Shape> written =
            figure ? drawing::figureStatements(*figure, &letters()) : std::vector<drawing::Shape>{};
        bool whole = figure && end + written.size() <= record.size();
        for (std::size_t k = 0; whole && k < written.size(); ++k) {
            whole = record[end + k].shape() == written[k];
        }
        const std::size_t last = whole ? end + written.size() : end;
        for (std::size_t k = i; k < last && whole; ++k) {
            ofAFigure[k] = true;
        }
        i = last;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        const drawing::RecordedStatement& s = record[i];
        require((s.isFigureLine() || s.has(drawing::InFigure)) == ofAFigure[i],
                "a figure read otherwise than its comment and statements say");
    }
}

// A comment kept on its statement's line stands right before that one statement, which draws,
// and keeps what parts it from the statement: blanks and colons, then a comment.
void requireTrailingAsWritten(const drawing::StatementRecord& record) {
    std::size_t trailing = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const drawing::RecordedStatement& s = record[i];
        if (!s.isComment() || !s.has(drawing::Trailing)) {
            continue;
        }
        ++trailing;
        require(i + 1 < record.size() && !record[i + 1].isComment(),
                "a comment after its statement stands before no statement");
        require(drawing::isTrailingCommentText(record.textOf(s)),
                "a comment after its statement is kept otherwise than written");
    }
    require(trailing == record.trailingComments(), "the comments after statements miscounted");
}

void requireReadsEveryWay(std::string_view text, const std::uint8_t* data, std::size_t size) {
    const drawing::ReadResult whole = drawing::readProgramText(text, &letters());

    const std::size_t cut = size == 0 ? 0 : data[size - 1] % (text.size() + 1);
    drawing::ProgramReader pieces(&letters());
    pieces.feed(text.substr(0, cut));
    pieces.feed(text.substr(cut));
    require(describe(pieces.finish()) == describe(whole), "pieces read otherwise than the whole");
    requireOpensAsItReads(text, cut, whole);
    require(outcome(drawing::readProgramText(withKeywordsInCapitals(std::string(text)),
                                             &letters())) ==
                outcome(whole),
            "the quick path read otherwise than the grammar");

    if (const auto* drawing = std::get_if<drawing::ReadDrawing>(&whole)) {
        requireFiguresAsWritten(drawing->record);
        requireTrailingAsWritten(drawing->record);
        for (const auto target :
             {drawing::Target::QBasicScreen12, drawing::Target::GwBasicScreen9}) {
            for (const bool compact : {false, true}) {
                requireSavedTextReadsBack(*drawing, target, compact);
            }
        }
    }
}

drawing::PixelImage screenOf(drawing::Target target) {
    const drawing::PixelSize screen = drawing::targetScreen(target);
    return drawing::PixelImage(screen.width, screen.height);
}

// The program the bytes make reads as the plain account of DRAW says.
void requireDrawsAsPlainDraw(const std::uint8_t* data, std::size_t size) {
    plain_draw::Bytes bytes(data, size);
    const plain_draw::Program program = plain_draw::ProgramMaker(bytes).make();
    const drawing::ReadResult read = drawing::readProgramText(program.text);
    if (program.refusal) {
        const auto* failure = std::get_if<drawing::ReadFailure>(&read);
        require(failure != nullptr, "a program DRAW cannot draw as the canvas does was opened");
        require(failure->line == program.refusal->line, "refused on another line");
        require(failure->problem == program.refusal->problem, "refused for another reason");
        return;
    }
    const auto* drawing = std::get_if<drawing::ReadDrawing>(&read);
    require(drawing != nullptr, "a program of DRAW moves was refused");
    require(drawing->target == program.target, "DRAW program read for another target");
    require(drawing->numbered == program.numbered, "DRAW program read with other numbering");
    require(drawing->compact == program.drew, "DRAW program read in another form");
    drawing::PixelImage expected = screenOf(program.target);
    for (const drawing::Shape& shape : program.drawn) {
        expected.paint(shape);
    }
    drawing::PixelImage opened = screenOf(program.target);
    std::vector<std::string> comments;
    for (std::size_t i = 0; i < drawing->record.size(); ++i) {
        opened.paint(drawing->record[i].shape(), drawing->record.details());
        if (drawing->record[i].isComment()) {
            comments.emplace_back(drawing->record.textOf(drawing->record[i]));
        }
    }
    require(comments == program.comments, "comments not kept as written");
    const auto texts = [&](const std::vector<drawing::StatementDetails::Id>& ids) {
        std::vector<std::string> all;
        for (const drawing::StatementDetails::Id id : ids) {
            all.emplace_back(drawing->record.details()[id]);
        }
        return all;
    };
    require(texts(drawing->record.aboveHeader()) == program.above,
            "comments above SCREEN not kept above the header");
    require(texts(drawing->record.afterEnd()) == program.afterEnd,
            "comments after END not kept after End");
    const std::size_t pixels = static_cast<std::size_t>(expected.width()) * expected.height();
    require(std::equal(expected.bits(), expected.bits() + pixels, opened.bits()),
            "DRAW program opened to other pixels");
    requireReadsEveryWay(program.text, data, size);
}

// Fans, chains and the other statements in random turns, past several of Save's write pieces
// in either form.
drawing::StatementRecord largeDrawing(std::mt19937& random) {
    constexpr int kStatements = 60'000;
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::uniform_int_distribution<int> colour(0, drawing::kQBasicColourCount - 1);
    std::uniform_int_distribution<int> turn(0, 99);
    const auto anyPoint = [&] { return drawing::Point{coordinate(random), coordinate(random)}; };
    const auto anyColour = [&] { return static_cast<drawing::ColourNumber>(colour(random)); };
    drawing::StatementRecord record;
    drawing::Point centre = anyPoint();
    drawing::Point end = centre;
    for (int i = 0; i < kStatements; ++i) {
        const int kind = turn(random);
        const drawing::Point to = anyPoint();
        if (kind < 45) {
            record.append(drawing::RecordedStatement::of(drawing::Shape::line(centre, to, anyColour())));
        } else if (kind < 90) {
            record.append(drawing::RecordedStatement::of(drawing::Shape::line(end, to, anyColour())));
            end = to;
        } else if (kind < 93) {
            record.append(drawing::RecordedStatement::of(drawing::Shape::box(end, to, anyColour())));
        } else if (kind < 96) {
            record.append(drawing::RecordedStatement::of(
                drawing::Shape::circle(to, coordinate(random) & 0x1ff, anyColour())));
        } else if (kind < 98) {
            record.append(drawing::RecordedStatement::of(
                drawing::Shape::paint(to, anyColour(), anyColour())));
        } else {
            record.append(drawing::RecordedStatement::of(drawing::Shape::point(to, anyColour())));
            centre = end = to;
        }
    }
    return record;
}

void requireLargeProgramsReadEveryWay(std::uint32_t seed) {
    std::mt19937 random(seed);
    const drawing::StatementRecord record = largeDrawing(random);
    const std::uint8_t cut[] = {static_cast<std::uint8_t>(seed)};
    for (const auto target : {drawing::Target::QBasicScreen12, drawing::Target::GwBasicScreen9}) {
        for (const bool compact : {false, true}) {
            const bool numbered = drawing::targetNeedsNumbers(target) || (seed & 1U) != 0;
            requireReadsEveryWay(drawing::programFileText(record, numbered, target, compact), cut,
                                 sizeof cut);
        }
    }
}

} // namespace

// A seed of its own each run, told so that a failure can be had again (SHTRIHOMAT_LARGE_SEED).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    constexpr int kLargePrograms = 2;
    const char* given = std::getenv("SHTRIHOMAT_LARGE_SEED");
    const auto seed = given != nullptr
                          ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))
                          : static_cast<std::uint32_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count());
    std::fprintf(stderr, "large programs from SHTRIHOMAT_LARGE_SEED=%u\n", seed);
    for (int i = 0; i < kLargePrograms; ++i) {
        requireLargeProgramsReadEveryWay(seed + static_cast<std::uint32_t>(i));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    requireReadsEveryWay({reinterpret_cast<const char*>(data), size}, data, size);
    requireDrawsAsPlainDraw(data, size);
    return 0;
}
