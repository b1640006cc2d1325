#pragma once
#include <deque>
#include <fstream>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Console lines from a file or standard input. A threaded source reads in
// the background so a visible window keeps drawing while it waits.
class LineSource {
public:
    // path "-" is standard input; false when the file cannot be opened.
    bool open(const std::string& path, bool threaded);
    ~LineSource();

    // The next line; with wait false, returns false at once when none is ready.
    bool next(std::string& line, bool wait);
    bool finished() const;

private:
    std::unique_ptr<std::ifstream> mFile;
    std::istream* mIn = nullptr;
    bool mThreaded = false;
    std::thread mReader;
    mutable std::mutex mMutex;
    std::deque<std::string> mQueue;
    bool mEof = false;
};
