/*
 * Reads the command line, runs the sandbox server and waits for a signal to stop. The server lives
 * inside the try block, so it is destroyed when the wait ends, and an exception from its start
 * becomes a message and exit code 1.
 */
#include <csignal>

#include <CLI/CLI.hpp>

#include "platform/folders.h"
#include "server/server.h"

int main(int argc, char** argv) {
    sandbox::Options options{.state = platform::Folders::Data() / "sandbox"};
    CLI::App app("A stand-in for Tidecrown's servers, on this machine only.", "tidecrown-sandbox");
    app.set_version_flag("--version", TIDECROWN_VERSION);
    app.add_option("--state", options.state, "Where the world is kept")->type_name("DIR")->capture_default_str();
    app.add_option("--port", options.port, "The HTTPS port; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--clock-file", options.clockFile, "For tests: read the time from this file")
        ->check(CLI::ExistingFile);
    app.add_flag("--developer", options.developer,
                 "Serve the developer endpoints, and switch on the developer tools of the client");
    // Returns from main on --help, --version or a bad argument, before a server is made.
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that only the wait below gets them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a closed connection then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        const sandbox::Server server(options);
        fmt::print("ready {}\n", server.SettingsFile().string());
        // Output to a pipe is buffered, so without the flush a program waiting for the ready line
        // would not see it.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tidecrown-sandbox: {}\n", error.what());
        return 1;
    }
}
