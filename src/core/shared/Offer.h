#pragma once
// One partner offer of the product's own offer wall, as the back-end sends it.

#include <string>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

struct Offer {
    std::string title;
    std::string id;
    // The back-end title the offer belongs to; sent back in accept, delete and claim requests.
    std::string titleId;
    // Hours to complete the offer once accepted; 0 means no limit.
    int hoursLimit = 0;
    int reward = 0;
    std::string iconUrl;
    std::string storeUrl;
    std::string desc;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("title", title);
        visitor.Field("id", id);
        visitor.Field("titleId", titleId);
        visitor.Field("hoursLimit", hoursLimit);
        visitor.Field("reward", reward);
        visitor.Field("iconUrl", iconUrl);
        visitor.Field("storeUrl", storeUrl);
        visitor.Field("desc", desc);
    }
};

}  // namespace Brevanto::SharedData
