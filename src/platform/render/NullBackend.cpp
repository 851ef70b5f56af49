#include "platform/render/NullBackend.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine::Render {

namespace {
void CopyMaterial(const Material* material, DrawRecord& record) {
    if (!material) return;
    record.shader = material->Shader();
    record.materialName = material->MaterialName();
    record.color = material->Color();
    record.floats = material->Floats();
    record.colors = material->Colors();
}
}  // namespace

bool NullBackend::BeginFrame(int width, int height) {
    records_.clear();
    width_ = width;
    height_ = height;
    overlay_ = false;
    return width > 0 && height > 0;
}

void NullBackend::BeginView(const ViewState& view, const LightState& light) {
    DrawRecord record;
    record.kind = DrawRecord::Kind::View;
    record.view = view;
    record.light = light;
    records_.push_back(std::move(record));
}

void NullBackend::DrawMesh(const MeshDraw& draw) {
    DrawRecord record;
    record.kind = DrawRecord::Kind::Mesh;
    CopyMaterial(draw.material, record);
    if (draw.mesh) {
        record.meshId = draw.mesh->Id();
        record.vertexCount = draw.mesh->VertexCount();
    }
    record.model = draw.model;
    records_.push_back(std::move(record));
}

void NullBackend::DrawWorldQuads(const WorldQuadsDraw& draw) {
    DrawRecord record;
    record.kind = DrawRecord::Kind::WorldQuads;
    CopyMaterial(draw.material, record);
    record.texture = draw.texture;
    record.vertexCount = static_cast<int>(draw.vertices.size());
    record.worldVertices = draw.vertices;
    records_.push_back(std::move(record));
}

void NullBackend::BeginOverlay() {
    overlay_ = true;
}

void NullBackend::DrawOverlay(const OverlayBatch& batch) {
    DrawRecord record;
    record.kind = DrawRecord::Kind::Overlay;
    record.texture = batch.texture;
    record.vertexCount = static_cast<int>(batch.vertices.size());
    record.overlayVertices = batch.vertices;
    records_.push_back(std::move(record));
}

void NullBackend::EndFrame() {
    ++frames_;
}

bool NullBackend::ReadPixels(PixelImage&) {
    return false;
}

std::vector<const DrawRecord*> NullBackend::RecordsOf(DrawRecord::Kind kind) const {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord& r : records_)
        if (r.kind == kind) found.push_back(&r);
    return found;
}

}  // namespace Engine::Render
