#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempDir.h"

namespace Engine::Render {
namespace {

TEST(MaterialProperties, NamedFloatsAndColoursWithTheMainColourAsOneOfThem) {
    Material m(Shaders::PAINT);
    EXPECT_FALSE(m.HasFloat("MaskTiling"));
    EXPECT_EQ(m.GetFloat("MaskTiling"), 0.0f);
    EXPECT_EQ(m.GetColor("FillColor"), Color::Clear());
    m.SetFloat("MaskTiling", 1.0f);
    m.SetFloat("MaskTiling", 0.5f);
    m.SetColor("FillColor", Color::Red());
    EXPECT_TRUE(m.HasFloat("MaskTiling"));
    EXPECT_FALSE(m.HasColor("MaskTiling"));
    EXPECT_TRUE(m.HasProperty("FillColor"));
    EXPECT_EQ(m.GetFloat("MaskTiling"), 0.5f);
    EXPECT_EQ(m.GetColor("FillColor"), Color::Red());
    EXPECT_EQ(m.Floats().size(), 1u);

    m.SetColor(Color::Blue());
    EXPECT_EQ(m.GetColor(Material::MAIN_COLOR), Color::Blue());
    m.SetColor(Material::MAIN_COLOR, Color::Green());
    EXPECT_EQ(m.Color(), Color::Green());
    EXPECT_TRUE(m.HasColor(Material::MAIN_COLOR));

    auto copy = m.Clone();
    copy->SetFloat("MaskTiling", 0.0f);
    copy->SetColor("FillColor", Color::White());
    EXPECT_EQ(m.GetFloat("MaskTiling"), 0.5f);
    EXPECT_EQ(m.GetColor("FillColor"), Color::Red());
    EXPECT_EQ(copy->Shader(), Shaders::PAINT);
    EXPECT_EQ(copy->Color(), Color::Green());
}

class RendererMaterialTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderTypes(); }
    ::Test::FrameDriver driver;
};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyThatChangesNothingElse) {
    auto shared = std::make_shared<Material>(Shaders::PAINT);
    shared->SetFloat("MaskTiling", 1.0f);
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, "a");
    GameObject* b = CreatePrimitive(PrimitiveType::Cube, "b");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    Material* own = ra->Material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(ra->Material(), own);  // made once
    EXPECT_TRUE(ra->HasOwnMaterial());
    own->SetFloat("MaskTiling", 0.25f);
    own->SetColor("FillColor", Color::Yellow());
    EXPECT_EQ(ra->SharedMaterial().get(), own);
    EXPECT_EQ(shared->GetFloat("MaskTiling"), 1.0f);
    EXPECT_FALSE(shared->HasColor("FillColor"));
    EXPECT_EQ(rb->SharedMaterial(), shared);
    EXPECT_EQ(rb->Material()->GetFloat("MaskTiling"), 1.0f);

    ra->SetSharedMaterial(shared);
    EXPECT_FALSE(ra->HasOwnMaterial());
    EXPECT_EQ(ra->DrawMaterial(), shared.get());
}

TEST_F(RendererMaterialTest, WithoutAMaterialTheOwnOneCopiesTheDefault) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->DrawMaterial(), nullptr);
    Material* own = r->Material();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Shader(), Shaders::STANDARD);
    own->SetColor(Color::Red());
    EXPECT_EQ(Material::Default()->Color(), Color::White());
}

TEST_F(RendererMaterialTest, CloneSharesTheOriginalsMaterialUntilItAsksForItsOwn) {
    GameObject* original = CreatePrimitive(PrimitiveType::Sphere, "ball");
    Material* own = original->GetComponent<MeshRenderer>()->Material();
    own->SetColor(Color::Red());
    GameObject* clone = Instantiate(original);
    ASSERT_NE(clone, nullptr);
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(cloneRenderer, nullptr);
    EXPECT_EQ(cloneRenderer->SharedMaterial().get(), own);
    EXPECT_EQ(clone->GetComponent<MeshFilter>()->SharedMesh(), Primitives::Shared(PrimitiveType::Sphere));
    cloneRenderer->Material()->SetColor(Color::Blue());
    EXPECT_EQ(own->Color(), Color::Red());
    EXPECT_EQ(cloneRenderer->Material()->Color(), Color::Blue());
}

TEST_F(RendererMaterialTest, MaterialAssetLoadsFromItsFile) {
    const ::Test::TempDir root("render-material");
    std::filesystem::create_directories(root / "Materials");
    std::ofstream(root / "Materials" / "Slat.json")
        << R"({"$type": "Engine.Render.Material", "shader": "Paint",
        "color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}, "floats": {"MaskTiling": 1},
        "colors": {"FillColor": {"r": 1, "g": 0, "b": 0, "a": 1}}, "transparent": true})";
    Assets::Resources::SetRoot(root.Path());
    auto material = Assets::Resources::Load<Material>("Materials/Slat");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader(), Shaders::PAINT);
    EXPECT_EQ(material->GetFloat("MaskTiling"), 1.0f);
    EXPECT_EQ(material->GetColor("FillColor"), Color::Red());
    EXPECT_EQ(material->Color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(material->Transparent());
    Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
}

}  // namespace
}  // namespace Engine::Render
