#pragma once

#include "platform/text/Font.h"

#include <gtest/gtest.h>

// The system font, loaded once per test run and made the default font.
inline std::shared_ptr<const Platform::Font> TestFontPtr() {
    static const std::shared_ptr<const Platform::Font> font = [] {
        Platform::FontLoadResult loaded = Platform::Font::Load(Platform::Font::kSystemPath);
        if (!loaded) {
            ADD_FAILURE() << loaded.error;
            return Platform::Font::Default();
        }
        Platform::Font::SetDefault(loaded.font);
        return loaded.font;
    }();
    return font;
}

inline const Platform::Font& TestFont() { return *TestFontPtr(); }
