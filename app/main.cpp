#include <cstdio>

int main() {
  std::puts("Marchlands");
  return 0;
}
