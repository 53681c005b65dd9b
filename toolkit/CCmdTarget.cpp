/*
 * Handlers are looked up in static tables chained from derived class to base, starting at the map
 * the virtual GetMessageMap gives, so a derived class's entry wins over its base's.
 */
#include "CCmdTarget.h"

// The null call ends the walk over entries; a table without it would be read past its end.
const MessageMapEntry CCmdTarget::messageEntries[] = {{0, 0, 0, nullptr}};
const MessageMap CCmdTarget::messageMap = {nullptr, messageEntries};

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry* entry = map->entries; entry->call != nullptr; ++entry) {
      if (entry->message == message && entry->code == code && entry->id == id) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
  const MessageMapEntry* entry = FindMessageEntry(WM_COMMAND, code, id);
  if (entry == nullptr) return FALSE;
  entry->call(this, MAKEWPARAM(id, code), 0);
  return TRUE;
}
