// One chart column's cells, kept in blocks of rows: a block is allocated at its full size
// when its first value arrives and freed when its last value goes, so a column costs memory
// only for the stretches of rows that hold values, and a column filled row by row never
// copies what it holds. One bit a cell tells a value from an empty cell, so any double
// (NaN, infinities, -0) is stored and read back as it was given.
//
// Cells are indexed from 0. Nothing beyond the last cell holding a value is stored: a
// column is as long as its owner says, every cell past the blocks reads as empty.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kova::platform {

class ChartCells {
public:
    // 1024 rows: a block is 8 KB of values and 128 bytes of marks. A column holding a
    // few scattered values (a run's maximum in row 1, the marks of a few steps) costs a
    // block for each, little beside the dense columns of a long run; a dense column of
    // 200 000 rows is 196 blocks, and the table of blocks 1/1024 of the values.
    static constexpr size_t kBlockRows = 1024;
    static constexpr size_t kWords = kBlockRows / 64;

    struct Block {
        uint64_t filled[kWords] = {}; // bit i % 64 of word i / 64: cell i holds a value
        size_t count = 0;             // the cells holding a value, never 0 in a column
        double values[kBlockRows] = {};
        bool holds(size_t i) const { return (filled[i / 64] >> (i % 64)) & 1; }
    };

    ChartCells() = default;
    ChartCells(ChartCells&&) noexcept = default;
    ChartCells& operator=(ChartCells&&) noexcept = default;

    // The value of cell r; nullptr when it is empty.
    const double* find(size_t r) const {
        const size_t b = r / kBlockRows;
        if (b >= blocks_.size() || !blocks_[b]) return nullptr;
        const Block& k = *blocks_[b];
        const size_t i = r % kBlockRows;
        return k.holds(i) ? &k.values[i] : nullptr;
    }
    bool isEmpty(size_t r) const { return find(r) == nullptr; }

    void set(size_t r, double v);
    void setEmpty(size_t r);
    // Empties every cell from n on.
    void truncate(size_t n);
    // One past the last cell holding a value (0 when none).
    size_t end() const;
    // The cells of the blocks allocated.
    size_t storedCells() const;

    // Calls fn(first, block) for every allocated block in order, `first` the index of its
    // cell 0.
    template <class F> void forEachBlock(F&& fn) const {
        for (size_t b = 0; b < blocks_.size(); ++b)
            if (blocks_[b]) fn(b * kBlockRows, *blocks_[b]);
    }
    // Calls fn(r, value) for every cell holding a value, in order. fn may overwrite the
    // value of the cell it is given (set on a cell holding a value moves no block).
    template <class F> void forEachValue(F&& fn) const {
        forEachBlock([&](size_t first, const Block& k) {
            for (size_t w = 0; w < kWords; ++w)
                for (uint64_t bits = k.filled[w]; bits != 0; bits &= bits - 1) {
                    const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
                    fn(first + i, k.values[i]);
                }
        });
    }

private:
    // Frees the trailing blocks that hold nothing, so that the last block holds a value.
    void trim();

    std::vector<std::unique_ptr<Block>> blocks_;
};

} // namespace kova::platform
