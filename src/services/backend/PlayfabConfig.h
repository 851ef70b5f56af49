#pragma once
// The login module's configuration asset (also read by the Facebook module for its title id).

#include <string>

#include "core/ModuleConfig.h"

namespace Brevanto::Playfab {

class PlayfabConfig : public Core::ModuleConfig {
public:
    // The back-end title id; read through TitleId().
    std::string titleId;
    // Base address of the web-site link.
    std::string host = DEFAULT_HOST;
    // Device identity used inside the editor when not empty.
    std::string debugEditorDeviceId;
    // Log in with the advertising identifier rather than the device's unique identifier.
    bool useAdvertisementdIdForAuth = true;

    static constexpr const char* DEFAULT_HOST = "https://quarvex.brevanto.com";
    static constexpr const char* NO_TITLE_ID_MESSAGE =
        "No Title Id specified. Please, put valid Title Id in Quarvex/Playfab/Settings";

    // titleId without white space at either end; InvalidOperationException when that is empty.
    std::string TitleId() const;
    // Whether TitleId() would answer (no exception).
    bool HasTitleId() const;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ModuleConfig::VisitFields(visitor);
        visitor.Field("titleId", titleId);
        visitor.Field("host", host);
        visitor.Field("debugEditorDeviceId", debugEditorDeviceId);
        visitor.Field("useAdvertisementdIdForAuth", useAdvertisementdIdForAuth);
    }
};

}  // namespace Brevanto::Playfab
