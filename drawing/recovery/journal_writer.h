#pragma once

#include "journal_format.h"

#include "drawing/document/edit_log.h"

#include <string>

namespace drawing {

// Keeps what the editor does as journal entries in memory, and hands them over as one block
// when asked, so that drawing never waits for a file. The first block handed over starts
// with the file's header.
class JournalWriter : public EditLog {
public:
    // Set when the journal continues a file that already has its header.
    explicit JournalWriter(bool continuesFile = false) : headerWritten_(continuesFile) {}

    void appended(const RecordedSegment& segment) override;
    void undone() override;
    void redone() override;
    void newDrawing(const PenPlace& pen) override;
    void opened(const SegmentRecord& record, bool numbered, const std::string& file) override;
    void saved(const std::string& file) override;
    void numberingToggled() override;

    bool hasPending() const { return !payload_.empty() || !headerWritten_; }
    // The bytes to append to the file: the header if not yet written, then one block holding
    // everything since the last call. Empty when there is nothing new. The bytes stay valid
    // until the next call: both buffers are kept, so that taking a block allocates nothing.
    const std::string& takeBlock();

private:
    void entry(journal::Entry kind) { payload_.push_back(static_cast<char>(kind)); }
    void segment(const RecordedSegment& segment);
    void name(const std::string& text);

    std::string payload_;
    std::string block_;
    bool headerWritten_;
};

} // namespace drawing
