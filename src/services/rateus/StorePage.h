#pragma once
// The application's own page in the Android app store, which the rating stars open.

#include <string>
#include <string_view>

namespace Brevanto::RateUsManager {

class StorePage {
public:
    // The store's app-details address for a package id.
    static std::string Url(std::string_view packageId);
    // Opens this application's page on Android; elsewhere logs "Platform not supported".
    // Answers whether it was handed on.
    static bool Open();
};

}  // namespace Brevanto::RateUsManager
