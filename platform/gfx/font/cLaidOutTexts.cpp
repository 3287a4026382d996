#include "platform/gfx/font/cLaidOutTexts.h"

#include <functional>

namespace plat {

size_t cLaidOutTexts::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::wstring_view>{}(k.text);
  for (const int part : {k.width, k.height, k.format}) h = h * 1000003u ^ std::hash<int>{}(part);
  return h;
}

const cLaidOutTexts::Entry* cLaidOutTexts::Find(std::wstring_view text, int width, int height, int format) {
  const auto found = index_.find(Key{text, width, height, format});
  if (found == index_.end()) return nullptr;
  if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
  return &*found->second;
}

cLaidOutTexts::Entry& cLaidOutTexts::Add(std::wstring_view text, int width, int height, int format) {
  if (order_.size() >= capacity_) {
    const Entry& oldest = order_.back();
    index_.erase(Key{oldest.text, oldest.width, oldest.height, oldest.format});
    order_.pop_back();
  }
  order_.push_front(Entry{std::wstring(text), width, height, format, {}, {}});
  Entry& entry = order_.front();
  index_[Key{entry.text, width, height, format}] = order_.begin();
  return entry;
}

void cLaidOutTexts::Clear() {
  index_.clear();
  order_.clear();
}

}  // namespace plat
