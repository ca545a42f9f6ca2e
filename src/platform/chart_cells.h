// One chart column's cells, kept in blocks of rows: a block is allocated when its first
// value arrives and freed when its last value goes, so a column costs memory only for the
// stretches of rows that hold values, and a growing column never copies what its other
// blocks hold. One bit a cell tells a value from an empty cell, so any double (NaN,
// infinities, -0) is stored and read back as it was given.
//
// A block is first allocated for the rows the column has in it at that moment: a short
// chart (a figure of many series of a few rows) stores those rows only. A value landing
// past them (the column has grown since) moves the block to its full size, once: a
// column that grows a row at a time moves one cell a block.
//
// Cells are indexed from 0.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kova::platform {

class ChartCells {
public:
    // 1024 rows: a full block is 8 KB of values and 128 bytes of marks. A column holding a
    // few scattered values in a long run (the marks of a few steps) costs a block for
    // each, little beside the dense columns; a dense column of 200 000 rows is 196 blocks,
    // and the table of blocks 3/1000 of their size.
    static constexpr size_t kBlockRows = 1024;

    // Rows first .. first + capacity - 1 of the column, first a multiple of kBlockRows.
    struct Block {
        std::unique_ptr<double[]> values;   // capacity cells; a cell holding none: unspecified
        std::unique_ptr<uint64_t[]> filled; // bit i % 64 of word i / 64: cell i holds a value
        uint32_t capacity = 0;              // 0: not allocated
        uint32_t count = 0;                 // the cells holding a value, never 0 when allocated
        bool holds(size_t i) const { return i < capacity && (filled[i / 64] >> (i % 64)) & 1; }
    };

    // The column's rows; growing allocates nothing, shrinking empties the cells beyond.
    size_t length() const { return length_; }
    void setLength(size_t n);

    // The value of cell r; nullptr when it is empty.
    const double* find(size_t r) const {
        const size_t b = r / kBlockRows;
        if (b >= blocks_.size()) return nullptr;
        const Block& k = blocks_[b];
        const size_t i = r % kBlockRows;
        return k.holds(i) ? &k.values[i] : nullptr;
    }
    bool isEmpty(size_t r) const { return find(r) == nullptr; }

    // Cell r (below length()) holds v.
    void set(size_t r, double v);
    void setEmpty(size_t r);
    // One past the last cell holding a value (0 when none).
    size_t end() const;
    // The cells of the blocks allocated.
    size_t storedCells() const;

    // Calls fn(first, block) for every allocated block in order, `first` the index of its
    // cell 0.
    template <class F> void forEachBlock(F&& fn) const {
        for (size_t b = 0; b < blocks_.size(); ++b)
            if (blocks_[b].capacity != 0) fn(b * kBlockRows, blocks_[b]);
    }
    // Calls fn(r, value) for every cell holding a value, in order. fn may set the cell it
    // is given to another value (set on a cell holding a value moves no block).
    template <class F> void forEachValue(F&& fn) const {
        forEachBlock([&](size_t first, const Block& k) {
            for (size_t w = 0; w * 64 < k.capacity; ++w)
                for (uint64_t bits = k.filled[w]; bits != 0; bits &= bits - 1) {
                    const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
                    fn(first + i, k.values[i]);
                }
        });
    }

private:
    // Block b allocated (or moved to its full size) to hold cell i of it.
    Block& blockFor(size_t b, size_t i);
    // Frees the trailing blocks that hold nothing, so that the last block holds a value.
    void trim();

    std::vector<Block> blocks_; // none past the last block holding a value
    size_t length_ = 0;
};

} // namespace kova::platform
