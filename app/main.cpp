#include <cstdio>

int main()
{
    std::printf("korvane-servidor %s\n", KORVANE_VERSION);
    return 0;
}
