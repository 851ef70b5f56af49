/*
 * Turns a drum fill type into its name, or "Unknown" for other values.
 */
#include "game/ColorPaletteConfig.h"

const char* DrumFillTypeName(DrumFillType type) {
    switch (type) {
        case DrumFillType::Texture:
            return "Texture";
        case DrumFillType::Colors:
            return "Colors";
    }
    return "Unknown";
}
