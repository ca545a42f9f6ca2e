#include "platform/chart_cells.h"

namespace kova::platform {

void ChartCells::set(size_t r, double v) {
    const size_t b = r / kBlockRows;
    if (b >= blocks_.size()) blocks_.resize(b + 1);
    std::unique_ptr<Block>& k = blocks_[b];
    if (!k) k = std::make_unique<Block>();
    const size_t i = r % kBlockRows;
    uint64_t& word = k->filled[i / 64];
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (!(word & bit)) {
        word |= bit;
        ++k->count;
    }
    k->values[i] = v;
}

void ChartCells::setEmpty(size_t r) {
    const size_t b = r / kBlockRows;
    if (b >= blocks_.size() || !blocks_[b]) return;
    Block& k = *blocks_[b];
    const size_t i = r % kBlockRows;
    uint64_t& word = k.filled[i / 64];
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (!(word & bit)) return;
    word &= ~bit;
    if (--k.count == 0) {
        blocks_[b].reset();
        trim();
    }
}

void ChartCells::truncate(size_t n) {
    // The blocks holding a cell below n stay; the last of them loses its cells from n on.
    const size_t kept = (n + kBlockRows - 1) / kBlockRows;
    if (blocks_.size() > kept) blocks_.resize(kept);
    const size_t from = n % kBlockRows;
    if (from != 0 && blocks_.size() == kept && blocks_.back()) {
        Block& k = *blocks_.back();
        k.filled[from / 64] &= (uint64_t{1} << (from % 64)) - 1;
        for (size_t w = from / 64 + 1; w < kWords; ++w)
            k.filled[w] = 0;
        k.count = 0;
        for (const uint64_t word : k.filled)
            k.count += static_cast<size_t>(std::popcount(word));
        if (k.count == 0) blocks_.back().reset();
    }
    trim();
}

void ChartCells::trim() {
    while (!blocks_.empty() && !blocks_.back())
        blocks_.pop_back();
}

size_t ChartCells::end() const {
    if (blocks_.empty()) return 0;
    const Block& k = *blocks_.back();
    for (size_t w = kWords; w-- > 0;)
        if (k.filled[w] != 0)
            return (blocks_.size() - 1) * kBlockRows + w * 64 + 64 -
                   static_cast<size_t>(std::countl_zero(k.filled[w]));
    return 0; // not reached: a block holds a value
}

size_t ChartCells::storedCells() const {
    size_t blocks = 0;
    for (const auto& k : blocks_)
        blocks += k ? 1 : 0;
    return blocks * kBlockRows;
}

} // namespace kova::platform
