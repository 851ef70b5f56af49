// local-backend: the loopback back-end as a process of its own, for running the game or tools
// against a persistent store. Runs until SIGINT or SIGTERM.

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "backend/Server.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"The local back-end: the back-end service's client API on a loopback port"};
    LocalBackend::ServerOptions options;
    options.titleDataDir = LocalBackend::DefaultTitleDataDir();
    options.recordRequests = false;  // only in-process tests read the recorded requests
    app.add_option("--port", options.port, "TCP port (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--data", options.dataFile, "SQLite file holding the state (default: in memory)");
    app.add_option("--title-data", options.titleDataDir, "folder of <Key>.json title data files")
        ->check(CLI::ExistingDirectory);
    app.add_option("--bind", options.bindAddress, "address to listen on (127.0.0.0/8 unless allowed)");
    app.add_flag("--allow-non-loopback", options.allowNonLoopback,
                 "allow a bind address outside 127.0.0.0/8");
    app.add_option("--title-id", options.titleId, "title id the logins must name");
    // The Server API's key comes from the environment, so it stays out of process listings.
    if (const char* key = std::getenv("LOCAL_BACKEND_SECRET_KEY")) options.secretKey = key;
    CLI11_PARSE(app, argc, argv);
    if (options.secretKey.empty())
        Engine::Log::Message(
            "local-backend: no LOCAL_BACKEND_SECRET_KEY set: the Server API (partner "
            "confirmations of offers) is closed");

    // Signals are taken by sigwait below; the server's threads inherit the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    LocalBackend::Server server;
    std::string error;
    if (!server.Start(options, &error)) return 1;  // the reason is in the log
    std::cout << server.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    Engine::Log::Message(std::string("local-backend: stopping on ") +
                         (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
    return 0;
}
