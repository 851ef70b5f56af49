#include "platform/device/Clipboard.h"

namespace Engine::Device {
namespace {

class InProcessClipboard : public IClipboard {
public:
    std::string GetText() override { return text_; }
    void SetText(std::string_view text) override { text_ = text; }

private:
    std::string text_;
};

std::shared_ptr<IClipboard>& Backend() {
    static std::shared_ptr<IClipboard> backend = std::make_shared<InProcessClipboard>();
    return backend;
}

}  // namespace

std::string Clipboard::Text() {
    return Backend()->GetText();
}

void Clipboard::SetText(std::string_view text) {
    Backend()->SetText(text);
}

void Clipboard::SetBackend(std::shared_ptr<IClipboard> backend) {
    Backend() = backend ? std::move(backend) : std::make_shared<InProcessClipboard>();
}

}  // namespace Engine::Device
