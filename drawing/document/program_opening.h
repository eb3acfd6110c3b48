#pragma once

#include "pixel_memory.h"
#include "sheet.h"

#include "drawing/format/program_reader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <variant>

namespace drawing {

// A program read and painted whole away from the editor, ready to take the drawing's place in
// one step (Editor::openDrawing).
struct OpenedDrawing {
    ReadDrawing read;
    BulkPainting painting;
};

// The opening was cancelled: nothing of it reaches the editor.
struct OpeningCancelled {};

using OpeningResult = std::variant<OpenedDrawing, ReadFailure, OpeningCancelled>;

// Reads a program given in pieces and paints it as it comes, on a thread of its own: the
// statements read from each piece go to the painter while the next piece is read, so that
// reading the text and painting it overlap instead of adding up. The painter reads them where
// the reader's record keeps them, which becomes the drawing's: the record is held once.
//
// Made on the editor's thread (it takes the editor's canvas as it is then); fed and finished
// on any one thread; cancelled from any.
class ProgramOpening {
public:
    // `letters`, read-only, are shared with the reader's thread.
    explicit ProgramOpening(const Sheet::Canvas& canvas,
                            const lettering::Lettering* letters = nullptr);
    ProgramOpening(const ProgramOpening&) = delete;
    ProgramOpening& operator=(const ProgramOpening&) = delete;
    // Stops the painter, if still at work, and waits for it.
    ~ProgramOpening();

    // Returns false once the file is refused or the opening cancelled.
    bool feed(std::string_view piece);
    // The file ended: the drawing read and painted, why it does not open, or that it was
    // cancelled. Throws what the painter threw (memory ran out).
    OpeningResult finish();

    // Any thread: the opening stops at its next piece, read or painted.
    void cancel();
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // Any thread: the bytes fed so far.
    std::uint64_t bytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }
    // Any thread: how much of what was read so far is painted, from 0 (nothing yet) to 1. A
    // file of many fills is read long before it is painted.
    double paintedShare() const;

private:
    // Statements read for a screen (the SCREEN comes before any of them), lying together in
    // the reader's record.
    // The details the record gained meanwhile come along as copies: the reader adds more
    // while the painter paints.
    struct Piece {
        Target target;
        std::span<const RecordedStatement> statements;
        StatementDetails details;
    };

    // Hands the painter the record's settled statements not yet handed on.
    void handOn(const StatementRecord& record, std::size_t settled, Target target);
    // No more pieces come; waits for the painter to paint those handed on, unless stopped.
    void endPainting();
    void paintPieces();
    void paint(Piece& piece);
    // The drawing's image, made once its target is known: with its first statements, or at the
    // end of a file without any.
    void startPainting(Target target);
    bool stopped() const { return cancelled() || abandoned_; }

    const Sheet::Canvas canvas_;
    ProgramReader reader_;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> bytesRead_{0};
    // Statements handed to the painter, and those it has painted.
    std::atomic<std::uint64_t> toPaint_{0};
    std::atomic<std::uint64_t> painted_{0};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> waiting_;
    // Guarded by mutex_: no more pieces come; the file was refused (nothing more to paint).
    bool ended_ = false;
    bool abandoned_ = false;

    // The reader's: how many of its statements the painter has been handed.
    std::size_t handed_ = 0;
    std::size_t handedDetails_ = 0;
    // The painter's own until it has ended.
    std::optional<BulkPainting> painting_;
    // The painter's copy of the record's details, by the same ids.
    StatementDetails paintedDetails_;
    std::exception_ptr painterFailure_;
    std::thread painter_;
};

} // namespace drawing
