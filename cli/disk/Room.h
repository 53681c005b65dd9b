#pragma once
// Whether the output folder's volume can take what extract will write: each
// file rounded up to the volume's block size.
#include <cstdint>
#include <string>
#include <vector>

namespace zarv {

struct RoomCheck {
  bool enough = false;
  std::uint64_t needed = 0;
  std::uint64_t free = 0;
  std::string failure;  // when the volume could not be asked
};

RoomCheck CheckRoom(const std::string& folder, const std::vector<std::uint64_t>& fileSizes);

}  // namespace zarv
