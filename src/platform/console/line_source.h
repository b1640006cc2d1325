#pragma once
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <string>

// Console lines from a file or standard input. A threaded source reads in
// the background so a visible window keeps drawing while it waits.
class LineSource {
public:
    // path "-" is standard input; false when the file cannot be opened.
    bool open(const std::string& path, bool threaded);

    // The next line; with wait false, returns false at once when none is ready.
    bool next(std::string& line, bool wait);
    bool finished() const;

private:
    // Shared with the reader thread, which may outlive the source (a blocked read of standard input).
    struct State {
        std::unique_ptr<std::istream> file;
        std::istream* in = nullptr;
        std::mutex mutex;
        std::deque<std::string> queue;
        bool eof = false;
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
    bool mThreaded = false;
};
