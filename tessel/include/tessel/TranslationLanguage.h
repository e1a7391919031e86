/*
 * Numbers the console's languages. The enum sits inside a struct, so its names are written as
 * tagTranslationLanguage::English and so on.
 */
#pragma once

namespace Tessel {

struct tagTranslationLanguage {
    // The console's languages; the numbers are those of the settings key "Languages".
    enum LanguageType : unsigned int {
        // These numbers are stored in settings, so existing ones must keep their values and a new
        // language takes 27.
        English = 0,
        Chinese = 1,
        Greek = 2,
        Dutch = 3,
        Czech = 4,
        Slovak = 5,
        French = 6,
        Italian = 7,
        Russian = 8,
        Korean = 9,
        Thai = 10,
        Traditional_Chinese = 11,
        Malaysia = 12,
        Hebrew = 13,
        Bulgarian = 14,
        Portuguese = 15,
        Spainish = 16,
        Polish = 17,
        Hungarian = 18,
        German = 19,
        Croatian = 20,
        Finnish = 21,
        Vietnamese = 22,
        Japanese = 23,
        Turkish = 24,
        Danish = 25,
        Romanian = 26,
    };
};

} // namespace Tessel
