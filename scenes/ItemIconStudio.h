#pragma once
#include "platform/camera/RenderTarget.h"

namespace Platform {
class GameObject;
}

namespace Brindo {

class GameAssets;

// The catalogue's item icons, drawn from the items' own models: every item's template is
// built far from the level, each with an orthographic camera that draws it into its cell of
// one shared picture, and the item's icon becomes that cell. The cameras draw in the frame
// after the scene's first (see ItemIconShutter) and the models go at its end; the picture
// stays.
class ItemIconStudio {
public:
    static constexpr int kLayer = 21;
    static constexpr int kCell = 128;  // pixels per icon

    struct Result {
        Platform::GameObject* studio = nullptr;  // destroyed at the end of the frame its cameras draw in
        Platform::RenderTargetPtr picture;
    };
    static Result Build(const GameAssets& assets);
};

} // namespace Brindo
