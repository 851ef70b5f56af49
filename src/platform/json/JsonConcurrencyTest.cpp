// Record JSON keeps no shared state: worker threads (network replies, the record store) read
// and write records, and look types up, at the same time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "platform/reflect/Registry.h"

namespace {

struct Score {
    int32_t points = 0;
    std::string player;
    std::vector<double> history;
    bool operator==(const Score&) const = default;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("points", points);
        v.Field("player", player);
        v.Field("history", history);
    }
};

TEST(JsonConcurrency, ThreadsReadAndWriteRecordsAtOnce) {
    auto& registry = Engine::Reflect::Registry::Global();
    registry.Register<Score>("Brevanto.Tests.Score");
    std::vector<std::thread> workers;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t, &failures, &registry] {
            for (int i = 0; i < 200; ++i) {
                Score score{t * 1000 + i, "p" + std::to_string(t), {i * 0.5, -1.0}};
                Score back = Engine::Json::FromJson<Score>(Engine::Json::ToJson(score));
                if (!(back == score)) ++failures[t];
                if (registry.Find("Score") == nullptr) ++failures[t];
                try {
                    Engine::Json::Overwrite(R"({"points":"x"})", back);
                    ++failures[t];
                } catch (const Engine::Json::JsonError&) {
                }
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(failures, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
