/*
 * Puts the selected road's material on the renderer beside this component, once at start and again
 * whenever a caller repeats UpdateMaterial. The index comes from the catalogue's in-memory
 * selection, not from the preferences store.
 */
#include "game/RoadColor.h"

#include <string>

#include "game/SaveSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

void RoadColor::Start() {
    UpdateMaterial();
}

void RoadColor::UpdateMaterial() {
    auto* renderer = GetComponent<Engine::Render::Renderer>();
    if (renderer == nullptr) {
        Engine::Log::Error("RoadColor on '" + Name() + "' has no renderer");
        return;
    }
    SaveSystem* save = SaveSystem::Instance();
    if (save == nullptr || save->RoadConfig == nullptr) {
        Engine::Log::Error("RoadColor on '" + Name() + "' found no road catalogue");
        return;
    }
    const auto& roads = save->RoadConfig->Roads;
    const int32_t index = save->RoadConfig->SelectedRoadIndex;
    // The sign is tested before the cast, as -1 would turn into a huge size_t, and the range
    // before the element is read. With 4 roads, index 4 stops here.
    if (index < 0 || static_cast<size_t>(index) >= roads.size() ||
        !roads[static_cast<size_t>(index)].RoadMaterial) {
        Engine::Log::Error("RoadColor on '" + Name() + "': road " + std::to_string(index) +
                           " has no material");
        return;
    }
    // Shared, so every piece and the catalogue keep one material.
    renderer->SetSharedMaterial(roads[static_cast<size_t>(index)].RoadMaterial);
}
