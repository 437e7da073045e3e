/*
 * Keeps a process-wide table of cache readers, sums their figures by name, and reads the process's
 * own memory use from the system. A cache registers a reader and holds the returned token; the
 * reader is called afresh at each report, and the entry goes when its token is destroyed or
 * overwritten.
 */
#include "platform/core/CacheFigures.hpp"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace yorunagi::platform {
namespace {

struct Registered {
  std::string name;
  CacheRegistry::Reader reader;
};

std::map<int, Registered>& Caches() {
  static auto* caches = new std::map<int, Registered>();  // outlives every cache, even at exit
  return *caches;
}

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

CacheRegistry::Token::~Token() { Unregister(id_); }

CacheRegistry::Token& CacheRegistry::Token::operator=(Token&& other) noexcept {
  if (this != &other) {
    Unregister(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

CacheRegistry::Token CacheRegistry::Register(std::string name, Reader reader) {
  static int next = 0;
  // Ids start at 1, which leaves 0 for a token that holds nothing, and they rise, so the map
  // iterates in order of registration.
  Caches()[++next] = {std::move(name), std::move(reader)};
  return Token(next);
}

void CacheRegistry::Unregister(int id) {
  if (id != 0) Caches().erase(id);
}

std::vector<CacheRegistry::Named> CacheRegistry::Report() {
  std::vector<Named> report;
  for (const auto& [id, cache] : Caches()) {
    const CacheFigures figures = cache.reader();
    Named* named = nullptr;
    // Searched anew for each cache, because emplace_back may move the elements. Two caches of one
    // name holding 1 and 2 MiB become one entry of 3 MiB.
    for (auto& r : report)
      if (r.name == cache.name) named = &r;
    if (named == nullptr) named = &report.emplace_back(Named{cache.name, {}});
    named->figures.bytes += figures.bytes;
    named->figures.budget += figures.budget;
    named->figures.count += figures.count;
    named->figures.evictions += figures.evictions;
  }
  return report;
}

std::string CacheRegistry::Summary() {
  std::string line;
  for (const auto& [name, f] : Report()) {
    char part[160];
    std::snprintf(part, sizeof part, "%s%s %.1f/%.0f MiB (%zu, %lld evicted)", line.empty() ? "" : ", ", name.c_str(),
                  MiB(static_cast<double>(f.bytes)), MiB(static_cast<double>(f.budget)), f.count,
                  static_cast<long long>(f.evictions));
    line += part;
  }
  return line;
}

ProcessMemory ProcessMemory::Now() {
  ProcessMemory memory;
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The file counts pages: 5120 resident pages of 4096 bytes give 20 MiB.
  if (statm >> pages >> resident) memory.residentMiB = MiB(static_cast<double>(resident) * sysconf(_SC_PAGESIZE));
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  // Blocks with a mapping of their own are counted in hblkhd and not in the heap fields, so both
  // sums add it.
  memory.heapInUseMiB = MiB(static_cast<double>(info.uordblks + info.hblkhd));
  memory.heapHeldMiB = MiB(static_cast<double>(info.arena + info.hblkhd));
#endif
  return memory;
}

}  // namespace yorunagi::platform
