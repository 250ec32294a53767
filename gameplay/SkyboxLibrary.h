#pragma once
#include <string>

#include "platform/mesh/Material.h"

namespace Brindo {

// The sky materials the themes name ("sky_meadow_day"...), made once on first use.
class SkyboxLibrary {
public:
    // The shared material of that name; nullptr for an unknown name.
    static Platform::MaterialPtr Get(const std::string& name);
    static bool Has(const std::string& name);
};

} // namespace Brindo
