#pragma once

// Marks what libsealwire.so exports: the framework-facing classes only.
#define SEALWIRE_API __attribute__((visibility("default")))
