// ombrice: plays a game. For now every game runs in the plain player.
#include <cstdio>
#include <cstring>

int plain_main(int argc, char** argv);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("ombrice %s\n", OMBRICE_VERSION);
            return 0;
        }
    }
    return plain_main(argc, argv);
}
