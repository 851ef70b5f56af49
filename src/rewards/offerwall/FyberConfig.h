#pragma once
// The configuration of an outside offer-wall service's module (the system ships no such module,
// so nothing reads it). The security token is a secret: the shipped asset leaves it empty, and
// it is never written to a log.

#include <string>

#include "core/ModuleConfig.h"

namespace Brevanto::FyberManager {

class FyberConfig : public Core::ModuleConfig {
public:
    std::string securityToken;
    std::string appId;
    float requestDelayOnFail = 3;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        Core::ModuleConfig::VisitFields(visitor);
        visitor.Field("securityToken", securityToken);
        visitor.Field("appId", appId);
        visitor.Field("requestDelayOnFail", requestDelayOnFail);
    }
};

}  // namespace Brevanto::FyberManager
