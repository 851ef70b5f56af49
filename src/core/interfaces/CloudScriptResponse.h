#pragma once
// The reply of the cloud-script functions that answer only a status.

#include <cstdint>
#include <string>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Core {

struct CloudScriptResponse {
    // 200 when the function did its work.
    std::int32_t code = 0;
    std::string error;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("code", code);
        visitor.Field("error", error);
    }
};

}  // namespace Brevanto::Core
