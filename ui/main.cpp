#include <cstdio>

int main() {
    std::puts("Ondrel: the main window is not built yet.");
    return 0;
}
