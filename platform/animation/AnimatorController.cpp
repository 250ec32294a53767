/*
 * Finds parameters, layers and states by scanning in order, giving the first match's index or -1,
 * and names parameter types for messages. Animator uses the indices on its own parallel arrays.
 */
#include "platform/animation/AnimatorController.h"

namespace Platform {

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    using Type = AnimatorControllerParameterType;
    switch (type) {
    case Type::Float: return "float";
    case Type::Int: return "int";
    case Type::Bool: return "bool";
    case Type::Trigger: return "trigger";
    }
    return "?";
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].nameHash == nameHash) return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return int(i);
    return -1;
}

// An out-of-range layer counts as not found. Both hashes are tested in one pass, so the earliest
// state matching either wins.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return -1;
    const auto& states = m_layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return int(i);
    return -1;
}

} // namespace Platform
