/*
 * Collects one CSV line per frame in memory and writes them to a file in large pieces. Starting
 * opens the file and queues the header, recording adds lines, and stopping writes the rest and
 * closes. A failed write is remembered until the next start and reported on stopping.
 */
#include "platform/app/frame_time_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/log.h"

namespace {
// About ten minutes of frames go to the file at once.
constexpr size_t kFrameTimeLogFlushBytes = 1 << 20;
}  // namespace

FrameTimeLog::~FrameTimeLog() { stop(); }

bool FrameTimeLog::start(const std::string& file, std::string& error) {
    stop();
    mFile = std::fopen(file.c_str(), "w");
    if (!mFile) {
        error = "cannot write frame times to " + file + ": " + std::strerror(errno);
        return false;
    }
    mPath = file;
    mFailed = false;
    mBuffer = "frame,work_ms,present_ms,monotonic_s\n";
    return true;
}

bool FrameTimeLog::stop() {
    if (!mFile) return true;
    writeBuffer();
    // Closing flushes what the C library still holds, so it can fail even when the writes before
    // it succeeded.
    if (std::fclose(mFile) != 0) mFailed = true;
    mFile = nullptr;
    if (mFailed) Log::line("frame times in " + mPath + " are incomplete: a write failed");
    return !mFailed;
}

void FrameTimeLog::record(int frame, double workSeconds, double presentSeconds, double monotonicSeconds) {
    if (!mFile) return;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%d,%.3f,%.3f,%.6f\n", frame, workSeconds * 1000.0,
                                presentSeconds * 1000.0, monotonicSeconds);
    if (n > 0) mBuffer.append(line, static_cast<size_t>(n));
    if (mBuffer.size() >= kFrameTimeLogFlushBytes) writeBuffer();
}

double FrameTimeLog::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameTimeLog::writeBuffer() {
    if (!mBuffer.empty() && std::fwrite(mBuffer.data(), 1, mBuffer.size(), mFile) != mBuffer.size()) mFailed = true;
    // Emptied after a failed write too, so a full disk cannot make the buffer grow without end.
    mBuffer.clear();
}
