// Prints how long the settings reader takes over a 1 MB loader.ini (and a 50 MB one).
#include <chrono>
#include <cstdio>
#include <string>

#include "launcher/settings/launcher_settings.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kRounds = 20;

// The one real setting comes last, so its value depends on getting past all the junk lines. For
// the sizes used here the result lies between 25 bytes under and 17 bytes over the size asked for.
std::string MakeFile(std::size_t size) {
    const std::string line = "Junk=0123456789abcdefghijklmnopqrstuvwxyz\r\n";
    std::string file = "[Project]\r\n";
    while (file.size() + line.size() < size) file += line;
    return file + "ClientWidth=1234\r\n";
}

void Measure(const char* what, const std::string& file) {
    using Clock = std::chrono::steady_clock;
    int32_t check = 0;
    const auto start = Clock::now();
    // Summing the widths keeps each result in use and checks it as well: 20 rounds of 1234 must
    // give 24680, or the line printed ends in WRONG.
    for (int i = 0; i < kRounds; ++i) check += ParseLauncherSettings(file, L"C:\\Course\\").ClientWidth;
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    std::printf("%s (%zu bytes): %.2f ms per parse (%.0f MB/s)%s\n", what, file.size(), elapsed.count() / kRounds,
                file.size() * kRounds / (elapsed.count() / 1000) / kMegabyte, check == 1234 * kRounds ? "" : " WRONG");
}

}  // namespace

int main() {
    Measure("1 MB loader.ini", MakeFile(kMegabyte));
    Measure("50 MB loader.ini", MakeFile(50 * kMegabyte));
    return 0;
}
