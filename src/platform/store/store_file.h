#pragma once
#include <string>

// Low-level file operations behind the settings store. On failure each one
// fills `error` with a readable reason (including strerror where it applies).
namespace storefile {

enum class ReadResult { Ok, Missing, NotAFile, Failed };

// Reads the whole file into `bytes`. Missing means nothing exists at `path`;
// NotAFile means something that is not a regular file (a folder, a FIFO, a
// device) is there: it is never opened, so a FIFO cannot block the caller.
ReadResult readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// The file a path finally names once symbolic links are followed (the path
// itself when it is no link). Saving writes there, so links stay links.
std::string resolveLinks(const std::string& path);

// Creates `folder` and any missing parents, like mkdir -p.
bool makeFolders(const std::string& folder, std::string& error);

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

}  // namespace storefile
