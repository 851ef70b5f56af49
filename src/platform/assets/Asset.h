#pragma once
// Base of every packaged asset: something loaded from a file under the assets root and
// addressed by its resource path (the path below the root, without the file extension).

#include <string>
#include <utility>

namespace Engine::Assets {

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // "Configs/BootConfig"; empty for an asset made in code.
    const std::string& Path() const { return path_; }
    // Set by the loader; an asset made in code may give itself one.
    void SetPath(std::string path) { path_ = std::move(path); }
    // The last part of the path: "BootConfig".
    std::string Name() const {
        size_t slash = path_.rfind('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }

    // False once what the asset stands for has gone (a template freed with the world); the
    // cache then loads it afresh.
    virtual bool IsAlive() const { return true; }

private:
    std::string path_;
};

}  // namespace Engine::Assets
