#pragma once

#include <string>

namespace eng {

class Log;
class PlatformRecord;

// The advertising component. This build carries no advertising network: it keeps the consent it
// was given, shows no advertisement and says so in the log.
class Advertising {
  public:
    Advertising(PlatformRecord& record, Log& log) : record_(record), log_(log) {}

    void connect(const std::string& consent);
    void remove_banner();
    bool connected() const { return connected_; }
    const std::string& consent() const { return consent_; }

  private:
    PlatformRecord& record_;
    Log& log_;
    bool connected_ = false;
    std::string consent_;
};

} // namespace eng
