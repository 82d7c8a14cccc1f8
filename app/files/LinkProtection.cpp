#include "app/files/LinkProtection.h"

#include <sys/fsuid.h>
#include <sys/stat.h>

#include <fstream>

namespace LinkProtection
{
int setting()
{
    std::ifstream file ("/proc/sys/fs/protected_symlinks");
    int value = 1;
    file >> value;
    return file ? value : 1;
}

uid_t follower()
{
    // An id that is no user's changes nothing and returns the current one.
    return (uid_t) ::setfsuid ((uid_t) -1);
}

bool mayFollow (int protectedSymlinks, uid_t followerId, uid_t linkOwner, mode_t folderMode, uid_t folderOwner)
{
    constexpr mode_t stickyAndWorldWritable = S_ISVTX | S_IWOTH;

    return protectedSymlinks == 0
        || linkOwner == followerId
        || (folderMode & stickyAndWorldWritable) != stickyAndWorldWritable
        || linkOwner == folderOwner;
}
} // namespace LinkProtection
