#include "program_opening.h"

#include <utility>

namespace drawing {

ProgramOpening::ProgramOpening(const Sheet::Canvas& canvas) : canvas_(canvas) {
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
            StatementRecord statements = reader_.takeStatements();
            if (!statements.empty()) {
                handOn({*target, std::move(statements)});
            }
        }
    }
    return read && !cancelled();
}

void ProgramOpening::handOn(Piece piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingPieces || stopped(); });
    if (!stopped()) {
        waiting_.push_back(std::move(piece));
        lock.unlock();
        changed_.notify_all();
    }
}

OpeningResult ProgramOpening::finish() {
    ReadResult read = reader_.finish();
    auto* drawing = std::get_if<ReadDrawing>(&read);
    if (drawing && !drawing->record.empty()) {
        handOn({drawing->target, std::move(drawing->record)});
    }
    if (!drawing) {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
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
    if (!painting_) {
        painting_.emplace(Sheet::imageFor(canvas_, drawing->target), PixelMemory(canvas_.limits));
    }
    drawing->record = std::move(record_);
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

void ProgramOpening::paint(Piece& piece) {
    if (!painting_) {
        painting_.emplace(Sheet::imageFor(canvas_, piece.target), PixelMemory(canvas_.limits));
    }
    record_.append(piece.statements.begin(), piece.statements.end());
    painting_->memory.paintInBulk(painting_->image, record_);
}

} // namespace drawing
