/*
 * Asks fontconfig which installed file best fits a font pattern and loads it as the default font.
 * Default keeps its results in loaded_ by pattern, so Find and Font::Load run once for each
 * preferred pattern.
 */
#include "engine/ui/font_library.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace engine::ui {

namespace {

// The family part of a pattern: "Comfortaa:bold" -> "Comfortaa".
std::string FamilyOf(const std::string& pattern) {
    // Without a colon, find gives npos and the whole pattern is the family.
    return pattern.substr(0, pattern.find(':'));
}

} // namespace

FontLibrary::Match FontLibrary::Find(const std::string& pattern) {
    Match match;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return match;
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (asked) {
        // FcFontMatch expects both substitutions to have been made: the configuration's rules,
        // then the defaults for what is still unset.
        FcConfigSubstitute(config, asked, FcMatchPattern);
        FcDefaultSubstitute(asked);
        FcResult result = FcResultNoMatch;
        if (FcPattern* found = FcFontMatch(config, asked, &result)) {
            // These strings belong to the found pattern, so they are copied before it is
            // destroyed.
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
                match.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
                match.family = reinterpret_cast<const char*>(family);
            FcPatternDestroy(found);
        }
        FcPatternDestroy(asked);
    }
    FcConfigDestroy(config);
    return match;
}

const std::shared_ptr<Font>& FontLibrary::Default() {
    if (auto it = loaded_.find(preferred_); it != loaded_.end()) return it->second;
    // Makes the entry before searching: after a failure it stays null, and later calls return it
    // without searching or logging again.
    std::shared_ptr<Font>& font = loaded_[preferred_];
    const Match match = Find(preferred_);
    if (match.file.empty()) {
        Log::Error("no font was found for " + preferred_ + ": texts are not drawn (install a font package)");
        return font;
    }
    const std::string family = FamilyOf(preferred_);
    // Fontconfig offers its nearest font even when the family is missing, so the names are
    // compared, ignoring case. Asking for the fallback family itself gives no warning.
    if (family != FamilyOf(kFallbackPattern) && strcasecmp(family.c_str(), match.family.c_str()) != 0)
        Log::Warning("the font " + family + " is not installed; texts are drawn in " + match.family +
                     " instead");
    font = Font::Load(match.file);
    return font;
}

} // namespace engine::ui
