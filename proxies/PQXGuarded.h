#pragma once

#include <exception>
#include <utility>

// The guarded block of every proxy method that reaches the native core, and
// the one ordered table by which an exception that leaves it becomes the
// framework's exception:
//
//   EQXConnectException          -> DelveConnectException
//   EQXRequestRejectedException  -> DelveRequestRejectedException
//   EQXRequestException          -> DelveRequestException
//   EQXTokenizerException        -> DelveTokenizerException
//   EQXIOException               -> DelveIOException
//   EQXDocFormatException        -> DelveDocFormatException
//   EQXSyntaxException           -> DelveSyntaxException
//   EQXIllegalArgumentException  -> XPIllegalArgumentException
//   EQXAPIException              -> DelveException
//   anything else                -> XPException::GetInstance (framework
//                                   exceptions pass unchanged, others wrapped)
//
// The first entry whose native class is the exception's class or one of its
// bases wins, so a tokenizer failure is a DelveTokenizerException and not a
// DelveIOException. The framework exception carries the native message.
// A freed or missing native object never reaches native code: the peer
// checks throw XPNullPointerException first, which passes unchanged.

// Throws the framework exception for `error`, an exception that left a
// guarded block.
[[noreturn]] void PQXThrowTranslated(const std::exception_ptr& error);

// Runs `body` as a guarded block and answers its result.
template <class Body>
decltype(auto) PQXGuarded(Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    PQXThrowTranslated(std::current_exception());
  }
}

// A guarded block with one entry in front of the table: a native exception of
// class Front is handed to `onFront`, which throws the framework exception
// for it (a checkpoint failure, a conversion failure of an index request,
// which may take over what the native exception carries).
template <class Front, class OnFront, class Body>
decltype(auto) PQXGuardedFirst(OnFront&& onFront, Body&& body) {
  return PQXGuarded([&]() -> decltype(auto) {
    try {
      return std::forward<Body>(body)();
    } catch (Front& error) {
      std::forward<OnFront>(onFront)(error);
      throw;  // onFront must throw; never let the native exception through
    }
  });
}
