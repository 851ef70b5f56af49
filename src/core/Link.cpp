#include "core/Link.h"

#include "core/ExtentionMethods.h"

namespace Brevanto::Core {

bool Link::IsEmpty() const {
    return path_.empty() || path_ == NULL_PATH;
}

bool Link::HasValue() const {
    return path_ != NULL_PATH;
}

std::string Link::ResourcesPath() const {
    return ExtentionMethods::RemoveExtention(GetPath());
}

std::string Link::GetName() const {
    const std::string& path = GetPath();
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Link::ToString() const {
    std::string text = GetPath();
    for (char& c : text) {
        if (c == '/' || c == '\\') c = '-';
    }
    return text;
}

void Link::Reset() {
    cachedHash_ = 0;
}

std::int32_t Link::GetHashCode() const {
    if (cachedHash_ != 0) return cachedHash_;
    // FNV-1a over the path's bytes.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : path_) {
        hash ^= c;
        hash *= 16777619u;
    }
    cachedHash_ = static_cast<std::int32_t>(hash);
    return cachedHash_;
}

bool Link::Equal(const Link* a, const Link* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(*b);
}

void Link::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    OnBeforeSerialize();
    visitor.Field(PATH_PROPERTY_NAME, path_);
    OnAfterDeserialize();
}

std::string Link::GetLinkFolder(const Engine::Reflect::TypeInfo* linkType) {
    if (linkType == nullptr) return {};
    const Engine::Reflect::Trait* trait = linkType->FindTrait(LINK_FOLDER_TRAIT);
    return trait != nullptr ? trait->Text() : std::string();
}

std::string Link::AssetToLinkPath(std::string_view assetPath) {
    return assetPath.size() > 7 ? std::string(assetPath.substr(7)) : std::string();
}

std::string Link::JoinPath(std::string_view linkFolder, std::string_view folder, std::string_view name) {
    std::string path;
    if (!linkFolder.empty()) {
        path.append(linkFolder);
        path.push_back('/');
    }
    if (!folder.empty()) {
        path.append(folder);
        path.push_back('/');
    }
    path.append(name);
    return path;
}

}  // namespace Brevanto::Core
