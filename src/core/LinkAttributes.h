#pragma once
// The link attributes. At run time only two matter, and both are registry declarations: a link
// class names its resources folder with the "LinkFolder" trait (LinkFolderAttribute), and a
// manifest declares each module-link field with the interface it serves (LinkInterfaceFilter,
// see BaseModuleManifest). The others guide editing tools and are kept as plain records.

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Brevanto::Core {

struct LinkFolderAttribute {
    std::string folder;
};

struct LinkInterfaceFilterAttribute {
    std::type_index interfaceType;
};

struct LinkTypeFilterAttribute {
    std::type_index type;
};

// Where an editor looks for an object that implements the listed interfaces (flags).
enum class InterfaceSearch : int {
    None = 0,
    Scene = 1,
    Assets = 2,
};

struct CheckInterfaceAttribute {
    std::vector<std::type_index> interfaces;
    InterfaceSearch autoSeach = InterfaceSearch::None;
};

struct BundleTagAttribute {
    std::string tag;
};

class BaseGenerateLinkAttribute {
public:
    explicit BaseGenerateLinkAttribute(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}
    virtual ~BaseGenerateLinkAttribute() = default;

    virtual std::string GetLinkName() const = 0;
    virtual std::string GetDrawerName() const = 0;
    virtual std::string GetLinkTypeName(bool targetIsInterface) const = 0;

    std::string rootFolder;
};

class GenerateLinkAttribute : public BaseGenerateLinkAttribute {
public:
    using BaseGenerateLinkAttribute::BaseGenerateLinkAttribute;
    std::string GetLinkName() const override { return "Link"; }
    std::string GetDrawerName() const override { return "LinkPropertyDrawer"; }
    std::string GetLinkTypeName(bool targetIsInterface) const override {
        return targetIsInterface ? "LinkToInterface" : "LinkTo";
    }
};

class GenerateBundleLinkAttribute : public BaseGenerateLinkAttribute {
public:
    using BaseGenerateLinkAttribute::BaseGenerateLinkAttribute;
    std::string GetLinkName() const override { return "BundleLink"; }
    std::string GetDrawerName() const override { return "LinkPropertyDrawer"; }
    std::string GetLinkTypeName(bool targetIsInterface) const override {
        return targetIsInterface ? "BundleLinkToInterface" : "BundleLinkTo";
    }
};

}  // namespace Brevanto::Core
