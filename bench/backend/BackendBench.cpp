// Load on the local back-end as it ships (a file store, one log line per request, requests not
// recorded), beside a floor server in the same run: the same transport answering a fixed JSON
// body without any back-end work. Closed-loop clients over kept-alive loopback connections, each
// logging in and then calling the GetWallet cloud script for a round of at least 2 s, at 8 and at
// 64 clients; floor and back-end rounds alternate, three of each, so both see the same machine
// load, and the best of each is compared. Each round also reports the serving threads' CPU time
// per request (from /proc), the back-end's own cost beside the floor's whatever the clients and
// the rest of the machine take. A second anchor is a minimal cpp-httplib server answering the
// same fixed body.
//
// Then the connection model: one client's latency while 300 idle sockets and 16 sockets that
// send their request head a byte at a time are open, and p99 at 64 and 200 kept-alive clients.
//
// Goals: the back-end at 70% or more of the floor's requests per second at 8 and 64 clients with
// p99 under 2 ms; under idle and slow sockets a normal client answered within 100 ms; p99 under
// 50 ms at 64 and 200 clients.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/HttpServer.h"
#include "backend/Server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rounds last 2 s at least (longer with BENCH_BACKEND_ROUND_S): shorter ones are not steady.
double RoundSeconds() {
    const char* text = std::getenv("BENCH_BACKEND_ROUND_S");
    const double s = text ? std::atof(text) : 2.0;
    return s > 2.0 ? s : 2.0;
}

const std::string CALL_BODY = R"({"FunctionName":"GetWallet","FunctionParameter":{}})";
const std::string FIXED_ANSWER =
    R"({"code":200,"status":"OK","data":{"FunctionName":"GetWallet","FunctionResult":{"credits":0},"Logs":[],"ExecutionTimeSeconds":0.0001}})";

struct Round {
    std::vector<double> latenciesMs;
    double seconds = 0;
    std::size_t requests = 0;
    std::size_t failures = 0;
    double serverCpuSeconds = 0;  // spent by the serving threads during the round
};

// CPU time (user + system) of this process's serving threads so far, from /proc.
double ServingThreadsCpuSeconds() {
    double ticks = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "backend-http") continue;
        std::ifstream statFile(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // Fields after the name in parentheses: state is field 3, utime 14 and stime 15.
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        ticks += static_cast<double>(utime + stime);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Microseconds of serving-thread CPU per answered request.
double ServerCpuMicros(const Round& r) {
    return r.requests > 0 ? r.serverCpuSeconds * 1e6 / static_cast<double>(r.requests) : 0;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double Rate(const Round& r) {
    return r.seconds > 0 ? static_cast<double>(r.requests) / r.seconds : 0;
}

// clients threads, each logging in once (not timed) and then calling until the round is over.
Round RunClients(const std::string& baseUrl, int clients, double seconds, int roundId) {
    std::vector<std::vector<double>> perClient(static_cast<std::size_t>(clients));
    std::atomic<std::size_t> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client(baseUrl);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            nlohmann::json login = {
                {"TitleId", "LOCAL"},
                {"CustomId", "bench-" + std::to_string(roundId) + "-" + std::to_string(c)},
                {"CreateAccount", true}};
            std::string ticket;
            auto res = client.Post("/Client/LoginWithCustomID", login.dump(), "application/json");
            if (res && res->status == 200) {
                auto body = nlohmann::json::parse(res->body, nullptr, false);
                if (body.is_object() && body.contains("data") && body["data"].contains("SessionTicket"))
                    ticket = body["data"]["SessionTicket"];
            }
            ++ready;
            while (!go) std::this_thread::yield();
            auto& mine = perClient[static_cast<std::size_t>(c)];
            mine.reserve(100000);
            while (Clock::now() < end) {
                const auto t0 = Clock::now();
                auto answer = client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", ticket}},
                                          CALL_BODY, "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!answer || answer->status != 200) ++failures;
            }
        });
    }
    while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double cpuBefore = ServingThreadsCpuSeconds();
    const auto started = Clock::now();
    end = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go = true;
    for (auto& t : threads) t.join();
    Round round;
    round.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    round.serverCpuSeconds = ServingThreadsCpuSeconds() - cpuBefore;
    for (auto& l : perClient) round.latenciesMs.insert(round.latenciesMs.end(), l.begin(), l.end());
    round.requests = round.latenciesMs.size();
    round.failures = failures;
    return round;
}

// The same transport and thread count as the back-end, answering a fixed body.
class FloorServer {
public:
    explicit FloorServer(int threads)
        : http_(
              [](LocalBackend::HttpRequest&) {
                  LocalBackend::HttpReply reply;
                  reply.body = FIXED_ANSWER;
                  return reply;
              },
              [](const LocalBackend::HttpRequest&, int status) {
                  LocalBackend::HttpReply reply;
                  reply.status = status;
                  return reply;
              }) {
        LocalBackend::HttpServerOptions options;
        options.threads = threads;
        std::string error;
        if (!http_.Start(options, &error)) std::fprintf(stderr, "floor server: %s\n", error.c_str());
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(http_.Port()); }

private:
    LocalBackend::HttpServer http_;
};

class HttplibFloor : public httplib::Server {
public:
    HttplibFloor() {
        new_task_queue = [] { return new httplib::ThreadPool(16); };
        set_keep_alive_max_count(100000);
        set_tcp_nodelay(true);
        Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(FIXED_ANSWER, "application/json");
        });
        port_ = bind_to_any_port("127.0.0.1");
        ::listen(svr_sock_, SOMAXCONN);
        thread_ = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttplibFloor() override {
        stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int port_ = 0;
    std::thread thread_;
};

// The shipped configuration: what the local-backend program runs with, on a fresh data file.
// Its log lines go to a file, as a redirected local-backend's would.
class ShippedBackend {
public:
    ShippedBackend() {
        dir_ = std::filesystem::temp_directory_path() / ("bench-backend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        LocalBackend::ServerOptions options;
        options.titleDataDir = LocalBackend::DefaultTitleDataDir();
        options.dataFile = (dir_ / "state.sqlite").string();
        options.recordRequests = false;  // as apps/local-backend
        std::string error;
        if (!server_.Start(options, &error)) std::fprintf(stderr, "local back-end: %s\n", error.c_str());
    }
    ~ShippedBackend() {
        server_.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string BaseUrl() const { return server_.BaseUrl(); }
    int Port() const { return server_.Port(); }
    int Threads() const { return LocalBackend::ServerOptions{}.threads; }

private:
    std::filesystem::path dir_;
    LocalBackend::Server server_;
};

// Sends standard error (the engine log's console) to a file for the scope's life.
class LogToFile {
public:
    LogToFile() {
        path_ = std::filesystem::temp_directory_path() / ("bench-backend-log-" + std::to_string(::getpid()));
        std::fflush(stderr);
        saved_ = ::dup(2);
        FILE* file = std::fopen(path_.c_str(), "w");
        if (file) {
            ::dup2(::fileno(file), 2);
            std::fclose(file);
        }
    }
    ~LogToFile() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }

private:
    std::filesystem::path path_;
    int saved_ = -1;
};

int OpenSocket(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void PrintRound(const char* name, int clients, const Round& r) {
    std::printf(
        "  %-22s clients=%3d  %9.0f req/s  p50=%.3f ms  p99=%.3f ms  max=%.1f ms  server cpu %.1f us/req  "
        "failures=%zu\n",
        name, clients, Rate(r), Percentile(r.latenciesMs, 0.50), Percentile(r.latenciesMs, 0.99),
        Percentile(r.latenciesMs, 1.0), ServerCpuMicros(r), r.failures);
}

}  // namespace

int main() {
    const double seconds = RoundSeconds();
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf(
        "local back-end load, rounds of %.1f s (BENCH_BACKEND_ROUND_S), %d serving threads, %u cores, "
        "load average %.1f\n",
        seconds, LocalBackend::ServerOptions{}.threads, std::thread::hardware_concurrency(), load[0]);
    LogToFile redirect;
    ShippedBackend backend;
    FloorServer floor(backend.Threads());
    int roundId = 0;
    bool met = true;

    std::printf("throughput: shipped back-end against the fixed-JSON floor (same transport)\n");
    for (int clients : {8, 64}) {
        Round floorBest, backendBest;
        for (int pass = 0; pass < 3; ++pass) {
            Round f = RunClients(floor.BaseUrl(), clients, seconds, ++roundId);
            Round b = RunClients(backend.BaseUrl(), clients, seconds, ++roundId);
            PrintRound("floor", clients, f);
            PrintRound("back-end", clients, b);
            if (Rate(f) > Rate(floorBest)) floorBest = std::move(f);
            if (Rate(b) > Rate(backendBest)) backendBest = std::move(b);
        }
        const double ratio = Rate(backendBest) / Rate(floorBest);
        const double p99 = Percentile(backendBest.latenciesMs, 0.99);
        const bool ok = ratio >= 0.70 && p99 < 2.0 && backendBest.failures == 0;
        met = met && ok;
        std::printf("  => %d clients: back-end/floor = %.2f (goal >= 0.70), p99 %.3f ms (goal < 2 ms)  %s\n",
                    clients, ratio, p99, ok ? "met" : "NOT MET");
    }
    {
        HttplibFloor httplibFloor;
        Round h = RunClients(httplibFloor.BaseUrl(), 8, seconds, ++roundId);
        Round b = RunClients(backend.BaseUrl(), 8, seconds, ++roundId);
        PrintRound("cpp-httplib fixed JSON", 8, h);
        PrintRound("back-end", 8, b);
        std::printf("  => 8 clients: back-end/cpp-httplib fixed JSON = %.2f\n", Rate(b) / Rate(h));
    }

    std::printf("connections: one client while 300 idle and 16 slow sockets are open\n");
    {
        std::vector<int> idle, slow;
        for (int i = 0; i < 300; ++i) idle.push_back(OpenSocket(backend.Port()));
        for (int i = 0; i < 16; ++i) slow.push_back(OpenSocket(backend.Port()));
        const std::string head = "POST /Client/GetTitleData HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        std::atomic<bool> stop{false};
        // Each slow socket sends one byte of its head every 100 ms and never finishes it.
        std::thread trickle([&] {
            std::size_t at = 0;
            while (!stop) {
                for (int fd : slow)
                    if (fd >= 0) ::send(fd, head.data() + (at % head.size()), 1, MSG_NOSIGNAL);
                ++at;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        Round one = RunClients(backend.BaseUrl(), 1, seconds, ++roundId);
        stop = true;
        trickle.join();
        for (int fd : idle) ::close(fd);
        for (int fd : slow) ::close(fd);
        PrintRound("under idle+slow", 1, one);
        const double worst = Percentile(one.latenciesMs, 1.0);
        const bool ok = worst < 100 && one.failures == 0 && one.requests > 0;
        met = met && ok;
        std::printf("  => p50 %.3f ms, p99 %.3f ms, max %.1f ms (goal: every answer within 100 ms)  %s\n",
                    Percentile(one.latenciesMs, 0.5), Percentile(one.latenciesMs, 0.99), worst,
                    ok ? "met" : "NOT MET");
    }
    for (int clients : {64, 200}) {
        Round r = RunClients(backend.BaseUrl(), clients, seconds, ++roundId);
        PrintRound("kept-alive clients", clients, r);
        const double p99 = Percentile(r.latenciesMs, 0.99);
        const bool ok = p99 < 50 && r.failures == 0;
        met = met && ok;
        std::printf("  => %d clients: p99 %.3f ms (goal < 50 ms)  %s\n", clients, p99,
                    ok ? "met" : "NOT MET");
    }
    std::printf("%s\n", met ? "all goals met" : "some goals NOT met");
    return 0;
}
