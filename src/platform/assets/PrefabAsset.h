#pragma once
// A prefab file (".prefab.json"): one object tree, loaded as an inert template. Clone it with
// Engine::Instantiate(asset->Root()). The template lives as long as the asset: keep the
// asset's pointer, not only the root, while the template is in use.

#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::Assets {

class PrefabAsset : public Asset {
public:
    explicit PrefabAsset(GameObject* root)
        : root_(root != nullptr ? root->Weak() : WeakHandle<GameObject>()) {}
    ~PrefabAsset() override {
        if (GameObject* root = root_.Get()) DestroyImmediate(root);
    }

    // The template's root object; nullptr once the world has been reset.
    GameObject* Root() const { return root_.Get(); }
    bool IsAlive() const override { return root_.Get() != nullptr; }

private:
    WeakHandle<GameObject> root_;
};

}  // namespace Engine::Assets
