#pragma once
// A text or data file taken as it is (".txt", ".csv", ".xml", ".bytes", and ".json" files that
// are no configuration asset).

#include <string>
#include <utility>

#include "platform/assets/Asset.h"

namespace Engine::Assets {

class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    // The file's bytes; UTF-8 for text files.
    const std::string& Text() const { return text_; }
    const std::string& Bytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace Engine::Assets
