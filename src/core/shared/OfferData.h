#pragma once
// An offer with the player's state on it.

#include <cstdint>
#include <string>

#include "core/shared/Offer.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

struct OfferData {
    struct Data {
        std::string id;
        std::string titleId;
        bool completed = false;
        bool claimed = false;
        // Server time (Unix seconds) when the player accepted the offer; 0 means not accepted.
        std::int64_t startTimestamp = 0;
        bool deleted = false;

        void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
            visitor.Field("id", id);
            visitor.Field("titleId", titleId);
            visitor.Field("completed", completed);
            visitor.Field("claimed", claimed);
            visitor.Field("startTimestamp", startTimestamp);
            visitor.Field("deleted", deleted);
        }
    };

    Offer config;
    Data data;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("config", config);
        visitor.Field("data", data);
    }
};

}  // namespace Brevanto::SharedData
