#pragma once
#include <memory>
#include <string>

namespace Platform {
class GameObject;
}

namespace Brindo {

struct LevelData;

// The level templates: one per file assets/levels/<name>.json, named <name>. Building one
// reads the file (once; then from memory), and lays out the level under its root: the
// Level, the roads with their SplineConfig, gates, switches with their points and crash
// points, aerial and landing triggers, coin rows and keys, the authored effect triggers,
// the finisher, the cameras of every phase, the display object and the rider ("Rider").
// A file that is bad is reported (naming the file and the element) and a plain straight
// level is built in its place, so play goes on.
class LevelBuilder {
public:
    // Registers the track templates and a template per level file found.
    static void Register();
    // The level records of a name, read and checked on first use.
    static std::shared_ptr<const LevelData> Load(const std::string& name);
    // A straight road ending in a finisher: what a bad file is replaced by.
    static std::shared_ptr<const LevelData> Fallback();
    // Lays out `level` under `root`; the Level keeps the records.
    static void Build(Platform::GameObject& root, std::shared_ptr<const LevelData> level);
    // Forgets the levels read so far (tests).
    static void ClearCache();
};

// Registration for the scene setup.
void RegisterLevelTemplates();

} // namespace Brindo
