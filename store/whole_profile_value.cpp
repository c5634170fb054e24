#include "store/whole_profile_value.h"

#include <vector>

#include "platform/profile/profile.h"

namespace {

// Room for any path an entry can hold and a few bytes more, so that one read serves every
// value that can become an entry and shows which values are longer.
constexpr int kFirstReadSize = 512;
// A cut never splits a UTF-8 character, so a cut value may end up to three bytes short of the
// buffer's last byte.
constexpr int kLongestCharacter = 4;

}  // namespace

std::string ReadWholeProfileValue(const char* section, const char* key, const char* defaultText,
                                  const char* file) {
    std::vector<char> buffer(kFirstReadSize);
    for (;;) {
        const int size = static_cast<int>(buffer.size());
        const int copied =
            GetPrivateProfileString(section, key, defaultText, buffer.data(), size, file);
        if (copied < size - kLongestCharacter) {
            return std::string(buffer.data(), static_cast<std::size_t>(copied));
        }
        buffer.resize(buffer.size() * 2);
    }
}
