/*
 * Keeps laid-out texts in a list ordered by last use, with a hash index and a table of recent hits
 * pointing into it. Find tries the table, then the index, and moves a hit to the front; Add evicts
 * from the back. An entry's address holds until it is evicted or cleared.
 */
#include "platform/gfx/font/cLaidOutTexts.h"

#include <functional>

namespace plat {

size_t cLaidOutTexts::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::wstring_view>{}(k.text);
  // Multiplying between parts makes their order count: with XOR alone, 100x20 and 20x100 would
  // collide.
  for (const int part : {k.width, k.height, k.format}) h = h * 1000003u ^ std::hash<int>{}(part);
  return h;
}

const cLaidOutTexts::Entry* cLaidOutTexts::Find(std::wstring_view text, int width, int height, int format) {
  Recent& recent = recent_[RecentSlot(text.data(), width, height, format)];
  std::list<Entry>::iterator entry;
  if (recent.data == text.data() && recent.data != nullptr && recent.entry->width == width &&
      recent.entry->height == height && recent.entry->format == format && recent.entry->text == text) {
    entry = recent.entry;
  } else {
    const auto found = index_.find(Key{text, width, height, format});
    if (found == index_.end()) return nullptr;
    entry = found->second;
    recent = {text.data(), entry};
  }
  if (entry != order_.begin()) order_.splice(order_.begin(), order_, entry);
  return &*entry;
}

cLaidOutTexts::Entry& cLaidOutTexts::Add(std::wstring_view text, int width, int height, int format) {
  if (order_.size() >= capacity_) {
    const Entry& oldest = order_.back();
    // Erased before the pop, as the index key views this entry's text.
    index_.erase(Key{oldest.text, oldest.width, oldest.height, oldest.format});
    // Several slots can point at one entry, when equal texts came from different addresses.
    for (Recent& r : recent_) {
      if (r.data != nullptr && &*r.entry == &oldest) r = Recent{};
    }
    order_.pop_back();
  }
  order_.push_front(Entry{std::wstring(text), width, height, format, {}, {}, {}, -1});
  Entry& entry = order_.front();
  // Keyed on the entry's own copy, as the caller's text may not last.
  index_[Key{entry.text, width, height, format}] = order_.begin();
  return entry;
}

void cLaidOutTexts::Clear() {
  recent_.fill(Recent{});
  index_.clear();
  order_.clear();
}

}  // namespace plat
