#include "searchutil/base/Thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

#include "searchutil/base/ThreadRegistry.h"

namespace BRSearchUtil {

namespace {

constexpr size_t kStackSize = 0x100000;

// The cancellation guard belongs to the calling thread alone, so it lives in
// thread-local storage: it keeps working after cancel() or the destruction of
// a detached Thread object has removed the thread from the registry.
thread_local bool startedByThread = false;
thread_local uint32_t guardDepth = 0;
thread_local int stateBeforeGuard = PTHREAD_CANCEL_ENABLE;

struct Launch {
  ThreadFunction function;
  void* argument;
};

// Not noexcept: a cancelled thread function unwinds through here. Nothing of
// ours is left to destroy around the call, so the unwinding has no stop here.
void* runThread(void* raw) {
  ThreadFunction function = nullptr;
  void* argument = nullptr;
  {
    std::unique_ptr<Launch> launch(static_cast<Launch*>(raw));
    function = launch->function;
    argument = launch->argument;
  }
  startedByThread = true;
  ThreadRegistry::instance().setThreadId(pthread_self(),
                                         static_cast<uint32_t>(syscall(SYS_gettid)));
  return function(argument);
}

}  // namespace

Thread::Thread(ThreadFunction function, void* argument, const String& name) : information_(name) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackSize);
  auto launch = std::make_unique<Launch>(Launch{function, argument});
  ThreadRegistry& registry = ThreadRegistry::instance();
  {
    ThreadRegistry::Writing writing(registry);
    // runThread owns the launch once the thread exists; otherwise it is ours again.
    Launch* handedOver = launch.release();
    lastResult_ = pthread_create(&handle_, &attributes, runThread, handedOver);
    pthread_attr_destroy(&attributes);
    if (lastResult_ != 0) launch.reset(handedOver);
    if (lastResult_ == 0) {
      started_ = true;
      registry.add(handle_, this, true);
    }
  }
}

Thread::~Thread() {
  if (!started_) return;
  if (detached_) {
    ThreadRegistry::instance().remove(handle_);
    return;
  }
  CancellationBlock block;
  join();
}

bool Thread::join(void** result) {
  if (!started_ || detached_) return false;
  lastResult_ = pthread_join(handle_, result);
  ThreadRegistry::instance().remove(handle_);
  if (lastResult_ != 0) return false;
  detached_ = true;
  return true;
}

bool Thread::detach() {
  if (!started_ || detached_) return false;
  lastResult_ = pthread_detach(handle_);
  if (lastResult_ != 0) return false;
  detached_ = true;
  return true;
}

bool Thread::cancel() {
  if (cancelled_) return true;
  if (!started_) return false;
  endTask();
  setStatus("cancelling");
  lastResult_ = pthread_cancel(handle_);
  cancelled_ = lastResult_ == 0;
  if (cancelled_) ThreadRegistry::instance().remove(handle_);
  return cancelled_;
}

void Thread::exitThread(void* result) {
  ThreadRegistry::instance().remove(pthread_self());
  pthread_exit(result);
}

Thread* Thread::currentThread() { return lookup(pthread_self()); }

Thread* Thread::lookup(pthread_t handle) { return ThreadRegistry::instance().lookup(handle); }

bool Thread::equal(pthread_t a, pthread_t b) { return pthread_equal(a, b) != 0; }

bool Thread::isRegistered() const {
  return started_ && ThreadRegistry::instance().contains(handle_);
}

void Thread::setName(const String& name) {
  ThreadRegistry::Writing writing(ThreadRegistry::instance());
  information_.name = name;
}

void Thread::startTask(const String& task) {
  ThreadRegistry::Writing writing(ThreadRegistry::instance());
  information_.startTask(task);
}

void Thread::endTask() {
  ThreadRegistry::Writing writing(ThreadRegistry::instance());
  information_.endTask();
}

void Thread::setStatus(const String& status) {
  ThreadRegistry::Writing writing(ThreadRegistry::instance());
  information_.setStatus(status);
}

String Thread::getName() const {
  ThreadRegistry::Reading reading(ThreadRegistry::instance());
  return information_.name;
}

String Thread::getStatus() const {
  ThreadRegistry::Reading reading(ThreadRegistry::instance());
  return information_.status;
}

String Thread::runningTime() const {
  ThreadRegistry::Reading reading(ThreadRegistry::instance());
  return formatDuration(information_.lifeTimer.elapsed());
}

String Thread::taskTime() const {
  ThreadRegistry::Reading reading(ThreadRegistry::instance());
  return formatDuration(information_.taskTimer.elapsed());
}

String Thread::statusTime() const {
  ThreadRegistry::Reading reading(ThreadRegistry::instance());
  return formatDuration(information_.statusTimer.elapsed());
}

void Thread::listThreads(std::vector<Information>& out) { ThreadRegistry::instance().list(out); }

void Thread::testCancel() {
  if (startedByThread) pthread_testcancel();
}

void Thread::enterGuard() {
  if (!startedByThread) return;
  if (guardDepth == 0) {
    pthread_testcancel();
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &stateBeforeGuard);
  }
  ++guardDepth;
}

void Thread::leaveGuard(bool testCancel) {
  if (!startedByThread || guardDepth == 0) return;
  if (--guardDepth != 0) return;
  pthread_setcancelstate(stateBeforeGuard, nullptr);
  if (testCancel) pthread_testcancel();
}

bool Thread::releaseAllGuards() {
  if (guardDepth == 0) return true;
  while (guardDepth != 0) leaveGuard(false);
  return false;
}

// The record itself.

Thread::Information::Information(const String& name)
    : name(name), status("running"), lifeTimer(1, true), taskTimer(1, true), statusTimer(1, true) {
  lifeTimer.mark();
  statusTimer.mark();
}

void Thread::Information::startTask(const String& newTask) {
  task = newTask.getLength() == 0 ? String("unknown task") : newTask;
  taskTimer.restart();
  status = "performing task";
  statusTimer.restart();
}

void Thread::Information::endTask() {
  if (task.getLength() == 0) return;
  status = String("completed ") + task;
  task = String();
  taskTimer.pop();
  statusTimer.restart();
}

void Thread::Information::setStatus(const String& newStatus) {
  status = newStatus;
  statusTimer.restart();
}

}  // namespace BRSearchUtil
