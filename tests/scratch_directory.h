#pragma once
// A fresh temporary directory for one test, removed with everything in it at the end.

#include <sys/types.h>

#include <string>

class ScratchDirectory {
  public:
    /// Makes a new directory under $TMPDIR (else /tmp) whose name starts with prefix.
    explicit ScratchDirectory(const std::string& prefix = "ondrel-test");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    /// The directory's absolute path, without a trailing '/'.
    const std::string& Path() const { return path_; }
    /// The absolute path of name inside the directory (name may hold '/').
    std::string PathOf(const std::string& name) const;
    /// Writes text to name (making the directories on the way) with mode; gives its path.
    std::string WriteFile(const std::string& name, const std::string& text,
                          mode_t mode = 0644) const;
    /// Makes the directory name (and those on the way); gives its path.
    std::string MakeDirectory(const std::string& name) const;

  private:
    std::string path_;
};
