// Load on one local back-end: 8 client threads, each logging in and then making 100 cloud-script
// calls over kept-alive loopback connections, side by side with the same load on a bare
// cpp-httplib echo handler (the floor set by the HTTP layer itself). Reports requests per
// second and the p50/p99 latency of the calls.
//
// Goals: p99 under 5 ms, and at least half the echo floor's throughput.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/RequestHandler.h"
#include "backend/Server.h"
#include "platform/log/Log.h"

namespace {

constexpr int CLIENTS = 8;
constexpr int CALLS_PER_CLIENT = 100;
constexpr int SERVER_THREADS = 16;

using Clock = std::chrono::steady_clock;

struct Load {
    std::vector<double> latenciesMs;  // of the calls after the login
    std::vector<double> loginMs;      // the first request of a client also opens its connection
    double seconds = 0;
    std::size_t requests = 0;
};

// Runs the clients against baseUrl; each posts its login, then CALLS_PER_CLIENT calls.
template <class Login, class Call>
Load RunClients(const std::string& baseUrl, Login login, Call call) {
    std::vector<std::vector<double>> perClient(CLIENTS);
    std::vector<double> logins(CLIENTS);
    std::vector<std::thread> threads;
    const auto started = Clock::now();
    for (int c = 0; c < CLIENTS; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client(baseUrl);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            auto elapsedMs = [](Clock::time_point t0) {
                return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            };
            std::string ticket;
            auto t0 = Clock::now();
            const bool loggedIn = login(client, c, ticket);
            logins[c] = elapsedMs(t0);
            if (!loggedIn) return;
            for (int i = 0; i < CALLS_PER_CLIENT; ++i) {
                t0 = Clock::now();
                call(client, ticket);
                perClient[c].push_back(elapsedMs(t0));
            }
        });
    }
    for (auto& t : threads) t.join();
    Load load;
    load.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto& latencies : perClient)
        load.latenciesMs.insert(load.latenciesMs.end(), latencies.begin(), latencies.end());
    load.loginMs = logins;
    load.requests = load.latenciesMs.size() + logins.size();
    return load;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Totals {
    std::vector<double> latenciesMs, loginMs;
    double seconds = 0;
    std::size_t requests = 0;

    void Add(benchmark::State& state, const Load& load) {
        state.SetIterationTime(load.seconds);
        seconds += load.seconds;
        requests += load.requests;
        latenciesMs.insert(latenciesMs.end(), load.latenciesMs.begin(), load.latenciesMs.end());
        loginMs.insert(loginMs.end(), load.loginMs.begin(), load.loginMs.end());
    }

    void Report(benchmark::State& state, int64_t failures) const {
        state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests) / seconds);
        state.counters["p50_ms"] = Percentile(latenciesMs, 0.50);
        state.counters["p99_ms"] = Percentile(latenciesMs, 0.99);
        state.counters["login_p50_ms"] = Percentile(loginMs, 0.50);
        state.counters["login_max_ms"] = Percentile(loginMs, 1.0);
        state.counters["failures"] = static_cast<double>(failures);
    }
};

void BM_LocalBackend(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);  // the request lines are still built, just not printed
    LocalBackend::Server server;
    LocalBackend::ServerOptions options;
    options.threads = SERVER_THREADS;
    if (!server.Start(options)) {
        state.SkipWithError("the local back-end did not start");
        return;
    }
    Totals totals;
    std::atomic<int64_t> failures{0};
    int round = 0;
    for (auto _ : state) {
        ++round;
        Load load = RunClients(
            server.BaseUrl(),
            [&](httplib::Client& client, int c, std::string& ticket) {
                nlohmann::json body = {
                    {"TitleId", "LOCAL"},
                    {"CustomId", "bench-" + std::to_string(round) + "-" + std::to_string(c)},
                    {"CreateAccount", true}};
                auto res = client.Post("/Client/LoginWithCustomID", body.dump(), "application/json");
                if (!res || res->status != 200) return ++failures, false;
                ticket = nlohmann::json::parse(res->body)["data"]["SessionTicket"];
                return true;
            },
            [&](httplib::Client& client, const std::string& ticket) {
                static const std::string body = R"({"FunctionName":"GetWallet","FunctionParameter":{}})";
                auto res = client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", ticket}}, body,
                                       "application/json");
                if (!res || res->status != 200) return ++failures, false;
                return true;
            });
        totals.Add(state, load);
    }
    totals.Report(state, failures);
    Engine::Log::SetConsoleEnabled(true);
}

// Listens with the same backlog as the local back-end (the library's default is 5).
class EchoServer : public httplib::Server {
public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

void BM_EchoFloor(benchmark::State& state) {
    EchoServer echo;
    echo.new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
    echo.set_keep_alive_max_count(10000);
    echo.set_tcp_nodelay(true);
    echo.Post(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "application/json");
    });
    const int port = echo.bind_to_any_port("127.0.0.1");
    echo.WidenBacklog();
    std::thread listener([&] { echo.listen_after_bind(); });
    while (!echo.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);

    Totals totals;
    std::atomic<int64_t> failures{0};
    for (auto _ : state) {
        Load load = RunClients(
            baseUrl,
            [&](httplib::Client& client, int, std::string&) {
                auto res =
                    client.Post("/Client/LoginWithCustomID", R"({"TitleId":"LOCAL"})", "application/json");
                return res && res->status == 200 ? true : (++failures, false);
            },
            [&](httplib::Client& client, const std::string&) {
                auto res =
                    client.Post("/Client/ExecuteCloudScript",
                                R"({"FunctionName":"GetWallet","FunctionParameter":{}})", "application/json");
                return res && res->status == 200 ? true : (++failures, false);
            });
        totals.Add(state, load);
    }
    totals.Report(state, failures);
    echo.stop();
    listener.join();
}

// The handler alone, without sockets: what one cloud-script call costs the back-end itself.
void BM_HandlerGetWallet(benchmark::State& state) {
    static LocalBackend::Server* server = nullptr;
    static std::string ticket;
    if (state.thread_index() == 0) {
        Engine::Log::SetConsoleEnabled(false);
        server = new LocalBackend::Server;
        LocalBackend::ServerOptions options;
        server->Start(options);
        auto login =
            server->Handler().Handle({"POST", "/Client/LoginWithCustomID",
                                      R"({"TitleId":"LOCAL","CustomId":"direct","CreateAccount":true})", ""});
        ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"];
    }
    const std::string body = R"({"FunctionName":"GetWallet","FunctionParameter":{}})";
    for (auto _ : state) {
        auto answer = server->Handler().Handle({"POST", "/Client/ExecuteCloudScript", body, ticket});
        benchmark::DoNotOptimize(answer);
    }
    if (state.thread_index() == 0) {
        delete server;
        Engine::Log::SetConsoleEnabled(true);
    }
}

BENCHMARK(BM_HandlerGetWallet)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_LocalBackend)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchoFloor)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
