#pragma once

// A small logging library with a plain C interface.
//
// An application starts it with ExInit, names its logging components with
// ExDefineComponent and hands it messages with ExLog; ExGetFlag tells whether
// a component records a level, so callers can skip building a message that
// nobody reads. Levels run from 0 (detail) to 3 (error).
//
// It is silent by default. The environment variable QUILLBOOK_LEVEL names the
// lowest level that is written to standard error, as a number 0 to 3 or as
// one of the words detail, information, warning, error; it is read at first
// use and again by each ExInit. Every component follows that one threshold.
//
// All four functions may be called from any thread at any time, also before
// ExInit; each recorded message reaches standard error as one write.

extern "C" {

// Starts (or restarts) the library for an application; localMachineOnly is
// accepted for callers' sake and has no effect here.
void ExInit(const char* applicationName, int localMachineOnly);

// The handle of the component of that name (> 0); the same name always gives
// the same handle. A null or empty name is the component "".
int ExDefineComponent(const char* name);

// Non-zero when the component records messages of that level; 0 for a handle
// that ExDefineComponent never gave.
int ExGetFlag(int component, int level);

// Records one message with its source place, when ExGetFlag allows it. Null
// texts are written as empty ones.
void ExLog(int component, int level, const char* message, const char* file, int line);
}
