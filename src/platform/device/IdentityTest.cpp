#include "platform/device/Identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "platform/prefs/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Engine::Device::Identity;
using Engine::Prefs::Store;

namespace {

class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Identity::Reset();
        Store::SetDefault(Store::OpenInMemory());
    }
    void TearDown() override {
        Identity::Reset();
        Store::SetDefault(nullptr);
    }

    struct Answer {
        std::string id;
        bool tracking;
        std::string error;
        bool operator==(const Answer&) const = default;
    };
    Identity::AdvertisingIdCallback Recorder() {
        return [this](const std::string& id, bool tracking, const std::string& error) {
            answers_.push_back({id, tracking, error});
        };
    }
    std::vector<Answer> answers_;
};

bool IsVersion4(const std::string& id) {
    return Identity::IsUuid(id) && id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

}  // namespace

TEST_F(IdentityTest, IdentifiersAreStableVersion4UuidsKeptInTheStore) {
    std::string device = Identity::DeviceUniqueIdentifier();
    std::string advertising = Identity::AdvertisingIdentifier();
    EXPECT_TRUE(IsVersion4(device)) << device;
    EXPECT_TRUE(IsVersion4(advertising)) << advertising;
    EXPECT_NE(device, advertising);
    EXPECT_EQ(Identity::DeviceUniqueIdentifier(), device);
    EXPECT_EQ(Store::Default().GetString(Identity::DEVICE_ID_KEY), device);
    EXPECT_FALSE(Store::Default().HasUnsavedChanges());  // saved when made
}

TEST_F(IdentityTest, IdentifiersSurviveARestart) {
    const ::Test::TempDir dir("identity-test");
    const std::string path = (dir / "prefs.sqlite").string();
    Store::SetDefault(Store::Open(path));
    std::string device = Identity::DeviceUniqueIdentifier();
    std::string advertising = Identity::AdvertisingIdentifier();
    Store::SetDefault(Store::Open(path));  // the old store closes: a new process would see the file
    EXPECT_EQ(Identity::DeviceUniqueIdentifier(), device);
    EXPECT_EQ(Identity::AdvertisingIdentifier(), advertising);
    Store::SetDefault(nullptr);
}

TEST_F(IdentityTest, ResetChangesOnlyTheAdvertisingIdentifier) {
    std::string device = Identity::DeviceUniqueIdentifier();
    std::string advertising = Identity::AdvertisingIdentifier();
    std::string renewed = Identity::ResetAdvertisingIdentifier();
    EXPECT_TRUE(IsVersion4(renewed));
    EXPECT_NE(renewed, advertising);
    EXPECT_EQ(Identity::AdvertisingIdentifier(), renewed);
    EXPECT_EQ(Identity::DeviceUniqueIdentifier(), device);
}

TEST_F(IdentityTest, DamagedStoredIdentifierIsReplaced) {
    Store::Default().SetString(Identity::DEVICE_ID_KEY, "not-an-identifier");
    std::string device = Identity::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsVersion4(device));
    EXPECT_EQ(Store::Default().GetString(Identity::DEVICE_ID_KEY), device);
}

TEST_F(IdentityTest, AdvertisingRequestAnswersInEachMode) {
    const std::string id = Identity::AdvertisingIdentifier();

    EXPECT_TRUE(Identity::RequestAdvertisingIdentifier(Recorder()));
    EXPECT_EQ(answers_, (std::vector<Answer>{{id, true, ""}}));  // inside the call

    answers_.clear();
    Identity::SetTrackingEnabled(false);
    Identity::RequestAdvertisingIdentifier(Recorder());
    EXPECT_EQ(answers_, (std::vector<Answer>{{id, false, ""}}));
    Identity::SetTrackingEnabled(true);

    answers_.clear();
    Identity::SetAdvertisingIdMode(Identity::AdvertisingIdMode::Failing, "Advertising id unavailable");
    Identity::RequestAdvertisingIdentifier(Recorder());
    EXPECT_EQ(answers_, (std::vector<Answer>{{"", false, "Advertising id unavailable"}}));

    answers_.clear();
    Identity::SetAdvertisingIdMode(Identity::AdvertisingIdMode::Deferred);
    Identity::RequestAdvertisingIdentifier(Recorder());
    Identity::RequestAdvertisingIdentifier(Recorder());
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(Identity::PendingAdvertisingIdRequests(), 2);
    EXPECT_EQ(Identity::DeliverAdvertisingIdRequests(), 2);
    EXPECT_EQ(answers_, (std::vector<Answer>{{id, true, ""}, {id, true, ""}}));
    EXPECT_EQ(Identity::DeliverAdvertisingIdRequests(), 0);  // each request is answered once

    answers_.clear();
    Identity::SetAdvertisingIdMode(Identity::AdvertisingIdMode::Never);
    Identity::RequestAdvertisingIdentifier(Recorder());
    EXPECT_EQ(Identity::DeliverAdvertisingIdRequests(), 0);
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(Identity::PendingAdvertisingIdRequests(), 1);

    EXPECT_FALSE(Identity::RequestAdvertisingIdentifier(nullptr));
}

TEST_F(IdentityTest, NewUuidsDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = Identity::NewUuid();
        ASSERT_TRUE(IsVersion4(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(Identity::IsUuid("3F2A9C1B-0D4E-4F60-8A1B-2C3D4E5F6071"));  // upper case is not ours
    EXPECT_FALSE(Identity::IsUuid("3f2a9c1b0d4e4f608a1b2c3d4e5f6071"));
}

namespace {

namespace fs = std::filesystem;

// A device whose preferences and identity live in a temporary folder, reopened like a new process.
class KeptIdentityTest : public IdentityTest {
public:  // the damage table reaches the files
    void SetUp() override {
        IdentityTest::SetUp();
        prefs_ = folder_ / "prefs.sqlite";
        identityFile_ = folder_ / Identity::DEVICE_ID_FILE_NAME;
        Restart();
    }
    void Restart() {
        Store::SetDefault(nullptr);
        Identity::Reset();
        Store::SetDefault(Store::Open(prefs_.string()));
    }
    // Replaces a file's bytes, dropping the store's journal files as a crash or a user might.
    void Overwrite(const fs::path& file, const std::string& bytes) {
        Store::SetDefault(nullptr);
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    ::Test::TempDir dir_{"identity-kept"};
    fs::path folder_ = dir_.Path();
    fs::path prefs_;
    fs::path identityFile_;
};

}  // namespace

TEST_F(KeptIdentityTest, TheDeviceIdentitySurvivesDamagedPreferences) {
    const struct {
        const char* name;
        std::function<void(KeptIdentityTest&)> damage;
    } cases[] = {
        {"damaged", [](KeptIdentityTest& t) { t.Overwrite(t.prefs_, std::string(4096, '\x5a')); }},
        {"empty", [](KeptIdentityTest& t) { t.Overwrite(t.prefs_, ""); }},
        {"removed",
         [](KeptIdentityTest& t) {
             t.Overwrite(t.prefs_, "");
             fs::remove(t.prefs_);
         }},
        {"invalid identifier",
         [](KeptIdentityTest&) {
             Store::Default().SetString(Identity::DEVICE_ID_KEY, "not-an-identifier");
             Store::Default().Save();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string device = Identity::DeviceUniqueIdentifier();
        c.damage(*this);
        Restart();
        ::Test::LogCapture capture;
        EXPECT_EQ(Identity::DeviceUniqueIdentifier(), device);
        EXPECT_EQ(Store::Default().GetString(Identity::DEVICE_ID_KEY), device);
        EXPECT_FALSE(capture.HasSubstring("new account"));
        Restart();
        EXPECT_EQ(Store::Default().GetString(Identity::DEVICE_ID_KEY), device);  // written back
    }
}

TEST_F(KeptIdentityTest, ANewIdentityIsAnErrorOnlyWhenAnEarlierOneIsLost) {
    {
        ::Test::LogCapture capture;
        const std::string first = Identity::DeviceUniqueIdentifier();
        EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0);
        EXPECT_TRUE(capture.Has(Engine::Log::Level::Message, "Device: made a new device identity"));
        std::string kept;
        std::getline(std::ifstream(identityFile_), kept);
        EXPECT_EQ(kept, first);
        EXPECT_EQ(fs::status(identityFile_).permissions() & fs::perms::mask, fs::perms(0600));
    }
    {
        // The kept file unreadable, the preferences fine: the preferences' identity is kept again.
        const std::string device = Identity::DeviceUniqueIdentifier();
        Overwrite(identityFile_, "garbage");
        Restart();
        ::Test::LogCapture capture;
        EXPECT_EQ(Identity::DeviceUniqueIdentifier(), device);
        EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0);
        std::string kept;
        std::getline(std::ifstream(identityFile_), kept);
        EXPECT_EQ(kept, device);
    }
    {
        // Both gone: a new identity, and the log says the account is lost.
        const std::string device = Identity::DeviceUniqueIdentifier();
        Overwrite(prefs_, "not a store");
        Overwrite(identityFile_, "");
        Restart();
        ::Test::LogCapture capture;
        const std::string renewed = Identity::DeviceUniqueIdentifier();
        EXPECT_NE(renewed, device);
        EXPECT_TRUE(IsVersion4(renewed));
        EXPECT_TRUE(capture.HasSubstring("made a new one, so this device starts a new account"));
    }
}
