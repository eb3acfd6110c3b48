#pragma once

#include "statement_record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawing {

// A record kept small while nothing reads it (a drawing put away further back in the history
// than undo's next step): its statements in order, each told by how it differs from one of the
// few before it, and a statement told the same way as the one before written as a count. A fan
// or a polyline, whose statements share a point or repeat their neighbour's step, takes a byte
// or less a statement where the record takes 20. Lossless: unpacking gives the same statements,
// details and comments outside the statements, with no empty slots.
class PackedRecord {
public:
    PackedRecord() = default;
    // Takes the record's statements and details; the record is left empty.
    explicit PackedRecord(StatementRecord&& record);

    // The record again, whole.
    StatementRecord unpack() const;

    std::size_t size() const { return size_; }
    const StatementDetails& details() const { return details_; }
    std::size_t outsideComments() const { return aboveHeader_.size() + afterEnd_.size(); }
    // What the statements take packed.
    std::size_t bytes() const { return bytes_.size(); }

    friend bool operator==(const PackedRecord&, const PackedRecord&) = default;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    StatementDetails details_;
    // The comments outside its statements (StatementRecord::aboveHeader, afterEnd).
    std::vector<StatementDetails::Id> aboveHeader_;
    std::vector<StatementDetails::Id> afterEnd_;
};

} // namespace drawing
