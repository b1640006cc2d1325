#include "platform/store/store_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storefile {
namespace {

// A settings file is small; anything bigger is not one of ours.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxBackups = 10000;

std::string reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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
    return ok;
}

}  // namespace

ReadResult readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = reason("cannot open", errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = reason("cannot stat", errno);
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (info.st_size > kMaxFileBytes) {
        error = "file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        ::close(fd);
        return ReadResult::Failed;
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
        if (static_cast<off_t>(bytes.size()) > kMaxFileBytes) {
            error = "file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool makeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        const std::string prefix = folder.substr(0, pos);
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), 0755) == 0) {
            // The new folder's entry must survive a power cut too.
            if (!syncFolder(parentOf(prefix), error)) return false;
            continue;
        }
        const int err = errno;
        struct stat info {};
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

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string folder = parentOf(path);
    if (!makeFolders(folder, error)) return false;

    // The temporary lives in the same folder so the rename cannot cross devices.
    std::string tempPath = path + ".tmp.XXXXXX";
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot create temporary file " + tempPath, errno);
        return false;
    }
    bool ok = writeAll(fd, bytes, error);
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
        error = reason("cannot rename " + tempPath + " over it", errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return syncFolder(folder, error);
}

bool moveAside(const std::string& path, std::string& backupPath, std::string& error) {
    // Check-then-rename is fine: only this process writes the settings folder.
    for (int n = 1; n <= kMaxBackups; ++n) {
        const std::string candidate = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        if (errno != ENOENT) {
            error = reason("cannot check " + candidate, errno);
            return false;
        }
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            error = reason("cannot rename it to " + candidate, errno);
            return false;
        }
        backupPath = candidate;
        return true;
    }
    error = "too many earlier backups";
    return false;
}

}  // namespace storefile
