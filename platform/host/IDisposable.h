#pragma once

namespace com::brindle::bedrock::util {

// An object that holds resources of the search client. Dispose() releases them
// now; destroying the last reference releases them too. After Dispose(), an
// operation that needs what was released throws XPNullPointerException, and so
// do views that were taken from the object (the documents of a doc set, the
// passages of a response); a second Dispose() does nothing. Dispose() may run
// on any thread, but not while another thread uses the object.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  // Releases what the object holds.
  virtual void Dispose() = 0;
};

}  // namespace com::brindle::bedrock::util
