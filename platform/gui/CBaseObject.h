// Root of every kit object: a reference count (the creator holds the first
// reference; remember adds one, forget drops one and deletes at zero) and a
// message hook through which timers and other senders reach an object.
#pragma once

enum CMessageResult {
  kMessageUnknown = 0,   // not handled
  kMessageNotified = 1,  // handled
};

class CBaseObject {
 public:
  CBaseObject() = default;
  virtual ~CBaseObject() = default;
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;

  virtual void remember() { ++nbReference; }
  virtual void forget() {
    if (--nbReference <= 0) delete this;
  }
  long getNbReference() const { return nbReference; }

  virtual CMessageResult notify(CBaseObject* sender, const char* message) { return kMessageUnknown; }

 private:
  long nbReference = 1;
};
