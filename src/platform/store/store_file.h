#pragma once
#include <string>

// Low-level file operations behind the settings store. On failure each one
// fills `error` with a readable reason (including strerror where it applies).
namespace storefile {

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into `bytes`. Missing means nothing exists at `path`.
ReadResult readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Creates `folder` and any missing parents, like mkdir -p.
bool makeFolders(const std::string& folder, std::string& error);

// Replaces the file at `path` with `bytes` so that a crash at any moment
// leaves either the old or the new complete file. Creates the folder if needed.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Renames the file to "<path>.corrupt-<N>" with the lowest N not yet taken
// and reports the new name in `backupPath`.
bool moveAside(const std::string& path, std::string& backupPath, std::string& error);

}  // namespace storefile
