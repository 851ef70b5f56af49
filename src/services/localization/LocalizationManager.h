#pragma once
// LocalizationManager: every visible text in the player's language, from one sheet (see
// LocalizationSheet). At start-up it reads the cached copy of the published sheet (the file
// "localization.csv" in the user data folder), or else the packaged text "localization",
// restores the chosen language, and is started; then it downloads the published sheet (2-second
// limit), caches it and adds the texts that were missing. A downloaded answer that is no sheet
// (an error page, say) is dropped: it never replaces a good cached copy.
//
// A text is looked up in the current language, then in the fallback language, and is finally
// the key itself. Each distinct warning about a missing text is issued once per run. Main thread
// only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/engine/Event.h"
#include "platform/reflect/FieldVisitor.h"
#include "promise/Promise.h"
#include "services/localization/LocalizationConfig.h"
#include "services/localization/LocalizationSheet.h"

namespace Brevanto::Localization {

class LocalizationManager : public Core::Module, public Core::ILocalizationManager {
public:
    // The player's choice, kept in the local record store.
    struct SelectedLanguage {
        Core::AppLanguage language = Core::AppLanguage::English;
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("language", language); }
    };

    // Name of the packaged text and of the cache file (always ".csv", whatever the separator).
    static constexpr const char* FILE_NAME = "localization";
    static constexpr const char* CACHE_FILE_NAME = "localization.csv";
    static constexpr int DOWNLOAD_TIMEOUT_SECONDS = 2;

    explicit LocalizationManager(Core::ModuleConfigLink configLink);
    ~LocalizationManager() override;

    std::vector<Core::AppLanguage> GetAvailableLanguages() override;
    Core::AppLanguage CurrentLanguage() const override { return currentLanguage_; }
    std::string GetText(std::string_view key) override;
    std::string GetText(std::string_view key, const std::vector<Core::TextArg>& args) override;
    Engine::Event<>& OnLanguageChanged() override { return onLanguageChanged_; }
    void SetLanguage(Core::AppLanguage language) override;
    Promises::IPromisePtr<std::string> Download(Core::INetworkManager* networkManager) override;
    std::shared_ptr<Engine::Assets::Texture2D> GetLanguageIcon(Core::AppLanguage language) override;

    // The cache file: the user data folder followed by "/localization.csv".
    static std::string CachePath();
    // The texts parsed so far.
    const LocalizationSheet& Sheet() const { return sheet_; }

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    std::shared_ptr<LocalizationConfig> Config() const { return GetModuleConfig<LocalizationConfig>(); }
    char Separator() const;
    void ReadLocalSheet();
    void RestoreLanguage();
    void DownloadSheet();
    void AcceptDownload(const std::string& body);
    void Parse(std::string text, RowBreaks breaks);
    // Answers whether the key has a text in the language; `text` gets the text, else the trimmed key.
    bool Lookup(Core::AppLanguage language, std::string_view key, std::string_view& text);
    void Warn(std::string message);

    std::unordered_set<std::string> warnings_;
    Core::AppLanguage currentLanguage_ = Core::AppLanguage::English;
    Promises::Ref<Promises::Promise<>> downloadPromise_;
    LocalizationSheet sheet_;
    Engine::Event<> onLanguageChanged_;
    // Lets a download that ends after the module is gone see that.
    std::shared_ptr<LocalizationManager*> self_;
};

}  // namespace Brevanto::Localization
