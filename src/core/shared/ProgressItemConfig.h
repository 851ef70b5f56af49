#pragma once
// What quest and achievement configurations share. They arrive from the back-end's title data
// inside the progress tracker's configuration; field names are the JSON keys.

#include <string>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

class ProgressItemConfig {
public:
    // The icon's sprite link in its stored form ({"Path": "..."}).
    struct Icon {
        std::string Path;

        void VisitFields(Engine::Reflect::FieldVisitor& visitor) { visitor.Field("Path", Path); }
    };

    virtual ~ProgressItemConfig() = default;

    std::string id;
    std::string titleKey;
    std::string descriptionKey;
    Icon icon;

    virtual void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("id", id);
        visitor.Field("titleKey", titleKey);
        visitor.Field("descriptionKey", descriptionKey);
        visitor.Field("icon", icon);
    }

protected:
    ProgressItemConfig() = default;
    ProgressItemConfig(const ProgressItemConfig&) = default;
    ProgressItemConfig& operator=(const ProgressItemConfig&) = default;
};

}  // namespace Brevanto::SharedData
