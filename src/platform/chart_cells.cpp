/*
 * Keeps a column of doubles sparsely, in blocks of kBlockRows rows, each with a value array, a
 * bitmask of the rows that hold a value and a count of those bits. set reaches its block through
 * blockFor, which allocates or widens it; setEmpty clears a bit and resets a block whose count
 * drops to zero. trim then pops trailing blocks of capacity 0, so end can scan only the last
 * block. setLength drops every value from the new length on.
 */
#include "platform/chart_cells.h"

#include <algorithm>

namespace kova::platform {

namespace {

size_t wordsFor(size_t cells) {
    // Rounds up to whole 64-bit words: 64 cells need 1, 65 need 2.
    return (cells + 63) / 64;
}

} // namespace

void ChartCells::setLength(size_t n) {
    if (n < length_) {
        // The blocks holding a cell below n stay; the last of them loses its cells from n on.
        const size_t kept = (n + kBlockRows - 1) / kBlockRows;
        if (blocks_.size() > kept) blocks_.resize(kept);
        const size_t from = n % kBlockRows;
        if (from != 0 && blocks_.size() == kept && blocks_.back().capacity > from) {
            Block& k = blocks_.back();
            const size_t words = wordsFor(k.capacity);
            // Keeps only the bits below `from` in the word holding it; with from = 70, word 1
            // keeps its bits 0 to 5.
            k.filled[from / 64] &= (uint64_t{1} << (from % 64)) - 1;
            std::fill(k.filled.get() + from / 64 + 1, k.filled.get() + words, 0);
            // The count is recounted from the bits left; a block left with none is reset so that
            // trim drops it.
            k.count = 0;
            for (size_t w = 0; w < words; ++w)
                k.count += static_cast<uint32_t>(std::popcount(k.filled[w]));
            if (k.count == 0) k = Block();
        }
        trim();
    }
    length_ = n;
}

ChartCells::Block& ChartCells::blockFor(size_t b, size_t i) {
    if (b >= blocks_.size()) blocks_.resize(b + 1);
    Block& k = blocks_[b];
    if (i < k.capacity) return k;
    // A new block takes the rows the column has in it now; one that the column has grown
    // past since takes all its rows.
    const size_t rows = std::min(length_ - b * kBlockRows, kBlockRows);
    // An unallocated block with 10 rows in the column gets capacity 10 for row 3 but 21 for row
    // 20; a block already allocated grows to kBlockRows.
    const size_t capacity = k.capacity == 0 ? std::max(rows, i + 1) : kBlockRows;
    Block grown;
    grown.values = std::make_unique_for_overwrite<double[]>(capacity);
    grown.filled = std::make_unique<uint64_t[]>(wordsFor(capacity)); // all empty
    grown.capacity = static_cast<uint32_t>(capacity);
    grown.count = k.count;
    if (k.capacity != 0) {
        std::copy_n(&k.values[0], k.capacity, &grown.values[0]);
        std::copy_n(&k.filled[0], wordsFor(k.capacity), &grown.filled[0]);
    }
    k = std::move(grown);
    return k;
}

void ChartCells::set(size_t r, double v) {
    const size_t i = r % kBlockRows;
    Block& k = blockFor(r / kBlockRows, i);
    uint64_t& word = k.filled[i / 64];
    const uint64_t bit = uint64_t{1} << (i % 64);
    // Only a row that was empty raises the count, so writing over a value leaves it unchanged.
    if (!(word & bit)) {
        word |= bit;
        ++k.count;
    }
    k.values[i] = v;
}

void ChartCells::setEmpty(size_t r) {
    const size_t b = r / kBlockRows;
    const size_t i = r % kBlockRows;
    if (b >= blocks_.size() || !blocks_[b].holds(i)) return;
    Block& k = blocks_[b];
    k.filled[i / 64] &= ~(uint64_t{1} << (i % 64));
    if (--k.count == 0) {
        k = Block();
        trim();
    }
}

void ChartCells::trim() {
    while (!blocks_.empty() && blocks_.back().capacity == 0)
        blocks_.pop_back();
}

size_t ChartCells::end() const {
    if (blocks_.empty()) return 0;
    const Block& k = blocks_.back();
    for (size_t w = wordsFor(k.capacity); w-- > 0;)
        if (k.filled[w] != 0)
            return (blocks_.size() - 1) * kBlockRows + w * 64 + 64 -
                   static_cast<size_t>(std::countl_zero(k.filled[w]));
    return 0; // not reached: the last block holds a value
}

size_t ChartCells::storedCells() const {
    size_t cells = 0;
    for (const Block& k : blocks_)
        cells += k.capacity;
    return cells;
}

} // namespace kova::platform
