#pragma once
#include <functional>
#include <string_view>

namespace Brindo::InputControllers {

// The raw axes "Horizontal" and "Vertical" (-1, 0 or 1) as the slide area reads them; 0
// until the platform's input is connected with SetSource.
class RawAxes {
public:
    using Source = std::function<float(std::string_view axis)>;
    static float Get(std::string_view axis) { return source() ? source()(axis) : 0.0f; }
    static void SetSource(Source value) { source() = std::move(value); }

private:
    static Source& source() {
        static Source s;
        return s;
    }
};

} // namespace Brindo::InputControllers
