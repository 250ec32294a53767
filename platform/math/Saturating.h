#pragma once
#include <limits>
#include <type_traits>

namespace Platform {

// a + b for integers, held at the type's limit instead of overflowing: a counter at its
// maximum stays there.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    if constexpr (std::is_signed_v<T>) return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::max();
}

} // namespace Platform
