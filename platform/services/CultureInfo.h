#pragma once
#include <string>

namespace Platform {

// Separators a culture writes numbers with.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

// A specific culture (language and region), such as "fr-FR", "French (France)".
struct CultureInfo {
    std::string name;
    std::string englishName;
    NumberFormat numberFormat;
};

} // namespace Platform
