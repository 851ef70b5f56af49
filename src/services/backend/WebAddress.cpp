#include "services/backend/WebAddress.h"

#include "platform/net/UrlCheck.h"

namespace Brevanto::Playfab {

bool IsWebAddress(std::string_view url) {
    return !url.empty() && Engine::Net::CheckHttpUrl(url);
}

}  // namespace Brevanto::Playfab
