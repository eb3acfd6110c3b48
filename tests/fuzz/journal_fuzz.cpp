// Feeds the recovery journal's reader arbitrary bytes, in pieces of a size the input picks,
// as a damaged or foreign copy would come. Whatever it reads, it must not crash, the drawing
// it leaves must show exactly what its record draws, and a copy it calls whole must have
// been read to its last byte.
#include "drawing/recovery/journal_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    drawing::Editor editor(31, 23);
    drawing::JournalReader reader(editor);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.substr(at, piece));
    }
    const auto outcome = reader.finish();
    drawing::PixelImage replayed(31, 23);
    for (const drawing::RecordedSegment& s : editor.record()) {
        replayed.paintSegment(s.segment());
    }
    const bool wholeMeansAll = outcome != drawing::JournalReader::Outcome::Whole ||
                               reader.wholeBytes() == bytes.size();
    if (!(editor.image() == replayed) || !wholeMeansAll) {
        std::fprintf(stderr, "the journal reader left a drawing that is not what it says\n");
        std::abort();
    }
    return 0;
}
