// Feeds the recovery journal's reader arbitrary bytes, in pieces of a size the input picks,
// as a damaged or foreign copy would come. Whatever it reads, it must not crash, the drawing
// it leaves must show exactly what its record draws, and a copy it calls whole must have
// been read to its last byte.
//
// Most random bytes fail the blocks' checksums, so half the inputs are sealed first: split
// into blocks at places the input picks, each with its true length and checksum, behind a
// header of any version. Those reach the entries themselves and their replay: undoing and
// redoing everything restored, and compacting it, must keep the image what the record draws.
#include "drawing/recovery/journal_format.h"
#include "drawing/recovery/journal_reader.h"
#include "drawing/recovery/journal_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t kWidth = 31;
constexpr std::int32_t kHeight = 23;
// BASIC's screen, smaller than the canvas: fills stop at its edge.
constexpr drawing::PixelSize kScreen{27, 20};

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "the journal reader left a drawing that is not what it says: %s\n",
                     what);
        std::abort();
    }
}

// SCREEN 12's screen is the one the editor was made with; another target brings its own.
void requireImageShowsRecord(const drawing::Editor& editor) {
    const drawing::PixelSize screen = editor.target() == drawing::Target::QBasicScreen12
                                          ? kScreen
                                          : drawing::targetScreen(editor.target());
    drawing::PixelImage replayed(editor.image().width(), editor.image().height(), screen.width,
                                 screen.height);
    for (const drawing::RecordedStatement& s : editor.record()) {
        replayed.paint(s.shape(), editor.record().details());
    }
    require(editor.image() == replayed, "the image against a replay of the record");
}

// Blocks of lengths the input's bytes pick, each sealed with its checksum.
std::string sealed(std::string_view bytes, std::uint32_t version) {
    std::string file;
    drawing::journal::putHeader(file, version);
    while (!bytes.empty()) {
        const std::size_t length =
            std::min<std::size_t>(1 + std::uint8_t(bytes[0]), bytes.size() - 1);
        const std::string_view payload = bytes.substr(1, length);
        if (payload.empty()) {
            break;
        }
        drawing::journal::putBlock(file, payload);
        bytes.remove_prefix(1 + length);
    }
    return file;
}

drawing::JournalReader::Outcome restore(drawing::Editor& editor, std::string_view bytes,
                                        std::size_t piece, std::uint64_t* whole = nullptr) {
    drawing::JournalReader reader(editor);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.substr(at, piece));
    }
    const auto outcome = reader.finish();
    if (whole) {
        *whole = reader.wholeBytes();
    }
    return outcome;
}

// Undo everything, then redo it all: every state on the way shows what its record draws.
void walkTheHistory(drawing::Editor& editor) {
    int undone = 0;
    for (; editor.canUndo() && undone < 10'000; ++undone) {
        editor.undo();
        requireImageShowsRecord(editor);
    }
    for (int i = 0; i < undone; ++i) {
        editor.redo();
        requireImageShowsRecord(editor);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    const bool seal = (data[0] & 0x80) != 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file;
    if (seal) {
        const std::uint32_t version = (data[0] & 0x40) != 0   ? 1
                                      : (data[0] & 0x20) != 0 ? 2
                                      : (data[0] & 0x10) != 0 ? 3
                                      : (data[0] & 0x08) != 0 ? 8
                                                              : drawing::journal::kVersion;
        file = sealed(bytes, version);
        bytes = file;
    }
    drawing::Editor editor(kWidth, kHeight, {}, kScreen);
    std::uint64_t whole = 0;
    const auto outcome = restore(editor, bytes, piece, &whole);
    requireImageShowsRecord(editor);
    require(outcome != drawing::JournalReader::Outcome::Whole || whole == bytes.size(),
            "a copy called whole was read to its end");
    if (!seal) {
        return 0;
    }
    drawing::JournalWriter compacting;
    const std::string compacted = compacting.compactedJournal(editor);
    drawing::Editor again(kWidth, kHeight, {}, kScreen);
    require(restore(again, compacted, compacted.size()) == drawing::JournalReader::Outcome::Whole,
            "a compacted journal reads whole");
    require(again.record() == editor.record() && again.image() == editor.image() &&
                again.fileName() == editor.fileName() && again.target() == editor.target() &&
                again.modified() == editor.modified() &&
                again.canUndo() == editor.canUndo() && again.canRedo() == editor.canRedo(),
            "a compacted journal brings back the same drawing");
    walkTheHistory(editor);
    return 0;
}
