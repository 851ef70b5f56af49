// A writer process is killed with SIGKILL at seeded random moments, over and over; after every
// kill the store must open cleanly and hold exactly the state of one whole save that is no older
// than the last save the writer saw complete.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <variant>

#include "platform/prefs/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Engine::Prefs::Store;
using LogCapture = ::Test::LogCapture;

namespace {

using ModelValue = std::variant<std::int64_t, float, std::string>;

// The same deterministic changes, applied to the store (child) or to a plain map (the check).
struct Model {
    std::map<std::string, ModelValue> values;
    void SetInt(const std::string& k, std::int32_t v) { values[k] = std::int64_t{v}; }
    void SetLong(const std::string& k, std::int64_t v) { values[k] = v; }
    void SetFloat(const std::string& k, float v) { values[k] = v; }
    void SetString(const std::string& k, const std::string& v) { values[k] = v; }
    void DeleteKey(const std::string& k) { values.erase(k); }
    void DeleteAll() { values.clear(); }
};

template <typename Target>
void ApplyStep(std::int64_t i, Target& target) {
    if (i % 13 == 0) target.DeleteAll();
    target.SetLong("counter", i);
    target.SetInt("int" + std::to_string(i % 5), static_cast<std::int32_t>(i * 7));
    target.SetFloat("float" + std::to_string(i % 3), static_cast<float>(i) + 0.25f);
    // Values of up to a few pages, so one save spans many pages of the file.
    target.SetString(
        "text" + std::to_string(i % 4),
        std::string(static_cast<std::size_t>(500 + (i * 937) % 9000), static_cast<char>('a' + i % 26)) +
            std::to_string(i));
    if (i % 2 == 0) {
        target.SetInt("toggle", static_cast<std::int32_t>(i));
    } else {
        target.DeleteKey("toggle");
    }
}

const char* const KEYS[] = {"counter", "int0",   "int1",  "int2",  "int3",  "int4",  "float0",
                            "float1",  "float2", "text0", "text1", "text2", "text3", "toggle"};

struct Record {
    char kind;  // 'B' before Save, 'S' after a Save that answered true, 'F' after one that failed
    std::int64_t step;
};

[[noreturn]] void RunWriter(const std::string& path, int out) {
    auto store = Store::Open(path);
    for (std::int64_t i = store->GetLong("counter", -1) + 1;; ++i) {
        ApplyStep(i, *store);
        Record before{'B', i};
        if (write(out, &before, sizeof before) != sizeof before) _exit(2);
        Record after{store->Save() ? 'S' : 'F', i};
        if (write(out, &after, sizeof after) != sizeof after) _exit(2);
    }
}

bool ReadRecord(int in, Record& record) {
    auto* bytes = reinterpret_cast<char*>(&record);
    std::size_t got = 0;
    while (got < sizeof record) {
        ssize_t n = read(in, bytes + got, sizeof record - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TEST(StoreCrash, EveryCompletedSaveSurvivesSigkillAtRandomPoints) {
    const ::Test::TempDir dir("prefs-crash");
    const std::string folder = dir.String();
    const std::string path = folder + "/prefs.sqlite";
    LogCapture capture;

    std::mt19937 random(90210);
    std::int64_t durable = -1;  // the newest step known to be in the file
    int killsInsideSave = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunWriter(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Let the writer complete a few saves, then kill it somewhere in the next ones.
        int savesBeforeKill = static_cast<int>(random() % 4);
        std::int64_t begun = -1, saved = -1;
        Record record{};
        for (int seen = 0; seen < savesBeforeKill && ReadRecord(pipeEnds[0], record);) {
            if (record.kind == 'B') begun = record.step;
            if (record.kind == 'S') saved = record.step, ++seen;
            ASSERT_NE(record.kind, 'F');
        }
        usleep(static_cast<useconds_t>(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own, status " << status;
        while (ReadRecord(pipeEnds[0], record)) {
            if (record.kind == 'B') begun = record.step;
            if (record.kind == 'S') saved = record.step;
            ASSERT_NE(record.kind, 'F');
        }
        close(pipeEnds[0]);
        if (begun > saved) ++killsInsideSave;

        auto store = Store::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        std::int64_t found = store->GetLong("counter", -1);
        // Never older than what the writer saw saved; at most the save it was killed inside.
        EXPECT_GE(found, std::max(durable, saved));
        EXPECT_LE(found, std::max(durable, begun));

        Model model;
        for (std::int64_t i = 0; i <= found; ++i) ApplyStep(i, model);
        for (const char* key : KEYS) {
            auto expected = model.values.find(key);
            if (expected == model.values.end()) {
                EXPECT_FALSE(store->HasKey(key)) << key;
            } else if (const auto* integer = std::get_if<std::int64_t>(&expected->second)) {
                EXPECT_EQ(store->GetLong(key, -99), *integer) << key;
            } else if (const auto* real = std::get_if<float>(&expected->second)) {
                EXPECT_EQ(store->GetFloat(key, -99.0f), *real) << key;
            } else {
                EXPECT_EQ(store->GetString(key, "<none>"), std::get<std::string>(expected->second)) << key;
            }
        }
        durable = found;
        if (HasFailure()) break;
    }
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0);
    // The kill points must really fall inside saves, or the test shows nothing.
    EXPECT_GT(killsInsideSave, 5);
}
