// Adds its argument to the largest int, built so that undefined behaviour
// traps: given 1 the sum overflows and the program ends on the spot with an
// illegal instruction, as any trap in a sanitized build ends it; given 0 it
// ends normally.
#include <climits>
#include <cstdlib>

int main(int argc, char** argv) {
  volatile int most = INT_MAX;
  const int step = argc > 1 ? std::atoi(argv[1]) : 0;
  return most + step == INT_MAX ? 0 : 1;
}
