#pragma once
// CanvasRenderer: the interface canvases as overlay triangles, in the canvas pass's draw order:
// images and raw images from the meshes their graphics fill, labels as glyphs of the real
// fonts (the same layout the text measurer reports), each tinted, faded by its canvas groups
// and clipped to its masks. Consecutive graphics with one texture share a batch. Main thread
// only.

#include <cstdint>
#include <vector>

#include "platform/render/DrawCommands.h"
#include "platform/render/text/TextSystem.h"
#include "platform/ui/UIMesh.h"

namespace Engine::UI {
class Text;
struct CanvasElement;
}  // namespace Engine::UI

namespace Engine::Render {

class CanvasRenderer {
public:
    explicit CanvasRenderer(Text::TextSystem& text = Text::TextSystem::Shared());
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Runs the canvas pass and makes the batches for a frame of this size in pixels. The batches
    // `out` held keep their vertex buffers for later frames, so a steady frame allocates nothing.
    void Build(int width, int height, std::vector<OverlayBatch>& out);

private:
    void AddTriangle(std::vector<OverlayBatch>& out, const TextureRef& texture, const OverlayVertex* v,
                     const UI::CanvasElement& element);
    void AddText(std::vector<OverlayBatch>& out, const UI::CanvasElement& element, const UI::Text& text);

    Text::TextSystem& text_;
    // Names this renderer in the labels' render slots (an address could be reused).
    uint64_t serial_;
    UI::UIMesh mesh_;
    std::vector<std::uint8_t> bold_;
    std::vector<std::uint8_t> visible_;
    // Emptied batches of earlier frames, reused before new ones are made.
    std::vector<OverlayBatch> spare_;
};

}  // namespace Engine::Render
