// SPDX-License-Identifier: GPL-3.0-or-later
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
    // The first read of every call goes into one buffer: the start-up load reads a value for
    // each listed path. A longer value has a buffer of its own, gone with the call.
    static std::vector<char> firstRead(kFirstReadSize);
    std::vector<char> longer;
    std::vector<char>* buffer = &firstRead;
    for (;;) {
        const int size = static_cast<int>(buffer->size());
        const int copied =
            GetPrivateProfileString(section, key, defaultText, buffer->data(), size, file);
        if (copied < size - kLongestCharacter) {
            return std::string(buffer->data(), static_cast<std::size_t>(copied));
        }
        longer.resize(buffer->size() * 2);
        buffer = &longer;
    }
}
