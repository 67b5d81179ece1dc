// A file's extended attributes, its POSIX ACLs among them (system.posix_acl_access and _default),
// and its inode flags, carried onto the new file that is to take its place.
#pragma once

#include <string>

namespace kestal {

// Gives the open file `to` exactly the extended attributes of the file at `from`: each of from's is
// copied, and any that `to` has of its own (an ACL inherited from its folder) is removed. false
// when any of it cannot be done; `to` is then not fit to replace `from`.
bool CopyAttributes(const std::string& from, int to);

// Gives the open file `to`, new and empty, exactly the inode flags of the file at `from` that
// chattr sets (no dump, no access times, synchronous writes, ...): each of from's is set, and any
// that `to` has of its own (inherited from its folder) is cleared. false when from cannot be
// asked, or when a flag cannot be given.
bool CopyInodeFlags(const std::string& from, int to);

}  // namespace kestal
