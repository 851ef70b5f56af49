#pragma once
// Localized texts in the current language, with a fallback language and the key itself as the
// last resort.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/IModule.h"
#include "core/interfaces/AppLanguage.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class INetworkManager;

// One argument of a formatted text ("{0}" is the first), kept as its text.
class TextArg {
public:
    TextArg(std::string text) : text_(std::move(text)) {}
    TextArg(std::string_view text) : text_(text) {}
    TextArg(const char* text) : text_(text != nullptr ? text : "") {}
    template <class N>
    requires std::is_arithmetic_v<N> TextArg(N number) : text_(Format(number)) {}

    const std::string& Text() const { return text_; }

private:
    template <class N>
    static std::string Format(N number) {
        if constexpr (std::is_same_v<N, bool>) {
            return number ? "True" : "False";
        } else if constexpr (std::is_integral_v<N>) {
            return std::to_string(number);
        } else {
            std::string text = std::to_string(number);
            while (!text.empty() && text.back() == '0') text.pop_back();
            if (!text.empty() && text.back() == '.') text.pop_back();
            return text;
        }
    }
    std::string text_;
};

class ILocalizationManager : public virtual IModule {
public:
    virtual std::vector<AppLanguage> GetAvailableLanguages() = 0;
    virtual AppLanguage CurrentLanguage() const = 0;
    virtual std::string GetText(std::string_view key) = 0;
    // The key's text used as a format for the arguments.
    virtual std::string GetText(std::string_view key, const std::vector<TextArg>& args) = 0;
    virtual Engine::Event<>& OnLanguageChanged() = 0;
    virtual void SetLanguage(AppLanguage language) = 0;
    virtual Promises::IPromisePtr<std::string> Download(INetworkManager* networkManager) = 0;
    // The icon of the first configured entry for the language; null when there is none.
    virtual std::shared_ptr<Engine::Assets::Texture2D> GetLanguageIcon(AppLanguage language) = 0;
};

}  // namespace Brevanto::Core
