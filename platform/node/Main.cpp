// search-node: serves searches over the documents of one data folder until
// SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/node/NodeServer.h"

int main(int argc, char** argv) {
  node::NodeConfig config;
  try {
    config = node::NodeConfig::fromCommandLine(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "search-node: " << error.what() << "\n";
    return 2;
  }
  // The stop signals are taken by sigwait below, so every thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    node::NodeServer server(config);
    server.start();
    std::cout << "file exchange on 127.0.0.1:" << server.exchangePort() << "\n";
    std::cout << "listening on 127.0.0.1:" << server.port() << std::endl;
    int received = 0;
    while (sigwait(&stopSignals, &received) != 0) {
    }
    server.stop();
  } catch (const Xapian::Error& error) {
    std::cerr << "search-node: " << error.get_description() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "search-node: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
