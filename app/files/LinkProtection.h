#pragma once

#include <sys/types.h>

// The kernel's rule for following a link while fs.protected_symlinks is on, as its
// documentation states it (admin-guide/sysctl/fs.rst), for links that are read and
// followed outside the kernel: such a link in a sticky, world-writable folder is
// followed only by its owner, or where the folder's owner owns it too. Root is not
// exempt.
namespace LinkProtection
{
// fs.protected_symlinks; on where it cannot be read, the safer guess.
int setting();

// The filesystem user id that the kernel checks for this process.
uid_t follower();

bool mayFollow (int protectedSymlinks, uid_t followerId, uid_t linkOwner, mode_t folderMode, uid_t folderOwner);
} // namespace LinkProtection
