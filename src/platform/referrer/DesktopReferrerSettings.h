#pragma once
// What the desktop install-referrer client answers, so a developer and the tests can drive
// every path. Read from the "referrer" object of <data folder>/settings.json, then the
// environment (which wins):
//
//   "referrer"     BREVANTO_REFERRER=text          the referrer text (default: an organic
//                                                  install, "utm_source=google-play&utm_medium=organic")
//   "error"        BREVANTO_REFERRER_ERROR=text    the client fails with this error text
//   "isException"  BREVANTO_REFERRER_EXCEPTION=1   the failure is an exception (set by an error too)
//   "delay"        BREVANTO_REFERRER_DELAY=s       seconds from a fetch to its answer (0.2)
//   "noAnswer"     BREVANTO_REFERRER_NO_ANSWER=1   a fetch is never answered
//   "clickTime"    BREVANTO_REFERRER_CLICK_TIME=t  the referrer click time, Unix seconds (0: none)
//   "installTime"  BREVANTO_REFERRER_INSTALL_TIME=t  the install time, Unix seconds (0: the
//                                                  time the client was made)

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Referrer {

struct DesktopReferrerSettings {
    static constexpr const char* ORGANIC = "utm_source=google-play&utm_medium=organic";

    std::string referrer = ORGANIC;
    std::string error;
    bool isException = false;
    double delay = 0.2;
    bool noAnswer = false;
    std::int64_t clickTime = 0;
    std::int64_t installTime = 0;

    using Getenv = std::function<const char*(const char*)>;
    // The settings of the folder's settings.json and the environment over `defaults`. Values that
    // cannot be read keep their default; each is reported in `warnings`.
    static DesktopReferrerSettings Read(const std::string& dataFolder, const Getenv& getenv,
                                        DesktopReferrerSettings defaults, std::vector<std::string>& warnings);
};

}  // namespace Engine::Referrer
