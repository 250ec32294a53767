#pragma once

namespace Brindo {

// The first scene: holds the long-lived application objects.
void BuildInitScene();

} // namespace Brindo
