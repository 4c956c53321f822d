// The online save service's test server, run by hand:
//   thaloric_tldb_server --port 8642 --accounts accounts.txt
// then point the game's "tldb_url" setting at http://127.0.0.1:8642/Thaloric/tldb/.

#include "saves/TldbServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Prints the expected command line to stderr and returns 2, the exit status main gives for every
// malformed argument list.
int usage() {
    std::cerr << "usage: thaloric_tldb_server --port N --accounts FILE\n"
                 "  FILE holds one name:password per line; the server listens on 127.0.0.1 only.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string accounts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long p = std::strtol(argv[++i], &end, 10);
            // The whole argument must parse as a number from 1 to 65535: "8642x" leaves end on
            // 'x', and "0" fails the range, so both end in usage.
            if (*end != '\0' || p < 1 || p > 65535) {
                return usage();
            }
            port = static_cast<int>(p);
        } else if (a == "--accounts" && i + 1 < argc) {
            accounts = argv[++i];
        } else {
            return usage();
        }
    }
    // Both options are required; port stays 0 unless --port was parsed.
    if (port == 0 || accounts.empty()) {
        return usage();
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // SIGINT and SIGTERM are blocked before the server exists, so the threads it starts inherit
    // the mask and the signals reach sigwait below instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // the server's threads leave them to us
    try {
        ysmar::test::TldbServer server(ysmar::test::TldbServer::readAccounts(accounts));
        // start returns 0 when it cannot listen on the port.
        if (server.start(port) == 0) {
            std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::cout << "TLDB/Net test server at " << server.base() << " (Ctrl-C stops it)" << std::endl;
        int sig = 0;
        // Blocks until Ctrl-C or SIGTERM; stop then ends listening before the server is destroyed
        // at the end of the try block.
        sigwait(&stop, &sig);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
