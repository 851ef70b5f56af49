#pragma once
// A serialisable reference to a packaged resource by its path, stored in configuration assets
// and components instead of a direct reference, so the resource loads only when first asked
// for. Its one stored field is "Path"; the hash (and the loaded value of the typed links) are
// caches that every load of the link's own data clears.
//
// Two links are equal when their paths are equal. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/ILink.h"
#include "platform/assets/Asset.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

class Link : public ILink {
public:
    // The none marker: a link with this path refers to nothing.
    static constexpr std::string_view NULL_PATH = "null";
    // The name of the stored path property.
    static constexpr std::string_view PATH_PROPERTY_NAME = "Path";
    // The trait a link class carries to name the resources folder of its assets.
    static constexpr const char* LINK_FOLDER_TRAIT = "LinkFolder";

    Link() = default;
    explicit Link(std::string path) : path_(std::move(path)) {}
    Link(const Link&) = default;
    Link& operator=(const Link&) = default;
    ~Link() override = default;

    bool IsEmpty() const override;
    // True unless the path is the none marker (an empty path counts as a value here; every
    // typed link asks more).
    bool HasValue() const override;
    virtual const std::string& GetPath() const { return path_; }
    // The path without its file extension: what the resource loader takes.
    std::string ResourcesPath() const;
    // The file-name part of the path, extension kept.
    std::string GetName() const;
    // The path with every '/' and '\' turned into '-'.
    virtual std::string ToString() const;
    // Clears the caches.
    virtual void Reset();

    // A stable hash of the path, kept once computed.
    std::int32_t GetHashCode() const;
    bool Equals(const Link& other) const { return path_ == other.path_; }
    friend bool operator==(const Link& a, const Link& b) { return a.Equals(b); }
    // Either may be absent: two absent links are equal, an absent and a present one are not.
    static bool Equal(const Link* a, const Link* b);

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() { Reset(); }

    // The stored form: {"Path": "..."}. Every visit ends with OnAfterDeserialize, so a link whose
    // data was read or overwritten never answers from a stale cache.
    void VisitFields(Engine::Reflect::FieldVisitor& visitor);

    template <class T>
    static T Create(std::string path) {
        T link;
        link.path_ = std::move(path);
        link.Reset();
        return link;
    }
    // "<link folder of T>/" when it has one, then "<folder>/" when not empty, then the name.
    template <class T>
    static T Create(std::string_view folder, std::string_view assetName) {
        return Create<T>(JoinPath(GetLinkFolder<T>(), folder, assetName));
    }
    template <class T>
    static T Create(std::string_view folder, const Engine::Assets::Asset& asset) {
        return Create<T>(folder, asset.Name());
    }
    template <class T>
    static T CreateNull() {
        return Create<T>(std::string(NULL_PATH));
    }

    // The folder a link class names through its "LinkFolder" trait; empty when it has none.
    static std::string GetLinkFolder(const Engine::Reflect::TypeInfo* linkType);
    template <class T>
    static std::string GetLinkFolder() {
        return GetLinkFolder(Engine::Reflect::Registry::Global().Find<T>());
    }
    // An editor asset path without its first 7 characters (the "Assets/" root).
    static std::string AssetToLinkPath(std::string_view assetPath);

protected:
    static std::string JoinPath(std::string_view linkFolder, std::string_view folder, std::string_view name);

    std::string path_ = std::string(NULL_PATH);

private:
    mutable std::int32_t cachedHash_ = 0;
};

}  // namespace Brevanto::Core
