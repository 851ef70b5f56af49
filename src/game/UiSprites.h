#pragma once
// Sprites the game's interface draws its panels and buttons with, made in code: white rounded
// rectangles of an exact pixel size (tinted by each image's colour), kept once per size.

#include "platform/ui/Sprite.h"

class UiSprites {
public:
    // A white rectangle of width x height pixels with corners of `radius` (at most half the
    // shorter side), its edge smoothed over one pixel. Empty for sizes that are not positive or
    // larger than 2048.
    static Engine::UI::SpritePtr Rounded(int width, int height, int radius);
};
