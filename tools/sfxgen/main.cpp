// sfxgen OUTDIR: writes every game sound as 16-bit mono WAV. Same bytes every run.
#include "catalog.h"
#include "wav.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

// Returns 2 for a wrong argument count and 1 for a failure. The first failed write ends the run,
// leaving the files already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        // Creates missing parents too and accepts an existing directory; other errors throw into
        // the handler below.
        std::filesystem::create_directories(dir);
        for (const sfx::Recipe& r : sfx::catalog()) {
            const std::string path = (dir / r.file).string();
            if (!sfx::writeFile(path, sfx::encodeWav(sfx::render(r), sfx::kSampleRate))) {
                std::cerr << "sfxgen: cannot write " << path << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "sfxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
