#pragma once
// The system clipboard's text. Kept in the process unless a back-end is set (the window layer
// sets one on the desktop clipboard). Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Device {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(std::string_view text) = 0;
};

class Clipboard {
public:
    static std::string Text();
    static void SetText(std::string_view text);

    // Null goes back to the in-process clipboard (empty again).
    static void SetBackend(std::shared_ptr<IClipboard> backend);
    static void Reset() { SetBackend(nullptr); }
};

}  // namespace Engine::Device
