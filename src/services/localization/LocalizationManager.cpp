#include "services/localization/LocalizationManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/IApp.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/ISerializator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "services/localization/NumberedFormat.h"
#include "services/localization/WhiteSpace.h"

namespace Brevanto::Localization {
namespace {

using Core::AppLanguage;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Written beside the cache and moved over it, so a failed or cut-off write never leaves a
// half-written cache behind.
bool ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

LocalizationManager::LocalizationManager(Core::ModuleConfigLink configLink)
    : Core::Module(std::move(configLink)),
      downloadPromise_(Promises::Promise<>::Create()),
      self_(std::make_shared<LocalizationManager*>(this)) {
    // The event starts with one empty handler, so raising it never finds it empty.
    onLanguageChanged_.Subscribe([] {}).Release();
}

LocalizationManager::~LocalizationManager() {
    *self_ = nullptr;
}

std::string LocalizationManager::CachePath() {
    return Engine::Device::AppInfo::UserDataFolder() + "/" + CACHE_FILE_NAME;
}

char LocalizationManager::Separator() const {
    const auto config = Config();
    return SeparatorOf(config ? config->extention : Extention::TSV);
}

Promises::IPromisePtr<> LocalizationManager::GetInitPromise() {
    const auto config = Config();
    if (!config || config->publishedGoogleSheetUrl.empty()) {
        LogWarning("Cannot download localization, invalid url");
        downloadPromise_->Resolve();
        return downloadPromise_;
    }
    ReadLocalSheet();
    RestoreLanguage();
    downloadPromise_->Resolve();
    DownloadSheet();
    return downloadPromise_;
}

void LocalizationManager::ReadLocalSheet() {
    const char separator = Separator();
    if (!Engine::Device::Application::IsEditor()) {
        if (std::optional<std::string> cached = ReadFile(CachePath())) {
            // A cache that is no sheet (damaged, or left by an older version) gives way to the
            // packaged copy instead of leaving every text blank.
            if (LocalizationSheet::NamesAnyLanguage(*cached, RowBreaks::AnyLineEnd, separator)) {
                Parse(std::move(*cached), RowBreaks::AnyLineEnd);
                return;
            }
        }
    }
    const auto packaged = Engine::Assets::Resources::Load<Engine::Assets::TextAsset>(FILE_NAME);
    if (packaged == nullptr) {
        LogError("Cannot parse file from resources! Should be inside Resources/localization.csv");
        return;
    }
    Parse(packaged->Text(), RowBreaks::LineFeed);
}

void LocalizationManager::RestoreLanguage() {
    const auto config = Config();
    if (config && config->allowEnglishOnly) {
        currentLanguage_ = AppLanguage::English;
        return;
    }
    Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr;
    if (store != nullptr && store->Exists<SelectedLanguage>()) {
        // An unreadable record (logged by the store) counts as no choice.
        if (std::optional<SelectedLanguage> stored = store->Deserialize<SelectedLanguage>()) {
            currentLanguage_ = stored->language;
            return;
        }
    }
    if (Engine::Device::Application::IsEditor()) {
        SetLanguage(config ? config->fallbackLanguage : AppLanguage::English);
    } else {
        SetLanguage(Engine::Device::Application::Language());
    }
}

void LocalizationManager::DownloadSheet() {
    Core::INetworkManager* network = App() != nullptr ? App()->Net() : nullptr;
    if (network == nullptr) return;
    auto download = Download(network);
    download->Done([self = std::weak_ptr<LocalizationManager*>(self_)](const std::string& body) {
        const auto alive = self.lock();
        if (alive && *alive != nullptr) (*alive)->AcceptDownload(body);
    });
    // A failed download changes nothing: the local texts and the old cache stay.
    download->Catch([](const std::exception_ptr&) {});
}

void LocalizationManager::AcceptDownload(const std::string& body) {
    if (!LocalizationSheet::NamesAnyLanguage(body, RowBreaks::AnyLineEnd, Separator())) {
        LogWarning("Downloaded localization is no sheet; the cached one stays");
        return;
    }
    if (!ReplaceFile(CachePath(), body)) return;
    Parse(body, RowBreaks::AnyLineEnd);
}

Promises::IPromisePtr<std::string> LocalizationManager::Download(Core::INetworkManager* networkManager) {
    auto promise = Promises::Promise<std::string>::Create();
    if (networkManager == nullptr) {
        promise->Reject(std::make_exception_ptr(std::invalid_argument("No network module to download with")));
        return promise;
    }
    const auto config = Config();
    auto get = networkManager->Get(config ? config->publishedGoogleSheetUrl : std::string(),
                                   DOWNLOAD_TIMEOUT_SECONDS);
    get->Done([promise](const std::string& body) { promise->Resolve(body); });
    get->Catch([promise](const std::exception_ptr& error) { promise->Reject(error); });
    return promise;
}

void LocalizationManager::Parse(std::string text, RowBreaks breaks) {
    sheet_.Parse(std::move(text), breaks, Separator(), [this](const std::string& error) { LogError(error); });
}

std::vector<Core::AppLanguage> LocalizationManager::GetAvailableLanguages() {
    std::vector<AppLanguage> languages;
    if (const auto config = Config()) {
        for (const auto& entry : config->availableLanguages) languages.push_back(entry.language);
    }
    return languages;
}

std::shared_ptr<Engine::Assets::Texture2D> LocalizationManager::GetLanguageIcon(Core::AppLanguage language) {
    if (const auto config = Config()) {
        for (const auto& entry : config->availableLanguages) {
            if (entry.language == language) return entry.icon;
        }
    }
    return nullptr;
}

void LocalizationManager::SetLanguage(Core::AppLanguage language) {
    const auto config = Config();
    if (config && config->allowEnglishOnly) language = AppLanguage::English;
    currentLanguage_ = language;
    onLanguageChanged_.Raise();
    if (Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr) {
        store->Serialize(SelectedLanguage{language}, true);
    }
}

bool LocalizationManager::Lookup(Core::AppLanguage language, std::string_view key, std::string_view& text) {
    const std::string_view trimmed = TrimWhiteSpace(key);
    switch (sheet_.Find(language, trimmed, &text)) {
        case LocalizationSheet::Lookup::Found:
            return true;
        case LocalizationSheet::Lookup::MissingKey:
            Warn("Localization key <b>" + std::string(trimmed) + "</b> for <b>" +
                 Engine::Device::SystemLanguageName(language) + "</b> is not localized!");
            break;
        case LocalizationSheet::Lookup::MissingLanguage:
            Warn(std::string(Engine::Device::SystemLanguageName(language)) + " is not localized!");
            break;
    }
    text = trimmed;
    return false;
}

std::string LocalizationManager::GetText(std::string_view key) {
    std::string_view text;
    if (Lookup(currentLanguage_, key, text)) return std::string(text);
    Warn("Using fallback language for key <b>" + std::string(key) + "</b>!");
    const auto config = Config();
    Lookup(config ? config->fallbackLanguage : AppLanguage::English, key, text);
    return std::string(text);
}

std::string LocalizationManager::GetText(std::string_view key, const std::vector<Core::TextArg>& args) {
    std::string text = GetText(key);
    FormatArguments arguments;
    for (const Core::TextArg& arg : args) arguments.push_back(arg.Text());
    if (std::optional<std::string> formatted = FormatNumbered(text, arguments)) return std::move(*formatted);
    LogError("Invalid format for localization key " + std::string(key) + "!");
    return text;
}

void LocalizationManager::Warn(std::string message) {
    if (warnings_.contains(message)) return;
    LogWarning(message);
    warnings_.insert(std::move(message));
}

}  // namespace Brevanto::Localization
