#include <cstdio>

// Placeholder entry point until the engine's application loop exists.
int main() {
  std::puts("Yorunagi");
  return 0;
}
