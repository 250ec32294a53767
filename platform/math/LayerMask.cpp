/*
 * Builds a mask by adding each name's layer; an unknown name gives -1, which With ignores.
 */
#include "platform/math/LayerMask.h"

namespace Platform {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask.With(Layers::NameToLayer(name));
    return mask;
}

} // namespace Platform
