// JSON round trip of a record with 100 nested entries: through the field visitor, and through
// hand-written nlohmann code for the same struct (plain and key-ordered documents).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"

namespace {

struct Entry {
    int32_t id = 0;
    std::string name;
    double score = 0;
    bool active = false;
    std::vector<int32_t> tags;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("score", score);
        v.Field("active", active);
        v.Field("tags", tags);
    }
};

struct Book {
    std::string title;
    int64_t version = 0;
    std::vector<Entry> entries;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("title", title);
        v.Field("version", version);
        v.Field("entries", entries);
    }
};

Book MakeBook() {
    Book book;
    book.title = "Quarterly standings";
    book.version = 1700000000123;
    for (int i = 0; i < 100; ++i) {
        book.entries.push_back(
            Entry{i, "player-" + std::to_string(i * 7919), i * 1.375, i % 3 == 0, {i, i + 1, i + 2}});
    }
    return book;
}

template <class J>
std::string HandWrite(const Book& book) {
    J document;
    document["title"] = book.title;
    document["version"] = book.version;
    J entries = J::array();
    for (const Entry& e : book.entries) {
        J entry;
        entry["id"] = e.id;
        entry["name"] = e.name;
        entry["score"] = e.score;
        entry["active"] = e.active;
        entry["tags"] = e.tags;
        entries.push_back(std::move(entry));
    }
    document["entries"] = std::move(entries);
    return document.dump();
}

template <class J>
Book HandRead(const std::string& text) {
    J document = J::parse(text);
    Book book;
    book.title = document.at("title").template get<std::string>();
    book.version = document.at("version").template get<int64_t>();
    for (const auto& entry : document.at("entries")) {
        Entry e;
        e.id = entry.at("id").template get<int32_t>();
        e.name = entry.at("name").template get<std::string>();
        e.score = entry.at("score").template get<double>();
        e.active = entry.at("active").template get<bool>();
        e.tags = entry.at("tags").template get<std::vector<int32_t>>();
        book.entries.push_back(std::move(e));
    }
    return book;
}

void BM_Visitor_RoundTrip(benchmark::State& state) {
    const Book book = MakeBook();
    for (auto _ : state) {
        std::string text = Engine::Json::ToJson(book);
        Book back = Engine::Json::FromJson<Book>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_Visitor_RoundTrip);

void BM_HandWritten_RoundTrip(benchmark::State& state) {
    const Book book = MakeBook();
    for (auto _ : state) {
        std::string text = HandWrite<nlohmann::json>(book);
        Book back = HandRead<nlohmann::json>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_HandWritten_RoundTrip);

void BM_HandWrittenOrdered_RoundTrip(benchmark::State& state) {
    const Book book = MakeBook();
    for (auto _ : state) {
        std::string text = HandWrite<nlohmann::ordered_json>(book);
        Book back = HandRead<nlohmann::ordered_json>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_HandWrittenOrdered_RoundTrip);

void BM_Visitor_Write(benchmark::State& state) {
    const Book book = MakeBook();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::ToJson(book));
}
BENCHMARK(BM_Visitor_Write);

void BM_HandWritten_Write(benchmark::State& state) {
    const Book book = MakeBook();
    for (auto _ : state) benchmark::DoNotOptimize(HandWrite<nlohmann::json>(book));
}
BENCHMARK(BM_HandWritten_Write);

void BM_Visitor_Read(benchmark::State& state) {
    const std::string text = Engine::Json::ToJson(MakeBook());
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::FromJson<Book>(text));
}
BENCHMARK(BM_Visitor_Read);

void BM_HandWritten_Read(benchmark::State& state) {
    const std::string text = HandWrite<nlohmann::json>(MakeBook());
    for (auto _ : state) benchmark::DoNotOptimize(HandRead<nlohmann::json>(text));
}
BENCHMARK(BM_HandWritten_Read);

void BM_Visitor_Overwrite(benchmark::State& state) {
    const std::string text = Engine::Json::ToJson(MakeBook());
    Book target = MakeBook();
    for (auto _ : state) {
        Engine::Json::Overwrite(text, target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_Visitor_Overwrite);

}  // namespace

BENCHMARK_MAIN();
