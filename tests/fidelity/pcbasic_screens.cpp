/*
 * Hands the scenes to a Python script as a text file in a temporary folder, waits for it to
 * finish, then cuts the raw bytes it wrote into one string per screen.
 */
#include "pcbasic_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace drawing {

std::vector<std::string> screensInPcBasic(const std::vector<SceneText>& scenes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("shapes-fidelity-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path statements = folder / "scenes.txt";
    const std::filesystem::path screens = folder / "screens";
    {
        // The block closes the stream, so the whole text is written out before the script starts.
        std::ofstream out(statements);
        for (const SceneText& scene : scenes) {
            for (const std::string& statement : scene) {
                out << statement << '\n';
            }
            // A blank line ends each scene; an empty scene is that line alone.
            out << '\n';
        }
    }
    const std::string command = std::string("/usr/bin/python3 ") + DRAW_IN_PCBASIC + " " +
                                statements.string() + " " + screens.string();
    const int status = std::system(command.c_str());
    std::ifstream in(screens, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << command;
    std::vector<std::string> each;
    const std::size_t screenSize = std::size_t(kPcBasicScreenWidth) * kPcBasicScreenHeight;
    // A screen is 640 × 350 = 224,000 bytes: 500,000 bytes give two screens, and the incomplete
    // 52,000 left over are dropped.
    for (std::size_t at = 0; at + screenSize <= all.size(); at += screenSize) {
        each.push_back(all.substr(at, screenSize));
    }
    return each;
}

} // namespace drawing
