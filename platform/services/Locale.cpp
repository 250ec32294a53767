/*
 * Supplies the fixed table of specific cultures, each with its name, English name and number
 * separators. The table is a local static, built on the first call, so other static objects can
 * use it during their own set-up whatever the order of files.
 */
#include "platform/services/Locale.h"

namespace Platform {

// Rows are sorted by name, as the header promises, so a new culture goes in at its place and not
// at the end. Separators can be longer than one char: in UTF-8 the no-break space takes two bytes
// and the narrow one three, so number code must insert the whole string. The region matters as
// well as the language: with groups of three, 1234.5 is 1.234,5 by the de-DE row but 1’234.5 by
// de-CH.
const std::vector<CultureInfo>& Locale::BuiltInCultures() {
    // Separators: decimal, then group. "\u00A0" is a no-break space, "\u202F" a narrow one.
    static const std::vector<CultureInfo> cultures{
        {"ar-SA", "Arabic (Saudi Arabia)", {".", ","}},
        {"bg-BG", "Bulgarian (Bulgaria)", {",", "\u00A0"}},
        {"ca-ES", "Catalan (Spain)", {",", "."}},
        {"cs-CZ", "Czech (Czechia)", {",", "\u00A0"}},
        {"da-DK", "Danish (Denmark)", {",", "."}},
        {"de-AT", "German (Austria)", {",", "\u00A0"}},
        {"de-CH", "German (Switzerland)", {".", "\u2019"}},
        {"de-DE", "German (Germany)", {",", "."}},
        {"el-GR", "Greek (Greece)", {",", "."}},
        {"en-AU", "English (Australia)", {".", ","}},
        {"en-CA", "English (Canada)", {".", ","}},
        {"en-GB", "English (United Kingdom)", {".", ","}},
        {"en-IN", "English (India)", {".", ","}},
        {"en-US", "English (United States)", {".", ","}},
        {"es-ES", "Spanish (Spain)", {",", "."}},
        {"es-MX", "Spanish (Mexico)", {".", ","}},
        {"et-EE", "Estonian (Estonia)", {",", "\u00A0"}},
        {"fi-FI", "Finnish (Finland)", {",", "\u00A0"}},
        {"fr-CA", "French (Canada)", {",", "\u00A0"}},
        {"fr-FR", "French (France)", {",", "\u202F"}},
        {"he-IL", "Hebrew (Israel)", {".", ","}},
        {"hi-IN", "Hindi (India)", {".", ","}},
        {"hr-HR", "Croatian (Croatia)", {",", "."}},
        {"hu-HU", "Hungarian (Hungary)", {",", "\u00A0"}},
        {"id-ID", "Indonesian (Indonesia)", {",", "."}},
        {"is-IS", "Icelandic (Iceland)", {",", "."}},
        {"it-IT", "Italian (Italy)", {",", "."}},
        {"ja-JP", "Japanese (Japan)", {".", ","}},
        {"ko-KR", "Korean (Korea)", {".", ","}},
        {"lt-LT", "Lithuanian (Lithuania)", {",", "\u00A0"}},
        {"lv-LV", "Latvian (Latvia)", {",", "\u00A0"}},
        {"nb-NO", "Norwegian Bokmål (Norway)", {",", "\u00A0"}},
        {"nl-NL", "Dutch (Netherlands)", {",", "."}},
        {"pl-PL", "Polish (Poland)", {",", "\u00A0"}},
        {"pt-BR", "Portuguese (Brazil)", {",", "."}},
        {"pt-PT", "Portuguese (Portugal)", {",", "\u00A0"}},
        {"ro-RO", "Romanian (Romania)", {",", "."}},
        {"ru-RU", "Russian (Russia)", {",", "\u00A0"}},
        {"sk-SK", "Slovak (Slovakia)", {",", "\u00A0"}},
        {"sl-SI", "Slovenian (Slovenia)", {",", "."}},
        {"sv-SE", "Swedish (Sweden)", {",", "\u00A0"}},
        {"th-TH", "Thai (Thailand)", {".", ","}},
        {"tr-TR", "Turkish (Türkiye)", {",", "."}},
        {"uk-UA", "Ukrainian (Ukraine)", {",", "\u00A0"}},
        {"vi-VN", "Vietnamese (Vietnam)", {",", "."}},
        {"zh-CN", "Chinese (Simplified, China)", {".", ","}},
        {"zh-TW", "Chinese (Traditional, Taiwan)", {".", ","}},
    };
    // Callers share this one vector; references into it hold until static objects are destroyed at
    // exit.
    return cultures;
}

} // namespace Platform
