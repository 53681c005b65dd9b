#pragma once
// Message maps: each class that handles messages lists them in a table that
// chains to its base class's table. A handler is reached through a small
// function that casts the target back to the class that wrote the entry.
#include <windows.h>

class CCmdTarget;

struct MessageMapEntry {
  UINT message;  // WM_COMMAND for commands and notifications
  UINT code;     // notification code of a command, 0 otherwise
  UINT id;       // command or control id, 0 for window messages
  LRESULT (*call)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;  // ends with an entry whose call is null
};

#define DECLARE_MESSAGE_MAP()                    \
 protected:                                      \
  static const MessageMap messageMap;            \
  static const MessageMapEntry messageEntries[]; \
  const MessageMap* GetMessageMap() const override;

// One map per source file: ThisClass names the class whose map follows.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  namespace {                                                                       \
  using ThisClass = theClass;                                                       \
  }                                                                                 \
  const MessageMap* theClass::GetMessageMap() const { return &messageMap; }         \
  const MessageMap theClass::messageMap = {&baseClass::messageMap, messageEntries}; \
  const MessageMapEntry theClass::messageEntries[] = {
#define END_MESSAGE_MAP() \
  { 0, 0, 0, nullptr }    \
  }                       \
  ;

#define ON_COMMAND(id, memberFxn)                                           \
  {WM_COMMAND, 0, (id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->memberFxn();                          \
     return 0;                                                              \
   }},

#define ON_BN_CLICKED(id, memberFxn)                                                 \
  {WM_COMMAND, BN_CLICKED, (id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->memberFxn();                                   \
     return 0;                                                                       \
   }},

#define ON_WM_SYSCOMMAND()                                                                \
  {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnSysCommand(static_cast<UINT>(wParam), lParam);    \
     return 0;                                                                            \
   }},

#define ON_WM_PAINT()                                                  \
  {WM_PAINT, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnPaint();                       \
     return 0;                                                         \
   }},

#define ON_WM_QUERYDRAGICON()                                                              \
  {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {             \
     return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(target)->OnQueryDragIcon()); \
   }},
