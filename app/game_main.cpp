#include <cstdio>

int main() {
    std::printf("velor: headless runner not built yet\n");
    return 0;
}
