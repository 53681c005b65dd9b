#pragma once
#include "MessageMap.h"

// Base of every object with a message map: the application and the windows.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs the handler of a command found in this object's map chain.
  BOOL OnCmdMsg(UINT id, UINT code);

 protected:
  const MessageMapEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;
  virtual const MessageMap* GetMessageMap() const;

  static const MessageMap messageMap;
  static const MessageMapEntry messageEntries[];
};
