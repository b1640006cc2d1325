/*
 * Does the disk work for one small file that has to outlive crashes and power cuts: bounded reads,
 * atomic replacement, numbered copies of bad files and an advisory lock. The caller follows links
 * first, then locks beside the resolved path, and only then clears temporaries, moves the file
 * aside or writes it. Temporaries, copies and the lock file sit in the same folder and are told
 * apart by suffix. Failures come back as a result value or false, with a readable reason in the
 * caller's string.
 */
#include "platform/store/store_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace storefile {
namespace {

// A settings file is small; anything bigger is not one of ours.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
// Links followed before giving up, as the system does.
constexpr int kMaxLinks = 40;

std::string reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

std::string tooLargeReason() { return "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes"; }

// The names in a folder; empty when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder) {
    // The names are gathered before anything is done with them, so callers may delete or rename in
    // the folder without disturbing the walk. Folders, "." and ".." are included; callers filter
    // by name.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    return names;
}

// lstat does not follow links, so a link to a regular file gives false and the cleanups that ask
// here leave it in place.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The number N of a name "<base>.corrupt-N", or 0.
int copyNumber(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".corrupt-";
    // "a.json.corrupt-12" with base "a.json" gives 12. A bare "a.json.corrupt-" is no longer than
    // the prefix and gives 0.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(first, last, n);
    // The whole rest of the name must be digits: "12x" stops before the x and gives 0, as does a
    // number too large for int.
    return ec == std::errc() && ptr == last && n > 0 ? n : 0;
}

// write may accept fewer bytes than asked, so the loop goes on from where it stopped: 4 of 10
// written leaves 6, starting at offset 4. An interrupted call that wrote nothing is repeated.
bool writeAll(int fd, const std::string& bytes, std::string& error) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = reason("write failed", errno);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int fsyncRetrying(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Optional hooks, skipped while null. The first runs after each successful folder sync, including
// those for newly made folders; the second can make FileLock::take answer Busy.
void (*gAfterFolderSync)() = nullptr;
bool (*gHeldElsewhere)() = nullptr;

// Makes the rename itself survive a power cut.
bool syncFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot open folder " + folder + " to sync it", errno);
        return false;
    }
    // EINVAL: the file system cannot sync folders; nothing more we can do.
    const bool ok = fsyncRetrying(fd) == 0 || errno == EINVAL;
    if (!ok) error = reason("fsync of folder " + folder + " failed", errno);
    ::close(fd);
    if (ok && gAfterFolderSync) gAfterFolderSync();
    return ok;
}

}  // namespace

void setAfterFolderSync(void (*hook)()) { gAfterFolderSync = hook; }

void setHeldElsewhere(bool (*heldElsewhere)()) { gHeldElsewhere = heldElsewhere; }

// The bytes are complete only when the result is Ok: a failure midway leaves what was read so far.
// Missing leaves the error text untouched.
ReadResult readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    // Look before opening: opening a FIFO would wait for a writer.
    struct stat before {};
    // stat follows links, so a link to nothing counts as Missing. So does a path that runs through
    // something that is not a folder (ENOTDIR).
    if (::stat(path.c_str(), &before) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = reason("cannot look at it", errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(before.st_mode)) {
        error = S_ISDIR(before.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return ReadResult::NotAFile;
    }
    // The path may have changed since the look above; O_NONBLOCK keeps the open from waiting if a
    // FIFO is there now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = reason("cannot open", errno);
        return ReadResult::Failed;
    }
    // Checked again on the descriptor, which is certain to be the file that will be read, whatever
    // the path names by now.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = reason("cannot stat", errno);
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return ReadResult::NotAFile;
    }
    if (info.st_size > kMaxFileBytes) {
        error = tooLargeReason();
        ::close(fd);
        return ReadResult::TooLarge;
    }
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = reason("read failed", errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        bytes.append(chunk.data(), static_cast<size_t>(n));
        // The file can grow after fstat, so the limit is applied to what really arrives. At most
        // one chunk beyond it is ever held.
        if (static_cast<off_t>(bytes.size()) > kMaxFileBytes) {
            error = tooLargeReason();
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the result is never empty and can be
// opened as a folder.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool couldBeOurs(const std::string& bytes) {
    if (bytes.find_first_not_of('\0') == std::string::npos) return true;  // empty or all zero bytes
    // A byte order mark counts as blank: an editor may have added one.
    const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t first = bytes.find_first_not_of(" \t\r\n", start);
    // Only the first non-blank character counts, so an object cut off halfway still qualifies,
    // while a list or plain text does not.
    return first != std::string::npos && bytes[first] == '{';
}

// Follows links at the last part of the path only; links among its folders are left to the system.
// The end need not exist: a link to a missing file yields that file's path, so a save creates it
// there instead of replacing the link.
std::string resolveLinks(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = ::readlink(at.c_str(), target.data(), PATH_MAX);
        if (n <= 0) return at;
        // readlink adds no terminating zero, so the length has to come from n.
        std::string next(target.data(), static_cast<size_t>(n));
        // A relative target counts from the link's own folder: "/a/link" pointing to "b/c" becomes
        // "/a/b/c".
        at = next[0] == '/' ? next : parentOf(at) + "/" + next;
    }
    return at;
}

bool makeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Each round takes a longer prefix: "/a/b" gives "/a", then "/a/b", where pos becomes npos
        // and ends the loop. Searching from pos + 1 skips a leading slash.
        pos = folder.find('/', pos + 1);
        const std::string prefix = folder.substr(0, pos);
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), 0755) == 0) {
            // The new folder's entry must survive a power cut too.
            if (!syncFolder(parentOf(prefix), error)) return false;
            continue;
        }
        // Kept before stat, which may overwrite errno.
        const int err = errno;
        struct stat info {};
        // An existing folder is fine, also one reached through a link, as stat follows it.
        // Creating first and asking afterwards also covers a folder another process makes in
        // between.
        if (err == EEXIST && ::stat(prefix.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            error = reason("cannot create folder " + prefix, ENOTDIR);
            return false;
        }
        error = reason("cannot create folder " + prefix, err);
        return false;
    }
    return true;
}

// Until the rename succeeds the old file is untouched, so a reader finds either the old content or
// the new, never a mixture.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string folder = parentOf(path);
    if (!makeFolders(folder, error)) return false;

    // The temporary lives in the same folder so the rename cannot cross devices.
    std::string tempPath = path + ".tmp.XXXXXX";
    // mkostemp replaces the six X's in place, so tempPath holds the real name from here on.
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot create a temporary file beside it", errno);
        return false;
    }
    bool ok = writeAll(fd, bytes, error);
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on a file with missing content.
    if (ok && fsyncRetrying(fd) != 0) {
        error = reason("fsync failed", errno);
        ok = false;
    }
    // Some file systems only report write errors on close.
    if (::close(fd) != 0 && ok) {
        error = reason("close failed", errno);
        ok = false;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename the temporary file over it", errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    // The new content is already in place here. False means only that the rename might not survive
    // a power cut.
    return syncFolder(folder, error);
}

int removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentOf(path);
    const std::string prefix = nameOf(path) + ".tmp.";
    int removed = 0;
    // For "a.json", the name "a.json.tmp.Ab12Cd" matches; "a.json.tmp.old" is too short and stays.
    for (const std::string& name : namesIn(folder)) {
        // mkostemp's six characters after the prefix, nothing else.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string file = folder + "/" + name;
        if (isRegularFile(file) && ::unlink(file.c_str()) == 0) ++removed;
    }
    return removed;
}

bool moveAside(const std::string& path, std::string& backupPath, std::string& error) {
    const std::string folder = parentOf(path);
    const std::string base = nameOf(path);
    std::vector<int> kept;
    for (const std::string& name : namesIn(folder))
        if (const int n = copyNumber(name, base)) kept.push_back(n);
    // Ascending order puts the highest number last, for choosing the next one, and the oldest
    // copies first, for the pruning below.
    std::sort(kept.begin(), kept.end());
    if (!kept.empty() && kept.back() == INT_MAX) {
        error = "no number is left for another copy";
        return false;
    }
    // Gaps are not filled: with copies 2 and 5 the next is 6, so a higher number always means a
    // newer copy. The INT_MAX check above keeps this sum from overflowing.
    const int next = kept.empty() ? 1 : kept.back() + 1;
    // Check-then-rename is fine: only this process writes the settings folder.
    const std::string candidate = path + ".corrupt-" + std::to_string(next);
    if (::rename(path.c_str(), candidate.c_str()) != 0) {
        error = reason("cannot rename it to " + candidate, errno);
        return false;
    }
    backupPath = candidate;
    // The newest few copies are enough for a bug report.
    kept.push_back(next);
    // Stops when kKeptCopies entries remain. Adding on the left avoids subtracting from the
    // unsigned size, which would wrap around while there are fewer copies than that.
    for (size_t i = 0; i + kKeptCopies < kept.size(); ++i) {
        const std::string old = path + ".corrupt-" + std::to_string(kept[i]);
        if (isRegularFile(old)) ::unlink(old.c_str());
    }
    // The copy is kept even when the folder cannot be synced.
    std::string syncError;
    syncFolder(folder, syncError);
    return true;
}

// The lock needs a file of its own: each save renames a new file over the store, and a lock on the
// old one would not carry over.
std::string lockFileOf(const std::string& path) { return path + ".lock"; }

// Any lock held before is given up first, so after Busy or Failed this object holds none.
FileLock::Result FileLock::take(const std::string& lockFile, std::string& error) {
    release();
    if (!makeFolders(parentOf(lockFile), error)) return Result::Failed;
    if (gHeldElsewhere && gHeldElsewhere()) return Result::Busy;
    // Never through a link: the lock file is ours alone, and opening it changes nothing in it.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = reason("cannot open the lock file " + lockFile, errno);
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the lock file " + lockFile + " is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    int rc;
    do {
        // LOCK_NB answers at once instead of waiting for the holder. The system drops the lock
        // when its process ends, so a lock file left by a crash blocks nobody.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved because close may change errno, and the value decides between Busy and Failed.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        error = reason("cannot lock " + lockFile, err);
        return Result::Failed;
    }
    // Stored only once the lock is taken; the earlier exits close fd themselves.
    mFd = fd;
    return Result::Held;
}

void FileLock::release() {
    if (mFd < 0) return;
    // Closing the last descriptor frees the lock. The file stays: removing it
    // would let a newcomer lock a fresh file while another holder keeps the old one.
    ::close(mFd);
    // Marks the lock as given up, so a second release does not close a descriptor number the
    // system may have reused.
    mFd = -1;
}

}  // namespace storefile
