#pragma once
// A localization module with a fixed sheet, for tests: a key the sheet holds gives its text ("{0}"
// takes the first argument), any other key gives the key itself. A new instance starts with
// DefaultRows(), so a test sets those before the application makes its module; a test that makes
// its own instance may change `rows` directly.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/engine/Event.h"
#include "promise/Promise.h"

namespace Test::Stubs {

class SheetLocalization : public Brevanto::Core::Module, public Brevanto::Core::ILocalizationManager {
public:
    using Rows = std::map<std::string, std::string, std::less<>>;

    static Rows& DefaultRows() {
        static Rows rows;
        return rows;
    }

    Rows rows = DefaultRows();

    std::vector<Brevanto::Core::AppLanguage> GetAvailableLanguages() override {
        return {Brevanto::Core::AppLanguage::English};
    }
    Brevanto::Core::AppLanguage CurrentLanguage() const override {
        return Brevanto::Core::AppLanguage::English;
    }
    std::string GetText(std::string_view key) override {
        auto found = rows.find(key);
        return found != rows.end() ? found->second : std::string(key);
    }
    std::string GetText(std::string_view key, const std::vector<Brevanto::Core::TextArg>& args) override {
        std::string text = GetText(key);
        if (args.empty()) return text;
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, args.front().Text());
        return text;
    }
    Engine::Event<>& OnLanguageChanged() override { return changed_; }
    void SetLanguage(Brevanto::Core::AppLanguage) override {}
    Brevanto::Promises::IPromisePtr<std::string> Download(Brevanto::Core::INetworkManager*) override {
        return Brevanto::Promises::Promise<std::string>::Resolved("");
    }
    std::shared_ptr<Engine::Assets::Texture2D> GetLanguageIcon(Brevanto::Core::AppLanguage) override {
        return nullptr;
    }

private:
    Engine::Event<> changed_;
};

}  // namespace Test::Stubs
