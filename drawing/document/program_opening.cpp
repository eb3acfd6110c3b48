/*
 * Reads a program on the caller's thread while a second thread paints what has been read, the two
 * meeting at a mutex-guarded queue of pieces. Feeding text passes each newly settled run of
 * statements to that queue, as a view into the reader's record together with copies of the details
 * gained since. Finishing queues the remainder, waits for the painter to end, and only then looks
 * at the image and at any exception it left. Cancelling wakes the painter and stops it between
 * batches of statements.
 */
#include "program_opening.h"

#include <algorithm>
#include <utility>

namespace drawing {

namespace {

// The painter tells how far it is after this many statements: a piece of fills that spread
// over the screen takes a while.
constexpr std::size_t kStatementsBetweenTellings = 64;

} // namespace

ProgramOpening::ProgramOpening(const Sheet::Canvas& canvas, const lettering::Lettering* letters)
    : canvas_(canvas), reader_(letters) {
    // Started in the body, once every member the painter uses has been constructed.
    painter_ = std::thread(&ProgramOpening::paintPieces, this);
}

ProgramOpening::~ProgramOpening() {
    cancel();
    if (painter_.joinable()) {
        painter_.join();
    }
}

void ProgramOpening::cancel() {
    {
        // The flag is atomic, yet it is set under the mutex: otherwise the painter could test its
        // condition, miss the notification and then sleep on.
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

bool ProgramOpening::feed(std::string_view piece) {
    if (cancelled()) {
        return false;
    }
    const bool read = reader_.feed(piece);
    bytesRead_.fetch_add(piece.size(), std::memory_order_relaxed);
    if (read) {
        if (const std::optional<Target> target = reader_.target()) {
            handOn(reader_.statements(), reader_.settled(), *target);
        }
    }
    return read && !cancelled();
}

// The reader's record has no empty slots: its places are its slots.
void ProgramOpening::handOn(const StatementRecord& record, std::size_t settled, Target target) {
    if (handed_ == settled) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        StatementDetails details;
        for (; handedDetails_ < record.details().size(); ++handedDetails_) {
            details.add(record.details()[static_cast<StatementDetails::Id>(handedDetails_)]);
        }
        // A run ends where the record's storage does, so one call may queue several pieces: from
        // 10 to 25 with a first run of 6, they cover 10 to 15 and 16 to 24. The new details travel
        // with the first, ahead of every statement that may name them.
        while (handed_ < settled) {
            const auto run = record.slotRun(handed_, settled);
            waiting_.push_back({target, run, std::move(details)});
            details = {};
            handed_ += run.size();
            toPaint_.fetch_add(run.size(), std::memory_order_relaxed);
        }
    }
    changed_.notify_all();
}

OpeningResult ProgramOpening::finish() {
    // The record moves into the drawing read, its statements where they lie.
    ReadResult read = reader_.finish();
    auto* drawing = std::get_if<ReadDrawing>(&read);
    if (drawing) {
        handOn(drawing->record, drawing->record.size(), drawing->target);
    } else {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    // Joining comes first because the painter writes its failure and its image without the mutex.
    // A failure is then reported ahead of a cancellation or a refusal.
    endPainting();
    if (painterFailure_) {
        std::rethrow_exception(painterFailure_);
    }
    if (cancelled()) {
        return OpeningCancelled{};
    }
    if (!drawing) {
        return std::get<ReadFailure>(std::move(read));
    }
    startPainting(drawing->target);
    return OpenedDrawing{std::move(*drawing), std::move(*painting_)};
}

void ProgramOpening::endPainting() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
    painter_.join();
}

void ProgramOpening::paintPieces() {
    try {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(mutex_);
                // Being ended does not stop the loop while pieces wait, so the queue is drained
                // first; being cancelled or abandoned leaves them unpainted.
                changed_.wait(lock, [this] { return !waiting_.empty() || ended_ || stopped(); });
                if (stopped() || waiting_.empty()) {
                    return;
                }
                piece = std::move(waiting_.front());
                waiting_.pop_front();
            }
            changed_.notify_all();
            paint(piece);
        }
    } catch (...) {
        painterFailure_ = std::current_exception();
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }
}

void ProgramOpening::startPainting(Target target) {
    if (!painting_) {
        painting_ = BulkPainting{Sheet::imageFor(canvas_, target), PixelMemory(canvas_.limits)};
    }
}

void ProgramOpening::paint(Piece& piece) {
    startPainting(piece.target);
    // Added in the record's order, so that the ids in the statements find the same details here.
    for (std::size_t id = 0; id < piece.details.size(); ++id) {
        paintedDetails_.add(piece.details[static_cast<StatementDetails::Id>(id)]);
    }
    // A piece of 150 statements is painted as 64, 64 and 22, with cancellation checked before
    // each.
    for (std::size_t from = 0; from < piece.statements.size() && !cancelled();
         from += kStatementsBetweenTellings) {
        const auto part = piece.statements.subspan(
            from, std::min(kStatementsBetweenTellings, piece.statements.size() - from));
        painting_->memory.paintInBulk(painting_->image, part, paintedDetails_);
        painted_.fetch_add(part.size(), std::memory_order_relaxed);
    }
}

double ProgramOpening::paintedShare() const {
    const std::uint64_t toPaint = toPaint_.load(std::memory_order_relaxed);
    return toPaint == 0 ? 0.0
                        : double(painted_.load(std::memory_order_relaxed)) / double(toPaint);
}

} // namespace drawing
