#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace yorunagi::platform {

// What a cache holds against its budget, for --stats and the memory log.
struct CacheFigures {
  std::size_t bytes = 0;
  std::size_t budget = 0;
  std::size_t count = 0;
  std::int64_t evictions = 0;
};

// The caches that keep pixels (and fonts), by name. A cache registers while it lives; the
// report sums caches of the same name (one per renderer).
class CacheRegistry {
 public:
  using Reader = std::function<CacheFigures()>;

  // Registered until the returned token goes.
  class Token {
   public:
    Token() = default;
    explicit Token(int id) : id_(id) {}
    ~Token();
    Token(Token&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

   private:
    int id_ = 0;
  };

  [[nodiscard]] static Token Register(std::string name, Reader reader);

  struct Named {
    std::string name;
    CacheFigures figures;
  };
  // Every cache's figures, summed by name, in the order the names first registered.
  static std::vector<Named> Report();
  // "shapes 1.2/16.0 MiB (34, 5 evicted), ..." on one line.
  static std::string Summary();

 private:
  static void Unregister(int id);
};

// The process as the system sees it.
struct ProcessMemory {
  double residentMiB = 0;   // resident set (0 where unknown)
  double heapInUseMiB = 0;  // bytes handed out by malloc and not freed
  double heapHeldMiB = 0;   // what the allocator holds from the system
  static ProcessMemory Now();
};

}  // namespace yorunagi::platform
