/*
 * Arithmetic for a fraction with a whole part. Normalize folds the whole part in, reduces, and
 * makes the denominator positive; the constructor runs it, but the Denominator setter and Reduce
 * do not. Results narrowed through Checked throw instead of wrapping.
 */
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "foundation/Common.h"

namespace {

void RefuseZero(int denominator) {
    if (denominator == 0) throw std::invalid_argument("Common.MixedNumber: the denominator is zero");
}

int Checked(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::overflow_error("Common.MixedNumber: the fraction does not fit in 32 bits");
    return static_cast<int>(value);
}

// Euclid's algorithm; the result can be negative, as with (-6, 4), which gives -2. It is zero only
// when both inputs are zero.
std::int64_t Gcd64(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        std::int64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

}  // namespace

Common::MixedNumber::MixedNumber(int wholePart, int numerator, int denominator)
    : m_WholePart(wholePart), m_Numerator(numerator), m_Denominator(denominator) {
    RefuseZero(denominator);
    Normalize();
}

void Common::MixedNumber::Denominator(int value) {
    RefuseZero(value);
    m_Denominator = value;
}

int Common::MixedNumber::GCD(int a, int b) { return Checked(Gcd64(a, b)); }

void Common::MixedNumber::Reduce(int x) {
    RefuseZero(x);
    // Both quotients are checked before a field is assigned, so a throw leaves the fraction
    // unchanged.
    int denominator = Checked(std::int64_t{m_Denominator} / x);
    RefuseZero(denominator);
    m_Numerator = Checked(std::int64_t{m_Numerator} / x);
    m_Denominator = denominator;
}

void Common::MixedNumber::Normalize() {
    // Only the change since the last fold is added, so a repeated call does not count the whole
    // part twice. 1 and 6/4 becomes 10/4, then 5/2; a second call adds 0.
    std::int64_t numerator = m_Numerator + (m_WholePart - m_FoldedWholePart) * std::int64_t{m_Denominator};
    std::int64_t denominator = m_Denominator;
    std::int64_t g = Gcd64(numerator, denominator);
    numerator /= g;
    denominator /= g;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    m_Numerator = Checked(numerator);
    m_Denominator = Checked(denominator);
    m_FoldedWholePart = m_WholePart;
}

engine::Vector2 Common::MixedNumber::GetImproperFraction() const {
    return {static_cast<float>(m_Numerator), static_cast<float>(m_Denominator)};
}

engine::Vector3 Common::MixedNumber::GetMixedNumber() const {
    // Division truncates towards zero, so -5/2 gives whole -2 and remainder -1.
    int whole = m_Numerator / m_Denominator;
    int remainder = m_Numerator - m_Denominator * whole;
    return {static_cast<float>(whole), static_cast<float>(remainder), static_cast<float>(m_Denominator)};
}
