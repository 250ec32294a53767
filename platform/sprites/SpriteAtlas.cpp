/*
 * Packs sprite definitions into one texture, paints them and publishes each as a Sprite found by
 * name. Build and Add both end in Draw, which lays out and paints the whole list again rather than
 * patching the old image. Sprites on outside pictures share the name map but have no definition,
 * so a redraw leaves them alone. The shared atlas is built on first use from the additions
 * collected until then.
 */
#include "platform/sprites/SpriteAtlas.h"

#include "platform/camera/RenderTarget.h"

#include "platform/sprites/BuiltinSprites.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>

namespace Platform {

namespace {

constexpr int kAtlasWidth = 1024;
// Two texels give both neighbours room for their own one-texel rim, so Extrude does not write over
// the next sprite's rim.
constexpr int kGutter = 2;  // each sprite's edge texels are repeated once into it

struct Placement { int x = 0, y = 0; };

// Shelf packing from the bottom row up, tallest first; returns the height used (a multiple of 4).
int Pack(const std::vector<SpriteDefinition>& defs, std::vector<Placement>& out) {
    std::vector<std::size_t> order(defs.size());
    std::iota(order.begin(), order.end(), 0);
    // Being stable, the sort keeps equal heights in definition order, so the same list gives the
    // same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return defs[a].height > defs[b].height; });
    out.assign(defs.size(), {});
    int x = kGutter, y = kGutter, shelf = 0;
    for (std::size_t i : order) {
        if (x + defs[i].width + kGutter > kAtlasWidth) {
            x = kGutter;
            y += shelf + kGutter;
            shelf = 0;
        }
        out[i] = {x, y};
        x += defs[i].width + kGutter;
        shelf = std::max(shelf, defs[i].height);
    }
    // Rounds up to a multiple of 4 by integer division: 135 becomes 138 / 4 * 4 = 136, while 136
    // stays as it is.
    return (y + shelf + kGutter + 3) / 4 * 4;
}

// Repeats the border texels of a rectangle one texel outwards.
void Extrude(Texture& texture, int x, int y, int w, int h) {
    std::uint8_t* px = texture.mutablePixels().data();
    const int stride = texture.width() * 4;
    const auto copy = [&](int tx, int ty, int sx, int sy) { std::memcpy(px + ty * stride + tx * 4, px + sy * stride + sx * 4, 4); };
    for (int i = 0; i < w; ++i) {
        copy(x + i, y - 1, x + i, y);
        copy(x + i, y + h, x + i, y + h - 1);
    }
    // Running from -1 to h takes in the four corners of the rim; the clamp gives them the sprite's
    // own corner texels.
    for (int j = -1; j <= h; ++j) {
        const int sy = std::clamp(y + j, y, y + h - 1);
        copy(x - 1, y + j, x, sy);
        copy(x + w, y + j, x + w - 1, sy);
    }
}

// The size of the picture a sprite lies on.
glm::ivec2 PictureSize(const Sprite& s) {
    if (s.texture) return {s.texture->width(), s.texture->height()};
    if (s.target) return {s.target->width, s.target->height};
    return {0, 0};
}

// Divides by the picture's size, so the texture or target and the rectangle must be set first. On
// a picture 1024 wide, x = 256 gives u0 = 0.25.
void SetUv(Sprite& s) {
    const glm::ivec2 size = PictureSize(s);
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    s.u0 = s.x / w;
    s.v0 = s.y / h;
    s.u1 = (s.x + s.width) / w;
    s.v1 = (s.y + s.height) / h;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Build(std::vector<SpriteDefinition> sprites) {
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    // The shapes go in before Add runs, so an application sprite with the name of a shape is the
    // one that is skipped.
    atlas->m_definitions = BuiltinShapes();
    atlas->Add(std::move(sprites));
    return atlas;
}

void SpriteAtlas::Add(std::vector<SpriteDefinition> sprites) {
    for (SpriteDefinition& d : sprites) {
        // Both places are searched: m_sprites also holds the registered outside sprites, while
        // m_definitions catches duplicates within this batch and, during Build, shapes that are
        // not drawn yet.
        const bool taken = m_sprites.count(d.name) || std::any_of(m_definitions.begin(), m_definitions.end(),
                                                                  [&](const SpriteDefinition& o) { return o.name == d.name; });
        if (!taken) m_definitions.push_back(std::move(d));
    }
    Draw();
}

void SpriteAtlas::Draw() {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<SpriteDefinition>& defs = m_definitions;
    std::vector<Placement> places;
    const int height = Pack(defs, places);
    // A new texture each time, since the packed height may differ. A TexturePtr copied earlier
    // still refers to the old image, so read it from the Sprite again after an Add.
    m_texture = std::make_shared<Texture>(kAtlasWidth, height, "SpriteAtlas");
    m_texture->wrap(TextureWrap::Clamp);
    Texture& image = *m_texture;
    const std::ptrdiff_t stride = std::ptrdiff_t(kAtlasWidth) * 4;

    for (std::size_t i = 0; i < defs.size(); ++i) {
        const SpriteDefinition& d = defs[i];
        SpritePainter painter(d.width, d.height);
        d.draw(painter);
        // The painter draws top-down; the texture counts rows from the bottom.
        const int top = places[i].y + d.height - 1;
        // Starts at the sprite's top row and steps down through the negative stride: with y 2 and
        // height 8, the first painted row lands in row 9 and the last in row 2.
        painter.Write(image.mutablePixels().data() + top * stride + places[i].x * 4, -stride);
        // Has to follow Write, because it copies the edge texels just painted.
        Extrude(image, places[i].x, places[i].y, d.width, d.height);

        std::unique_ptr<Sprite>& sprite = m_sprites[d.name];
        // Only a new name allocates; a known one is overwritten in place, which keeps pointers
        // handed out earlier valid.
        if (!sprite) sprite = std::make_unique<Sprite>();
        *sprite = Sprite{};
        sprite->name = d.name;
        sprite->texture = m_texture;
        sprite->x = places[i].x;
        sprite->y = places[i].y;
        sprite->width = d.width;
        sprite->height = d.height;
        sprite->border = d.border;
        SetUv(*sprite);
    }
    image.Apply();
    m_buildMilliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

namespace {
// A static inside a function is created at the first call, so sprites can be added even while
// other files' globals are still being initialised.
std::unique_ptr<SpriteAtlas>& SharedAtlas() {
    static std::unique_ptr<SpriteAtlas> shared;
    return shared;
}
std::vector<SpriteDefinition>& SharedAdditions() {
    static std::vector<SpriteDefinition> additions;
    return additions;
}
}  // namespace

SpriteAtlas& SpriteAtlas::Shared() {
    std::unique_ptr<SpriteAtlas>& shared = SharedAtlas();
    if (!shared) shared = Build(std::move(SharedAdditions()));
    return *shared;
}

void SpriteAtlas::AddToShared(std::vector<SpriteDefinition> sprites) {
    // Once the atlas exists, each call redraws it; before that, additions only queue up and share
    // the single draw of the first use.
    if (std::unique_ptr<SpriteAtlas>& shared = SharedAtlas()) {
        shared->Add(std::move(sprites));
        return;
    }
    std::vector<SpriteDefinition>& pending = SharedAdditions();
    std::move(sprites.begin(), sprites.end(), std::back_inserter(pending));
}

const Sprite* SpriteAtlas::Get(std::string_view name) { return Shared().Find(name); }

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second.get();
}

const Sprite* SpriteAtlas::Register(Sprite sprite) {
    if (sprite.name.empty() || (!sprite.texture && !sprite.target)) return nullptr;
    // The texture wins if both are given, in line with PictureSize, which measures the texture
    // first.
    if (sprite.texture) sprite.target.reset();
    const glm::ivec2 picture = PictureSize(sprite);
    const int tw = picture.x, th = picture.y;
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.width > tw ||
        sprite.y + sprite.height > th)
        return nullptr;
    const SpriteBorder& b = sprite.border;
    // Borders may add up to exactly the full size, leaving no middle to stretch.
    if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0 || b.left + b.right > sprite.width ||
        b.top + b.bottom > sprite.height)
        return nullptr;
    auto it = m_sprites.find(sprite.name);
    // Only an outside sprite may be replaced; a drawn one would be overwritten again by the next
    // Draw.
    if (it != m_sprites.end() && !it->second->external) return nullptr;

    sprite.external = true;
    // The checks above guarantee a picture at least one texel wide and high, so the division is
    // never by zero.
    SetUv(sprite);
    if (it != m_sprites.end()) {
        *it->second = std::move(sprite);
        return it->second.get();
    }
    // The key needs its own copy, as the sprite's name moves into the stored value.
    std::string name = sprite.name;
    return m_sprites.emplace(std::move(name), std::make_unique<Sprite>(std::move(sprite))).first->second.get();
}

const Sprite* SpriteAtlas::Register(std::string name, TexturePtr texture) {
    Sprite s;
    s.name = std::move(name);
    // A null texture leaves the size at zero and is refused by the other Register. The size is
    // read here because the pointer is moved away below.
    if (texture) {
        s.width = texture->width();
        s.height = texture->height();
    }
    s.texture = std::move(texture);
    return Register(std::move(s));
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(m_sprites.size());
    for (const auto& [name, sprite] : m_sprites) names.push_back(name);
    return names;
}

}  // namespace Platform
