#pragma once

namespace Brindo {

// Reads the configuration and catalogue that the application manager will hold; throws
// ConfigError (a std::runtime_error) naming the file and field at fault.
void LoadInitSceneData();

// The first scene: holds the long-lived application objects and its controller, which
// leads on to the main scene once the application manager has loaded.
void BuildInitScene();

} // namespace Brindo
