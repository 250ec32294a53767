#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Brindo::UI {

// Callbacks anyone may add, run in order by their owner, who also decides when the list
// is emptied (a screen's "when hidden" actions).
class ActionList {
public:
    void Add(std::function<void()> action) { m_actions.push_back(std::move(action)); }
    void Clear() { m_actions.clear(); }
    bool empty() const { return m_actions.empty(); }
    size_t size() const { return m_actions.size(); }

    // Runs the actions present now; an action may add more or empty the list meanwhile.
    void Run() {
        if (m_actions.empty()) return;
        const std::vector<std::function<void()>> actions = m_actions;
        for (const auto& action : actions) action();
    }

private:
    std::vector<std::function<void()>> m_actions;
};

} // namespace Brindo::UI
