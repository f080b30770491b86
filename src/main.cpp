#include <cstdio>
#include <cstring>

#include "engine/Application.h"
#include "engine/Debug.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: lumora [--help]\n");
            return 0;
        }
    }
    engine::Debug::Log("[Lumora] version " + engine::Application::Version());
    return 0;
}
