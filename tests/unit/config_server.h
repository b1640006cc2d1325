#pragma once
// The test configuration server (tests/remote_config/config_server.py), run
// as a child process for as long as this object lives.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

class ConfigServer {
public:
    // What the server read of one request.
    struct Received {
        std::string answer, method, path, contentType, body;
    };

    // Starts the server and waits until it listens.
    ConfigServer();
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    bool ok() const { return !mPorts.empty(); }
    // "https://127.0.0.1:PORT" of the port that gives this answer (or with
    // another scheme: "plain_http" answers "http").
    std::string host(const std::string& answer, const std::string& scheme = "https") const;
    // Every request read so far, oldest first.
    std::vector<Received> received() const;

    // The CA that signed the server's certificates.
    static std::string caFile();

private:
    pid_t mPid = -1;
    int mToServer = -1;    // its standard input: it stops when this closes
    int mFromServer = -1;  // its standard output
    std::string mFolder;   // holds the request log
    std::map<std::string, int> mPorts;
};
