// Packs records made of arbitrary statements (any kind, marks and colours, points near the
// statements before them or anywhere in 32 bits, runs of the same statement, comments with
// texts, empty slots left by deletes) and checks that unpacking gives back exactly the
// statements of the plain list they were made from, and every comment's text.
#include "drawing/record/packed_record.h"
#include "drawing/record/statement_record.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using drawing::PackedRecord;
using drawing::PlacedStatement;
using drawing::Point;
using drawing::RecordedStatement;
using drawing::ShapeKind;
using drawing::StatementRecord;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return used_ >= size_; }
    std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
    std::int32_t anywhere() {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) {
            raw = raw << 8 | byte();
        }
        return static_cast<std::int32_t>(raw);
    }
    // Near `base` mostly (a nudge of a few pixels, or further), now and then anywhere.
    std::int32_t near(std::int32_t base) {
        const std::uint8_t how = byte();
        if (how >= 0xf0) {
            return anywhere();
        }
        const std::int64_t step = how < 0x80 ? how % 17 - 8 : (how - 0x80) * 97 - 5000;
        return static_cast<std::int32_t>(std::int64_t{base} + step);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

void fail(const char* what) {
    std::fprintf(stderr, "packed record fuzz: %s\n", what);
    std::abort();
}

// One statement, from the plain list's newest ones: the same as one a few back, or a point or
// two moved from it, or a polyline's next piece.
RecordedStatement nextStatement(Input& in, const std::vector<RecordedStatement>& plain,
                                StatementRecord& record) {
    const std::uint8_t how = in.byte();
    const std::size_t back = 1 + how % 5;
    RecordedStatement s = plain.size() >= back ? plain[plain.size() - back] : RecordedStatement{};
    if ((how & 0x08) != 0) {
        s.from = (how & 0x10) != 0 && !plain.empty() ? plain.back().to
                                                     : Point{in.near(s.from.x), in.near(s.from.y)};
    }
    if ((how & 0x20) != 0) {
        s.to = {in.near(s.to.x), in.near(s.to.y)};
    }
    if ((how & 0x40) != 0) {
        s.colour = in.byte();
        s.marks = in.byte();
        s.kind =
            static_cast<ShapeKind>(in.byte() % (static_cast<int>(drawing::kLastShapeKind) + 1));
        s.border = in.byte();
    }
    if ((how & 0x80) != 0 && s.kind == ShapeKind::Comment) {
        const std::string text = "' " + std::to_string(in.byte()) + std::string(in.byte() % 4, 'x');
        s.to = {static_cast<std::int32_t>(record.addDetail(text)), s.to.y};
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    StatementRecord record;
    std::vector<RecordedStatement> plain;
    while (!in.empty()) {
        const std::uint8_t what = in.byte();
        if (what < 0xf0) {
            plain.push_back(nextStatement(in, plain, record));
            record.append(plain.back());
        } else if (what < 0xf8) {
            // The newest statement again, many times: counts past one byte's.
            for (int k = 0; k < (what - 0xef) * 60 && !plain.empty(); ++k) {
                plain.push_back(plain.back());
                record.append(plain.back());
            }
        } else if (!plain.empty()) {
            // A statement taken out of the middle: its slot stays empty.
            const std::size_t place = in.byte() % plain.size();
            std::vector<PlacedStatement> removed{{place, plain[place]}};
            record.change(removed, {});
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(place));
        }
    }
    const StatementRecord before = record;
    const PackedRecord packed(std::move(record));
    const StatementRecord unpacked = packed.unpack();
    if (unpacked.size() != plain.size() || packed.size() != plain.size()) {
        fail("the statements' count changed");
    }
    std::size_t i = 0;
    for (const RecordedStatement& s : unpacked) {
        if (!(s == plain[i])) {
            fail("a statement came back otherwise");
        }
        if (s.isComment() && unpacked.textOf(s) != before.textOf(plain[i])) {
            fail("a comment's text came back otherwise");
        }
        ++i;
    }
    if (!(unpacked == before)) {
        fail("the record came back otherwise");
    }
    return 0;
}
