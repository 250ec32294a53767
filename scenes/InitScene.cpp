#include "scenes/InitScene.h"

namespace Brindo {

void BuildInitScene() {}

} // namespace Brindo
