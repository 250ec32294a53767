#pragma once
#include <nlohmann/json.hpp>

namespace Brindo::UI {

class AUIManager;

// The interface's part of the runner's --state-json ("ui"): the current panel, its
// history, the active and queued popups, the processing overlay, the shown overlays, and
// every visible button with its object name, shown text, usable state and rectangle in
// the 1080 x 1920 reference space (origin at the bottom left, +y up), so a script can find
// and tap it. The last state seen before the app quit stays readable after it.
class UIStateReport {
public:
    static constexpr const char* kField = "ui";

    // Reports on this manager from now on.
    static void Follow(AUIManager& manager);
    // Keeps the state as it is now, for the report written after the scene is gone.
    static void Keep();

    static nlohmann::json Describe(const AUIManager& manager);
};

} // namespace Brindo::UI
