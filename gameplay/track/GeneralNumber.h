#pragma once
#include <string>

namespace Brindo {

// Numbers as labels show them: the shortest digits that read back as the same float, in
// plain notation ("10", "0.5", "31.4"), or with an exponent for very large or small values
// ("1E+15", "1E-05"). "NaN", "Infinity" and "-Infinity" otherwise.
class GeneralNumber {
public:
    static std::string Format(float value);
};

} // namespace Brindo
