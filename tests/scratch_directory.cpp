/*
 * Creates a uniquely named directory on construction, builds paths, files and directories under
 * it, and removes the whole tree on destruction.
 */
#include "tests/scratch_directory.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp") + "/" +
        prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy; pattern
    // stays intact for the error text.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("mkdtemp(" + pattern + ") failed");
    }
    path_ = name.data();
}

ScratchDirectory::~ScratchDirectory() {
    // Taking an error_code keeps a filesystem failure from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string ScratchDirectory::PathOf(const std::string& name) const {
    return path_ + "/" + name;
}

std::string ScratchDirectory::WriteFile(const std::string& name, const std::string& text,
                                        mode_t mode) const {
    const std::string path = PathOf(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes with this statement, so the text is written before chmod sets
    // the mode.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    chmod(path.c_str(), mode);
    return path;
}

std::string ScratchDirectory::MakeDirectory(const std::string& name) const {
    const std::string path = PathOf(name);
    std::filesystem::create_directories(path);
    return path;
}
