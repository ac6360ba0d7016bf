// Small helpers on the standard containers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace rt {

// Removes the elements at these indexes (ascending, each once) in one pass, keeping the
// order of the rest.
template <class T>
void erase_indexes(std::vector<T>& v, const std::vector<int>& indexes) {
  if (indexes.empty()) return;
  std::size_t out = static_cast<std::size_t>(indexes.front());
  std::size_t next = 0;
  for (std::size_t in = out; in < v.size(); ++in) {
    if (next < indexes.size() && in == static_cast<std::size_t>(indexes[next])) {
      ++next;
      continue;
    }
    v[out++] = std::move(v[in]);
  }
  v.resize(out);
}

}  // namespace rt
