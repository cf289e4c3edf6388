#pragma once

#include <condition_variable>
#include <mutex>

#include "json.h"

namespace sandbox {

/// What a test wants to go wrong on the paths that end with `path`.
struct Fault {
    std::string path;
    int times = 1;  // negative is every time
    int code = 0;   // refuses with this code and `data`
    Json data = "Forced";
    int status = 0;  // answers with this HTTP status
    Json body;       // a string: sent as it is, in place of the answer
    int repeat = 1;  // the body that many times over, so that a long answer needs no long request
    double delay = 0;
    bool hold = false;      // waits until the faults are cleared
    bool drop = false;      // closes the connection half way through the answer
    bool truncate = false;  // sends the first half of the answer as if it were all
    double drip = 0;        // seconds between one byte of the answer and the next
};
STORED_FIELDS(Fault, path, times, code, data, status, body, repeat, delay, hold, drop, truncate, drip);

/// Safe on any thread.
class Faults {
public:
    void Add(Fault fault);
    /// Also lets delayed and held requests go on.
    void Clear();
    /// The fault for one request, after its delay; an empty one for most.
    Fault Meet(const std::string& path);
    [[nodiscard]] int Waiting();

private:
    std::mutex _mutex;
    std::condition_variable _cleared;
    std::vector<Fault> _faults;
    int _clearings = 0;
    int _waiting = 0;
};

}  // namespace sandbox
