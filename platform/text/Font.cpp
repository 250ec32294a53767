/*
 * Loads a font file, checks its structure, and bakes its glyphs into one signed-distance atlas
 * with metrics in em units. Load does the file checks and hands the parsed face to Build, which
 * selects glyphs, measures and packs their boxes, rasterises them and then flips the image. Glyph
 * boxes, packed rectangles and origins are parallel lists during the build, so their order must
 * stay in step. After that a font is only read, through lookups and kerning queries. A
 * process-wide default font sits behind a mutex and is loaded on first request.
 */
#include "platform/text/Font.h"

#include "platform/core/Log.h"
#include "platform/text/SdfRasterizer.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numeric>

namespace Platform {

// stb_truetype keeps a pointer into the font data, so bytes must stay alive and unresized for as
// long as info is used. Kerning still reads both after the atlas is built.
struct Font::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float unitsToEm = 0;
};

namespace {

constexpr int kGutter = 1;  // empty pixels between glyphs so bilinear taps stay outside

// Font files store numbers big-endian, so the bytes 00 01 00 00 read as 0x00010000. The caller
// must make sure that at + 3 is within the buffer.
std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

std::uint16_t ReadU16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// stb_truetype trusts its input, so check the table directory before handing it over.
bool CheckTableDirectory(const std::vector<unsigned char>& b, std::size_t offset) {
    // The fixed header takes 12 bytes and must be inside the file before its fields are read; each
    // table record after it takes 16.
    if (offset + 12 > b.size()) return false;
    const std::uint32_t version = ReadU32(b, offset);
    if (version != 0x00010000 && version != 0x74727565 /*true*/ && version != 0x4F54544F /*OTTO*/) return false;
    const std::size_t tables = ReadU16(b, offset + 4);
    if (tables == 0 || offset + 12 + tables * 16 > b.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = offset + 12 + i * 16;
        // Both fields are 32-bit values from the file. Adding them as 64-bit keeps a huge start
        // plus length from wrapping round to a small sum that would pass the test.
        const std::uint64_t start = ReadU32(b, record + 8), length = ReadU32(b, record + 12);
        if (start + length > b.size()) return false;
    }
    return true;
}

// Accepts a single font, which starts at byte 0, or a collection, where the first font is used and
// its offset stands at byte 12. fontOffset is written only on success.
bool CheckFontFile(const std::vector<unsigned char>& b, int& fontOffset) {
    if (b.size() < 12) return false;
    std::size_t offset = 0;
    if (ReadU32(b, 0) == 0x74746366 /*ttcf*/) {
        if (b.size() < 16 || ReadU32(b, 8) == 0) return false;
        offset = ReadU32(b, 12);
    }
    if (!CheckTableDirectory(b, offset)) return false;
    fontOffset = static_cast<int>(offset);
    return true;
}

struct PackedRect { int width, height, x = 0, y = 0; };

// Shelf packing, tallest first. Returns the atlas height (a multiple of 4).
int PackShelves(std::vector<PackedRect>& rects, int atlasWidth) {
    // Indices are sorted rather than the rectangles, because rects[i] must keep belonging to glyph
    // i. The stable sort keeps equal heights in glyph order, so the same input packs the same way.
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rects[a].height > rects[b].height; });
    int x = kGutter, y = kGutter, shelf = 0;
    for (std::size_t i : order) {
        PackedRect& r = rects[i];
        // The right-hand gutter counts too: in a 256-wide atlas at x = 200, a width of 55 just
        // fits and 56 starts a new shelf.
        if (x + r.width + kGutter > atlasWidth) {
            x = kGutter;
            y += shelf + kGutter;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.width + kGutter;
        shelf = std::max(shelf, r.height);
    }
    const int used = y + shelf + kGutter;
    // Rounds up to a multiple of 4, so 61 used rows become 64.
    return (used + 3) / 4 * 4;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the full Face type, which the header only
// declares.
Font::Font() = default;
Font::~Font() = default;

std::vector<char32_t> Font::StandardCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c < 0x7F; ++c) cps.push_back(c);
    // 0x7F to 0x9F are left out, being control codes with nothing to draw.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);  // Latin-1, with × and ÷
    const char32_t symbols[] = {
        0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,  // dashes, quotes, bullet, ellipsis
        0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2212,          // euro, trade mark, arrows, minus
        0x2605, 0x2606, 0x2665, 0x2713, 0x2714,                          // stars, heart, check marks
    };
    cps.insert(cps.end(), std::begin(symbols), std::end(symbols));
    return cps;
}

// A variable that is set but empty counts as unset. Nothing is checked for existence here; Load
// does that.
std::string Font::ResolvePath(std::string_view path) {
    if (!path.empty()) return std::string(path);
    if (const char* env = std::getenv(kPathVariable); env && *env) return env;
    return kSystemPath;
}

FontLoadResult Font::Load(std::string_view requested, const FontOptions& options) {
    const std::string path = ResolvePath(requested);
    const auto fail = [&](const std::string& why) {
        return FontLoadResult{nullptr, "Font '" + path + "': " + why};
    };
    // The error_code overloads report file system trouble through their return value instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return fail(std::string("file not found (install fonts-dejavu-core or set ") + kPathVariable + " to a .ttf file)");
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a regular file");
    // The ranges are tested in negated form so that NaN, which fails every comparison, is rejected
    // as well.
    if (!(options.emSize >= 8 && options.emSize <= 256) || !(options.spread >= 1 && options.spread <= options.emSize))
        return fail("bad atlas options (em size 8..256, spread 1..em size)");

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    auto face = std::make_unique<Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("read error");

    int offset = 0;
    // The order matters: the directory check has to pass before stb_truetype parses the bytes.
    if (!CheckFontFile(face->bytes, offset) || !stbtt_InitFont(&face->info, face->bytes.data(), offset))
        return fail("not a TrueType or OpenType font");

    // The constructor is private, so make_shared cannot call it.
    std::shared_ptr<Font> font(new Font());
    font->m_path = path;
    // Moving the unique_ptr does not move the Face itself, so the pointer info holds into bytes
    // stays valid.
    font->m_face = std::move(face);
    std::string error;
    if (!font->Build(options, error)) return fail(error);
    return FontLoadResult{std::move(font), {}};
}

bool Font::Build(const FontOptions& options, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    const stbtt_fontinfo& info = m_face->info;
    // This is one over the units per em. With 2048 units per em, an advance of 1024 becomes 0.5
    // em.
    m_face->unitsToEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    const float toEm = m_face->unitsToEm;
    // Zero units per em would give infinity here, and that would spread into every metric.
    if (!(toEm > 0) || !std::isfinite(toEm)) {
        error = "bad units per em";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_ascent = ascent * toEm;
    m_descent = descent * toEm;
    m_lineGap = gap * toEm;
    if (!(m_ascent > m_descent)) {
        error = "bad vertical metrics";
        return false;
    }
    // Glyph index 0 means the font has no glyph for the code point.
    if (stbtt_FindGlyphIndex(&info, 'A') == 0 || stbtt_FindGlyphIndex(&info, '0') == 0) {
        error = "no glyphs for Latin letters and digits";
        return false;
    }

    // Code points the font has, each once; the missing-glyph box goes last.
    std::vector<char32_t> wanted = StandardCodepoints();
    wanted.insert(wanted.end(), options.extraCodepoints.begin(), options.extraCodepoints.end());
    // unique only drops neighbouring duplicates, so the list has to be sorted first.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<FontGlyph> glyphs;
    for (char32_t cp : wanted) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (index == 0) continue;
        FontGlyph g;
        g.codepoint = cp;
        g.glyphIndex = index;
        glyphs.push_back(g);
    }
    // A default FontGlyph has index 0, which is the font's own missing-glyph shape. It goes
    // through packing and rasterising like the others and is taken off the list at the end.
    glyphs.push_back(FontGlyph{});  // .notdef

    // Pixel boxes at the atlas scale, padded by the spread.
    const float scale = options.emSize * toEm;
    // Rounded up so the distance field has room to fall to zero before the box ends.
    const int pad = static_cast<int>(std::ceil(options.spread));
    std::vector<PackedRect> rects;
    std::vector<int> origins;  // left, top of each box in scaled font space (y down)
    long area = 0;
    for (FontGlyph& g : glyphs) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g.glyphIndex, &advance, &bearing);
        g.advance = advance * toEm;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const bool hasBox = stbtt_GetGlyphBox(&info, g.glyphIndex, &x0, &y0, &x1, &y1) && x1 > x0 && y1 > y0;
        // Glyphs without an outline, such as the space, keep their advance but get a zero
        // rectangle and origin, so that rects[i] and origins[2 * i] still match glyph i.
        if (!hasBox || stbtt_IsGlyphEmpty(&info, g.glyphIndex)) {
            rects.push_back({0, 0});
            origins.insert(origins.end(), {0, 0});
            continue;
        }
        // Edges round outwards, then the padding is added. At 48 pixels and 2048 units per em the
        // scale is about 0.0234, so with a pad of 8, x from 100 to 1000 gives left 2 - 8 = -6 and
        // right 24 + 8 = 32. Font y points up, so the top comes from -y1.
        const int left = static_cast<int>(std::floor(x0 * scale)) - pad;
        const int right = static_cast<int>(std::ceil(x1 * scale)) + pad;
        const int top = static_cast<int>(std::floor(-y1 * scale)) - pad;
        const int bottom = static_cast<int>(std::ceil(-y0 * scale)) + pad;
        rects.push_back({right - left, bottom - top});
        origins.insert(origins.end(), {left, top});
        area += static_cast<long>(right - left + kGutter) * (bottom - top + kGutter);
    }

    // Doubles the width until a square of that side holds the glyph area plus a quarter for space
    // lost on shelves. An area of 100000 asks for 125000, so 256 is too small and 512 is taken.
    int width = 256;
    while (static_cast<long>(width) * width < area * 5 / 4 && width < 4096) width *= 2;
    const int height = PackShelves(rects, width);
    if (height > 4096) {
        error = "glyph atlas too large";
        return false;
    }
    m_atlas.width = width;
    m_atlas.height = height;
    // Zero reads as far outside, so the gaps between glyphs never draw.
    m_atlas.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    m_atlas.emSize = options.emSize;
    // The spread applies on both sides of the outline, hence twice its value.
    m_atlas.distanceRange = 2 * options.spread;

    SdfRasterizer raster;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        FontGlyph& g = glyphs[i];
        const PackedRect& r = rects[i];
        if (r.width == 0) continue;
        const float left = static_cast<float>(origins[2 * i]), top = static_cast<float>(origins[2 * i + 1]);
        stbtt_vertex* verts = nullptr;
        const int count = stbtt_GetGlyphShape(&info, g.glyphIndex, &verts);
        raster.Clear();
        // Moves a font point into the glyph's own box: scaled to pixels, y turned downwards,
        // origin at the padded top-left corner.
        const auto at = [&](float x, float y) { return SdfRasterizer::Point{x * scale - left, -y * scale - top}; };
        for (int v = 0; v < count; ++v) {
            const stbtt_vertex& s = verts[v];
            switch (s.type) {
            case STBTT_vmove: raster.MoveTo(at(s.x, s.y)); break;
            case STBTT_vline: raster.LineTo(at(s.x, s.y)); break;
            case STBTT_vcurve: raster.QuadTo(at(s.cx, s.cy), at(s.x, s.y)); break;
            case STBTT_vcubic: raster.CubicTo(at(s.cx, s.cy), at(s.cx1, s.cy1), at(s.x, s.y)); break;
            default: break;
            }
        }
        // stb_truetype allocated the vertices; the rasteriser has its own edges by now.
        stbtt_FreeShape(&info, verts);
        // Renders straight into the atlas at the packed position, with the atlas width as row
        // stride.
        raster.Render(r.width, r.height, options.spread, &m_atlas.pixels[static_cast<std::size_t>(r.y) * width + r.x], width);

        // Packed top-down; rows are flipped below so texture coordinates count from the bottom.
        g.atlasX = r.x;
        // In an atlas 128 high, a box at y = 10 with height 20 occupies rows 98 to 117 after the
        // flip.
        g.atlasY = height - (r.y + r.height);
        g.atlasWidth = r.width;
        g.atlasHeight = r.height;
        g.u0 = static_cast<float>(g.atlasX) / width;
        g.v0 = static_cast<float>(g.atlasY) / height;
        g.u1 = static_cast<float>(g.atlasX + r.width) / width;
        g.v1 = static_cast<float>(g.atlasY + r.height) / height;
        // The padding is part of the plane bounds, so the quad is larger than the visible glyph. A
        // left of -6 at 48 pixels per em gives -0.125.
        g.planeLeft = left / options.emSize;
        g.planeRight = (left + r.width) / options.emSize;
        g.planeTop = -top / options.emSize;
        g.planeBottom = -(top + r.height) / options.emSize;
    }

    // The height is a multiple of 4, so the rows pair up with no middle row left over.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(m_atlas.pixels.begin() + std::ptrdiff_t(y) * width, m_atlas.pixels.begin() + std::ptrdiff_t(y + 1) * width,
                         m_atlas.pixels.begin() + std::ptrdiff_t(height - 1 - y) * width);
    }

    // Taken only now, when its atlas position is filled in. Removing it from the list keeps Find
    // from returning it for code point 0.
    m_missing = glyphs.back();
    glyphs.pop_back();
    m_glyphs = std::move(glyphs);
    m_index.clear();
    m_index.reserve(m_glyphs.size());
    // The index stores positions in m_glyphs, so that list must not be reordered afterwards.
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) m_index.emplace(m_glyphs[i].codepoint, i);
    m_buildMilliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// Past the spread the field is flat, so no wider outline can be told apart. A spread of 8 at 48
// pixels per em gives 1/6 em; an empty font has emSize 0 and gives 0.
float Font::maxOutlineWidth() const {
    return m_atlas.emSize > 0 ? 0.5f * m_atlas.distanceRange / m_atlas.emSize : 0.0f;
}

// The pointer leads into this font's glyph list and is valid only while the font lives.
const FontGlyph* Font::Find(char32_t codepoint) const {
    const auto it = m_index.find(codepoint);
    return it == m_index.end() ? nullptr : &m_glyphs[it->second];
}

const FontGlyph& Font::Glyph(char32_t codepoint) const {
    const FontGlyph* g = Find(codepoint);
    return g ? *g : m_missing;
}

// Glyph indices mean something only within their own font, so both glyphs must come from this one.
// A font from MakeEmpty has no face and gives 0, as does the missing glyph.
float Font::Kerning(const FontGlyph& left, const FontGlyph& right) const {
    if (!m_face || left.glyphIndex == 0 || right.glyphIndex == 0) return 0;
    return stbtt_GetGlyphKernAdvance(&m_face->info, left.glyphIndex, right.glyphIndex) * m_face->unitsToEm;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const FontGlyph* a = Find(left);
    const FontGlyph* b = Find(right);
    return a && b ? Kerning(*a, *b) : 0.0f;
}

std::shared_ptr<const Font> Font::MakeEmpty() {
    std::shared_ptr<Font> font(new Font());
    font->m_missing.advance = 0.5f;  // keeps layout sensible without glyphs
    return font;
}

namespace {
std::mutex g_defaultMutex;
std::shared_ptr<const Font> g_default;
}  // namespace

// The lock is held while loading, so threads that arrive together wait for a single load. A failed
// load stores the empty font, which prevents another try and another log message on each call.
std::shared_ptr<const Font> Font::Default() {
    std::lock_guard lock(g_defaultMutex);
    if (!g_default) {
        FontLoadResult result = Load();
        if (result) {
            g_default = std::move(result.font);
        } else {
            Log::Error(result.error + "; text will not be drawn");
            g_default = MakeEmpty();
        }
    }
    return g_default;
}

// Passing null makes the next Default call load again. Holders of the old font keep it alive
// through their own pointers.
void Font::SetDefault(std::shared_ptr<const Font> font) {
    std::lock_guard lock(g_defaultMutex);
    g_default = std::move(font);
}

}  // namespace Platform
