/*
 * Runs the Python configuration server as a child process joined to the test by two pipes. The
 * constructor makes a temporary folder, spawns the script and reads its "name port" lines up to
 * "ready"; ok() and host() work from the map this fills. A start that breaks off leaves the map
 * empty, and the destructor releases whatever was acquired by then. Requests come back through the
 * log file in that folder, not through the pipes.
 */
#include "config_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json.h"

extern char** environ;

namespace {

// Appended in place: GCC 12 at -O1 takes the temporary of `string + literal`
// here for a 32-byte object and warns (-Warray-bounds) in some unity groups.
std::string folderOfServer() {
    std::string folder = SWATTER_SOURCE_DIR;
    folder += "/../tests/remote_config";
    return folder;
}

// Reads lines of the server's output until "ready", or gives up after a few
// seconds of silence.
std::vector<std::string> readUntilReady(int fd) {
    std::vector<std::string> lines;
    std::string pending;
    char chunk[1024];
    pollfd p{fd, POLLIN, 0};
    // The ten seconds limit each wait, not the whole start. A child that dies early closes its
    // output, so read returns 0 and the loop ends at once.
    while (::poll(&p, 1, 10000) == 1) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        pending.append(chunk, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (lines.back() == "ready") return lines;
        }
    }
    // Without "ready" the lines gathered so far are dropped, so a half-started server offers no
    // ports.
    return {};
}

}  // namespace

std::string ConfigServer::caFile() { return folderOfServer() + "/certs/ca.pem"; }

ConfigServer::ConfigServer() {
    std::string folder = testing::TempDir() + "config_server_XXXXXX";
    if (!::mkdtemp(folder.data())) return;
    mFolder = folder;

    int in[2], out[2];
    // Close-on-exec keeps the child from inheriting in[1]; holding that copy, it would never see
    // its own input end.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string script = folderOfServer() + "/config_server.py", log = mFolder + "/requests.jsonl";
    std::string python = "python3", flag = "--log";
    char* argv[] = {python.data(), script.data(), flag.data(), log.data(), nullptr};
    const int spawned = ::posix_spawnp(&mPid, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // Both pipe ends are stored before the spawn result is looked at, so the destructor closes
    // them after a failed spawn too.
    mToServer = in[1];
    mFromServer = out[0];
    if (spawned != 0) {
        mPid = -1;
        return;
    }
    for (const std::string& line : readUntilReady(mFromServer)) {
        std::istringstream words(line);
        std::string name;
        int port = 0;
        // "good 40123" gives mPorts["good"] = 40123; a line without a number, such as "ready", is
        // passed over.
        if (words >> name >> port) mPorts[name] = port;
    }
}

ConfigServer::~ConfigServer() {
    if (mToServer >= 0) ::close(mToServer);
    // The guard matters, since kill(-1) would signal every process it may. Waiting for the child
    // also means the log has no writer left when the folder goes.
    if (mPid > 0) {
        ::kill(mPid, SIGTERM);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mFromServer >= 0) ::close(mFromServer);
    if (!mFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
}

std::string ConfigServer::host(const std::string& answer, const std::string& scheme) const {
    auto it = mPorts.find(answer);
    // An unknown answer fails the test but still yields a well-formed address, on port 1.
    if (it == mPorts.end()) ADD_FAILURE() << "the config server has no answer " << answer;
    return scheme + "://127.0.0.1:" + std::to_string(it == mPorts.end() ? 1 : it->second);
}

std::vector<ConfigServer::Received> ConfigServer::received() const {
    std::vector<Received> requests;
    std::ifstream in(mFolder + "/requests.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        const Json j = jsonOf(line);
        if (!j.is_object()) continue;
        // A missing or non-string field becomes "". The check comes first because operator[] on a
        // const object must not be given a missing key.
        auto text = [&](const char* name) { return j.value(name, Json()).is_string() ? j[name].get<std::string>() : ""; };
        requests.push_back({text("answer"), text("method"), text("path"), text("content_type"), text("body")});
    }
    return requests;
}
