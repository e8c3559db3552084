#pragma once

// Marks what libbasaltsearchimpl.so exports: the classes that a host reaches
// by name. The library's version script lists the same classes.
#define BASALTSEARCH_API __attribute__((visibility("default")))
