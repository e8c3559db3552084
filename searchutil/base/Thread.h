#pragma once

#include <pthread.h>

#include <cstdint>
#include <vector>

#include "searchutil/base/String.h"
#include "searchutil/base/Timer.h"

namespace BRSearchUtil {

using ThreadFunction = void* (*)(void*);

// A thread started by this library, with a record of what it is doing.
//
// Every started thread is entered in a process-wide registry from its creation
// until it is joined, cancelled, ends through exitThread, or its detached
// Thread object is destroyed. currentThread() finds the calling thread there;
// threads of the host are never in it.
//
// Cancellation is deferred: a started thread acts on cancel() only at a
// cancellation point (testCancel, Mutex::lock, the last Mutex::unlock, stream
// writes, blocking calls of the C library) and never while it holds a Mutex.
// Acting on it unwinds the thread's stack, so no catch (...) between a
// cancellation point and the thread function may swallow
// abi::__forced_unwind, and no noexcept frame (a destructor, by default) may
// lie in between: such code blocks cancellation with CancellationBlock.
//
// The owner of a Thread object is the only one to call join, detach, cancel
// and the destructor; the record operations may be called from any thread.
class Thread {
 public:
  // The record of one thread. Copies are plain values.
  class Information {
   public:
    explicit Information(const String& name = String());

    // An empty task is recorded as "unknown task".
    void startTask(const String& task);
    // Sets the status "completed <task>"; nothing when no task is running.
    void endTask();
    void setStatus(const String& status);

    uint32_t threadId = 0;  // the kernel's id of the thread, 0 until it runs
    String name;
    String status;
    String task;
    Timer lifeTimer;    // since the record was made
    Timer taskTimer;    // since the current task started
    Timer statusTimer;  // since the status last changed
  };

  // Starts function(argument) on a new thread with a 1 MiB stack. On failure
  // lastResult() is the error number and the thread is not registered.
  Thread(ThreadFunction function, void* argument, const String& name);
  // Joins a thread that was not detached (with cancellation of the calling
  // thread blocked meanwhile), or unregisters a detached one.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // 0 for success, else the error number of the last thread call.
  int lastResult() const { return lastResult_; }
  pthread_t handle() const { return handle_; }

  bool join(void** result = nullptr);
  bool detach();
  // Requests cancellation; true at once when it was already requested.
  bool cancel();

  // Unregisters the calling thread and ends it.
  [[noreturn]] static void exitThread(void* result = nullptr);
  // The calling thread's entry, or null for a thread of the host.
  static Thread* currentThread();
  static Thread* lookup(pthread_t handle);
  static bool equal(pthread_t a, pthread_t b);
  bool isRegistered() const;

  void setName(const String& name);
  void startTask(const String& task);
  void endTask();
  void setStatus(const String& status);
  String getName() const;
  String getStatus() const;
  String runningTime() const;
  String taskTime() const;
  String statusTime() const;

  // Copies of the records of all registered threads, in handle order.
  static void listThreads(std::vector<Information>& out);

  // A cancellation point for a thread started by this class; nothing for
  // threads of the host.
  static void testCancel();
  // Releases every level of the calling thread's cancellation guard (so it is
  // cancellable again although it still holds mutexes); true when it held
  // none already.
  static bool releaseAllGuards();

 private:
  friend class Mutex;
  friend class ThreadRegistry;
  // The cancellation guard of the calling thread, kept by Mutex.
  static void enterGuard();
  static void leaveGuard(bool testCancel);

  pthread_t handle_{};
  int lastResult_ = 0;
  bool started_ = false;
  bool detached_ = false;
  bool cancelled_ = false;
  Information information_;
};

// Blocks cancellation of the calling thread for a scope and restores the
// previous state afterwards; for destructors and other noexcept code that
// locks or writes.
class CancellationBlock {
 public:
  CancellationBlock() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous_); }
  ~CancellationBlock() { pthread_setcancelstate(previous_, nullptr); }
  CancellationBlock(const CancellationBlock&) = delete;
  CancellationBlock& operator=(const CancellationBlock&) = delete;

 private:
  int previous_ = PTHREAD_CANCEL_ENABLE;
};

}  // namespace BRSearchUtil
