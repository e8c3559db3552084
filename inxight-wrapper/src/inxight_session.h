#pragma once

#include <cstdint>

#include "inxight-wrapper/src/inxight_library.h"
#include "inxight-wrapper/src/inxight_status.h"
#include "inxight-wrapper/src/token_source_byte_stream.h"

// One document's session over the kit: a generator borrowed from the "index"
// cache (mode 1) or the "query" cache (any other mode), the document's bytes
// read through a callback, its language, encoding and format given or
// detected, then its tokens as UTF-16, each token's further forms (variants)
// and the stems of single words as UTF-8.
//
// A session belongs to one thread at a time; different sessions run in
// parallel. It is owned by the caller from inxight_open_session until
// inxight_close_session. No function throws: each reports through the
// session's status (read it with inxight_get_status) or the caller's. Texts
// handed out point into the session's buffers and stay valid until the next
// call that writes the same buffer.
struct inxight_session;

// Opens a session; blocks while the cache of the mode has no free slot.
// Null, with the code in status, on failure.
inxight_session* inxight_open_session(int mode, inxight_status* status) noexcept;
// Gives the generator back and frees the session.
int32_t inxight_close_session(inxight_session* session, inxight_status* status) noexcept;

// Attaches a document. Each of language, encoding and format is the address of
// a kit name; a null name asks for detection, and after detection it points at
// the name found (valid while the session lives). score receives how much the
// document looks like real text (100 when nothing was detected). Attaching
// again starts a new document with what the callback delivers from then on;
// rewinding the source is the caller's part.
int32_t inxight_set_token_source(inxight_session* session, inxight_read_callback callback,
                                 void* context, const char** language, const char** encoding,
                                 const char** format, float* score) noexcept;

// The next token as UTF-16 bytes, and whether it is not glued to the token
// before it; false at the end or on failure (error then holds the code).
bool inxight_next_token(inxight_session* session, const char** text, unsigned* length,
                        bool* newGroup, int32_t* error) noexcept;
// The next further form of the token last handed out, as UTF-16 bytes.
bool inxight_next_variant(inxight_session* session, const char** text, unsigned* length,
                          int32_t* error) noexcept;

// Chooses the stemmer of inxight_stem by kit language name.
int32_t inxight_set_stem_language(inxight_session* session, const char* language) noexcept;
// The stems of one UTF-8 word, blank-separated UTF-8, and their number.
unsigned inxight_stem(inxight_session* session, const char* word, unsigned wordLength,
                      const char** text, unsigned* length, int32_t* error) noexcept;

// Copies the session's last status into status and answers its message;
// null, with code 3, without a library or a session.
const char* inxight_get_status(inxight_session* session, inxight_status* status) noexcept;
