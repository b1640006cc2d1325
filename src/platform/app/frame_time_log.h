#pragma once
#include <cstdio>
#include <string>

// Writes one CSV line per frame: "frame,work_ms,present_ms,monotonic_s".
// Work is the frame's update and drawing up to the present, present the
// present call itself, monotonic_s the steady clock right after it. Lines
// are buffered in memory and written in large pieces, so recording costs the
// frame nothing it would notice; stop() (or the destructor) writes the rest.
class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Starts a new file (replacing one being written); false with the reason.
    bool start(const std::string& file, std::string& error);
    // Writes what is buffered and closes the file; false when a write failed.
    bool stop();
    bool recording() const { return mFile != nullptr; }
    void record(int frame, double workSeconds, double presentSeconds, double monotonicSeconds);

    // Seconds on the clock monotonic_s is read from (std::chrono::steady_clock).
    static double now();

private:
    std::FILE* mFile = nullptr;
    std::string mPath, mBuffer;
    bool mFailed = false;

    void writeBuffer();
};
