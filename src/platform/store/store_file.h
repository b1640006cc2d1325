#pragma once
#include <string>

// Low-level file operations behind the settings store. On failure each one
// fills `error` with a readable reason (including strerror where it applies).
namespace storefile {

enum class ReadResult { Ok, Missing, NotAFile, TooLarge, Failed };

// Reads the whole file into `bytes`. Missing means nothing exists at `path`;
// NotAFile means something that is not a regular file (a folder, a FIFO, a
// device) is there: it is never opened, so a FIFO cannot block the caller.
// TooLarge means a file far bigger than any of ours (16 MB).
ReadResult readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Whether bytes that do not read could be one of our JSON files gone bad:
// nothing, all zero bytes (as a power loss can leave), or text whose first
// non-blank character is '{'. Anything else is someone else's file.
bool couldBeOurs(const std::string& bytes);

// The folder of a path ("." for a bare name) and its last part.
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

// The file a path finally names once symbolic links are followed (the path
// itself when it is no link). Saving writes there, so links stay links.
std::string resolveLinks(const std::string& path);

// Creates `folder` and any missing parents, like mkdir -p.
bool makeFolders(const std::string& folder, std::string& error);

// Called after every change made durable in a folder (a saved file, a new
// folder). A platform whose files live in memory until written back (the
// browser's) writes them back here; none is set on the desktop.
void setAfterFolderSync(void (*hook)());

// Replaces the file at `path` with `bytes` so that a crash at any moment
// leaves either the old or the new complete file. Creates the folder if needed.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Removes temporary files "<path>.tmp.XXXXXX" that an interrupted save left;
// returns how many went.
int removeStaleTemporaries(const std::string& path);

// How many kept-aside copies of a corrupt file stay; older ones are removed.
inline constexpr int kKeptCopies = 5;

// Renames the file to "<path>.corrupt-<N>", N one above the highest kept so
// far, reports the new name in `backupPath`, and removes all but the newest
// kKeptCopies copies.
bool moveAside(const std::string& path, std::string& backupPath, std::string& error);

// The lock file that goes with a file: "<path>.lock".
std::string lockFileOf(const std::string& path);

// Asked before a lock is taken: whether a holder beyond the reach of the
// system's locks has the files (in a browser, another page of the game: file locks
// there do not reach across pages). None is set on the desktop.
void setHeldElsewhere(bool (*heldElsewhere)());

// An advisory lock (flock) on a lock file, held until release() or
// destruction. The system frees it when the process ends, even by kill -9.
// Two holders conflict even within one process.
class FileLock {
public:
    enum class Result {
        Held,    // this holder has it now
        Busy,    // someone else holds it
        Failed,  // the lock file cannot be made or locked (see error)
    };
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file (and its folder) if needed and locks it without waiting.
    Result take(const std::string& lockFile, std::string& error);
    void release();
    bool held() const { return mFd >= 0; }

private:
    int mFd = -1;
};

}  // namespace storefile
