#pragma once

// A host name that does not resolve and that no name server is ever asked
// about: its first label is longer than the 63 bytes that a DNS name allows,
// so the lookup fails on this machine before any query could leave it. Tests
// use it wherever they need a host that does not resolve. A macro, so that it
// joins the string literals of a test's tables.
#define TEST_UNRESOLVABLE_HOST \
  "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.invalid"
