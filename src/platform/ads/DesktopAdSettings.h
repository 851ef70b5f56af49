#pragma once
// What the desktop ad network does, so a developer and the tests can drive every path. Read from
// the "ads" object of <data folder>/settings.json, then the environment (which wins):
//
//   "noFill"        BREVANTO_ADS_NO_FILL=1        every load fails with "No fill."
//   "loadError"     BREVANTO_ADS_LOAD_ERROR=text  every load fails with this message
//   "showError"     BREVANTO_ADS_SHOW_ERROR=text  every show fails with this message
//   "loadDelay"     BREVANTO_ADS_LOAD_DELAY=s     seconds from a load request to its answer (1)
//   "adLength"      BREVANTO_ADS_AD_LENGTH=s      the countdown of a full-screen ad (5)
//   "autoplay"      BREVANTO_ADS_AUTOPLAY=...     "watch": a shown ad plays to its end and closes;
//                                                 "skip": it is closed early, earning nothing;
//                                                 "off": it waits for the player's close button
//
// Without a window the default is "watch", in a window "off".

#include <functional>
#include <string>
#include <vector>

namespace Engine::Ads {

enum class Autoplay { Off, Watch, Skip };

struct DesktopAdSettings {
    bool noFill = false;
    std::string loadError;
    std::string showError;
    double loadDelay = 1.0;
    double adLength = 5.0;
    // Closed early after this share of the countdown under Autoplay::Skip.
    double skipAfterShare = 0.4;
    Autoplay autoplay = Autoplay::Watch;

    using Getenv = std::function<const char*(const char*)>;
    // The settings of the folder's settings.json and the environment over `defaults`. Values that
    // cannot be read keep their default; each is reported in `warnings`.
    static DesktopAdSettings Read(const std::string& dataFolder, const Getenv& getenv,
                                  DesktopAdSettings defaults, std::vector<std::string>& warnings);

    static const char* AutoplayName(Autoplay autoplay);
};

}  // namespace Engine::Ads
