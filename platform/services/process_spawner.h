#pragma once

#include <string>
#include <vector>

namespace eng {

// Starts programs without waiting for them: by name on the PATH, with an argument list and no
// shell, so no argument is ever read as a command. Children that have ended are collected at the
// next start and when the spawner goes, without ever blocking.
class ProcessSpawner {
  public:
    ProcessSpawner() = default;
    ~ProcessSpawner() { reap(); }
    ProcessSpawner(const ProcessSpawner&) = delete;
    ProcessSpawner& operator=(const ProcessSpawner&) = delete;

    // argv[0] is the program. False when it could not be started.
    bool spawn(const std::vector<std::string>& argv);
    void reap();
    size_t running() const { return children_.size(); }

  private:
    std::vector<int> children_;
};

} // namespace eng
