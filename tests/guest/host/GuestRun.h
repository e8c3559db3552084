#pragma once

// One guest's whole visit: starts the search client, indexes two documents
// into the node at host:port, finds them by a word, by a float range and by a
// prepared query, purges and soft-resets the node, sends it a command, puts
// a file to its file exchange at host:exchangePort and gets it back, looks
// two hosts up, and shuts the client down. Returns 0 when everything went as
// expected; otherwise prints what went wrong to standard error and returns
// 1. Call it from one thread; the handshake comes from the environment.
extern "C" __attribute__((visibility("default"))) int guest_run(const char* host, int port,
                                                                int exchangePort);
