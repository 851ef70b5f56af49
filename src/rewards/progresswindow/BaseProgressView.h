#pragma once
// BaseProgressView<Config, Data>: a quest or achievement entry of the reward-programme lists,
// bound to what the progress tracker hands out (the item's configuration, the player's record and
// the claim of its reward). A set-up overwrites everything the entry shows: the localized title
// (formatted with the target) and description, the reward, the icon, the progress bar and its
// "{0}/{1}" text, the scene objects of the item's status, and the claim button's action.

#include <string>
#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IProgressTracker.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/progresswindow/StatusElement.h"
#include "ui/elements/ElementFor.h"
#include "ui/widgets/AsyncButton.h"

namespace Brevanto::ProgressTracker::UI {

template <class Config, class Data>
class BaseProgressView : public Utils::UI::ElementFor<Core::ProgressEntry<Config, Data>> {
public:
    using Entry = Core::ProgressEntry<Config, Data>;
    using Base = Utils::UI::ElementFor<Entry>;

    struct Parts {
        Engine::UI::Text* title = nullptr;
        Engine::UI::Text* description = nullptr;
        Engine::UI::Text* reward = nullptr;
        Engine::UI::Text* progressText = nullptr;
        Engine::UI::Image* icon = nullptr;
        Engine::UI::Image* progressBar = nullptr;
        Utils::UI::AsyncButton* claimButton = nullptr;
    };
    void SetParts(const Parts& parts) {
        title_ = parts.title;
        description_ = parts.description;
        reward_ = parts.reward;
        progressText_ = parts.progressText;
        icon_ = parts.icon;
        progressBar_ = parts.progressBar;
        claimButton_ = parts.claimButton;
    }
    std::vector<StatusElement>& Elements() { return elements_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        Base::VisitFields(visitor);
        visitor.Field("title", title_);
        visitor.Field("description", description_);
        visitor.Field("reward", reward_);
        visitor.Field("progressText", progressText_);
        visitor.Field("icon", icon_);
        visitor.Field("progressBar", progressBar_);
        visitor.Field("claimButton", claimButton_);
        visitor.Field("elements", elements_);
    }

protected:
    void OnClicked() override {}
    void OnSetUp(const Entry& entry) override { BaseSetUp(entry); }

    // What every entry shows; an entry without its configuration or record shows nothing new.
    void BaseSetUp(const Entry& entry) {
        if (Utils::UI::AsyncButton* button = claimButton_.Get()) button->Init(entry.claim);
        if (entry.config == nullptr || entry.data == nullptr) return;
        const Config& config = *entry.config;
        Data& data = *entry.data;
        const auto [current, target] = data.GetProgress(config);
        SetText(title_, Localized(config.titleKey, {Core::TextArg(target)}));
        SetText(description_, Localized(config.descriptionKey, {}));
        ShowStatus(data.GetStatus(config));
        SetText(reward_, std::to_string(data.GetReward(config)));
        // An item without an icon of its own keeps the template's picture.
        if (Engine::UI::Image* image = icon_.Get())
            if (auto picture = IconOf(config)) image->SetSprite(std::move(picture));
        if (Engine::UI::Image* bar = progressBar_.Get())
            bar->SetFillAmount(data.GetProgressNormalized(config));
        SetText(progressText_, std::to_string(current) + "/" + std::to_string(target));
    }

    static void SetText(const Engine::WeakHandle<Engine::UI::Text>& label, const std::string& text) {
        if (Engine::UI::Text* t = label.Get()) t->SetText(text);
    }

private:
    void ShowStatus(SharedData::ProgressItemStatus status) {
        for (StatusElement& element : elements_)
            for (auto& object : element.elements)
                if (Engine::GameObject* o = object.Get()) o->SetActive(false);
        for (StatusElement& element : elements_)
            if (element.status == status)
                for (auto& object : element.elements)
                    if (Engine::GameObject* o = object.Get()) o->SetActive(true);
    }

    static std::string Localized(const std::string& key, const std::vector<Core::TextArg>& args) {
        Core::IApp* app = Core::App<>::Core();
        Core::ILocalizationManager* local = app != nullptr ? app->Local() : nullptr;
        if (local == nullptr) return key;
        return args.empty() ? local->GetText(key) : local->GetText(key, args);
    }

    static std::shared_ptr<Engine::Assets::Texture2D> IconOf(const Config& config) {
        const std::string& path = config.icon.Path;
        if (path.empty() || path == "null") return nullptr;
        return Engine::Assets::Resources::Load<Engine::Assets::Texture2D>(path);
    }

    Engine::WeakHandle<Engine::UI::Text> title_;
    Engine::WeakHandle<Engine::UI::Text> description_;
    Engine::WeakHandle<Engine::UI::Text> reward_;
    Engine::WeakHandle<Engine::UI::Text> progressText_;
    Engine::WeakHandle<Engine::UI::Image> icon_;
    Engine::WeakHandle<Engine::UI::Image> progressBar_;
    Engine::WeakHandle<Utils::UI::AsyncButton> claimButton_;
    std::vector<StatusElement> elements_;
};

}  // namespace Brevanto::ProgressTracker::UI
