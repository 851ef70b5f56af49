#pragma once
// The balance record exchanged with the back-end.

#include <string>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

struct Wallet {
    // The Glimmet balance.
    int rubyCredits = 0;
    std::string country;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("rubyCredits", rubyCredits);
        visitor.Field("country", country);
    }
};

}  // namespace Brevanto::SharedData
