// The sprites the game draws in code, anti-aliased into one atlas when first asked for. Shapes are white
// (tinted by the image colour) except the coin, which has its own gold.
#pragma once

#include "engine/ui/sprite_atlas.h"

namespace engine::ui {

class BuiltinSprites {
public:
    BuiltinSprites();

    const SpriteAtlas& Atlas() const { return atlas_; }

    SpritePtr white;  // a solid block; the default for plain rectangles
    SpritePtr circle; // filled disc
    SpritePtr ring;   // annulus
    SpritePtr coin;   // gold coin
    SpritePtr panel;  // rounded panel, nine-sliced
    SpritePtr button; // rounded button with a darker lower lip, nine-sliced
    SpritePtr star;
    SpritePtr heart;
    SpritePtr arrow; // points right
    SpritePtr check;
    SpritePtr lock;
    SpritePtr playVideo; // a screen with a play triangle
    SpritePtr cross;
    SpritePtr gear;
    SpritePtr hand; // a pointing hand, white with a dark outline

private:
    SpriteAtlas atlas_;
};

} // namespace engine::ui
