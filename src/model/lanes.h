// Doubles worked on together: the lanes of the section kernel, one strain (or depth) per
// lane. Every operation is the lane-by-lane IEEE operation, so a lane computes exactly the
// double that the same expression gives on one value; lanes never mix. Compilers with
// vector types (GCC, Clang) get them, four lanes (`Lanes`) or eight (`Lanes8`, for
// processors with 512-bit registers); any other compiler gets the plain form, four doubles
// in a struct with the same operations. The helpers that work on lanes are in
// model/law_lanes.inc, compiled for each vector unit that uses them.
#pragma once

#include <cstdint>

namespace kova::model {

inline constexpr int kLanes = 4;

// The plain form, always defined (the vector form is checked against it).
struct PlainLanes;
struct PlainMask {
    int64_t v[kLanes];
    int64_t operator[](int i) const { return v[i]; }
    friend PlainMask operator&(const PlainMask& a, const PlainMask& b) {
        return {{a.v[0] & b.v[0], a.v[1] & b.v[1], a.v[2] & b.v[2], a.v[3] & b.v[3]}};
    }
    friend PlainMask operator|(const PlainMask& a, const PlainMask& b) {
        return {{a.v[0] | b.v[0], a.v[1] | b.v[1], a.v[2] | b.v[2], a.v[3] | b.v[3]}};
    }
};

struct PlainLanes {
    double v[kLanes];
    double operator[](int i) const { return v[i]; }
    double& operator[](int i) { return v[i]; }

#define KOVA_PLAIN_LANES_OP(op)                                                                    \
    friend PlainLanes operator op(const PlainLanes& a, const PlainLanes& b) {                      \
        return {{a.v[0] op b.v[0], a.v[1] op b.v[1], a.v[2] op b.v[2], a.v[3] op b.v[3]}};         \
    }                                                                                              \
    friend PlainLanes operator op(const PlainLanes& a, double b) { return a op PlainLanes{{b, b, b, b}}; } \
    friend PlainLanes operator op(double a, const PlainLanes& b) { return PlainLanes{{a, a, a, a}} op b; } \
    PlainLanes& operator op##=(const PlainLanes& b) { return *this = *this op b; }
    KOVA_PLAIN_LANES_OP(+)
    KOVA_PLAIN_LANES_OP(-)
    KOVA_PLAIN_LANES_OP(*)
    KOVA_PLAIN_LANES_OP(/)
#undef KOVA_PLAIN_LANES_OP

#define KOVA_PLAIN_LANES_CMP(op)                                                                   \
    friend PlainMask operator op(const PlainLanes& a, const PlainLanes& b) {                       \
        PlainMask m{};                                                                             \
        for (int i = 0; i < kLanes; ++i)                                                           \
            m.v[i] = a.v[i] op b.v[i] ? -1 : 0;                                                    \
        return m;                                                                                  \
    }                                                                                              \
    friend PlainMask operator op(const PlainLanes& a, double b) { return a op PlainLanes{{b, b, b, b}}; } \
    friend PlainMask operator op(double a, const PlainLanes& b) { return PlainLanes{{a, a, a, a}} op b; }
    KOVA_PLAIN_LANES_CMP(<)
    KOVA_PLAIN_LANES_CMP(<=)
    KOVA_PLAIN_LANES_CMP(>)
    KOVA_PLAIN_LANES_CMP(>=)
    KOVA_PLAIN_LANES_CMP(==)
#undef KOVA_PLAIN_LANES_CMP

    friend PlainLanes operator-(const PlainLanes& a) {
        return {{-a.v[0], -a.v[1], -a.v[2], -a.v[3]}};
    }
};

inline PlainLanes select(const PlainMask& m, const PlainLanes& a, const PlainLanes& b) {
    PlainLanes r{};
    for (int i = 0; i < kLanes; ++i)
        r.v[i] = m.v[i] ? a.v[i] : b.v[i];
    return r;
}

#if defined(__GNUC__)
// The lane helpers are always inlined: a vector passed to a function that is not would
// depend on the instruction set the caller was compiled for.
#define KOVA_LANES_INLINE [[gnu::always_inline]] inline
#define KOVA_WIDE_LANES 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
using LaneMask = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));
using Lanes8 = double __attribute__((vector_size(8 * sizeof(double))));
using LaneMask8 = int64_t __attribute__((vector_size(8 * sizeof(int64_t))));

#else
#define KOVA_LANES_INLINE inline
using Lanes = PlainLanes;
using LaneMask = PlainMask;
#endif

// The number of lanes of a lane type.
template <class V> inline constexpr int kLanesOf = int(sizeof(V) / sizeof(double));

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace kova::model
