#include "services/localization/LocalizationConfig.h"

#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "platform/assets/Resources.h"
#include "services/localization/LocalizationTypes.h"

namespace Brevanto::Localization {
namespace {

// The packaged configuration names the sheet's format and the languages offered.
TEST(LocalizationConfig, PackagedAssetLoadsWithItsType) {
    Core::RegisterCoreTypes();
    RegisterLocalizationTypes();
    const auto previous = Engine::Assets::Resources::Root();
    Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
    const auto config = Engine::Assets::Resources::Load<LocalizationConfig>("Configs/LocalizationConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->publishedGoogleSheetUrl.empty());
    EXPECT_EQ(config->extention, Extention::TSV);
    EXPECT_EQ(config->fallbackLanguage, Core::AppLanguage::English);
    ASSERT_FALSE(config->availableLanguages.empty());
    EXPECT_EQ(config->availableLanguages[0].language, Core::AppLanguage::English);
    EXPECT_EQ(SeparatorOf(config->extention), '\t');
    Engine::Assets::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace Brevanto::Localization
